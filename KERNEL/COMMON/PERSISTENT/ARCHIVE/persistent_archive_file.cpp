/*
 * Serves reads and writes of one archive entry by adding the entry's first byte index to its own
 * index and passing the request to a file object shared with the archive's other entries. While a
 * checksum is unchecked, a read first has the CRC-32 taken, either over the caller's buffer or
 * over the bytes on disk. A match is remembered in ItHasCheckedStoredBytes, so later reads go
 * straight through; a mismatch leaves it false, so the next read checks again.
 */
#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_file.h"

#include "HOST/FILE/host_file.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_damage.h"
#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_table.h"
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/persistent_compressed_file_proxy.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
// The bytes a check reads from the disk at a time.
constexpr std::uint32_t CHECK_PIECE_BYTE_COUNT = 0x10000;
} // namespace

PERSISTENT_ARCHIVE_FILE::PERSISTENT_ARCHIVE_FILE()
{
}

PERSISTENT_ARCHIVE_FILE::PERSISTENT_ARCHIVE_FILE(const PRIMITIVE_TEXT &archive_path,
                                                 const PRIMITIVE_TEXT &logical_path, INT32 first_byte_index,
                                                 INT32 stored_byte_count)
    : PERSISTENT_FILE(archive_path, first_byte_index, stored_byte_count), StoredByteCount(stored_byte_count),
      ArchiveFileName(PERSISTENT_FILE_PATH::GetFileName(archive_path)), LogicalFilePath(logical_path)
{
    // The lookup may leave the reference null; PhysicalOpen then tries again, and HasOpenArchive
    // raises the error if a read or write still finds none.
    PERSISTENT_SYSTEM::GetInstance().FindArchiveFile(ArchiveFile, ArchiveFileName);
}

PERSISTENT_ARCHIVE_FILE::~PERSISTENT_ARCHIVE_FILE()
{
    if (ItIsOpen())
        CloseBase();
}

bool PERSISTENT_ARCHIVE_FILE::HasOpenArchive(const char *message)
{
    if (!ArchiveFile.IsNull() && ArchiveFile->ItIsOpen())
        return true;
    RaisePersistentFileError(__FILE__, __LINE__, message, PhysicalFilePath);
    return false;
}

void PERSISTENT_ARCHIVE_FILE::PhysicalOpen()
{
    if (ArchiveFile.IsNull())
        PERSISTENT_SYSTEM::GetInstance().FindArchiveFile(ArchiveFile, ArchiveFileName);
}

void PERSISTENT_ARCHIVE_FILE::PhysicalClose()
{
    // Drops only this entry's reference and does not close the archive object, which other entries
    // may still be reading.
    ArchiveFile.Reset();
}

void PERSISTENT_ARCHIVE_FILE::RaiseDamagedEntry(const char *fault)
{
    // The handler is told before the pending test, so damage is reported even when an earlier
    // error is pending; that earlier error is then kept instead of being replaced.
    NotifyArchiveDamage(PhysicalFilePath, LogicalFilePath, fault);
    if (IsErrorPending())
        return;
    PRIMITIVE_TEXT message(fault);
    message.AppendCharacters(" : ");
    message.Append(PhysicalFilePath);
    message.AppendCharacters(" (");
    message.Append(LogicalFilePath);
    message.AppendCharacters(")");
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
}

bool PERSISTENT_ARCHIVE_FILE::CheckWholeStoredBytes(const void *bytes, INT32 count)
{
    // The count must be the entry's whole stored byte count, because the checksum covers all of
    // it; PhysicalRead calls this only in that case.
    ItHasCheckedStoredBytes = PERSISTENT_ARCHIVE_TABLE::GetChecksum(bytes, count) == StoredChecksum;
    if (!ItHasCheckedStoredBytes)
        RaiseDamagedEntry("bad archive entry");
    return ItHasCheckedStoredBytes;
}

bool PERSISTENT_ARCHIVE_FILE::CheckStoredBytes()
{
    if (!HasUncheckedStoredBytes())
        return true;
    // With an error pending nothing is read or marked as checked, and false stops the caller's
    // read.
    if (IsErrorPending())
        return false;
    // Straight from the disk: the archive object's reads may be recorded into a flattened copy.
    HOST_FILE file;
    UINT32 checksum = 0;
    INT64 remaining_count = StoredByteCount;
    bool it_is_read = file.OpenForInput(PhysicalFilePath.GetCharacters());
    // The buffer is no larger than the entry needs, and the lower bound of 0 keeps a negative
    // count from turning into a huge size_t.
    std::vector<UINT8> piece(
        size_t(std::min<INT64>(std::max<INT64>(remaining_count, 0), CHECK_PIECE_BYTE_COUNT)));
    // An entry of 150000 bytes is read as 65536, 65536 and 18928 bytes, the checksum carried from
    // piece to piece. An empty entry skips the loop and keeps checksum 0, but the archive must
    // still open.
    for (INT64 offset = PhysicalFirstByteIndex; it_is_read && remaining_count > 0;)
    {
        const std::uint32_t count = std::uint32_t(std::min<INT64>(remaining_count, CHECK_PIECE_BYTE_COUNT));
        std::uint32_t read_count = 0;
        // A short read counts as a failure, so a truncated archive is reported as unreadable and
        // not as a checksum mismatch.
        it_is_read = file.ReadAt(offset, piece.data(), count, read_count) && read_count == count;
        checksum = PERSISTENT_ARCHIVE_TABLE::GetChecksum(piece.data(), read_count, checksum);
        offset += count;
        remaining_count -= count;
    }
    if (!it_is_read)
    {
        // The archive is gone or cut since it was mounted.
        RaiseDamagedEntry("could not read archive entry");
        return false;
    }
    ItHasCheckedStoredBytes = checksum == StoredChecksum;
    if (!ItHasCheckedStoredBytes)
        RaiseDamagedEntry("bad archive entry");
    return ItHasCheckedStoredBytes;
}

void PERSISTENT_ARCHIVE_FILE::TellArchiveObjectDamage()
{
    const PERSISTENT_COMPRESSED_FILE_PROXY *proxy =
        dynamic_cast<const PERSISTENT_COMPRESSED_FILE_PROXY *>(ArchiveFile.Get());
    // Only corrupt compressed data counts as damage; other read errors stay plain errors. Nothing
    // is raised here because the caller comes with an error already pending.
    if (proxy != nullptr && proxy->HasCorruptData())
        NotifyArchiveDamage(PhysicalFilePath, LogicalFilePath, "bad compressed data");
}

void PERSISTENT_ARCHIVE_FILE::PhysicalRead(void *bytes, INT32 count, INT32 &byte_index)
{
    const INT32 start = byte_index;
    // The index advances before any test, so it moves by the full count even when the read fails.
    byte_index += count;
    if (!HasOpenArchive("could not read file : "))
        return;
    // A first read of the whole entry is checked as it arrives, any other after a check.
    const bool it_checks_these_bytes = HasUncheckedStoredBytes() && start == 0 && count == StoredByteCount;
    // For an entry of 1000 stored bytes, a first read of 1000 at index 0 skips this disk pass,
    // while a first read of 100 makes all 1000 be read and checked beforehand.
    if (!it_checks_these_bytes && !CheckStoredBytes())
        return;
    ArchiveFile->SetByteIndex(PhysicalFirstByteIndex + start);
    ArchiveFile->ReadBytes(bytes, count);
    // After a failed read the buffer may be incomplete, so its checksum is not taken and the entry
    // stays unchecked.
    if (IsErrorPending())
    {
        TellArchiveObjectDamage();
        return;
    }
    if (it_checks_these_bytes)
        CheckWholeStoredBytes(bytes, count);
}

void PERSISTENT_ARCHIVE_FILE::PhysicalWrite(const void *bytes, INT32 count, INT32 &byte_index)
{
    const INT32 start = byte_index;
    byte_index += count;
    if (!HasOpenArchive("could not write file : "))
        return;
    ArchiveFile->SetByteIndex(PhysicalFirstByteIndex + start);
    ArchiveFile->WriteBytes(bytes, count);
}

META_DEFINE_CLASS_BUILDER(PERSISTENT_ARCHIVE_FILE)

void PERSISTENT_ARCHIVE_FILE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PERSISTENT_ARCHIVE_FILE", sizeof(PERSISTENT_ARCHIVE_FILE),
                        PERSISTENT_FILE::GetStaticMetaType());
}
