/*
 * Matches the types recorded in a stream with the types of the running program, and reads values
 * record by record where the two differ. ResolveTypeEntry finds an entry's type by name and, if
 * LayoutDiffers says so, writes into each record where its value goes: an offset, or a marker to
 * skip it or read it into scratch. ReadWithConversion resolves an entry before using it, then
 * hands an unchanged value to the type's own Serialize and a changed one to ReadRecords, which
 * follows those marks and calls back for nested parts. Dropped parts still consume their bytes, so
 * the next value starts at the right place.
 */
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream_layout.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstring>

// The versioned reading of the stream: types resolved by name, and values written with an older
// layout read into the current one.

namespace
{
char *OffsetAddress(void *address, INT32 offset)
{
    return static_cast<char *>(address) + offset;
}
} // namespace

// A function address means nothing in another run, so the stream carries the method's name, which
// the type turns back into a function on reading. A function without a known name is written as an
// empty name. If reading the name fails, the pointer keeps its old value.
void META_STREAM::SerializeMethodPointer(void *address, const META_TYPE &type)
{
    if (IsErrorPending())
        return;
    const void **function = static_cast<const void **>(address);
    if (ItIsOutputFlag)
    {
        META_TEXT name;
        if (!type.FindMethodName(*function, name))
            name.SetEmpty();
        WriteName(name.GetCharacters());
        return;
    }
    META_TEXT name;
    ReadName(name);
    if (!IsErrorPending())
        *function = type.FindMethodFunction(name);
}

// Gives a second chance to an entry whose name found no type earlier. Only entries without a byte
// count and still without a type are considered, and the first with the type's name ends the
// search.
void META_STREAM::ResolveType(const META_TYPE &type)
{
    for (INT32 index = 0; index < TypeTable.GetEntryCount(); ++index)
    {
        META_STREAM_TYPE_ENTRY &entry = TypeTable.GetEntry(index);
        if (entry.ByteCount != 0 || !entry.Type.IsNull() ||
            std::strcmp(TypeTable.GetLayoutCharacters(entry.NamePosition), type.GetName().GetCharacters()) !=
                0)
            continue;
        // A type built after the open was unknown then: resolve its entry again.
        entry.ItIsResolved = false;
        // The flag must be cleared first, as ResolveTypeEntry returns at once for an entry already
        // marked resolved.
        ResolveTypeEntry(index);
        return;
    }
}

// True unless the file's records and the type's persistent attributes agree one by one in order,
// name, type and method pointer flag, with the same ancestors in the same order. It compares
// resolved types, so the entries named by the records must have been resolved before the call.
bool META_STREAM::LayoutDiffers(META_STREAM_TYPE_ENTRY &entry)
{
    META_TYPE &type = *entry.Type;
    // The attribute counts can only be compared one way here, as the type's count includes
    // attributes that are not persistent. With 5 attributes, 3 of them persistent, a file entry of
    // 4 passes this test and is caught by the last line.
    if (entry.AncestorCount != type.GetAncestorCount() || type.GetAttributeCount() < entry.AttributeCount)
        return true;
    INT32 position = entry.RecordPosition;
    for (INT32 record = 0; record < entry.AncestorCount; ++record, position += ANCESTOR_RECORD_BYTE_COUNT)
    {
        const META_STREAM_TYPE_ENTRY &ancestor_entry = TypeTable.GetEntry(TypeTable.GetLayoutHalf(position));
        const META_ANCESTOR &ancestor = *type.GetAncestor(record);
        if (ancestor_entry.Type.Get() != ancestor.GetType())
            return true;
    }
    // The position is not reset: the attribute records directly follow the ancestor records. The
    // record number advances only on persistent attributes, so it can lag behind the attribute
    // index.
    INT32 record = 0;
    for (INT32 index = 0; index < type.GetAttributeCount(); ++index)
    {
        const META_ATTRIBUTE &attribute = *type.GetAttribute(index);
        if (!attribute.ItIsPersistent())
            continue;
        if (record >= entry.AttributeCount)
            return true;
        const char *name = TypeTable.GetLayoutCharacters(INT32(TypeTable.GetLayoutWord(position)));
        const META_STREAM_TYPE_ENTRY &attribute_entry =
            TypeTable.GetEntry(TypeTable.GetLayoutHalf(position + 4));
        // The order counts: records a, b against attributes b, a differ at the first name, and the
        // conversion then finds each of them by name.
        if (std::strcmp(name, attribute.GetName().GetCharacters()) != 0 ||
            attribute_entry.Type.Get() != attribute.GetType() ||
            (TypeTable.GetLayoutHalf(position + 6) & META_ATTRIBUTE_TYPE_MethodPointer) !=
                (attribute.GetFlags() & META_ATTRIBUTE_TYPE_MethodPointer))
            return true;
        ++record;
        position += ATTRIBUTE_RECORD_BYTE_COUNT;
    }
    // Records left over belong to attributes that the type no longer has or no longer keeps
    // persistent.
    return record != entry.AttributeCount;
}

// Runs once per entry unless ResolveType clears its flag. It ends in one of three states: no type,
// an unchanged layout, or a changed one whose records hold destinations. The destinations are
// written only in the last case, so the records of an unchanged entry must not be used for
// reading.
void META_STREAM::ResolveTypeEntry(INT32 index)
{
    if (IsErrorPending() || index < 0 || index >= TypeTable.GetEntryCount())
        return;
    META_STREAM_TYPE_ENTRY &entry = TypeTable.GetEntry(index);
    if (entry.ItIsResolved)
        return;
    // Set before the recursion below, so that types which refer to each other, or to themselves,
    // do not resolve each other forever.
    entry.ItIsResolved = true;
    const char *entry_name = TypeTable.GetLayoutCharacters(entry.NamePosition);
    META_TYPE *type = META_TYPE_TABLE::GetInstance().GetType(META_TEXT(entry_name));
    // A simple entry reads its bytes straight into the value: only a simple type of the same
    // byte count can take them.
    if (type != nullptr && entry.ByteCount != 0 &&
        (!type->ItIsSimple() || type->GetByteCount() != entry.ByteCount))
        type = nullptr;
    // A type refused above ends here too: an entry of 4 bytes whose type now has 8 keeps a null
    // type, and the reader skips its 4 bytes.
    if (type == nullptr)
    {
        LogFormat("unknown type %s (has been removed or not meta declared)\n", entry_name);
        return;
    }
    entry.Type = type;
    if (entry.ByteCount != 0)
        return;
    type->SetStreamIndex(index);
    // The records' types are resolved before the records are compared.
    INT32 position = entry.RecordPosition;
    for (INT32 record = 0; record < entry.AncestorCount; ++record, position += ANCESTOR_RECORD_BYTE_COUNT)
        ResolveTypeEntry(TypeTable.GetLayoutHalf(position));
    for (INT32 record = 0; record < entry.AttributeCount; ++record, position += ATTRIBUTE_RECORD_BYTE_COUNT)
        ResolveTypeEntry(TypeTable.GetLayoutHalf(position + 4));
    if (IsErrorPending())
        return;
    if (!LayoutDiffers(entry))
    {
        entry.ItIsUnchanged = true;
        return;
    }
    type->SetItIsConverted(true);
    // Back to the first record, since the loops above left the position behind the last one.
    position = entry.RecordPosition;
    for (INT32 record = 0; record < entry.AncestorCount; ++record, position += ANCESTOR_RECORD_BYTE_COUNT)
    {
        const META_STREAM_TYPE_ENTRY &ancestor_entry = TypeTable.GetEntry(TypeTable.GetLayoutHalf(position));
        const char *name = ancestor_entry.Type.IsNull()
                               ? TypeTable.GetLayoutCharacters(ancestor_entry.NamePosition)
                               : ancestor_entry.Type->GetName().GetCharacters();
        const META_ANCESTOR *ancestor = type->GetAncestorByName(name);
        // The offset shares a 16-bit field with the markers, so it is taken only below
        // SCRATCH_ANCESTOR; a larger one would be cut or mistaken for a marker.
        if (ancestor != nullptr && ancestor->GetType() == ancestor_entry.Type.Get() &&
            ancestor->GetOffset() >= 0 && ancestor->GetOffset() < META_STREAM_TYPE_TABLE::SCRATCH_ANCESTOR)
            TypeTable.SetLayoutHalf(position + 2, UINT16(ancestor->GetOffset()));
        else if (ancestor_entry.ByteCount != 0)
        {
            LogFormat("skip old ancestor %s, %u bytes\n", name, unsigned(ancestor_entry.ByteCount));
            TypeTable.SetLayoutHalf(position + 2, UINT16(META_STREAM_TYPE_TABLE::SKIPPED_ANCESTOR));
        }
        else
        {
            // Without a byte count the part cannot be jumped over; it has to be read through its
            // own records into a value that is then dropped.
            LogFormat("error skip old ancestor %s (%u) of %s\n", name, unsigned(record), entry_name);
            TypeTable.SetLayoutHalf(position + 2, UINT16(META_STREAM_TYPE_TABLE::SCRATCH_ANCESTOR));
        }
    }
    for (INT32 record = 0; record < entry.AttributeCount; ++record, position += ATTRIBUTE_RECORD_BYTE_COUNT)
    {
        const char *name = TypeTable.GetLayoutCharacters(INT32(TypeTable.GetLayoutWord(position)));
        const META_STREAM_TYPE_ENTRY &attribute_entry =
            TypeTable.GetEntry(TypeTable.GetLayoutHalf(position + 4));
        const UINT16 flags = TypeTable.GetLayoutHalf(position + 6);
        const META_ATTRIBUTE *attribute = type->GetAttributeByName(name);
        // The flags are compared by their difference: if just one side is a method pointer, the
        // bit survives the exclusive or and the match fails. Such a pair cannot be converted, as
        // one side is stored as a name and the other as a value.
        const bool it_matches = attribute != nullptr && attribute->ItIsPersistent() &&
                                attribute->GetType() == attribute_entry.Type.Get() &&
                                ((flags ^ attribute->GetFlags()) & META_ATTRIBUTE_TYPE_MethodPointer) == 0;
        if (it_matches)
        {
            const INT32 offset = attribute->ItIsStatic() ? 0 : attribute->GetOffset();
            TypeTable.SetLayoutWord(position + 8, UINT32(offset));
            // A static attribute keeps its flag so the reader finds its address.
            TypeTable.SetLayoutHalf(position + 6,
                                    UINT16((flags & ~META_ATTRIBUTE_TYPE_StaticPointer) |
                                           (attribute->GetFlags() & META_ATTRIBUTE_TYPE_StaticPointer)));
        }
        else if ((flags & META_ATTRIBUTE_TYPE_MethodPointer) != 0)
        {
            LogFormat("skip method pointer %s, 4 bytes\n", name);
            TypeTable.SetLayoutWord(position + 8, UINT32(META_STREAM_TYPE_TABLE::SKIPPED_ATTRIBUTE));
        }
        else if (attribute_entry.ByteCount != 0)
        {
            LogFormat("skip old attribute %s, %u bytes\n", name, unsigned(attribute_entry.ByteCount));
            TypeTable.SetLayoutWord(position + 8, UINT32(META_STREAM_TYPE_TABLE::SKIPPED_ATTRIBUTE));
        }
        else
        {
            LogFormat("error skip old attribute %s of complex type %s\n", name,
                      TypeTable.GetLayoutCharacters(attribute_entry.NamePosition));
            TypeTable.SetLayoutWord(position + 8, UINT32(META_STREAM_TYPE_TABLE::SCRATCH_ATTRIBUTE));
        }
    }
}

// Consumes a complex part that has no place in the current object by reading it into a temporary
// value. The type must still exist and be able to make one, otherwise the length of the part is
// unknown and the read fails.
void META_STREAM::ReadIntoScratch(INT32 type_index)
{
    META_STREAM_TYPE_ENTRY &entry = TypeTable.GetEntry(type_index);
    META_TYPE *type = entry.Type.Get();
    void *scratch = type != nullptr ? type->New() : nullptr;
    if (scratch == nullptr)
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "old part of unknown size");
        return;
    }
    // The parts of the scratch value are embedded in it: a counted scratch object stays with the
    // object table as long as they do; the parts of any other go from the table with it.
    const bool it_is_counted = type->MakesCountedObjects();
    COUNTED_REF_TO_<META_COUNTED_OBJECT> hold(it_is_counted ? static_cast<META_COUNTED_OBJECT *>(scratch)
                                                            : nullptr);
    const READ_OBJECT read_object{static_cast<const UINT8 *>(scratch), type->GetByteCount(), hold.Get(),
                                  InnermostReadObject};
    // The scratch value becomes the innermost object while its parts are read, and the outer one
    // is put back afterwards, so nested scratch reads unwind in order.
    InnermostReadObject = &read_object;
    ReadWithConversion(scratch, type_index);
    InnermostReadObject = read_object.Outer;
    if (!it_is_counted)
    {
        // The table must forget the parts before the delete, or it would keep addresses inside
        // freed memory. A counted scratch value is not deleted here; its reference lets go of it
        // on return.
        ObjectTable.ForgetObjectsIn(scratch, type->GetByteCount());
        type->Delete(scratch);
    }
}

// The entry point for each part read by conversion, at whatever depth. As the type indices come
// from the file, the index is checked and the nesting limited before anything is resolved or read.
void META_STREAM::ReadWithConversion(void *address, INT32 index)
{
    if (IsErrorPending())
        return;
    if (index < 0 || index >= TypeTable.GetEntryCount())
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad type index");
        return;
    }
    READ_DEPTH_GUARD guard(ReadDepth);
    if (guard.IsTooDeep())
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "objects nested too deep");
        return;
    }
    ResolveTypeEntry(index);
    META_STREAM_TYPE_ENTRY &entry = TypeTable.GetEntry(index);
    if (entry.ByteCount != 0)
    {
        // A simple entry without a usable type still has a known length, so it is skipped without
        // an error.
        if (entry.Type.IsNull())
            Skip(entry.ByteCount);
        else if (entry.Type.Get() == GetStaticMetaTypeOf<bool>() && entry.ByteCount == 1)
            SerializeBoolItems(*this, static_cast<bool *>(address), 1);
        // No bytes of a file go over a value with an ancestor part: a rectangle's range keeps
        // its virtual table.
        else if (entry.Type->GetAncestorCount() != 0)
            Skip(entry.ByteCount);
        else
            ReadBytes(address, entry.ByteCount);
        return;
    }
    if (entry.Type.IsNull())
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "old part of unknown size");
        return;
    }
    // Must come before the records are used, since those of an unchanged entry never received
    // their destinations.
    if (entry.ItIsUnchanged)
    {
        entry.Type->Serialize(address, *this);
        return;
    }
    if (entry.Type->GetName().IsEqual(META_TEXT("META_OBJECT")))
    {
        SerializeObjectIdentity(*static_cast<META_COUNTED_OBJECT *>(address));
        return;
    }
    ReadRecords(address, entry);
}

// Walks the records in file order, ancestors before attributes, and stops at the first error. The
// entry must have been resolved as changed. Each record uses up its bytes whether its value is
// kept, skipped or read into scratch.
void META_STREAM::ReadRecords(void *address, META_STREAM_TYPE_ENTRY &entry)
{
    INT32 position = entry.RecordPosition;
    for (INT32 record = 0; record < entry.AncestorCount && !IsErrorPending();
         ++record, position += ANCESTOR_RECORD_BYTE_COUNT)
    {
        const INT32 type_index = TypeTable.GetLayoutHalf(position);
        const INT32 offset = TypeTable.GetLayoutHalf(position + 2);
        if (offset == META_STREAM_TYPE_TABLE::SKIPPED_ANCESTOR)
            Skip(TypeTable.GetEntry(type_index).ByteCount);
        else if (offset == META_STREAM_TYPE_TABLE::SCRATCH_ANCESTOR)
            ReadIntoScratch(type_index);
        else
            ReadWithConversion(OffsetAddress(address, offset), type_index);
    }
    for (INT32 record = 0; record < entry.AttributeCount && !IsErrorPending();
         ++record, position += ATTRIBUTE_RECORD_BYTE_COUNT)
    {
        const INT32 type_index = TypeTable.GetLayoutHalf(position + 4);
        const UINT16 flags = TypeTable.GetLayoutHalf(position + 6);
        const INT32 offset = INT32(TypeTable.GetLayoutWord(position + 8));
        if (offset == META_STREAM_TYPE_TABLE::SKIPPED_ATTRIBUTE)
        {
            // A method pointer takes 4 bytes in the stream whatever its type, so the byte count of
            // the type entry is not used for it.
            Skip((flags & META_ATTRIBUTE_TYPE_MethodPointer) != 0 ? 4
                                                                  : TypeTable.GetEntry(type_index).ByteCount);
            continue;
        }
        if (offset == META_STREAM_TYPE_TABLE::SCRATCH_ATTRIBUTE)
        {
            ReadIntoScratch(type_index);
            continue;
        }
        void *attribute_address = OffsetAddress(address, offset);
        // A static attribute lies outside the object: its record holds offset 0, and the address
        // computed above is replaced by the one the type gives.
        if ((flags & META_ATTRIBUTE_TYPE_StaticPointer) != 0)
        {
            const char *name = TypeTable.GetLayoutCharacters(INT32(TypeTable.GetLayoutWord(position)));
            attribute_address = entry.Type->GetAttributeByName(name)->GetStaticAddress();
        }
        if ((flags & META_ATTRIBUTE_TYPE_MethodPointer) != 0)
            SerializeMethodPointer(attribute_address, *TypeTable.GetEntry(type_index).Type);
        else
            ReadWithConversion(attribute_address, type_index);
    }
}
