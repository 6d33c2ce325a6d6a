/*
 * Collects the types a stream uses, numbers them and turns their descriptions into a compact
 * layout block, or reads such a block back and checks it. On output AddType enters a type with
 * everything it refers to and adds up the space needed, then Serialize has BuildLayoutBlock fill
 * the block and writes the entries ahead of it. On input Serialize reads both parts, and
 * CheckLayoutBlock tests the positions and type indices in them. The table shares state with the
 * types themselves, as each listed type carries its stream index until Serialize or Reset clears
 * it.
 */
#include "KERNEL/COMMON/META/STREAM/meta_stream_type_table.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream_layout.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstring>

void META_STREAM_TYPE_TABLE::Reset()
{
    // Entries without a type are passed over: Serialize releases the types after output, and
    // entries just read have none. For the others the index must be cleared, since AddType trusts
    // any index it finds on a type and would return one that belongs to a former table.
    for (INT32 index = 0; index < EntryArray.GetItemCount(); ++index)
    {
        META_TYPE *type = EntryArray[index].Type.Get();
        if (type != nullptr)
        {
            type->SetStreamIndex(NO_INDEX);
            type->SetItIsConverted(false);
        }
    }
    EntryArray.SetItemCount(0);
    // Position 0 is never used for a name, so an empty block counts one byte and the first name
    // starts at 1.
    LayoutByteCount = 1;
    LayoutBlock.SetItemCount(0);
}

INT32 META_STREAM_TYPE_TABLE::AddType(META_TYPE &type)
{
    if (type.GetStreamIndex() != NO_INDEX)
        return type.GetStreamIndex();
    // Finds a type that is listed although its stream index has been cleared in the meantime, so
    // that it does not get a second entry.
    for (INT32 index = 0; index < EntryArray.GetItemCount(); ++index)
    {
        if (EntryArray[index].Type.Get() == &type)
            return index;
    }
    const INT32 index = EntryArray.GetItemCount();
    // The index is set before the recursion below. A type that reaches itself through an attribute
    // is then found by the first test, which ends the recursion.
    type.SetStreamIndex(index);
    EntryArray.SetItemCount(index + 1);
    META_STREAM_TYPE_ENTRY &entry = EntryArray[index];
    entry = META_STREAM_TYPE_ENTRY();
    entry.NamePosition = LayoutByteCount;
    entry.ByteCount = type.ItIsSimple() ? type.GetByteCount() : 0;
    entry.AncestorCount = type.GetAncestorCount();
    entry.AttributeCount = type.GetAttributeCount();
    entry.Type = &type;
    // Reserves the most the type can need: its name with the NUL, padding to a word, a record for
    // every ancestor and attribute, and the attribute names. BuildLayoutBlock may leave attributes
    // out and then uses less, never more.
    LayoutByteCount += type.GetName().GetCharacterCount() + 1;
    LayoutByteCount = AlignToWord(LayoutByteCount);
    LayoutByteCount +=
        ANCESTOR_RECORD_BYTE_COUNT * entry.AncestorCount + ATTRIBUTE_RECORD_BYTE_COUNT * entry.AttributeCount;
    for (INT32 attribute_index = 0; attribute_index < type.GetAttributeCount(); ++attribute_index)
        LayoutByteCount += type.GetAttribute(attribute_index)->GetName().GetCharacterCount() + 1;
    for (INT32 ancestor_index = 0; ancestor_index < type.GetAncestorCount(); ++ancestor_index)
        AddType(*type.GetAncestor(ancestor_index)->GetType());
    for (INT32 attribute_index = 0; attribute_index < type.GetAttributeCount(); ++attribute_index)
    {
        META_TYPE *attribute_type = type.GetAttribute(attribute_index)->GetType();
        if (attribute_type != nullptr)
            AddType(*attribute_type);
    }
    return index;
}

UINT32 META_STREAM_TYPE_TABLE::GetLayoutWord(INT32 position) const
{
    return TakeWord(LayoutBlock.GetItemArray() + position);
}

UINT16 META_STREAM_TYPE_TABLE::GetLayoutHalf(INT32 position) const
{
    return TakeHalf(LayoutBlock.GetItemArray() + position);
}

void META_STREAM_TYPE_TABLE::SetLayoutWord(INT32 position, UINT32 value)
{
    PutWord(LayoutBlock.GetItemArray() + position, value);
}

void META_STREAM_TYPE_TABLE::SetLayoutHalf(INT32 position, UINT16 value)
{
    PutHalf(LayoutBlock.GetItemArray() + position, value);
}

// Expects the block to have LayoutByteCount zeroed bytes, because padding and the room of omitted
// attributes are not written here. Each entry becomes its name, its ancestor records, its
// attribute records and the attribute names, in that order.
void META_STREAM_TYPE_TABLE::BuildLayoutBlock()
{
    UINT8 *block = LayoutBlock.GetItemArray();
    INT32 position = 1;
    for (INT32 index = 0; index < EntryArray.GetItemCount(); ++index)
    {
        META_STREAM_TYPE_ENTRY &entry = EntryArray[index];
        const META_TYPE &type = *entry.Type;
        // The position is set anew, since attributes omitted from earlier entries move this name
        // to a lower position than AddType had worked out.
        entry.NamePosition = position;
        const INT32 name_count = type.GetName().GetCharacterCount();
        std::memcpy(block + position, type.GetName().GetCharacters(), size_t(name_count) + 1);
        position = AlignToWord(position + name_count + 1);
        for (INT32 ancestor_index = 0; ancestor_index < type.GetAncestorCount(); ++ancestor_index)
        {
            const META_ANCESTOR &ancestor = *type.GetAncestor(ancestor_index);
            // The ancestors were entered together with the type, so this call only looks up the
            // index and the block does not grow.
            const INT32 type_index = AddType(*ancestor.GetType());
            PutHalf(block + position, UINT16(type_index));
            PutHalf(block + position + 2, UINT16(ancestor.GetOffset()));
            position += ANCESTOR_RECORD_BYTE_COUNT;
        }
        INT32 record_position = position;
        // The names start behind room for all attributes, even those omitted. With three
        // attributes of which one is left out, two records are written next to each other and the
        // room of the third stays zero.
        INT32 name_position = position + ATTRIBUTE_RECORD_BYTE_COUNT * type.GetAttributeCount();
        INT32 record_count = 0;
        for (INT32 attribute_index = 0; attribute_index < type.GetAttributeCount(); ++attribute_index)
        {
            const META_ATTRIBUTE &attribute = *type.GetAttribute(attribute_index);
            if (!attribute.ItIsPersistent())
                continue;
            VALIDATE((attribute.GetFlags() & META_ATTRIBUTE_TYPE_PropertyManagementFunction) == 0);
            META_TYPE *attribute_type = attribute.GetType();
            if (attribute_type == nullptr || attribute_type->GetStreamIndex() == NO_INDEX)
            {
                LogFormat("Skipping attribute %s", attribute.GetName().GetCharacters());
                continue;
            }
            PutWord(block + record_position, UINT32(name_position));
            PutHalf(block + record_position + 4, UINT16(attribute_type->GetStreamIndex()));
            PutHalf(block + record_position + 6, UINT16(attribute.GetFlags()));
            // A static attribute has no place inside an object, so its offset is written as 0.
            PutWord(block + record_position + 8, UINT32(attribute.ItIsStatic() ? 0 : attribute.GetOffset()));
            record_position += ATTRIBUTE_RECORD_BYTE_COUNT;
            const INT32 attribute_name_count = attribute.GetName().GetCharacterCount();
            std::memcpy(block + name_position, attribute.GetName().GetCharacters(),
                        size_t(attribute_name_count) + 1);
            name_position += attribute_name_count + 1;
            ++record_count;
        }
        // From here on the count covers only the records written, so a reader does not take the
        // unused room for records.
        entry.AttributeCount = record_count;
        // Without records the next name follows the reserved record space.
        position = name_position;
    }
}

bool META_STREAM_TYPE_TABLE::IsNameInBlock(INT32 position) const
{
    // Positions from the block arrive as converted 32-bit words, so 0xFFFFFFFF becomes -1 and is
    // refused by the first test.
    if (position < 1 || position >= LayoutByteCount)
        return false;
    // The search for the NUL stops at the end of the block; once it succeeds, strlen from the same
    // position cannot run past that end.
    return std::memchr(LayoutBlock.GetItemArray() + position, 0, size_t(LayoutByteCount - position)) !=
           nullptr;
}

bool META_STREAM_TYPE_TABLE::CheckLayoutBlock()
{
    const INT32 entry_count = EntryArray.GetItemCount();
    for (INT32 index = 0; index < entry_count; ++index)
    {
        META_STREAM_TYPE_ENTRY &entry = EntryArray[index];
        if (!IsNameInBlock(entry.NamePosition))
            return false;
        // The sums use 64 bits so that a position near the INT32 limit cannot wrap and slip
        // through the comparison with the block size.
        const INT64 name_end =
            entry.NamePosition + INT64(std::strlen(GetLayoutCharacters(entry.NamePosition))) + 1;
        // Rounds up to the next multiple of 4, where the writer placed the records. A five-letter
        // name at position 1 ends at 7, and its records start at 8.
        const INT64 record_position = (name_end + 3) & ~INT64(3);
        const INT64 record_end = record_position + INT64(ANCESTOR_RECORD_BYTE_COUNT) * entry.AncestorCount +
                                 INT64(ATTRIBUTE_RECORD_BYTE_COUNT) * entry.AttributeCount;
        if (record_end > LayoutByteCount)
            return false;
        // The value fits INT32 because the records were just found to end within the block.
        entry.RecordPosition = INT32(record_position);
        INT32 position = entry.RecordPosition;
        for (INT32 record = 0; record < entry.AncestorCount; ++record, position += ANCESTOR_RECORD_BYTE_COUNT)
        {
            // With 5 entries the indices 0 to 4 pass; a larger one would lead outside the entry
            // array.
            if (GetLayoutHalf(position) >= entry_count)
                return false;
        }
        for (INT32 record = 0; record < entry.AttributeCount;
             ++record, position += ATTRIBUTE_RECORD_BYTE_COUNT)
        {
            if (!IsNameInBlock(INT32(GetLayoutWord(position))) || GetLayoutHalf(position + 4) >= entry_count)
                return false;
        }
    }
    return true;
}

// The order in the stream is block size, entry count, entries, block. A block size of 1 stands for
// an empty table and ends the data there, in both directions.
void META_STREAM_TYPE_TABLE::Serialize(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    if (stream.ItIsOutput())
    {
        stream.WriteUINT32(UINT32(LayoutByteCount));
        if (LayoutByteCount == 1)
            return;
        LayoutBlock.SetItemCount(LayoutByteCount);
        std::memset(LayoutBlock.GetItemArray(), 0, size_t(LayoutByteCount));
        stream.WriteUINT32(UINT32(EntryArray.GetItemCount()));
        // Must run before the entries are packed, because it settles their name positions and
        // attribute counts.
        BuildLayoutBlock();
        PRIMITIVE_PLAIN_ARRAY_OF_<UINT8> entry_bytes;
        entry_bytes.SetItemCount(ENTRY_BYTE_COUNT * EntryArray.GetItemCount());
        for (INT32 index = 0; index < EntryArray.GetItemCount(); ++index)
        {
            META_STREAM_TYPE_ENTRY &entry = EntryArray[index];
            UINT8 *bytes = entry_bytes.GetItemArray() + ENTRY_BYTE_COUNT * index;
            std::memset(bytes, 0, ENTRY_BYTE_COUNT);
            PutWord(bytes, UINT32(entry.NamePosition));
            PutHalf(bytes + 4, UINT16(entry.ByteCount));
            PutHalf(bytes + 6, UINT16(entry.AncestorCount));
            PutHalf(bytes + 8, UINT16(entry.AttributeCount));
            // The types are released only now, since BuildLayoutBlock needed their stream indices
            // for the records.
            entry.Type->SetStreamIndex(NO_INDEX);
            entry.Type->SetItIsConverted(false);
            entry.Type.Reset();
        }
        stream.WriteBytes(entry_bytes.GetItemArray(), entry_bytes.GetItemCount());
        stream.WriteBytes(LayoutBlock.GetItemArray(), LayoutByteCount);
        return;
    }
    Reset();
    const INT32 layout_byte_count = stream.ReadInt32();
    if (IsErrorPending())
        return;
    // The size is held against what the stream still has before anything is allocated from it.
    if (layout_byte_count < 1 || layout_byte_count > stream.GetRemainingByteCount())
    {
        RaiseStreamError(BAD_BYTE_COUNT_LINE, "bad byte count");
        return;
    }
    LayoutByteCount = layout_byte_count;
    if (LayoutByteCount == 1)
        return;
    const INT32 entry_count = stream.ReadInt32();
    if (IsErrorPending())
        return;
    // The product is taken in 64 bits: with 16-byte entries a count of 268435456 gives 4294967296,
    // which would be 0 in 32 bits and pass.
    if (entry_count < 0 ||
        INT64(entry_count) * ENTRY_BYTE_COUNT + LayoutByteCount > stream.GetRemainingByteCount())
    {
        RaiseStreamError(BAD_BYTE_COUNT_LINE, "bad byte count");
        return;
    }
    PRIMITIVE_PLAIN_ARRAY_OF_<UINT8> entry_bytes;
    entry_bytes.SetItemCount(ENTRY_BYTE_COUNT * entry_count);
    stream.ReadBytes(entry_bytes.GetItemArray(), entry_bytes.GetItemCount());
    if (IsErrorPending())
        return;
    EntryArray.SetItemCount(entry_count);
    for (INT32 index = 0; index < entry_count; ++index)
    {
        const UINT8 *bytes = entry_bytes.GetItemArray() + ENTRY_BYTE_COUNT * index;
        META_STREAM_TYPE_ENTRY &entry = EntryArray[index];
        // Starting from a fresh entry leaves the type null and the resolution flags false; only
        // the stored fields are filled in below.
        entry = META_STREAM_TYPE_ENTRY();
        entry.NamePosition = INT32(TakeWord(bytes));
        entry.ByteCount = TakeHalf(bytes + 4);
        entry.AncestorCount = TakeHalf(bytes + 6);
        entry.AttributeCount = TakeHalf(bytes + 8);
    }
    LayoutBlock.SetItemCount(LayoutByteCount);
    stream.ReadBytes(LayoutBlock.GetItemArray(), LayoutByteCount);
    if (IsErrorPending())
        return;
    // The layout getters do not test positions themselves, so the check comes before any of them
    // is used on data that was read.
    if (!CheckLayoutBlock())
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad type layout");
}
