#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

// One opened entry of a plain archive: the stored byte count bytes from the entry's first
// byte index of the archive, read through the archive's one open file object, which the file
// system keeps in its open-archive table. Every read and write first positions the shared
// archive stream, so any number of entries of one archive may be open and read alternately.
// An entry whose stored bytes have a known checksum is checked before its first byte is handed
// out: a first read of the whole entry is checked as it arrives, any other first read is
// preceded by a read of the stored bytes straight from the archive on disk. Bytes that differ
// are told to the archive damage handler and raise "bad archive entry : " followed by the
// archive's path and the entry's logical path in brackets; no byte of the entry is read.
class PERSISTENT_ARCHIVE_FILE : public PERSISTENT_FILE
{
public:
    // A closed entry without archive.
    PERSISTENT_ARCHIVE_FILE();
    // A closed entry of the archive at the physical path; holds a reference to the archive's
    // open file object found by the archive's file name (null when it is not mounted).
    PERSISTENT_ARCHIVE_FILE(const PRIMITIVE_TEXT &archive_path, const PRIMITIVE_TEXT &logical_path,
                            INT32 first_byte_index, INT32 stored_byte_count);
    // Closes the stream when it is still open.
    ~PERSISTENT_ARCHIVE_FILE() override;

    // Finds the archive object again when a close released it.
    void PhysicalOpen() override;
    // Releases the reference to the archive object.
    void PhysicalClose() override;
    // Positions the archive stream at the entry's first byte index plus the index, then reads.
    void PhysicalRead(void *bytes, INT32 count, INT32 &byte_index) override;
    // Positions the archive stream the same way, then writes.
    void PhysicalWrite(const void *bytes, INT32 count, INT32 &byte_index) override;
    // Seeking changes only the entry's own index.
    void PhysicalSetByteIndex(INT32) override {}

    // The archive's file name, the key of its open file object.
    const PRIMITIVE_NAME &GetArchiveFileName() const { return ArchiveFileName; }
    // The entry's logical path in the archive.
    const PRIMITIVE_TEXT &GetLogicalFilePath() const { return LogicalFilePath; }
    // The archive's open file object, null when none is held.
    PERSISTENT_FILE *GetArchiveFile() const { return ArchiveFile.Get(); }
    // Has the stored bytes checked against the CRC-32 before the first byte is handed out.
    void SetStoredChecksum(UINT32 checksum)
    {
        StoredChecksum = checksum;
        ItHasStoredChecksum = true;
        ItHasCheckedStoredBytes = false;
    }

    META_DECLARE_CLASS()

protected:
    // Reads the stored bytes once, straight from the archive on disk, unless that was done or
    // there is no checksum; false, with the damage told and the error raised, when they differ.
    bool CheckStoredBytes();
    // Tells the damage and raises the fault followed by " : ", the archive's path and the
    // entry's logical path in brackets.
    void RaiseDamagedEntry(const char *fault);
    // True when the entry has a checksum still to be checked.
    bool HasUncheckedStoredBytes() const { return ItHasStoredChecksum && !ItHasCheckedStoredBytes; }
    // Tells whether the bytes read are the entry's whole stored bytes as they were made; on a
    // difference the damage is told and the error raised.
    bool CheckWholeStoredBytes(const void *bytes, INT32 count);

private:
    // True with an open archive object; else raises the message followed by the path.
    bool HasOpenArchive(const char *message);
    // Tells the damage of an error the archive object raised while the entry was read.
    void TellArchiveObjectDamage();

    // The bytes the entry occupies in the archive.
    INT32 StoredByteCount = 0;
    UINT32 StoredChecksum = 0;
    bool ItHasStoredChecksum = false;
    bool ItHasCheckedStoredBytes = false;

    COUNTED_REF_TO_<PERSISTENT_FILE> ArchiveFile;
    PRIMITIVE_NAME ArchiveFileName;
    PRIMITIVE_TEXT LogicalFilePath;
};
