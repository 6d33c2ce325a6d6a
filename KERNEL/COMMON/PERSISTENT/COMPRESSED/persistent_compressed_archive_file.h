#pragma once

#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_file.h"
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/compressed_unzipper.h"

// One opened compressed entry of an archive: the stored bytes are one zlib stream, inflated on
// demand through the archive's open file object, 32768 compressed bytes at a time. Its byte
// count is the inflated size. A seek forward inflates and discards the bytes skipped; a seek
// backward restarts inflation from the entry's first compressed byte. Before its first byte is
// handed out, the whole stream is inflated once and checked: corrupt or truncated data, a
// stream that does not end with the entry's last byte or whose check value does not match
// raises "bad compressed data : " followed by the archive's path and the entry's logical path
// in brackets, and no byte of the entry is read. An entry whose stored bytes have a checksum is
// checked by it instead of that pass; its stream's check value is still checked at its end. A
// fault is told to the archive damage handler first.
class PERSISTENT_COMPRESSED_ARCHIVE_FILE : public PERSISTENT_ARCHIVE_FILE
{
public:
    // The compressed bytes taken from the archive at a time.
    static constexpr INT32 INPUT_BYTE_COUNT = 32768;

    // A closed entry of the archive at the physical path: the compressed bytes at the first
    // byte index, inflating to the byte count.
    PERSISTENT_COMPRESSED_ARCHIVE_FILE(const PRIMITIVE_TEXT &archive_path, const PRIMITIVE_TEXT &logical_path,
                                       INT32 first_byte_index, INT32 compressed_byte_count, INT32 byte_count);
    // Closes the stream when it is still open.
    ~PERSISTENT_COMPRESSED_ARCHIVE_FILE() override;

    // Finds the archive object again when a close released it, and restarts inflation.
    void PhysicalOpen() override;
    // Inflates the next count bytes.
    void PhysicalRead(void *bytes, INT32 count, INT32 &byte_index) override;
    // Inflates up to the index, restarting first when it lies behind.
    void PhysicalSetByteIndex(INT32 byte_index) override;

    // The stored (compressed) byte count of the entry.
    INT32 GetCompressedByteCount() const { return CompressedByteCount; }
    // The compressed bytes handed to inflation so far.
    INT32 GetConsumedByteCount() const { return ConsumedByteCount; }

    META_DECLARE_CLASS()

private:
    // Starts inflation again at the entry's first compressed byte.
    void Restart();
    // Hands the unzipper the next compressed bytes; false when none is left or on an error.
    bool Refill();
    // Inflates count bytes into the destination (discarded when null); false, with the error
    // raised, when the data is corrupt or ends early.
    bool Inflate(void *destination, INT32 count);
    // Inflates the whole stream once, discarding it, unless that was done: false, with the error
    // raised, when it does not inflate whole to the byte count. A reader that stops early never
    // sees the bytes of a changed stream, which its check value tells only at its end.
    bool CheckStream();
    // Tells whether a read of count bytes from the byte index is the whole entry, from its first
    // byte, before any check: that read checks the stream as it goes.
    bool IsWholeUncheckedRead(INT32 byte_index, INT32 count) const;
    // Inflates the whole entry into the bytes, which checks it; on a fault, with the error raised,
    // the bytes are zeroed and inflation starts again.
    void ReadWholeEntry(void *bytes, INT32 count);

    COMPRESSED_UNZIPPER Unzipper;
    INT32 ConsumedByteCount;
    INT32 CompressedByteCount;
    // The inflated bytes delivered since the last restart.
    INT32 InflatedByteIndex;
    // The whole stream inflated once without a fault.
    bool ItIsChecked = false;
    UINT8 InputBuffer[INPUT_BYTE_COUNT];
};
