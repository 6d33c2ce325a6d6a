#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_flattened_read_record.h"
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/compressed_unzipper.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"

// An inflating view over another open file: the zlib stream that starts at the file's current
// byte index is read in order, 0x8000 compressed bytes at a time. The inflated size is not
// known, so the byte count is 0x2000000; seeks move nothing, and the bytes come strictly in
// order whatever byte index is set. Corrupt or truncated data raises "bad compressed data : "
// followed by the path.
class PERSISTENT_COMPRESSED_FILE_PROXY : public PERSISTENT_FILE
{
public:
    // The byte count of the view.
    static constexpr INT32 VIEW_BYTE_COUNT = 0x2000000;
    // The compressed bytes taken from the file at a time.
    static constexpr INT32 INPUT_BYTE_COUNT = 0x8000;

    // Closed, without file.
    PERSISTENT_COMPRESSED_FILE_PROXY();
    // Closes the view when it is still open.
    ~PERSISTENT_COMPRESSED_FILE_PROXY() override;

    // Holds the open file and opens the view for binary input at the file's byte index.
    void OpenFromFile(PERSISTENT_FILE *file);

    // Opening goes through OpenFromFile only.
    void Open() override {}
    // Closes the file's stream and releases it.
    void PhysicalClose() override;
    // Inflates the next count bytes.
    void PhysicalRead(void *bytes, INT32 count, INT32 &byte_index) override;
    // Nothing: the bytes come in order.
    void PhysicalSetByteIndex(INT32) override {}
    // The constant view byte count.
    void PhysicalGetByteCount(INT32 &byte_count) override { byte_count = VIEW_BYTE_COUNT; }

    // The record of the reads the view must serve, for a flattened archive.
    PERSISTENT_FLATTENED_READ_RECORD &GetReadRecord() { return ReadRecord; }
    // From now on checks every read against the record: the first read that is not the
    // record's next one raises "bad flattened archive : " followed by the path, and it and
    // every later read come from the source archive at the path.
    void CheckReads(const PRIMITIVE_TEXT &source_archive_path);
    // The file read, null when none.
    PERSISTENT_FILE *GetSourceFile() const { return SourceFile.Get(); }
    // True once the stream failed to inflate.
    bool HasCorruptData() const { return ItHasCorruptData; }

    META_DECLARE_CLASS()

private:
    // Hands the unzipper the next compressed bytes; false when none is left or on an error.
    bool Refill();
    // Reads the count bytes at the byte index from the source archive; bytes that cannot be
    // read are zeros.
    void ReadSourceArchive(void *bytes, INT32 count, INT32 byte_index);

    COUNTED_REF_TO_<PERSISTENT_FILE> SourceFile;
    COMPRESSED_UNZIPPER Unzipper;
    PRIMITIVE_UINT8_ARRAY InputBuffer;
    PERSISTENT_FLATTENED_READ_RECORD ReadRecord;
    PRIMITIVE_TEXT SourceArchivePath;
    COUNTED_REF_TO_<PERSISTENT_FILE> SourceArchive;
    bool ItChecksReads = false;
    bool ItReadsSourceArchive = false;
    bool ItHasCorruptData = false;
};

// Raises the pending data error "bad compressed data : " followed by the path.
void RaiseCompressedDataError(const PRIMITIVE_TEXT &path);
