/*
 * Puts a recording and replaying layer between the readers of a file and META_STREAM, and adds
 * whole-text, whole-array and line operations on top. Open, Close, SetByteIndex and ReadBytes
 * first check whether the process-wide flattening state applies to this stream; if not, they go
 * straight to META_STREAM. The record is one sequential run of byte counts and bytes without names
 * or positions, so a replay must make the same opens and reads in the same order as the recording
 * did. ReadText, ReadAllBytes and ReadLine take their bytes through ReadBytes, so they are
 * recorded and replayed as well.
 */
#include "KERNEL/COMMON/PERSISTENT/persistent_file.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <algorithm>
#include <cstring>

namespace
{
// The characters ReadLine gathers before appending them to the line.
constexpr INT32 LINE_CHUNK_CHARACTER_COUNT = 1022;

PERSISTENT_FLATTENING_STATE FlatteningState = PERSISTENT_FLATTENING_STATE_None;

// The record file; released by this static's destructor when still held at exit.
COUNTED_REF_TO_<PERSISTENT_FILE> &GetFlatteningFileReference()
{
    static COUNTED_REF_TO_<PERSISTENT_FILE> record_file;
    return record_file;
}
} // namespace

PERSISTENT_FILE::PERSISTENT_FILE() : PhysicalFirstByteIndex(0), PhysicalByteCount(NO_INDEX)
{
}

PERSISTENT_FILE::PERSISTENT_FILE(const PRIMITIVE_TEXT &path)
    : PhysicalFilePath(path), PhysicalFirstByteIndex(0), PhysicalByteCount(NO_INDEX)
{
}

PERSISTENT_FILE::PERSISTENT_FILE(const PRIMITIVE_TEXT &path, INT32 first_byte_index, INT32 byte_count)
    : PhysicalFilePath(path), PhysicalFirstByteIndex(first_byte_index), PhysicalByteCount(byte_count)
{
}

PERSISTENT_FILE::~PERSISTENT_FILE()
{
    // The subclass part is already destroyed here, so a virtual call would no longer reach its
    // physical close.
    if (ItIsOpen())
        CloseBase();
}

PERSISTENT_FLATTENING_STATE PERSISTENT_FILE::GetFlatteningState()
{
    return FlatteningState;
}

PERSISTENT_FILE *PERSISTENT_FILE::GetFlatteningFile()
{
    return GetFlatteningFileReference().Get();
}

void PERSISTENT_FILE::SetFlattening(PERSISTENT_FLATTENING_STATE state, PERSISTENT_FILE *record_file)
{
    // The state and the file belong together: with a null file, ItFollowsFlattening is false and
    // the stream operations behave as under None.
    FlatteningState = state;
    GetFlatteningFileReference().Assign(record_file);
}

bool PERSISTENT_FILE::ItFollowsFlattening() const
{
    // Excluding the record file stops recursion: otherwise record_file.ReadBytes would call itself
    // to get its own bytes.
    return FlatteningState != PERSISTENT_FLATTENING_STATE_None && GetFlatteningFile() != this &&
           GetFlatteningFile() != nullptr;
}

void PERSISTENT_FILE::Open()
{
    if (IsErrorPending())
        return;
    if (!ItFollowsFlattening())
    {
        META_STREAM::Open();
        return;
    }
    PERSISTENT_FILE &record_file = *GetFlatteningFile();
    if (FlatteningState == PERSISTENT_FLATTENING_STATE_Replaying)
    {
        const INT32 byte_count = record_file.ReadInt32();
        if (!IsErrorPending())
            OpenStream(true, byte_count);
        return;
    }
    // Recording opens the source only to ask for its byte count, then closes it so that
    // META_STREAM::Open below can make the real open. A failure in any of these steps returns
    // before a word reaches the record.
    PhysicalOpen();
    if (IsErrorPending())
        return;
    INT32 byte_count = 0;
    PhysicalGetByteCount(byte_count);
    if (IsErrorPending())
        return;
    PhysicalClose();
    if (IsErrorPending())
        return;
    // The count is written before the stream opens, and so before any bytes read from it, because
    // a replay takes them in that order.
    record_file.WriteUINT32(UINT32(byte_count));
    if (!IsErrorPending())
        META_STREAM::Open();
}

void PERSISTENT_FILE::Close()
{
    if (ItFollowsFlattening() && FlatteningState == PERSISTENT_FLATTENING_STATE_Replaying)
        CloseBase();
    else
        META_STREAM::Close();
}

void PERSISTENT_FILE::SetByteIndex(INT32 byte_index)
{
    if (GetFlatteningFile() == this && FlatteningState != PERSISTENT_FLATTENING_STATE_None)
    {
        // Counts and bytes of all recorded streams follow one another in the record, so it must be
        // passed through in order; only a rewind to 0 is let through.
        if (byte_index == 0)
            META_STREAM::SetByteIndex(byte_index);
        return;
    }
    if (ItFollowsFlattening() && FlatteningState == PERSISTENT_FLATTENING_STATE_Replaying)
    {
        // Only this stream's index moves; the record's position stays, since the record keeps
        // bytes in the order they were read. A recording that reads 4 bytes, seeks to 0 and reads
        // them again holds them twice, and the replay takes both copies in turn.
        if (!IsErrorPending())
            MoveByteIndex(byte_index);
        return;
    }
    META_STREAM::SetByteIndex(byte_index);
}

void PERSISTENT_FILE::ReadBytes(void *bytes, INT32 count)
{
    if (!ItFollowsFlattening())
    {
        META_STREAM::ReadBytes(bytes, count);
        return;
    }
    PERSISTENT_FILE &record_file = *GetFlatteningFile();
    if (FlatteningState == PERSISTENT_FLATTENING_STATE_Recording)
    {
        META_STREAM::ReadBytes(bytes, count);
        record_file.WriteBytes(bytes, count);
        return;
    }
    const INT32 byte_index = GetByteIndex();
    // The sum is made in 64 bits because index 2147483000 plus count 1000 does not fit in an INT32
    // and could slip past the test. A read that ends exactly at the byte count is allowed.
    if (count < 0 || byte_index < 0 || INT64(byte_index) + count > GetByteCount())
    {
        // The stream's own read raises "bad byte count".
        META_STREAM::ReadBytes(bytes, count);
        return;
    }
    if (IsErrorPending() || count == 0)
        return;
    // The bytes come from the record file, which moves its own index, so this stream's index has
    // to be advanced separately.
    MoveByteIndex(byte_index + count);
    record_file.ReadBytes(bytes, count);
}

void PERSISTENT_FILE::PhysicalOpenWithByteCount(INT32 byte_count)
{
    if (!IsErrorPending() && ItIsInput())
        PhysicalByteCount = byte_count;
}

void PERSISTENT_FILE::ReadText(PRIMITIVE_TEXT &text)
{
    PRIMITIVE_UINT8_ARRAY bytes;
    ReadAllBytes(bytes);
    if (IsErrorPending())
        return;
    const UINT8 *first = bytes.GetItemArray();
    const UINT8 *last = first + bytes.GetItemCount();
    // Most texts hold no carriage return: a byte search tells before a count.
    const INT32 return_count = first == nullptr || std::memchr(first, '\r', size_t(last - first)) == nullptr
                                   ? 0
                                   : INT32(std::count(first, last, UINT8('\r')));
    // The 4 bytes "a\r\nb" hold 1 carriage return, so the text gets 3 characters. Sizing comes
    // before the empty check so that an empty file clears the old content.
    text.SetItemCount(bytes.GetItemCount() - return_count);
    if (bytes.GetItemCount() == 0)
        return;
    char *characters = text.GetItemAddress(0);
    if (return_count == 0)
        std::memcpy(characters, first, size_t(bytes.GetItemCount()));
    else
        std::remove_copy(first, last, reinterpret_cast<UINT8 *>(characters), UINT8('\r'));
}

void PERSISTENT_FILE::WriteText(const PRIMITIVE_TEXT &text)
{
    if (IsErrorPending())
        return;
    SetByteIndex(0);
    WriteLines(text);
}

void PERSISTENT_FILE::ReadAllBytes(PRIMITIVE_UINT8_ARRAY &bytes)
{
    if (IsErrorPending())
        return;
    SetByteIndex(0);
    if (!IsErrorPending())
        ReadByteArray(bytes, GetByteCount());
}

void PERSISTENT_FILE::WriteAllBytes(const PRIMITIVE_UINT8_ARRAY &bytes)
{
    if (IsErrorPending())
        return;
    SetByteIndex(0);
    WriteBytes(bytes.GetItemArray(), bytes.GetItemCount());
}

void PERSISTENT_FILE::ReadByteArray(PRIMITIVE_UINT8_ARRAY &bytes, INT32 count)
{
    if (IsErrorPending())
        return;
    if (count < 0)
    {
        // The stream's own read raises "bad byte count".
        ReadBytes(nullptr, count);
        return;
    }
    bytes.SetItemCount(count);
    ReadBytes(bytes.GetItemArray(), count);
}

void PERSISTENT_FILE::WriteCharacters(const PRIMITIVE_TEXT &text)
{
    WriteBytes(text.GetCharacters(), text.GetCharacterCount());
}

void PERSISTENT_FILE::WriteLines(const PRIMITIVE_TEXT &text)
{
    if (IsErrorPending())
        return;
    const INT32 line_feed_count = text.CountCharacter('\n');
    if (line_feed_count == 0)
    {
        WriteCharacters(text);
        return;
    }
    PRIMITIVE_UINT8_ARRAY bytes;
    // Each line feed takes one extra byte: "a\nb" has 3 characters and 1 line feed, so 4 bytes,
    // exactly what the loop below writes.
    bytes.SetItemCount(text.GetCharacterCount() + line_feed_count);
    UINT8 *byte = bytes.GetItemArray();
    for (INT32 index = 0; index < text.GetCharacterCount(); ++index)
    {
        const char character = text.GetCharacters()[index];
        if (character == '\n')
            *byte++ = '\r';
        *byte++ = UINT8(character);
    }
    WriteBytes(bytes.GetItemArray(), bytes.GetItemCount());
}

void PERSISTENT_FILE::ReadCharacters(PRIMITIVE_TEXT &text, INT32 count)
{
    if (IsErrorPending())
        return;
    text.SetItemCount(count < 0 ? 0 : count);
    for (INT32 index = 0; index < count && !IsErrorPending(); ++index)
        ReadCharacter(text.GetItemAddress(index));
}

void PERSISTENT_FILE::ReadLine(PRIMITIVE_TEXT &text, bool it_drops_line_feed)
{
    text.SetItemCount(0);
    if (IsErrorPending())
        return;
    char chunk[LINE_CHUNK_CHARACTER_COUNT];
    INT32 chunk_count = 0;
    bool it_has_line_feed = false;
    // The last line may lack a line feed, so the end of the stream ends it too. When line feeds
    // are dropped, a blank line and a read at the end both give an empty text; HasRemainingBytes
    // before the call tells them apart.
    while (!it_has_line_feed && HasRemainingBytes())
    {
        char character = 0;
        ReadBytes(&character, 1);
        if (IsErrorPending())
            return;
        if (character == '\r')
            continue;
        it_has_line_feed = character == '\n';
        if (it_has_line_feed && it_drops_line_feed)
            break;
        chunk[chunk_count++] = character;
        // A full chunk is emptied at once so that the next store stays in bounds. A line of 2500
        // characters is appended as 1022, 1022 and finally 456.
        if (chunk_count == LINE_CHUNK_CHARACTER_COUNT)
        {
            text.AppendCharacters(chunk, chunk_count);
            chunk_count = 0;
        }
    }
    text.AppendCharacters(chunk, chunk_count);
}

META_DEFINE_CLASS_BUILDER(PERSISTENT_FILE)

void PERSISTENT_FILE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PERSISTENT_FILE", sizeof(PERSISTENT_FILE),
                        PERSISTENT_STREAM::GetStaticMetaType());
}

void PERSISTENT_FILE::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("PhysicalFilePath", META_FIELD_OFFSET(PERSISTENT_FILE, PhysicalFilePath),
                      PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("PhysicalFirstByteIndex", META_FIELD_OFFSET(PERSISTENT_FILE, PhysicalFirstByteIndex),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("PhysicalByteCount", META_FIELD_OFFSET(PERSISTENT_FILE, PhysicalByteCount),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
