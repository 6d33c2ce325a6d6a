/*
 * Keeps the list of reads made while a flattened archive is generated, and later checks that
 * loading repeats them in the same order. SetEntries supplies the entry ranges from which AddRead
 * and IsNextRead work out the entry of a read, so it has to run before either. Write stores the
 * reads but not the ranges, so a record loaded with Read still needs SetEntries for the current
 * table. Read and SetEmpty both put the check back to the first read.
 */
#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_flattened_read_record.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream_layout.h"
#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_table.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_replacing_file.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

namespace
{
// The bytes of the version and the read count, then of each read.
constexpr INT32 HEADER_BYTE_COUNT = 8;
constexpr INT32 READ_BYTE_COUNT = 12;
} // namespace

PRIMITIVE_TEXT PERSISTENT_FLATTENED_READ_RECORD::GetRecordPath(const PRIMITIVE_TEXT &flattened_path)
{
    PRIMITIVE_TEXT path =
        flattened_path.GetLeftText(flattened_path.GetCharacterCount() -
                                   PERSISTENT_FILE_PATH::GetExtensionCharacterCount(flattened_path));
    path.AppendCharacters(".reads");
    return path;
}

void PERSISTENT_FLATTENED_READ_RECORD::SetEmpty()
{
    EntryRangeArray.SetItemCount(0);
    ReadArray.SetItemCount(0);
    ReadCount = 0;
    NextReadIndex = 0;
}

void PERSISTENT_FLATTENED_READ_RECORD::SetEntries(const PERSISTENT_ARCHIVE_TABLE &table)
{
    EntryRangeArray.SetItemCount(table.GetEntryCount());
    for (INT32 index = 0; index < table.GetEntryCount(); ++index)
        EntryRangeArray[index] = {table.GetEntry(index).FirstByteIndex,
                                  table.GetEntry(index).StoredByteCount};
}

INT32 PERSISTENT_FLATTENED_READ_RECORD::FindEntryIndex(INT32 byte_index) const
{
    for (INT32 index = 0; index < EntryRangeArray.GetItemCount(); ++index)
    {
        const ENTRY_RANGE &range = EntryRangeArray[index];
        // The end is summed in 64 bits: an entry at 2147483000 with 1000 bytes ends past the
        // largest INT32. An entry of zero bytes matches no index.
        if (byte_index >= range.FirstByteIndex &&
            INT64(byte_index) < INT64(range.FirstByteIndex) + range.ByteCount)
            return index;
    }
    return NO_INDEX;
}

void PERSISTENT_FLATTENED_READ_RECORD::AddRead(INT32 first_byte_index, INT32 byte_count)
{
    // The item count is the room, not the number of reads: it goes from 0 to 64, then 128. After
    // Read the room equals the count, so 100 loaded reads grow to 200.
    if (ReadCount == ReadArray.GetItemCount())
        ReadArray.SetItemCount(ReadCount < 64 ? 64 : ReadCount * 2);
    // Only the first byte decides the entry, even when the read runs on into the next one.
    ReadArray[ReadCount++] = {FindEntryIndex(first_byte_index), first_byte_index, byte_count};
}

bool PERSISTENT_FLATTENED_READ_RECORD::IsNextRead(INT32 first_byte_index, INT32 byte_count)
{
    if (NextReadIndex >= ReadCount)
        return false;
    const PERSISTENT_FLATTENED_READ &read = ReadArray[NextReadIndex];
    // The entry is looked up again in the current ranges, so a table whose entries changed fails
    // the check even where offset and count agree.
    if (read.FirstByteIndex != first_byte_index || read.ByteCount != byte_count ||
        read.EntryIndex != FindEntryIndex(first_byte_index))
        return false;
    // Moves on only after a match; after a mismatch the same read is still the expected one.
    ++NextReadIndex;
    return true;
}

bool PERSISTENT_FLATTENED_READ_RECORD::Write(const PRIMITIVE_TEXT &path) const
{
    if (IsErrorPending())
        return false;
    COUNTED_REF_TO_<PERSISTENT_PHYSICAL_REPLACING_FILE> file(new PERSISTENT_PHYSICAL_REPLACING_FILE());
    EnterErrorTrap();
    file->OpenBinaryOutput(path);
    if (!IsErrorPending())
    {
        file->WriteUINT32(READER_VERSION);
        file->WriteUINT32(UINT32(ReadCount));
    }
    for (INT32 index = 0; index < ReadCount && !IsErrorPending(); ++index)
    {
        file->WriteUINT32(UINT32(ReadArray[index].EntryIndex));
        file->WriteUINT32(UINT32(ReadArray[index].FirstByteIndex));
        file->WriteUINT32(UINT32(ReadArray[index].ByteCount));
    }
    if (!IsErrorPending())
        file->Close();
    // The result is taken inside the trap, because it depends on whether an error is still pending
    // there.
    const bool it_is_written = !IsErrorPending() && file->IsReplaced();
    LeaveErrorTrap();
    if (!it_is_written)
        file->Discard();
    return it_is_written;
}

PERSISTENT_FLATTENED_READ_RECORD::READ_RESULT
PERSISTENT_FLATTENED_READ_RECORD::Read(const PRIMITIVE_TEXT &path)
{
    // Cleared before the early return, so a missing file also leaves no reads to check against.
    ReadCount = 0;
    NextReadIndex = 0;
    if (IsErrorPending() || !PERSISTENT_PHYSICAL_SYSTEM::HasFile(path))
        return READ_RESULT::Missing;
    // One read of the whole file: a word at a time, a large record costs a call per word.
    PRIMITIVE_UINT8_ARRAY bytes;
    EnterErrorTrap();
    {
        PERSISTENT_PHYSICAL_FILE file;
        file.OpenBinaryInput(path);
        file.ReadAllBytes(bytes);
        if (file.ItIsOpen() && !IsErrorPending())
            file.Close();
    }
    bool it_is_read = !IsErrorPending();
    const UINT8 *data = bytes.GetItemArray();
    // A file shorter than its header holds no version.
    const INT64 byte_count = bytes.GetItemCount();
    const bool it_has_header = it_is_read && byte_count >= HEADER_BYTE_COUNT;
    // A failed or too short read gives version 0 and count -1, which the test below refuses
    // without needing it_is_read again.
    const UINT32 version = it_has_header ? TakeWord(data) : 0;
    const INT32 count = it_has_header ? INT32(TakeWord(data + 4)) : -1;
    // The count must be what the file holds, whatever it claims.
    it_is_read = version == READER_VERSION && count >= 0 &&
                 byte_count == HEADER_BYTE_COUNT + INT64(count) * READ_BYTE_COUNT;
    // Three reads need exactly 8 + 3 * 12 = 44 bytes; 43 or 45 are refused. The array is sized
    // only after this, so a false count cannot ask for more room than the file justifies.
    if (it_is_read)
    {
        ReadArray.SetItemCount(count);
        for (INT32 index = 0; index < count && it_is_read; ++index)
        {
            const UINT8 *word = data + HEADER_BYTE_COUNT + index * READ_BYTE_COUNT;
            PERSISTENT_FLATTENED_READ &read = ReadArray[index];
            read.EntryIndex = INT32(TakeWord(word));
            read.FirstByteIndex = INT32(TakeWord(word + 4));
            read.ByteCount = INT32(TakeWord(word + 8));
            // The first bad read ends the loop, and the whole record is then dropped rather than
            // cut to its good part.
            it_is_read = read.EntryIndex >= NO_INDEX && read.FirstByteIndex >= 0 && read.ByteCount > 0;
        }
        ReadCount = count;
    }
    LeaveErrorTrap();
    if (!it_is_read)
    {
        ReadArray.SetItemCount(0);
        ReadCount = 0;
        return READ_RESULT::Bad;
    }
    return READ_RESULT::Read;
}
