/*
 * Serves random access reads on top of a stream that can only be inflated forward. PhysicalRead
 * first brings InflatedByteIndex to the index asked for, then has the stream checked, then
 * inflates into the caller's bytes; Inflate pulls compressed bytes through Refill as the unzipper
 * runs dry. ConsumedByteCount, InflatedByteIndex and the unzipper's state describe one position
 * and are reset together by Restart. ItIsChecked outlives restarts and reopening, so a stream that
 * passed is not checked again.
 */
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/persistent_compressed_archive_file.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_damage.h"
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/persistent_compressed_file_proxy.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <algorithm>
#include <cstring>

PERSISTENT_COMPRESSED_ARCHIVE_FILE::PERSISTENT_COMPRESSED_ARCHIVE_FILE(const PRIMITIVE_TEXT &archive_path,
                                                                       const PRIMITIVE_TEXT &logical_path,
                                                                       INT32 first_byte_index,
                                                                       INT32 compressed_byte_count,
                                                                       INT32 byte_count)
    : PERSISTENT_ARCHIVE_FILE(archive_path, logical_path, first_byte_index, compressed_byte_count),
      ConsumedByteCount(0), CompressedByteCount(compressed_byte_count), InflatedByteIndex(0)
{
    // The base class was given the stored size; from here on the byte count is the inflated size,
    // which the end tests compare with.
    PhysicalByteCount = byte_count;
}

PERSISTENT_COMPRESSED_ARCHIVE_FILE::~PERSISTENT_COMPRESSED_ARCHIVE_FILE()
{
    if (ItIsOpen())
        CloseBase();
}

void PERSISTENT_COMPRESSED_ARCHIVE_FILE::Restart()
{
    Unzipper.Reset();
    ConsumedByteCount = 0;
    InflatedByteIndex = 0;
}

void PERSISTENT_COMPRESSED_ARCHIVE_FILE::PhysicalOpen()
{
    PERSISTENT_ARCHIVE_FILE::PhysicalOpen();
    // A stream nothing was taken from is still at its start and needs no restart.
    if (ConsumedByteCount != 0 || InflatedByteIndex != 0)
        Restart();
}

bool PERSISTENT_COMPRESSED_ARCHIVE_FILE::Refill()
{
    PERSISTENT_FILE *archive_file = GetArchiveFile();
    // An entry of 70000 compressed bytes is taken as 32768, 32768 and 4464; after that the count
    // is 0 and the refill fails.
    const INT32 count = std::min(INPUT_BYTE_COUNT, CompressedByteCount - ConsumedByteCount);
    if (IsErrorPending() || count <= 0)
        return false;
    if (archive_file == nullptr || !archive_file->ItIsOpen())
    {
        RaisePersistentFileError(__FILE__, __LINE__, "could not read file : ", PhysicalFilePath);
        return false;
    }
    // The position is set before each read, so a refill does not depend on where the archive's
    // file object was left.
    archive_file->SetByteIndex(PhysicalFirstByteIndex + ConsumedByteCount);
    archive_file->ReadBytes(InputBuffer, count);
    if (IsErrorPending())
        return false;
    ConsumedByteCount += count;
    Unzipper.SetInput(InputBuffer, count);
    return true;
}

bool PERSISTENT_COMPRESSED_ARCHIVE_FILE::Inflate(void *destination, INT32 count)
{
    if (count <= 0)
        return true;
    bool it_succeeds = ReadInflatedBytes(Unzipper, destination, count, [this] { return Refill(); });
    // At the entry's last byte the stream must end there and its check value match: damage in
    // stored blocks shows only then.
    if (it_succeeds && INT64(InflatedByteIndex) + count == PhysicalByteCount &&
        Unzipper.GetLastResult() != Z_STREAM_END)
    {
        UINT8 extra_byte;
        // Asking for one byte more makes zlib go on through the check value at the stream's end.
        // The read has to fail: a byte delivered here means the stream is longer than the entry.
        it_succeeds = !ReadInflatedBytes(Unzipper, &extra_byte, 1, [this] { return Refill(); }) &&
                      Unzipper.GetLastResult() == Z_STREAM_END;
    }
    if (!it_succeeds)
    {
        PRIMITIVE_TEXT entry_path(PhysicalFilePath);
        entry_path.AppendCharacters(" (");
        entry_path.Append(GetLogicalFilePath());
        entry_path.AppendCharacters(")");
        if (!IsErrorPending())
            NotifyArchiveDamage(PhysicalFilePath, GetLogicalFilePath(), "bad compressed data");
        RaiseCompressedDataError(entry_path);
        // The window no longer follows the byte index: the next seek or read starts again.
        Restart();
        // Negative, so it equals no valid byte index and the next seek restarts.
        InflatedByteIndex = NO_INDEX;
        return false;
    }
    InflatedByteIndex += count;
    return true;
}

bool PERSISTENT_COMPRESSED_ARCHIVE_FILE::CheckStream()
{
    // Only success is remembered: after a failed check, the next call with no error pending checks
    // again.
    if (ItIsChecked || IsErrorPending())
        return ItIsChecked;
    // Stored bytes as they were made inflate as they did: their checksum costs less than a pass
    // of inflation.
    if (HasUncheckedStoredBytes())
    {
        ItIsChecked = CheckStoredBytes();
        return ItIsChecked;
    }
    // The pass has to begin at index 0 for Inflate to recognise the entry's last byte. The second
    // restart puts the stream back at its first byte for the real read.
    Restart();
    ItIsChecked = Inflate(nullptr, std::max(PhysicalByteCount, 0));
    Restart();
    return ItIsChecked;
}

bool PERSISTENT_COMPRESSED_ARCHIVE_FILE::IsWholeUncheckedRead(INT32 byte_index, INT32 count) const
{
    // Such a read can check while it delivers, which saves inflating the entry twice.
    return !ItIsChecked && !IsErrorPending() && !HasUncheckedStoredBytes() && byte_index == 0 &&
           InflatedByteIndex == 0 && count > 0 && count == PhysicalByteCount;
}

void PERSISTENT_COMPRESSED_ARCHIVE_FILE::ReadWholeEntry(void *bytes, INT32 count)
{
    ItIsChecked = Inflate(bytes, count);
    if (ItIsChecked)
        return;
    // The bytes of a changed stream are not handed out.
    if (bytes != nullptr)
        std::memset(bytes, 0, size_t(count));
    Restart();
}

void PERSISTENT_COMPRESSED_ARCHIVE_FILE::PhysicalSetByteIndex(INT32 byte_index)
{
    // CheckStream is tested last, so it runs only for a real move. It runs before the comparisons
    // below because its pass can leave InflatedByteIndex at 0.
    if (IsErrorPending() || byte_index < 0 || byte_index == InflatedByteIndex || !CheckStream())
        return;
    // From index 5000, a seek to 8000 inflates and discards 3000 bytes; a seek to 2000 restarts
    // and discards 2000.
    if (byte_index < InflatedByteIndex || InflatedByteIndex < 0)
        Restart();
    // Bytes past the end are never read: skipping stops at the byte count.
    const INT32 target_index = std::min(byte_index, std::max(PhysicalByteCount, 0));
    if (target_index > InflatedByteIndex)
        Inflate(nullptr, target_index - InflatedByteIndex);
}

void PERSISTENT_COMPRESSED_ARCHIVE_FILE::PhysicalRead(void *bytes, INT32 count, INT32 &byte_index)
{
    if (count != 0)
    {
        if (byte_index != InflatedByteIndex)
            PhysicalSetByteIndex(byte_index);
        // Tested before CheckStream, which would otherwise inflate the whole entry ahead of this
        // read.
        if (IsWholeUncheckedRead(byte_index, count))
            ReadWholeEntry(bytes, count);
        else if (CheckStream())
            Inflate(bytes, count);
    }
    // The index advances by the full count even when the read failed.
    byte_index += count;
}

META_DEFINE_NAMED_CLASS(PERSISTENT_COMPRESSED_ARCHIVE_FILE, "PERSISTENT_COMPRESSED_ARCHIVE_FILE")
