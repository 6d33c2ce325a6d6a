#include "KERNEL/COMMON/META/STREAM/meta_stream.h"

#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr const char *STREAM_SOURCE = "KERNEL/COMMON/META/STREAM/meta_stream";
constexpr const char *OBJECT_SOURCE = "KERNEL/COMMON/META/OBJECT/meta_object";
constexpr INT32 BAD_BYTE_COUNT_LINE = 637;
constexpr INT32 INVALID_CHARACTER_COUNT_LINE = 861;
constexpr INT32 BAD_MANDATORY_TEXT_LINE = 909;
constexpr INT32 BAD_MANDATORY_SCALAR_LINE = 543;
constexpr INT32 BAD_POINTER_TYPE_LINE = 170;
// Counts at or above this are no character counts.
constexpr INT32 CHARACTER_COUNT_LIMIT = 0x8000000;
// Nesting of objects read inside objects, and of conversions inside conversions.
constexpr INT32 READ_DEPTH_LIMIT = 2000;
// Byte count of one trailer entry, one ancestor record and one attribute record.
constexpr INT32 ENTRY_BYTE_COUNT = 16;
constexpr INT32 ANCESTOR_RECORD_BYTE_COUNT = 4;
constexpr INT32 ATTRIBUTE_RECORD_BYTE_COUNT = 12;
// The bytes that open and close a tagged block.
constexpr UINT8 TAG_OPENING = '(';
constexpr UINT8 TAG_CLOSING = ')';

INT32 OpenSerialCounter = 0;

void RaiseAt(const char *source, INT32 line, const char *message)
{
    RaiseErrorLocation(source, line);
    new PRIMITIVE_DATA_ERROR(message);
    ThrowError(GetPendingError());
}

void RaiseStreamError(INT32 line, const char *message)
{
    RaiseAt(STREAM_SOURCE, line, message);
}

INT32 AlignToWord(INT32 position)
{
    return (position + 3) & ~3;
}

char *OffsetAddress(void *address, INT32 offset)
{
    return static_cast<char *>(address) + offset;
}

void PutWord(UINT8 *bytes, UINT32 value)
{
    for (INT32 index = 0; index < 4; ++index)
        bytes[index] = UINT8(value >> (8 * index));
}

void PutHalf(UINT8 *bytes, UINT16 value)
{
    bytes[0] = UINT8(value);
    bytes[1] = UINT8(value >> 8);
}

UINT32 TakeWord(const UINT8 *bytes)
{
    return UINT32(bytes[0]) | (UINT32(bytes[1]) << 8) | (UINT32(bytes[2]) << 16) | (UINT32(bytes[3]) << 24);
}

UINT16 TakeHalf(const UINT8 *bytes)
{
    return UINT16(bytes[0] | (bytes[1] << 8));
}

// Counts the nesting of a read for as long as it lives.
class READ_DEPTH_GUARD
{
public:
    explicit READ_DEPTH_GUARD(INT32 &depth) : Depth(depth) { ++Depth; }
    ~READ_DEPTH_GUARD() { --Depth; }
    bool IsTooDeep() const { return Depth > READ_DEPTH_LIMIT; }

private:
    INT32 &Depth;
};
} // namespace

// Name table.

void META_STREAM_NAME_TABLE::Reset()
{
    NameArray.SetItemCount(0);
    IndexHash.RemoveAllItems();
}

INT32 META_STREAM_NAME_TABLE::FindOrAddName(const char *characters)
{
    const META_TEXT name(characters);
    INDEX_HASH::NODE_REF found;
    if (IndexHash.FindNode(name, found))
        return found->Value;
    const INT32 index = NameArray.GetItemCount();
    NameArray.SetItemCount(index + 1);
    NameArray[index] = name;
    IndexHash.Insert(new INDEX_HASH::NODE_TYPE(index, name));
    return index;
}

void META_STREAM_NAME_TABLE::SetNameCount(INT32 count)
{
    Reset();
    NameArray.SetItemCount(count);
    for (INT32 index = 0; index < count; ++index)
        NameArray[index].SetEmpty();
}

void META_STREAM_NAME_TABLE::SetName(INT32 index, const META_TEXT &text)
{
    NameArray[index] = text;
    if (!IndexHash.HasKey(text))
        IndexHash.Insert(new INDEX_HASH::NODE_TYPE(index, text));
}

// Type table.

void META_STREAM_TYPE_TABLE::Reset()
{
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
    LayoutByteCount = 1;
    LayoutBlock.SetItemCount(0);
}

INT32 META_STREAM_TYPE_TABLE::AddType(META_TYPE &type)
{
    if (type.GetStreamIndex() != NO_INDEX)
        return type.GetStreamIndex();
    for (INT32 index = 0; index < EntryArray.GetItemCount(); ++index)
    {
        if (EntryArray[index].Type.Get() == &type)
            return index;
    }
    const INT32 index = EntryArray.GetItemCount();
    type.SetStreamIndex(index);
    EntryArray.SetItemCount(index + 1);
    META_STREAM_TYPE_ENTRY &entry = EntryArray[index];
    entry = META_STREAM_TYPE_ENTRY();
    entry.NamePosition = LayoutByteCount;
    entry.ByteCount = type.ItIsSimple() ? type.GetByteCount() : 0;
    entry.AncestorCount = type.GetAncestorCount();
    entry.AttributeCount = type.GetAttributeCount();
    entry.Type = &type;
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

void META_STREAM_TYPE_TABLE::BuildLayoutBlock()
{
    UINT8 *block = LayoutBlock.GetItemArray();
    INT32 position = 1;
    for (INT32 index = 0; index < EntryArray.GetItemCount(); ++index)
    {
        META_STREAM_TYPE_ENTRY &entry = EntryArray[index];
        const META_TYPE &type = *entry.Type;
        entry.NamePosition = position;
        const INT32 name_count = type.GetName().GetCharacterCount();
        std::memcpy(block + position, type.GetName().GetCharacters(), size_t(name_count) + 1);
        position = AlignToWord(position + name_count + 1);
        for (INT32 ancestor_index = 0; ancestor_index < type.GetAncestorCount(); ++ancestor_index)
        {
            const META_ANCESTOR &ancestor = *type.GetAncestor(ancestor_index);
            const INT32 type_index = AddType(*ancestor.GetType());
            PutHalf(block + position, UINT16(type_index));
            PutHalf(block + position + 2, UINT16(ancestor.GetOffset()));
            position += ANCESTOR_RECORD_BYTE_COUNT;
        }
        INT32 record_position = position;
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
            PutWord(block + record_position + 8, UINT32(attribute.ItIsStatic() ? 0 : attribute.GetOffset()));
            record_position += ATTRIBUTE_RECORD_BYTE_COUNT;
            const INT32 attribute_name_count = attribute.GetName().GetCharacterCount();
            std::memcpy(block + name_position, attribute.GetName().GetCharacters(),
                        size_t(attribute_name_count) + 1);
            name_position += attribute_name_count + 1;
            ++record_count;
        }
        entry.AttributeCount = record_count;
        // Without records the next name follows the reserved record space.
        position = name_position;
    }
}

bool META_STREAM_TYPE_TABLE::IsNameInBlock(INT32 position) const
{
    if (position < 1 || position >= LayoutByteCount)
        return false;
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
        const INT64 name_end =
            entry.NamePosition + INT64(std::strlen(GetLayoutCharacters(entry.NamePosition))) + 1;
        const INT64 record_position = (name_end + 3) & ~INT64(3);
        const INT64 record_end = record_position + INT64(ANCESTOR_RECORD_BYTE_COUNT) * entry.AncestorCount +
                                 INT64(ATTRIBUTE_RECORD_BYTE_COUNT) * entry.AttributeCount;
        if (record_end > LayoutByteCount)
            return false;
        entry.RecordPosition = INT32(record_position);
        INT32 position = entry.RecordPosition;
        for (INT32 record = 0; record < entry.AncestorCount; ++record, position += ANCESTOR_RECORD_BYTE_COUNT)
        {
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
    if (!CheckLayoutBlock())
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad type layout");
}

// Object table.

UINT32 META_STREAM_OBJECT_TABLE::OBJECT_KEY::GetHashCode() const
{
    // Heap blocks are 8-aligned: the low three bits carry nothing.
    const UINT64 address = UINT64(reinterpret_cast<uintptr_t>(Object)) >> 3;
    return GetIntegerHashCode(UINT32(address) ^ UINT32(address >> 32));
}

META_STREAM_OBJECT_TABLE::META_STREAM_OBJECT_TABLE() : NextId(1), ObjectHash(new OBJECT_HASH)
{
}

META_STREAM_OBJECT_TABLE::~META_STREAM_OBJECT_TABLE()
{
    Clear();
    delete ObjectHash;
}

void META_STREAM_OBJECT_TABLE::Clear()
{
    // The holds go after the tables are emptied: releasing an object may run its destructor.
    OBJECT_HASH *object_hash = ObjectHash;
    ObjectHash = new OBJECT_HASH;
    IdHash.RemoveAllItems();
    NextId = 1;
    // The links go first: they hold parts of heap objects (an embedded text or array), whose
    // storage goes with the heap object once its reference is released.
    PRIMITIVE_HASH_ITERATOR iterator;
    object_hash->StartIteration(iterator);
    for (OBJECT_HASH::NODE_TYPE *node = OBJECT_HASH::GetIteratorNode(iterator); node != nullptr;
         object_hash->AdvanceIterator(iterator), node = OBJECT_HASH::GetIteratorNode(iterator))
        node->Value.Link.Reset();
    delete object_hash;
}

void META_STREAM_OBJECT_TABLE::RegisterObject(INT32 id, META_COUNTED_OBJECT *object)
{
    RegisterObject(id, object, IsHeapObject(object) ? HOLD_KIND::Reference : HOLD_KIND::Link);
}

void META_STREAM_OBJECT_TABLE::RegisterObject(INT32 id, META_COUNTED_OBJECT *object, HOLD_KIND hold_kind,
                                              META_COUNTED_OBJECT *owner)
{
    OBJECT_HASH::NODE_REF former;
    if (ObjectHash->FindNode(id, former))
    {
        IdHash.RemoveItem(OBJECT_KEY{former->Value.Object});
        ObjectHash->RemoveItem(id);
    }
    IdHash.RemoveItem(OBJECT_KEY{object});
    HOLD hold;
    hold.Object = object;
    hold.Kind = hold_kind;
    if (hold_kind == HOLD_KIND::Reference)
        hold.Reference = object;
    else if (hold_kind == HOLD_KIND::Link)
        hold.Link = object;
    else
        hold.Reference = owner;
    ObjectHash->Insert(new OBJECT_HASH::NODE_TYPE(hold, id));
    IdHash.Insert(new ID_HASH::NODE_TYPE(id, OBJECT_KEY{object}));
}

void META_STREAM_OBJECT_TABLE::ForgetObjectsIn(const void *address, INT32 byte_count)
{
    const UINT8 *first = static_cast<const UINT8 *>(address);
    PRIMITIVE_STEPPED_ARRAY_OF_<INT32> id_array;
    PRIMITIVE_HASH_ITERATOR iterator;
    for (ObjectHash->StartIteration(iterator); !iterator.IsEmpty(); ObjectHash->AdvanceIterator(iterator))
    {
        const OBJECT_HASH::NODE_TYPE *node = OBJECT_HASH::GetIteratorNode(iterator);
        const UINT8 *object = reinterpret_cast<const UINT8 *>(node->Value.Object);
        if (object >= first && object < first + byte_count)
            id_array.AppendItem(node->Key);
    }
    for (INT32 index = 0; index < id_array.GetItemCount(); ++index)
    {
        OBJECT_HASH::NODE_REF found;
        if (!ObjectHash->FindNode(id_array[index], found))
            continue;
        IdHash.RemoveItem(OBJECT_KEY{found->Value.Object});
        ObjectHash->RemoveItem(id_array[index]);
    }
}

bool META_STREAM_OBJECT_TABLE::FindObjectId(const META_COUNTED_OBJECT *object, INT32 &id) const
{
    ID_HASH::NODE_REF found;
    if (!IdHash.FindNode(OBJECT_KEY{object}, found))
        return false;
    id = found->Value;
    return true;
}

META_COUNTED_OBJECT *META_STREAM_OBJECT_TABLE::FindObject(INT32 id) const
{
    OBJECT_HASH::NODE_REF found;
    if (!ObjectHash->FindNode(id, found) || META_COUNTED_OBJECT::IsNullOrDead(found->Value.Object))
        return nullptr;
    return found->Value.Object;
}

bool META_STREAM_OBJECT_TABLE::IsEmbeddedObject(INT32 id) const
{
    OBJECT_HASH::NODE_REF found;
    return ObjectHash->FindNode(id, found) && found->Value.Kind == HOLD_KIND::Embedded;
}

// Stream.

META_STREAM::META_STREAM()
    : ItIsOpenFlag(false), ItIsOutputFlag(true), ItIsBinaryFlag(true), OpenSerial(NO_INDEX),
      Version(META_STREAM_VERSION), ByteIndex(NO_INDEX), ByteCount(0), HasHeaderFlag(false), TagFlag(false),
      ItIsItemWiseFlag(false), TrailerFieldPosition(NO_INDEX), TagDepth(0), ReadDepth(0),
      InnermostReadObject(nullptr)
{
}

META_STREAM::~META_STREAM() = default;

void META_STREAM::ClearObjectTable()
{
    ObjectTable.Clear();
}

void META_STREAM::Open()
{
    OpenStream(false, 0);
}

void META_STREAM::OpenWithByteCount(INT32 byte_count)
{
    OpenStream(true, byte_count);
}

void META_STREAM::OpenStream(bool with_byte_count, INT32 byte_count)
{
    OpenSerial = OpenSerialCounter++;
    ItIsOpenFlag = false;
    PositionStack.SetItemCount(0);
    TrailerFieldPosition = NO_INDEX;
    TagDepth = 0;
    ReadDepth = 0;
    NameTable.Reset();
    ClearObjectTable();
    RootTag = HasHeaderFlag ? new META_STREAM_TAG(META_TEXT(), 0) : nullptr;
    ByteIndex = NO_INDEX;
    ByteCount = NO_INDEX;
    if (IsErrorPending())
        return;
    if (with_byte_count)
        PhysicalOpenWithByteCount(byte_count);
    else
        PhysicalOpen();
    if (IsErrorPending())
        return;
    ItIsOpenFlag = true;
    SetByteIndex(0);
    if (ItIsOutputFlag)
        SetByteCount(0);
    else
    {
        INT32 physical_count = 0;
        PhysicalGetByteCount(physical_count);
        if (IsErrorPending())
            return;
        ByteCount = physical_count < 0 ? 0 : physical_count;
    }
    if (!HasHeaderFlag || IsErrorPending())
        return;
    if (!ItIsOutputFlag)
    {
        const UINT8 first_byte = ReadUInt8();
        if (IsErrorPending())
            return;
        ItIsItemWiseFlag = with_byte_count ? first_byte != 0 : first_byte == 0;
        SetByteIndex(0);
    }
    SerializeMandatoryText(META_STREAM_SIGNATURE);
    UINT32 version = UINT32(META_STREAM_VERSION);
    SerializeUInt32(&version);
    UINT8 tag_flag = TagFlag ? 1 : 0;
    SerializeUInt8(&tag_flag);
    if (IsErrorPending())
        return;
    if (ItIsOutputFlag)
    {
        TrailerFieldPosition = ByteIndex;
        WriteUINT32(UINT32(NO_INDEX));
        return;
    }
    Version = INT32(version);
    TagFlag = tag_flag != 0;
    const INT32 trailer_offset = ReadInt32();
    if (IsErrorPending())
        return;
    if (trailer_offset == NO_INDEX)
    {
        ReadTables();
        return;
    }
    if (trailer_offset < ByteIndex || trailer_offset >= ByteCount)
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad trailer offset");
        return;
    }
    PushByteIndex();
    SetByteIndex(trailer_offset);
    ReadTables();
    PopByteIndex();
}

void META_STREAM::ReadTables()
{
    TypeTable.Serialize(*this);
    for (INT32 index = 0; index < TypeTable.GetEntryCount() && !IsErrorPending(); ++index)
        ResolveTypeEntry(index);
    const INT32 name_count = ReadInt32();
    if (IsErrorPending())
        return;
    // Every name takes at least its 4-byte count.
    if (name_count < 0 || INT64(name_count) * 4 > GetRemainingByteCount())
    {
        RaiseStreamError(BAD_BYTE_COUNT_LINE, "bad byte count");
        return;
    }
    NameTable.SetNameCount(name_count);
    META_TEXT name;
    for (INT32 index = 0; index < name_count && !IsErrorPending(); ++index)
    {
        ReadText(name);
        if (!IsErrorPending())
            NameTable.SetName(index, name);
    }
}

void META_STREAM::CloseTables()
{
    if (ItIsOpenFlag && ItIsOutputFlag && ItIsBinaryFlag && HasHeaderFlag && !IsErrorPending())
    {
        PushByteIndex();
        const INT32 trailer_offset = ByteIndex;
        SetByteIndex(TrailerFieldPosition);
        WriteUINT32(UINT32(trailer_offset));
        PopByteIndex();
        TypeTable.Serialize(*this);
        WriteUINT32(UINT32(NameTable.GetNameCount()));
        for (INT32 index = 0; index < NameTable.GetNameCount() && !IsErrorPending(); ++index)
            WriteText(NameTable.GetName(index));
    }
    PositionStack.SetItemCount(0);
    RootTag.Reset();
    TagDepth = 0;
    NameTable.Reset();
    TypeTable.Reset();
    ClearObjectTable();
}

void META_STREAM::Close()
{
    CloseTables();
    if (IsErrorPending())
        return;
    PhysicalClose();
    if (IsErrorPending())
        return;
    ItIsOpenFlag = false;
    OpenSerial = NO_INDEX;
}

void META_STREAM::CloseBase()
{
    CloseTables();
    ItIsOpenFlag = false;
    OpenSerial = NO_INDEX;
}

void META_STREAM::OpenBinaryOutput()
{
    HasHeaderFlag = false;
    TagFlag = false;
    ItIsBinaryFlag = true;
    ItIsOutputFlag = true;
    if (!IsErrorPending())
        Open();
}

void META_STREAM::OpenBinaryInput()
{
    HasHeaderFlag = false;
    TagFlag = false;
    ItIsBinaryFlag = true;
    ItIsOutputFlag = false;
    if (!IsErrorPending())
        Open();
}

void META_STREAM::OpenMetaOutput(bool tag_flag)
{
    HasHeaderFlag = true;
    TagFlag = tag_flag;
    ItIsBinaryFlag = true;
    ItIsOutputFlag = true;
    if (!IsErrorPending())
        Open();
}

void META_STREAM::OpenMetaInput()
{
    HasHeaderFlag = true;
    TagFlag = true;
    ItIsBinaryFlag = true;
    ItIsOutputFlag = false;
    if (!IsErrorPending())
        Open();
}

void META_STREAM::OpenTextOutput()
{
    ItIsBinaryFlag = false;
    ItIsOutputFlag = true;
    if (!IsErrorPending())
        Open();
}

void META_STREAM::OpenTextInput()
{
    ItIsBinaryFlag = false;
    ItIsOutputFlag = false;
    if (!IsErrorPending())
        Open();
}

void META_STREAM::SetByteIndex(INT32 byte_index)
{
    if (byte_index == ByteIndex || IsErrorPending())
        return;
    PhysicalSetByteIndex(byte_index);
    if (!IsErrorPending())
        ByteIndex = byte_index;
}

void META_STREAM::SetByteCount(INT32 byte_count)
{
    if (byte_count == ByteCount)
        return;
    ByteCount = byte_count;
    if (!IsErrorPending())
        PhysicalSetByteCount(byte_count);
}

void META_STREAM::Skip(INT32 count)
{
    if (IsErrorPending())
        return;
    if (!ItIsOutputFlag && (count < 0 || INT64(ByteIndex) + count > ByteCount))
    {
        RaiseStreamError(BAD_BYTE_COUNT_LINE, "bad byte count");
        return;
    }
    SetByteIndex(ByteIndex + count);
}

INT32 META_STREAM::GetRemainingByteCount() const
{
    if (ByteIndex < 0 || ByteCount < 0 || ByteIndex > ByteCount)
        return 0;
    return ByteCount - ByteIndex;
}

void META_STREAM::PushByteIndex()
{
    PositionStack.AppendItem(ByteIndex);
}

void META_STREAM::PopByteIndex()
{
    const INT32 count = PositionStack.GetItemCount();
    if (count == 0)
        return;
    SetByteIndex(PositionStack[count - 1]);
    if (!IsErrorPending())
        PositionStack.SetItemCount(count - 1);
}

void META_STREAM::WriteBytes(const void *bytes, INT32 count)
{
    if (IsErrorPending() || count <= 0)
        return;
    const INT32 start = ByteIndex;
    if (INT64(start) + count > ByteCount)
        SetByteCount(start + count);
    PhysicalWrite(bytes, count, ByteIndex);
    if (ByteIndex != start + count)
        SetByteIndex(start + count);
}

void META_STREAM::ReadBytes(void *bytes, INT32 count)
{
    if (count < 0 || ByteIndex < 0 || INT64(ByteIndex) + count > ByteCount)
    {
        RaiseStreamError(BAD_BYTE_COUNT_LINE, "bad byte count");
        return;
    }
    if (IsErrorPending() || count == 0)
        return;
    const INT32 start = ByteIndex;
    PhysicalRead(bytes, count, ByteIndex);
    if (ByteIndex != start + count)
        SetByteIndex(start + count);
}

void META_STREAM::SerializeBytes(void *bytes, INT32 count)
{
    if (IsErrorPending())
        return;
    if (ItIsOutputFlag)
        WriteBytes(bytes, count);
    else
        ReadBytes(bytes, count);
}

void META_STREAM::WriteUINT32(UINT32 value)
{
    UINT8 bytes[4];
    PutWord(bytes, value);
    WriteBytes(bytes, 4);
}

UINT8 META_STREAM::ReadUInt8()
{
    UINT8 value = 0;
    ReadBytes(&value, 1);
    return value;
}

INT8 META_STREAM::ReadInt8()
{
    return INT8(ReadUInt8());
}

UINT16 META_STREAM::ReadUInt16()
{
    UINT8 bytes[2] = {0, 0};
    ReadBytes(bytes, 2);
    return TakeHalf(bytes);
}

INT16 META_STREAM::ReadInt16()
{
    return INT16(ReadUInt16());
}

UINT32 META_STREAM::ReadUInt32()
{
    UINT8 bytes[4] = {0, 0, 0, 0};
    ReadBytes(bytes, 4);
    return TakeWord(bytes);
}

INT32 META_STREAM::ReadInt32()
{
    return INT32(ReadUInt32());
}

REAL32 META_STREAM::ReadReal32()
{
    REAL32 value = 0.0f;
    ReadBytes(&value, 4);
    return value;
}

REAL64 META_STREAM::ReadReal64()
{
    REAL64 value = 0.0;
    ReadBytes(&value, 8);
    return value;
}

void META_STREAM::WriteCharacter(char character)
{
    if (character == '\n')
    {
        const char line_end[2] = {'\r', '\n'};
        WriteBytes(line_end, 2);
    }
    else
        WriteBytes(&character, 1);
}

void META_STREAM::ReadCharacter(char *address)
{
    do
    {
        ReadBytes(address, 1);
    } while (!IsErrorPending() && *address == '\r');
}

void META_STREAM::WriteText(const char *characters, INT32 count)
{
    if (IsErrorPending())
        return;
    if (ItIsBinaryFlag)
    {
        WriteUINT32(UINT32(count));
        WriteBytes(characters, count);
        return;
    }
    INT32 first = 0;
    for (INT32 index = 0; index < count && !IsErrorPending(); ++index)
    {
        if (characters[index] != '\n')
            continue;
        WriteBytes(characters + first, index - first);
        WriteCharacter('\n');
        first = index + 1;
    }
    WriteBytes(characters + first, count - first);
}

void META_STREAM::WriteText(const PRIMITIVE_TEXT &text)
{
    WriteText(text.GetCharacters(), text.GetItemCount());
}

INT32 META_STREAM::ReadCharacterCount()
{
    const INT32 count = ReadInt32();
    if (IsErrorPending())
        return 0;
    if (count < 0 || count >= CHARACTER_COUNT_LIMIT)
    {
        RaiseStreamError(INVALID_CHARACTER_COUNT_LINE, "Invalid character count");
        return 0;
    }
    // A count the stream cannot hold fails before any storage is taken for it.
    if (count > GetRemainingByteCount())
    {
        RaiseStreamError(BAD_BYTE_COUNT_LINE, "bad byte count");
        return 0;
    }
    return count;
}

void META_STREAM::ReadText(META_TEXT &text)
{
    if (IsErrorPending())
        return;
    const INT32 count = ReadCharacterCount();
    if (IsErrorPending())
        return;
    text.SetCharacterCount(count);
    ReadBytes(text.GetCharacterAddress(0), count);
}

void META_STREAM::ReadText(PRIMITIVE_TEXT &text)
{
    if (IsErrorPending())
        return;
    const INT32 count = ReadCharacterCount();
    if (IsErrorPending())
        return;
    text.SetItemCount(count);
    if (count > 0)
        ReadBytes(text.GetItemArray(), count);
}

void META_STREAM::SerializeText(META_TEXT &text)
{
    if (ItIsOutputFlag)
        WriteText(text);
    else
        ReadText(text);
}

void META_STREAM::SerializeText(PRIMITIVE_TEXT &text)
{
    if (ItIsOutputFlag)
        WriteText(text);
    else
        ReadText(text);
}

void META_STREAM::WriteName(const char *characters)
{
    if (IsErrorPending())
        return;
    WriteUINT32(UINT32(NameTable.FindOrAddName(characters)));
}

void META_STREAM::ReadName(META_TEXT &text)
{
    if (IsErrorPending())
        return;
    const INT32 index = ReadInt32();
    if (IsErrorPending())
        return;
    if (index < 0 || index >= NameTable.GetNameCount())
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad name index");
        return;
    }
    text = NameTable.GetName(index);
}

void META_STREAM::SerializeName(META_TEXT &text)
{
    if (ItIsOutputFlag)
        WriteName(text.GetCharacters());
    else
        ReadName(text);
}

void META_STREAM::WriteType(META_TYPE &type)
{
    if (IsErrorPending())
        return;
    WriteUINT32(UINT32(TypeTable.AddType(type)));
}

bool META_STREAM::ReadType(META_TYPE *&type)
{
    type = nullptr;
    if (IsErrorPending())
        return false;
    const INT32 index = ReadInt32();
    if (IsErrorPending())
        return false;
    if (index < 0 || index >= TypeTable.GetEntryCount())
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad type index");
        return false;
    }
    ResolveTypeEntry(index);
    type = TypeTable.GetEntry(index).Type.Get();
    return type != nullptr;
}

void META_STREAM::SerializeMandatoryText(const char *characters)
{
    if (IsErrorPending())
        return;
    if (ItIsOutputFlag)
    {
        WriteText(characters, INT32(std::strlen(characters)));
        return;
    }
    META_TEXT text;
    ReadText(text);
    if (!IsErrorPending() && std::strcmp(text.GetCharacters(), characters) != 0)
        RaiseStreamError(BAD_MANDATORY_TEXT_LINE, "bad mandatory text");
}

void META_STREAM::ReadMandatoryByte(UINT8 value)
{
    if (IsErrorPending())
        return;
    const UINT8 byte = ReadUInt8();
    if (!IsErrorPending() && byte != value)
        RaiseStreamError(BAD_MANDATORY_SCALAR_LINE, "bad mandatory scalar");
}

// Objects.

INT32 META_STREAM::GetOrAddObjectId(META_COUNTED_OBJECT *object)
{
    INT32 id = 0;
    if (ObjectTable.FindObjectId(object, id))
        return id;
    id = ObjectTable.TakeNextId();
    ObjectTable.RegisterObject(id, object);
    return id;
}

void META_STREAM::WriteObject(META_TYPE *type, META_COUNTED_OBJECT *object)
{
    if (IsErrorPending())
        return;
    if (META_COUNTED_OBJECT::IsNullOrDead(object))
    {
        WriteUINT32(0);
        return;
    }
    INT32 id = 0;
    if (ObjectTable.FindObjectId(object, id))
    {
        WriteUINT32(UINT32(id));
        return;
    }
    id = ObjectTable.TakeNextId();
    ObjectTable.RegisterObject(id, object);
    WriteUINT32(UINT32(id) | 0x80000000u);
    WriteType(*type);
    type->Serialize(object, *this);
}

META_COUNTED_OBJECT *META_STREAM::ReadObject(const META_TYPE *expected_type)
{
    if (IsErrorPending())
        return nullptr;
    const UINT32 value = ReadUInt32();
    if (IsErrorPending() || value == 0 || (value & 0x40000000u) != 0)
        return nullptr;
    const INT32 id = INT32(value & 0x3FFFFFFFu);
    if ((value & 0x80000000u) == 0)
    {
        META_COUNTED_OBJECT *object = ObjectTable.FindObject(id);
        if (object == nullptr)
        {
            RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad object id");
            return nullptr;
        }
        // An embedded object is handed out only when its counters are its owner's.
        if ((ObjectTable.IsEmbeddedObject(id) && object->GetCountedObject() == object) ||
            (expected_type != nullptr && !object->GetMetaType()->IsKindOf(expected_type)))
        {
            RaiseAt(OBJECT_SOURCE, BAD_POINTER_TYPE_LINE, "bad pointer type");
            return nullptr;
        }
        return object;
    }
    if (id == 0 || ObjectTable.FindObject(id) != nullptr)
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad object id");
        return nullptr;
    }
    META_TYPE *type = nullptr;
    const bool it_has_type = ReadType(type);
    if (IsErrorPending())
        return nullptr;
    // Only counted object types make objects a reference may hold.
    if (!it_has_type || type->ItIsSimple() || !type->MakesCountedObjects() ||
        (expected_type != nullptr && !type->IsKindOf(expected_type)))
    {
        RaiseAt(OBJECT_SOURCE, BAD_POINTER_TYPE_LINE, "bad pointer type");
        return nullptr;
    }
    READ_DEPTH_GUARD guard(ReadDepth);
    if (guard.IsTooDeep())
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "objects nested too deep");
        return nullptr;
    }
    void *address = type->New();
    if (address == nullptr)
    {
        RaiseAt(OBJECT_SOURCE, BAD_POINTER_TYPE_LINE, "bad pointer type");
        return nullptr;
    }
    META_COUNTED_OBJECT *object = static_cast<META_COUNTED_OBJECT *>(address);
    ObjectTable.RegisterObject(id, object, META_STREAM_OBJECT_TABLE::HOLD_KIND::Reference);
    ReadObjectBody(*type, *object);
    return object;
}

void META_STREAM::ReadObjectBody(META_TYPE &type, META_COUNTED_OBJECT &object)
{
    const READ_OBJECT read_object{reinterpret_cast<const UINT8 *>(&object), type.GetByteCount(), &object,
                                  InnermostReadObject};
    InnermostReadObject = &read_object;
    type.Serialize(&object, *this);
    InnermostReadObject = read_object.Outer;
}

const META_STREAM::READ_OBJECT *META_STREAM::FindReadObjectAround(const META_COUNTED_OBJECT &object) const
{
    const UINT8 *address = reinterpret_cast<const UINT8 *>(&object);
    for (const READ_OBJECT *read_object = InnermostReadObject; read_object != nullptr;
         read_object = read_object->Outer)
    {
        if (address > read_object->Address && address < read_object->Address + read_object->ByteCount)
            return read_object;
    }
    return nullptr;
}

void META_STREAM::SerializeObject(META_COUNTED_OBJECT &object)
{
    if (IsErrorPending())
        return;
    if (ItIsOutputFlag)
        object.GetMetaType()->Serialize(&object, *this);
    else
        ReadObjectBody(*object.GetMetaType(), object);
}

void META_STREAM::SerializeObjectIdentity(META_COUNTED_OBJECT &object)
{
    if (IsErrorPending())
        return;
    if (ItIsOutputFlag)
    {
        WriteUINT32(UINT32(GetOrAddObjectId(&object)));
        return;
    }
    const INT32 id = ReadInt32();
    if (!IsErrorPending() && ObjectTable.FindObject(id) == nullptr)
    {
        // An object read inside another is kept by it: counting it would treat it as owning
        // its storage.
        INT32 old_id = 0;
        if (!ObjectTable.FindObjectId(&object, old_id))
        {
            if (const READ_OBJECT *owner = FindReadObjectAround(object))
                ObjectTable.RegisterObject(id, &object, META_STREAM_OBJECT_TABLE::HOLD_KIND::Embedded,
                                           owner->Owner);
            else
                ObjectTable.RegisterObject(id, &object);
        }
    }
}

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

// Versioned reading.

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
        ResolveTypeEntry(index);
        return;
    }
}

bool META_STREAM::LayoutDiffers(META_STREAM_TYPE_ENTRY &entry)
{
    META_TYPE &type = *entry.Type;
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
        if (std::strcmp(name, attribute.GetName().GetCharacters()) != 0 ||
            attribute_entry.Type.Get() != attribute.GetType() ||
            (TypeTable.GetLayoutHalf(position + 6) & META_ATTRIBUTE_TYPE_MethodPointer) !=
                (attribute.GetFlags() & META_ATTRIBUTE_TYPE_MethodPointer))
            return true;
        ++record;
        position += ATTRIBUTE_RECORD_BYTE_COUNT;
    }
    return record != entry.AttributeCount;
}

void META_STREAM::ResolveTypeEntry(INT32 index)
{
    if (IsErrorPending() || index < 0 || index >= TypeTable.GetEntryCount())
        return;
    META_STREAM_TYPE_ENTRY &entry = TypeTable.GetEntry(index);
    if (entry.ItIsResolved)
        return;
    entry.ItIsResolved = true;
    const char *entry_name = TypeTable.GetLayoutCharacters(entry.NamePosition);
    META_TYPE *type = META_TYPE_TABLE::GetInstance().GetType(META_TEXT(entry_name));
    // A simple entry reads its bytes straight into the value: only a simple type of the same
    // byte count can take them.
    if (type != nullptr && entry.ByteCount != 0 &&
        (!type->ItIsSimple() || type->GetByteCount() != entry.ByteCount))
        type = nullptr;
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
    position = entry.RecordPosition;
    for (INT32 record = 0; record < entry.AncestorCount; ++record, position += ANCESTOR_RECORD_BYTE_COUNT)
    {
        const META_STREAM_TYPE_ENTRY &ancestor_entry = TypeTable.GetEntry(TypeTable.GetLayoutHalf(position));
        const char *name = ancestor_entry.Type.IsNull()
                               ? TypeTable.GetLayoutCharacters(ancestor_entry.NamePosition)
                               : ancestor_entry.Type->GetName().GetCharacters();
        const META_ANCESTOR *ancestor = type->GetAncestorByName(name);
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
    InnermostReadObject = &read_object;
    ReadWithConversion(scratch, type_index);
    InnermostReadObject = read_object.Outer;
    if (!it_is_counted)
    {
        ObjectTable.ForgetObjectsIn(scratch, type->GetByteCount());
        type->Delete(scratch);
    }
}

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
        if (entry.Type.IsNull())
            Skip(entry.ByteCount);
        else if (entry.Type.Get() == GetStaticMetaTypeOf<bool>() && entry.ByteCount == 1)
            SerializeBoolItems(*this, static_cast<bool *>(address), 1);
        else
            ReadBytes(address, entry.ByteCount);
        return;
    }
    if (entry.Type.IsNull())
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "old part of unknown size");
        return;
    }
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

// Tagged blocks.

namespace
{
// Block names of older data, by the name asked for now.
const char *const FORMER_BLOCK_NAME_TABLE[][2] = {
    {"SOLID_OBJECT", "SOLID_PRIMITIVE"},
    {"SOLID_OBJECT_CONTROLLER", "SOLID_BODY"},
    {"SOLID_OBJECT_REF", "SOLID_PRIMITIVE_REF"},
    {"SOLID_OBJECT_CONTROLLER_REF", "SOLID_BODY_REF"},
    {"ItIsCollidable", "CanCollide"},
    {"ItIsCompositePart", "ItIsComposite"},
};
} // namespace

META_TEXT META_STREAM::GetFormerBlockName(const char *name)
{
    for (const auto &entry : FORMER_BLOCK_NAME_TABLE)
    {
        if (std::strcmp(entry[0], name) == 0)
        {
            LogFormat("Former block name %s for requested %s\n", entry[1], name);
            return META_TEXT(entry[1]);
        }
    }
    return META_TEXT(name);
}

bool META_STREAM::ItIsTagging() const
{
    return TagFlag && ItIsBinaryFlag && ItIsOpenFlag && !RootTag.IsNull();
}

META_STREAM_TAG *META_STREAM::GetTagAtDepth(INT32 depth) const
{
    META_STREAM_TAG *tag = RootTag.Get();
    for (INT32 level = 0; level < depth; ++level)
        tag = tag->ChildArray[tag->CurrentChildIndex].Get();
    return tag;
}

void META_STREAM::WriteUINT32At(INT32 byte_index, UINT32 value)
{
    PushByteIndex();
    SetByteIndex(byte_index);
    WriteUINT32(value);
    PopByteIndex();
}

bool META_STREAM::ReadTagHead(INT32 &next_byte_index, INT32 &depth, META_TEXT &name)
{
    ReadMandatoryByte(TAG_OPENING);
    next_byte_index = ReadInt32();
    // Version 1 kept one more value between the next index and the depth.
    if (Version == 1)
        ReadInt32();
    depth = ReadInt32();
    ReadName(name);
    return !IsErrorPending();
}

void META_STREAM::ReadChildTags(META_STREAM_TAG &parent)
{
    parent.ItHasReadChildren = true;
    INT32 byte_index = ByteIndex;
    // A head that does not read ends the list: its error is dropped.
    EnterErrorTrap();
    while (true)
    {
        SetByteIndex(byte_index);
        INT32 next_byte_index = NO_INDEX;
        INT32 depth = 0;
        META_TEXT name;
        if (!ReadTagHead(next_byte_index, depth, name))
            break;
        META_STREAM_TAG_REF tag(new META_STREAM_TAG(name, depth));
        tag->StartByteIndex = byte_index;
        tag->NextByteIndex = next_byte_index;
        parent.ChildArray.AppendItem(tag);
        // Next indices only go forward: a corrupt one cannot make the walk loop.
        if (next_byte_index <= byte_index || next_byte_index >= ByteCount)
            break;
        byte_index = next_byte_index;
    }
    LeaveErrorTrap();
}

INT32 META_STREAM::FindUnusedChildTag(const META_STREAM_TAG &parent, const META_TEXT &name)
{
    for (INT32 index = 0; index < parent.ChildArray.GetItemCount(); ++index)
    {
        const META_STREAM_TAG &child = *parent.ChildArray[index];
        if (child.ItIsUsed == 0 && child.Name.IsEqual(name))
            return index;
    }
    return NO_INDEX;
}

bool META_STREAM::BeginTaggedBlock(const char *name)
{
    PRIMITIVE_AbortInFile(__FILE__, __LINE__, "no more tags");
    if (!ItIsTagging() || IsErrorPending())
        return false;
    META_STREAM_TAG &parent = *GetTagAtDepth(TagDepth);
    const INT32 call_byte_index = ByteIndex;
    if (ItIsOutputFlag)
    {
        // The previous sibling's next index becomes this block's start.
        const INT32 child_count = parent.ChildArray.GetItemCount();
        if (child_count > 0)
        {
            META_STREAM_TAG &previous = *parent.ChildArray[child_count - 1];
            WriteUINT32At(previous.StartByteIndex + 1, UINT32(call_byte_index));
            previous.NextByteIndex = call_byte_index;
        }
        META_STREAM_TAG_REF tag(new META_STREAM_TAG(META_TEXT(name), parent.Depth + 1));
        tag->StartByteIndex = call_byte_index;
        parent.ChildArray.AppendItem(tag);
        parent.CurrentChildIndex = child_count;
        PositionStack.AppendItem(call_byte_index);
        ++TagDepth;
        WriteByte(TAG_OPENING);
        WriteUINT32(UINT32(NO_INDEX));
        WriteUINT32(UINT32(tag->Depth));
        WriteName(name);
        return !IsErrorPending();
    }
    if (!parent.ItHasReadChildren)
        ReadChildTags(parent);
    INT32 child_index = FindUnusedChildTag(parent, META_TEXT(name));
    if (child_index == NO_INDEX)
    {
        const META_TEXT former_name = GetFormerBlockName(name);
        if (!former_name.IsEqual(META_TEXT(name)))
            child_index = FindUnusedChildTag(parent, former_name);
    }
    if (child_index == NO_INDEX)
    {
        SetByteIndex(call_byte_index);
        return false;
    }
    META_STREAM_TAG &child = *parent.ChildArray[child_index];
    SetByteIndex(child.StartByteIndex);
    INT32 next_byte_index = NO_INDEX;
    INT32 depth = 0;
    META_TEXT read_name;
    if (!ReadTagHead(next_byte_index, depth, read_name))
        return false;
    if (depth != parent.Depth + 1 || !read_name.IsEqual(child.Name))
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad tagged block");
        return false;
    }
    child.ItIsUsed = 1;
    parent.CurrentChildIndex = child_index;
    PositionStack.AppendItem(call_byte_index);
    ++TagDepth;
    return true;
}

void META_STREAM::EndTaggedBlock()
{
    PRIMITIVE_AbortInFile(__FILE__, __LINE__, "no more tags");
    if (!ItIsTagging() || TagDepth == 0 || IsErrorPending())
        return;
    META_STREAM_TAG &parent = *GetTagAtDepth(TagDepth - 1);
    META_STREAM_TAG &tag = *parent.ChildArray[parent.CurrentChildIndex];
    parent.CurrentChildIndex = NO_INDEX;
    --TagDepth;
    // The position BeginTaggedBlock saved for DropTaggedBlock is no longer needed.
    PositionStack.SetItemCount(PositionStack.GetItemCount() - 1);
    if (ItIsOutputFlag)
    {
        const INT32 end_byte_index = ByteIndex;
        WriteUINT32At(tag.StartByteIndex + 1, UINT32(end_byte_index));
        tag.NextByteIndex = end_byte_index;
        tag.EndByteIndex = end_byte_index;
        tag.ChildArray.SetItemCount(0);
        WriteByte(TAG_CLOSING);
        return;
    }
    const INT32 next_byte_index = tag.NextByteIndex;
    if (next_byte_index <= tag.StartByteIndex || next_byte_index >= ByteCount)
    {
        RaiseStreamError(BAD_BYTE_COUNT_LINE, "bad byte count");
        return;
    }
    SetByteIndex(next_byte_index);
    // When a sibling follows, the next index is the sibling's start and this block's ')'
    // stands just before it.
    if (ReadUInt8() == TAG_OPENING)
        SetByteIndex(next_byte_index - 1);
    else
        SetByteIndex(next_byte_index);
    ReadMandatoryByte(TAG_CLOSING);
}

void META_STREAM::DropTaggedBlock()
{
    if (!ItIsTagging() || TagDepth == 0 || IsErrorPending())
        return;
    META_STREAM_TAG &parent = *GetTagAtDepth(TagDepth - 1);
    const INT32 child_index = parent.CurrentChildIndex;
    parent.CurrentChildIndex = NO_INDEX;
    --TagDepth;
    if (ItIsOutputFlag)
    {
        // The block is the last child: forget it and give the previous sibling back its end.
        parent.ChildArray.SetItemCount(child_index);
        if (child_index > 0)
        {
            META_STREAM_TAG &previous = *parent.ChildArray[child_index - 1];
            WriteUINT32At(previous.StartByteIndex + 1, UINT32(previous.EndByteIndex));
            previous.NextByteIndex = previous.EndByteIndex;
        }
    }
    else
        parent.ChildArray[child_index]->ItIsUsed = 0;
    PopByteIndex();
}

// Object graph script.

namespace
{
void AppendObjectName(META_TEXT &text, const void *object)
{
    char characters[32];
    std::snprintf(characters, sizeof(characters), "obj_%llu",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(object)));
    text.AppendCharacters(characters);
}
} // namespace

void WriteObjectGraphScript(META_STREAM &stream, META_OBJECT &root_object)
{
    if (IsErrorPending())
        return;
    META_VISITED_ARRAY visited_array;
    root_object.GetMetaType()->Visit(&root_object, visited_array);
    if (IsErrorPending())
        return;
    META_TEXT text("#include \"common.cfg\"\n");
    for (INT32 index = 0; index < visited_array.GetItemCount(); ++index)
    {
        META_OBJECT *object = visited_array[index].Get();
        if (object == nullptr)
            continue;
        text.AppendCharacters("create ");
        AppendObjectName(text, object);
        text.AppendCharacters(":");
        text.Append(object->GetMetaType()->GetName());
        text.AppendCharacters("\n");
    }
    text.AppendCharacters("\n");
    for (INT32 index = 0; index < visited_array.GetItemCount() && !IsErrorPending(); ++index)
    {
        META_OBJECT *object = visited_array[index].Get();
        if (object == nullptr)
            continue;
        text.AppendCharacters("initialize ");
        AppendObjectName(text, object);
        text.AppendCharacters("\n");
        META_TEXT object_text;
        object->GetMetaType()->ToText(object, object_text, META_TEXT_CONVERSION_ToText);
        object_text.Indent(4);
        text.Append(object_text);
        text.AppendCharacters("\n");
    }
    stream.WriteText(text);
}
