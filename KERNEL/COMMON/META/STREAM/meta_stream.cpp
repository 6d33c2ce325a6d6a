/*
 * Moves values, texts, names, types and object graphs between memory and a byte store that a
 * derived stream supplies through its Physical methods. An opening sets the direction and format
 * flags, resets the state of the previous use and, for a stream with a header, writes or reads
 * that header. Writes go straight to the store, while small reads may come from a block read
 * ahead, so the physical index can be ahead of ByteIndex. Objects go out in full once and by id
 * afterwards; types and names go out as indexes into tables that CloseTables stores behind the
 * body and OpenStream loads before the body is read. Errors stay pending instead of being
 * returned, so callers have to check IsErrorPending, and an output with a header must be closed
 * for its tables to be stored.
 */
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"

#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream_layout.h"
#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstdio>
#include <cstring>

namespace
{
// Errors raised through RaiseAt report these fixed paths and numbers, not the place of the call,
// so moving code around does not change what is reported.
constexpr const char *STREAM_SOURCE = "KERNEL/COMMON/META/STREAM/meta_stream";
constexpr const char *OBJECT_SOURCE = "KERNEL/COMMON/META/OBJECT/meta_object";
constexpr INT32 INVALID_CHARACTER_COUNT_LINE = 861;
constexpr INT32 BAD_MANDATORY_TEXT_LINE = 909;
constexpr INT32 BAD_MANDATORY_SCALAR_LINE = 543;
constexpr INT32 BAD_POINTER_TYPE_LINE = 170;
// Counts at or above this are no character counts.
constexpr INT32 CHARACTER_COUNT_LIMIT = 0x8000000;

// Shared by all streams: OpenStream takes the next value, which tells one opening from an earlier
// one, even of the same stream.
INT32 OpenSerialCounter = 0;

// The location is set first, then the error is created. The new object is not kept here: its
// constructor has to make it the pending error that ThrowError is handed. Callers still return by
// themselves after raising.
void RaiseAt(const char *source, INT32 line, const char *message)
{
    RaiseErrorLocation(source, line);
    new PRIMITIVE_DATA_ERROR(message);
    ThrowError(GetPendingError());
}
} // namespace

void RaiseStreamError(INT32 line, const char *message)
{
    RaiseAt(STREAM_SOURCE, line, message);
}

// NO_INDEX in OpenSerial and ByteIndex marks a stream that has no opening yet. The block for
// reading ahead is allocated at the first small read, so pure output streams do not pay for it.
META_STREAM::META_STREAM()
    : ItIsOpenFlag(false), ItIsOutputFlag(true), ItIsBinaryFlag(true), OpenSerial(NO_INDEX),
      Version(META_STREAM_VERSION), ByteIndex(NO_INDEX), ByteCount(0), ReadAheadBlock(nullptr),
      ReadAheadNext(nullptr), ReadAheadLimit(nullptr), HasHeaderFlag(false), TagFlag(false),
      ItIsItemWiseFlag(false), TrailerFieldPosition(NO_INDEX), TagDepth(0), ReadDepth(0),
      InnermostReadObject(nullptr)
{
}

// Does not close the stream: by now the derived part is gone and its Physical overrides can no
// longer be called. A derived class has to close in its own destructor, as TEST_MEMORY_STREAM does
// with CloseBase.
META_STREAM::~META_STREAM()
{
    FreeMemory(ReadAheadBlock, 1);
}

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

// Expects the direction and format flags to be set already. The order is: reset the state, open
// physically, set index and count, then handle the header. ItIsOpenFlag becomes true before the
// header is handled, so a bad header leaves a stream that still has to be closed.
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
    MoveByteIndex(NO_INDEX);
    // Not 0, because SetByteCount returns early for an unchanged count: the SetByteCount(0) below
    // must reach the store to empty an output.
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
        // A negative physical count is treated as an empty stream, so the first read fails its
        // bounds check.
        ByteCount = physical_count < 0 ? 0 : physical_count;
    }
    if (!HasHeaderFlag || IsErrorPending())
        return;
    if (!ItIsOutputFlag)
    {
        // Looks at the first byte of the signature's count to find out how the stream was written.
        // Without a byte count a zero byte turns item-wise reading on; with one, a nonzero byte
        // does. The index then goes back to 0 so that the signature is read whole.
        const UINT8 first_byte = ReadUInt8();
        if (IsErrorPending())
            return;
        ItIsItemWiseFlag = with_byte_count ? first_byte != 0 : first_byte == 0;
        SetByteIndex(0);
    }
    // The same calls write and check the header, which keeps both directions in step: signature,
    // version, tag flag, then the trailer offset.
    SerializeMandatoryText(META_STREAM_SIGNATURE);
    UINT32 version = UINT32(META_STREAM_VERSION);
    SerializeUInt32(&version);
    UINT8 tag_flag = TagFlag ? 1 : 0;
    SerializeUInt8(&tag_flag);
    if (IsErrorPending())
        return;
    if (ItIsOutputFlag)
    {
        // Where the tables will start is unknown until the body is written. The field gets
        // NO_INDEX for now, and CloseTables comes back to this position to fill it in.
        TrailerFieldPosition = ByteIndex;
        WriteUINT32(UINT32(NO_INDEX));
        return;
    }
    Version = INT32(version);
    // The stored flag replaces the one that OpenMetaInput set.
    TagFlag = tag_flag != 0;
    const INT32 trailer_offset = ReadInt32();
    if (IsErrorPending())
        return;
    // NO_INDEX means that the tables follow the header directly. Reading them leaves the index at
    // the body, so there is no position to restore.
    if (trailer_offset == NO_INDEX)
    {
        ReadTables();
        return;
    }
    // The tables must start behind this field and before the end. With the header ending at 20 and
    // a byte count of 100, offsets 20 to 99 pass and 100 fails.
    if (trailer_offset < ByteIndex || trailer_offset >= ByteCount)
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad trailer offset");
        return;
    }
    // The tables lie behind the body but are needed to read it, since the body holds indexes into
    // them. The index jumps there and then returns to the first byte after the header.
    PushByteIndex();
    SetByteIndex(trailer_offset);
    ReadTables();
    PopByteIndex();
}

// Reads what CloseTables writes, in the same order: the type table, the name count, then the
// names. Type entries are resolved here, ahead of the first object that uses them.
void META_STREAM::ReadTables()
{
    TypeTable.Serialize(*this);
    for (INT32 index = 0; index < TypeTable.GetEntryCount() && !IsErrorPending(); ++index)
        ResolveTypeEntry(index);
    // The check below multiplies in 64 bits: in 32 bits a count of 0x40000000 times 4 would wrap
    // to 0 and pass, and SetNameCount would be asked for that many names.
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

// Stores the tables of an output with a header, then clears the state of this opening. The
// clearing also happens with an error pending. The type table is emptied here and not in
// OpenStream, so a stream has to be closed before it is opened again.
void META_STREAM::CloseTables()
{
    GiveBackReadAhead();
    if (ItIsOpenFlag && ItIsOutputFlag && ItIsBinaryFlag && HasHeaderFlag && !IsErrorPending())
    {
        // Fills in the placeholder left by OpenStream. If the body ends at 500, then 500 is
        // written into the field, the index returns to 500, and the type table starts exactly
        // there.
        PushByteIndex();
        const INT32 trailer_offset = ByteIndex;
        SetByteIndex(TrailerFieldPosition);
        WriteUINT32(UINT32(trailer_offset));
        PopByteIndex();
        TypeTable.Serialize(*this);
        // The count goes first because ReadTables sizes its name table from it.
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

// Stops at a pending error, before or after the physical close, and then leaves the stream marked
// open. CloseBase still finishes such a stream.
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

// Closes without PhysicalClose and clears the open state whether or not an error is pending. This
// makes it usable from a derived destructor and after a failed read.
void META_STREAM::CloseBase()
{
    CloseTables();
    ItIsOpenFlag = false;
    OpenSerial = NO_INDEX;
}

// The flags must be set before Open, which reads them. Without a header no tables are stored, so
// type and name indexes written this way cannot be looked up from the stream itself.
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

// TagFlag is provisional here: OpenStream overwrites it with the flag found in the header.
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

// Does nothing while an error is pending, so the index stays where the failure left it.
void META_STREAM::SetByteIndex(INT32 byte_index)
{
    if (byte_index == ByteIndex || IsErrorPending())
        return;
    // A move inside the block read ahead needs no physical seek: the physical index stays at
    // the block's end.
    if (ReadAheadNext != ReadAheadLimit)
    {
        // With 40 bytes of a 100-byte block used and ByteIndex at 140, the block spans 100 to 200.
        // Targets from 100 to 200 inclusive stay inside it; at 200 the block counts as used up,
        // and the physical index is already there.
        const INT32 block_first = ByteIndex - INT32(ReadAheadNext - ReadAheadBlock);
        const INT32 block_end = ByteIndex + INT32(ReadAheadLimit - ReadAheadNext);
        if (byte_index >= block_first && byte_index <= block_end)
        {
            ReadAheadNext = ReadAheadBlock + (byte_index - block_first);
            ByteIndex = byte_index;
            return;
        }
        // The target lies outside the block. Its bytes are dropped before the physical seek, or
        // the next read would take them for bytes at the new index.
        ReadAheadNext = ReadAheadLimit = nullptr;
    }
    PhysicalSetByteIndex(byte_index);
    // A failed seek keeps the old index.
    if (!IsErrorPending())
        ByteIndex = byte_index;
}

void META_STREAM::SetByteCount(INT32 byte_count)
{
    if (byte_count == ByteCount)
        return;
    // The physical index goes back to ByteIndex before the size changes, since held bytes may no
    // longer match the store afterwards.
    GiveBackReadAhead();
    ByteCount = byte_count;
    if (!IsErrorPending())
        PhysicalSetByteCount(byte_count);
}

// An input can skip forward up to its end, and the sum is taken in 64 bits so that a large count
// cannot wrap past the check. An output may move either way; when it moves beyond the byte count,
// the next WriteBytes grows the stream.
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

// Gives 0 for an index or count that is not set, so callers can compare a stored count with it
// directly.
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

// An empty stack is ignored. The entry is removed only after the seek succeeded; leftovers are
// cleared by CloseTables and OpenStream.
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
    // The physical index is at the end of the block, not at ByteIndex: writing without giving the
    // block back would put the bytes in the wrong place.
    if (ReadAheadNext != ReadAheadLimit) [[unlikely]]
        GiveBackReadAhead();
    const INT32 start = ByteIndex;
    // Grows the store first, so PhysicalWrite finds room for the whole run. Writing 10 bytes at 95
    // with a byte count of 100 sets the count to 105.
    if (INT64(start) + count > ByteCount)
        SetByteCount(start + count);
    // The store advances ByteIndex itself through the reference. If it ends anywhere but behind
    // the run, the index is set explicitly.
    PhysicalWrite(bytes, count, ByteIndex);
    if (ByteIndex != start + count)
        SetByteIndex(start + count);
}

// A read may end exactly at the byte count: at index 96 of 100, 4 bytes pass and 5 raise an error.
// ReadPastBlock relies on this check having been made.
void META_STREAM::ReadBytes(void *bytes, INT32 count)
{
    if (count < 0 || ByteIndex < 0 || INT64(ByteIndex) + count > ByteCount)
    {
        RaiseStreamError(BAD_BYTE_COUNT_LINE, "bad byte count");
        return;
    }
    if (IsErrorPending() || count == 0)
        return;
    // Reads that the block covers completely are a plain copy. Taking the last held byte makes
    // both pointers equal, which is how an empty block is recognised.
    if (count <= ReadAheadLimit - ReadAheadNext)
    {
        std::memcpy(bytes, ReadAheadNext, size_t(count));
        ReadAheadNext += count;
        ByteIndex += count;
        return;
    }
    ReadPastBlock(bytes, count);
}

// Called when the block holds fewer bytes than asked for. With 3 bytes held and 8 wanted, it
// copies the 3, then gets the other 5 directly or from a new block.
void META_STREAM::ReadPastBlock(void *bytes, INT32 count)
{
    UINT8 *target = static_cast<UINT8 *>(bytes);
    const INT32 held_count = INT32(ReadAheadLimit - ReadAheadNext);
    if (held_count > 0)
    {
        std::memcpy(target, ReadAheadNext, size_t(held_count));
        target += held_count;
        count -= held_count;
        ByteIndex += held_count;
    }
    // The physical index is at the byte index again.
    ReadAheadNext = ReadAheadLimit = nullptr;
    // A large read goes straight into the bytes: a block would only copy it once more.
    if (count >= READ_AHEAD_BYTE_COUNT / 4 || ItIsOutputFlag || !ItReadsAhead())
    {
        const INT32 start = ByteIndex;
        PhysicalRead(target, count, ByteIndex);
        if (ByteIndex != start + count)
            SetByteIndex(start + count);
        return;
    }
    if (ReadAheadBlock == nullptr)
    {
        ReadAheadBlock = static_cast<UINT8 *>(AllocateMemory(READ_AHEAD_BYTE_COUNT, 1));
        if (ReadAheadBlock == nullptr)
        {
            RAISE_ERROR(PRIMITIVE_ERROR, "out of memory");
            return;
        }
    }
    // The checks made sure that the count fits before the byte count.
    const INT32 start = ByteIndex;
    // The block is cut at the end of the stream. At index 90 of 100, with a larger block size, 10
    // bytes are read; a request for 4 then leaves ByteIndex at 94 and 6 bytes held.
    const INT32 block_count =
        ByteCount - start < READ_AHEAD_BYTE_COUNT ? ByteCount - start : READ_AHEAD_BYTE_COUNT;
    // A separate index is advanced here because the store moves by the whole block, while
    // ByteIndex must move only by the bytes the caller asked for.
    INT32 physical_index = start;
    PhysicalRead(ReadAheadBlock, block_count, physical_index);
    // SetByteIndex and GiveBackReadAhead depend on the physical index being at the end of the
    // block.
    if (physical_index != start + block_count && !IsErrorPending())
        PhysicalSetByteIndex(start + block_count);
    std::memcpy(target, ReadAheadBlock, size_t(count));
    ByteIndex = start + count;
    // A failed read keeps nothing ahead.
    if (IsErrorPending())
        return;
    ReadAheadNext = ReadAheadBlock + count;
    ReadAheadLimit = ReadAheadBlock + block_count;
}

// Drops the held bytes and moves the physical index back from the end of the block to ByteIndex.
// The state is noted before the pointers are cleared; with nothing held, the two indexes already
// agree and no seek is made.
void META_STREAM::GiveBackReadAhead()
{
    const bool it_holds_bytes = ReadAheadNext != ReadAheadLimit;
    ReadAheadNext = ReadAheadLimit = nullptr;
    if (it_holds_bytes && !IsErrorPending())
        PhysicalSetByteIndex(ByteIndex);
}

void META_STREAM::WriteUINT32(UINT32 value)
{
    UINT8 bytes[4];
    PutWord(bytes, value);
    WriteBytes(bytes, 4);
}

// The value starts at 0, as in the other scalar readers, so there is a defined result when the
// read fails. A failure can be told from a stored 0 only by the pending error.
UINT8 META_STREAM::ReadUInt8()
{
    UINT8 value = 0;
    TakeBytes(&value, 1);
    return value;
}

INT8 META_STREAM::ReadInt8()
{
    return INT8(ReadUInt8());
}

UINT16 META_STREAM::ReadUInt16()
{
    UINT8 bytes[2] = {0, 0};
    TakeBytes(bytes, 2);
    return TakeHalf(bytes);
}

INT16 META_STREAM::ReadInt16()
{
    return INT16(ReadUInt16());
}

UINT32 META_STREAM::ReadUInt32()
{
    UINT8 bytes[4] = {0, 0, 0, 0};
    TakeBytes(bytes, 4);
    return TakeWord(bytes);
}

INT32 META_STREAM::ReadInt32()
{
    return INT32(ReadUInt32());
}

REAL32 META_STREAM::ReadReal32()
{
    // The bytes go straight into the value, without the TakeWord step that the integers pass
    // through.
    REAL32 value = 0.0f;
    TakeBytes(&value, 4);
    return value;
}

REAL64 META_STREAM::ReadReal64()
{
    REAL64 value = 0.0;
    TakeBytes(&value, 8);
    return value;
}

// Line ends are stored as two characters, and ReadCharacter turns them back into one.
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

// Skips every carriage return, so "a\r\nb" gives a, \n and b. A carriage return standing alone is
// lost as well.
void META_STREAM::ReadCharacter(char *address)
{
    do
    {
        TakeBytes(address, 1);
    } while (!IsErrorPending() && *address == '\r');
}

// The binary form is a count followed by the unchanged characters, which is what ReadText takes.
// The other form has no count and expands line ends.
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
    // Characters between line ends go out as runs: "ab\ncd" is written as "ab", a line end, then
    // "cd". The last run follows the loop, and WriteBytes ignores it when empty.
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

// Returns 0 after raising an error, so callers check for the error before they use the count. With
// 10 bytes left, a count of 20 fails the second check.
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

// The text is left alone until the count is known to be good; then it is sized and filled in
// place.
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

// Stores the name's index in place of its characters, so a repeated name costs 4 bytes. The
// characters reach the stream when CloseTables writes the name table.
void META_STREAM::WriteName(const char *characters)
{
    if (IsErrorPending())
        return;
    WriteUINT32(UINT32(NameTable.FindOrAddName(characters)));
}

// Depends on ReadTables having filled the name table; an index outside it raises an error and
// leaves the text unchanged.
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

inline bool META_STREAM::ReadTypeIndex(INT32 &index)
{
    UINT8 bytes[4] = {0, 0, 0, 0};
    TakeBytes(bytes, 4);
    index = INT32(TakeWord(bytes));
    if (IsErrorPending())
        return false;
    if (index < 0 || index >= TypeTable.GetEntryCount())
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad type index");
        return false;
    }
    // An entry is resolved once: every later object of the type only reads its index.
    if (!TypeTable.GetEntry(index).ItIsResolved)
        ResolveTypeEntry(index);
    return !IsErrorPending();
}

// Can return false without raising an error, when the entry exists but has no type. Callers must
// test the result and not just the pending error.
bool META_STREAM::ReadType(META_TYPE *&type)
{
    type = nullptr;
    if (IsErrorPending())
        return false;
    INT32 index = 0;
    if (!ReadTypeIndex(index))
        return false;
    type = TypeTable.GetEntry(index).Type.Get();
    return type != nullptr;
}

// One call serves both directions: an output writes the text, an input reads a text and requires
// it to be equal.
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
    // An object keeps the id it got first, whether that came from its body or from its identity
    // being written.
    INT32 id = 0;
    if (ObjectTable.FindObjectId(object, id))
        return id;
    id = ObjectTable.TakeNextId();
    ObjectTable.RegisterObject(id, object);
    return id;
}

// A reference takes one of three forms: 0 for a null or dead object, the bare id for one already
// entered, or the id with the top bit set, a type index and the body. Object 5 is first written as
// 0x80000005 and later as 5.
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
    // The id is entered before the body is written. A body that leads back to this object then
    // writes the bare id instead of recursing without end.
    id = ObjectTable.TakeNextId();
    ObjectTable.RegisterObject(id, object);
    if (IsErrorPending())
        return;
    const INT32 type_index = TypeTable.AddType(*type);
    if (const META_STREAM_PLAN *plan = FindPlan(type_index))
    {
        WriteObjectByPlan(*plan, type_index, *object, id);
        return;
    }
    // The new object's id and its type's index go out in one piece.
    UINT8 head[8];
    PutWord(head, UINT32(id) | 0x80000000u);
    PutWord(head + 4, UINT32(type_index));
    WriteBytes(head, 8);
    type->Serialize(object, *this);
}

namespace
{
// Copies a run of plain fields; a run of 4 to 32 bytes, the most common, goes as two pieces
// that may overlap, without a call.
inline void CopyRun(UINT8 *target, const UINT8 *source, INT32 count)
{
    if (count >= 16 && count <= 32)
    {
        std::memcpy(target, source, 16);
        // For 20 bytes the first piece copies 0 to 15 and the second 4 to 19. Bytes 4 to 15 are
        // copied twice with the same values, which spares a loop for the remainder.
        std::memcpy(target + count - 16, source + count - 16, 16);
    }
    else if (count >= 8 && count < 16)
    {
        std::memcpy(target, source, 8);
        std::memcpy(target + count - 8, source + count - 8, 8);
    }
    else if (count >= 4 && count < 8)
    {
        std::memcpy(target, source, 4);
        std::memcpy(target + count - 4, source + count - 4, 4);
    }
    else
        std::memcpy(target, source, size_t(count));
}

// Works out the flat form of the entry's type at its first use.
__attribute__((noinline)) void BuildPlan(META_STREAM_TYPE_ENTRY &entry, bool it_is_input)
{
    // Set even when no plan can be built, so a type without a flat form is tried once and not at
    // every object.
    entry.ItHasPlanState = true;
    entry.ItHasPlan = !entry.Type.IsNull() && entry.Plan.Build(*entry.Type, it_is_input);
}
} // namespace

// Returns null when the general Serialize path has to be used. The plan is cached in the type's
// entry, but the layout test for inputs is repeated at each call. An output writes the current
// layout and does not need that test.
inline const META_STREAM_PLAN *META_STREAM::FindPlan(INT32 type_index)
{
    META_STREAM_TYPE_ENTRY &entry = TypeTable.GetEntry(type_index);
    if (!entry.ItHasPlanState) [[unlikely]]
        BuildPlan(entry, !ItIsOutputFlag);
    if (!entry.ItHasPlan)
        return nullptr;
    // An input plan holds only while the stream lists the type in its current layout.
    if (!ItIsOutputFlag && (!entry.ItIsUnchanged || entry.Type->ItIsConverted()))
        return nullptr;
    return &entry.Plan;
}

// Builds the head and the whole body in a local buffer and writes them at once. The bytes must
// match what the type's Serialize writes, since a reader without a usable plan reads them through
// ReadObjectBody.
void META_STREAM::WriteObjectByPlan(const META_STREAM_PLAN &plan, INT32 type_index,
                                    META_COUNTED_OBJECT &object, INT32 id)
{
    UINT8 bytes[8 + META_STREAM_PLAN::BYTE_LIMIT];
    PutWord(bytes, UINT32(id) | 0x80000000u);
    PutWord(bytes + 4, UINT32(type_index));
    const UINT8 *instance = reinterpret_cast<const UINT8 *>(&object);
    INT32 position = 8;
    for (INT32 index = 0; index < plan.GetStepCount(); ++index)
    {
        const META_STREAM_PLAN::STEP &step = plan.GetStep(index);
        if (step.Kind == META_STREAM_PLAN::STEP_KIND::Bytes)
            std::memcpy(bytes + position, instance + step.Offset, size_t(step.ByteCount));
        else
        {
            // The object itself was just entered under the id.
            META_COUNTED_OBJECT *part =
                reinterpret_cast<META_COUNTED_OBJECT *>(const_cast<UINT8 *>(instance + step.Offset));
            PutWord(bytes + position, UINT32(part == &object ? id : GetOrAddObjectId(part)));
        }
        position += step.ByteCount;
    }
    // Nothing has been written so far, so an error while entering a part leaves no half object in
    // the stream.
    if (!IsErrorPending())
        WriteBytes(bytes, position);
}

// Decodes the forms written by WriteObject. With an error pending the returned object may be only
// partly read, so callers have to check for that.
META_COUNTED_OBJECT *META_STREAM::ReadObject(const META_TYPE *expected_type)
{
    if (IsErrorPending())
        return nullptr;
    const UINT32 value = ReadUInt32();
    // A set 0x40000000 bit is read as a null reference, just like 0. The remaining 30 bits hold
    // the id.
    if (IsErrorPending() || value == 0 || (value & 0x40000000u) != 0)
        return nullptr;
    const INT32 id = INT32(value & 0x3FFFFFFFu);
    if ((value & 0x80000000u) == 0)
    {
        // A bare id must belong to an object entered earlier, either by its body or by its
        // identity.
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
    // A body must bring a new id: 0 stands for null, and a second body under a known id would make
    // later references ambiguous.
    if (id == 0 || ObjectTable.FindObject(id) != nullptr)
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad object id");
        return nullptr;
    }
    INT32 type_index = 0;
    if (!ReadTypeIndex(type_index))
        return nullptr;
    META_TYPE *type = TypeTable.GetEntry(type_index).Type.Get();
    // Only counted object types make objects a reference may hold.
    if (type == nullptr || type->ItIsSimple() || !type->MakesCountedObjects() ||
        (expected_type != nullptr && !type->IsKindOf(expected_type)))
    {
        RaiseAt(OBJECT_SOURCE, BAD_POINTER_TYPE_LINE, "bad pointer type");
        return nullptr;
    }
    // A body can hold references to further new objects, which brings control back into this
    // method. The guard limits that recursion, so a long chain of objects ends in an error and not
    // in an exhausted stack.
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
    // A cast from a void pointer does not adjust the address, so the counted base must lie exactly
    // at the address that New returns.
    META_COUNTED_OBJECT *object = static_cast<META_COUNTED_OBJECT *>(address);
    // Entered before the body is read, so references inside the body that lead back to this object
    // can find it.
    ObjectTable.RegisterNewObject(id, object);
    if (const META_STREAM_PLAN *plan = FindPlan(type_index))
        ReadObjectByPlan(*plan, *type, *object, id);
    else
        ReadObjectBody(*type, *object);
    return object;
}

// Works in two phases. The first copies plain runs straight from the held bytes; the second starts
// at the first part that needs a table entry, and works from a local copy with a record of the
// object being read. Many objects finish in the first phase.
void META_STREAM::ReadObjectByPlan(const META_STREAM_PLAN &plan, const META_TYPE &type,
                                   META_COUNTED_OBJECT &object, INT32 id)
{
    UINT8 bytes[META_STREAM_PLAN::BYTE_LIMIT];
    // Uses the held bytes in place when the block has the whole body; otherwise the body is read
    // into the local buffer.
    const UINT8 *source = TakeHeldBytes(plan.GetByteCount());
    if (source == nullptr)
    {
        ReadBytes(bytes, plan.GetByteCount());
        if (IsErrorPending())
            return;
        source = bytes;
    }
    UINT8 *instance = reinterpret_cast<UINT8 *>(&object);
    INT32 position = 0;
    INT32 index = 0;
    // The plain runs and the object's own id, up to the first part that needs an entry: they
    // need no record of the object being read.
    for (; index < plan.GetStepCount(); ++index)
    {
        const META_STREAM_PLAN::STEP &step = plan.GetStep(index);
        if (step.Kind == META_STREAM_PLAN::STEP_KIND::Bytes)
            CopyRun(instance + step.Offset, source + position, step.ByteCount);
        else if (step.Offset != 0 || INT32(TakeWord(source + position)) != id)
            break;
        position += step.ByteCount;
    }
    if (index == plan.GetStepCount())
        return;
    // Entering the parts may release objects, whose destructors may use the stream: the rest
    // leaves the block read ahead first.
    if (source != bytes)
        std::memcpy(bytes + position, source + position, size_t(plan.GetByteCount() - position));
    const READ_OBJECT read_object{reinterpret_cast<const UINT8 *>(&object), type.GetByteCount(), &object,
                                  InnermostReadObject};
    // The record lives on this call's stack and is linked to the outer one. EnterReadIdentity
    // searches this chain to find the owner of a part.
    InnermostReadObject = &read_object;
    for (; index < plan.GetStepCount() && !IsErrorPending(); ++index)
    {
        const META_STREAM_PLAN::STEP &step = plan.GetStep(index);
        if (step.Kind == META_STREAM_PLAN::STEP_KIND::Bytes)
            CopyRun(instance + step.Offset, bytes + position, step.ByteCount);
        else
        {
            META_COUNTED_OBJECT *part = reinterpret_cast<META_COUNTED_OBJECT *>(instance + step.Offset);
            const INT32 part_id = INT32(TakeWord(bytes + position));
            // The object itself was just entered under its id.
            if (part != &object || part_id != id)
                EnterReadIdentity(*part, part_id);
        }
        position += step.ByteCount;
    }
    // Must be reached on every way out, or the stream would keep a pointer to a dead stack record.
    // That is why the loop ends on an error instead of returning.
    InnermostReadObject = read_object.Outer;
}

// The general path: the type reads its own fields, with the object recorded as the innermost one
// meanwhile. Nested bodies add their records and remove them again.
void META_STREAM::ReadObjectBody(META_TYPE &type, META_COUNTED_OBJECT &object)
{
    const READ_OBJECT read_object{reinterpret_cast<const UINT8 *>(&object), type.GetByteCount(), &object,
                                  InnermostReadObject};
    InnermostReadObject = &read_object;
    type.Serialize(&object, *this);
    InnermostReadObject = read_object.Outer;
}

// Searches from the innermost object outwards. The start address is excluded, so an object is not
// found inside itself: for 64 bytes at 1000, address 1008 matches, while 1000 and 1064 do not.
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

// Handles the body alone, without id or type index, so the reader must already have an object of
// the right type. Reading goes through ReadObjectBody so that parts inside the object find their
// owner.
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
    if (!IsErrorPending())
        EnterReadIdentity(object, id);
}

// Registers the pair only when both sides are new: an id already in use keeps its object, and an
// object already entered keeps its id. Neither case raises an error.
void META_STREAM::EnterReadIdentity(META_COUNTED_OBJECT &object, INT32 id)
{
    if (ObjectTable.FindObject(id) == nullptr)
    {
        // An object read inside another is kept by it: counting it would treat it as owning
        // its storage.
        INT32 old_id = 0;
        if (!ObjectTable.FindObjectId(&object, old_id))
        {
            // The owner is recorded along with the embedded part. ReadObject later refuses a
            // reference to such a part if its counted object is the part itself.
            if (const READ_OBJECT *owner = FindReadObjectAround(object))
                ObjectTable.RegisterObject(id, &object, META_STREAM_OBJECT_TABLE::HOLD_KIND::Embedded,
                                           owner->Owner);
            else
                ObjectTable.RegisterObject(id, &object);
        }
    }
}

// Object graph script.

namespace
{
// The name is the object's address in decimal, so the create and initialize sections agree on it
// within a run. The longest 64-bit value has 20 digits, which with the prefix and the terminator
// fits the buffer.
void AppendObjectName(META_TEXT &text, const void *object)
{
    char characters[32];
    std::snprintf(characters, sizeof(characters), "obj_%llu",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(object)));
    text.AppendCharacters(characters);
}
} // namespace

// Builds the script in memory and writes it at the end. Objects are created in a first pass and
// initialized in a second, so an initialization can name any listed object, even one that comes
// later or refers back.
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
        // Empty entries are skipped in both passes, which keeps the two sections matched.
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
        // Indents the object's text before it is added, so it stands apart from the initialize
        // line above it.
        object_text.Indent(4);
        text.Append(object_text);
        text.AppendCharacters("\n");
    }
    stream.WriteText(text);
}
