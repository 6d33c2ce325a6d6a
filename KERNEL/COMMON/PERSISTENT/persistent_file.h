#pragma once

#include "KERNEL/COMMON/PERSISTENT/persistent_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"

// The process-wide flattening state: while a record is made, every file read is copied into
// the record file; while it is replayed, every file is served from it.
enum PERSISTENT_FLATTENING_STATE : INT32
{
    PERSISTENT_FLATTENING_STATE_None = 0,
    PERSISTENT_FLATTENING_STATE_Recording = 1,
    PERSISTENT_FLATTENING_STATE_Replaying = 2
};

// An open file: a stream with the physical location of its bytes (the physical path, the
// offset of byte 0 inside the physical file, and the byte count). Disk files, archive entries
// and compressed entries are its subclasses; readers use only the stream operations.
//
// The stream operations follow the flattening state. Recording: an open first learns the byte
// count and appends it to the record as a 32-bit little-endian word, and every read appends
// the bytes read. Replaying: an open takes its byte count from the record, reads take their
// bytes from it, seeks and closes never touch the physical source. The record file's own
// stream is exempt, and ignores a seek to any index but 0.
class PERSISTENT_FILE : public PERSISTENT_STREAM
{
public:
    // Path "", first byte index 0, byte count unknown (0x80000000).
    PERSISTENT_FILE();
    // The same with the path.
    explicit PERSISTENT_FILE(const PRIMITIVE_TEXT &path);
    // The path, the offset of byte 0 inside the physical file and the byte count.
    PERSISTENT_FILE(const PRIMITIVE_TEXT &path, INT32 first_byte_index, INT32 byte_count);
    // Closes the stream part when it is still open, without physical close (subclasses that
    // hold a physical source close before).
    ~PERSISTENT_FILE() override;

    // Returns PhysicalFilePath.
    const PRIMITIVE_TEXT &GetFilePath() const override { return PhysicalFilePath; }
    // Determines the byte count after a successful physical open; nothing here.
    virtual void UpdateByteCount() {}

    // The stream operations, flattening-aware.

    // Opens as the flattening state says.
    void Open() override;
    // Closes; while replaying, without touching the physical source.
    void Close() override;
    // Moves to the index; while replaying, without a physical seek.
    void SetByteIndex(INT32 byte_index) override;
    // Reads count bytes; records or replays them as the flattening state says.
    void ReadBytes(void *bytes, INT32 count) override;
    // An input stream takes the byte count without touching any physical source.
    void PhysicalOpenWithByteCount(INT32 byte_count) override;
    // Gives PhysicalByteCount.
    void PhysicalGetByteCount(INT32 &byte_count) override { byte_count = PhysicalByteCount; }
    // False: a file reads through its own buffers, and records and replays each read as asked.
    bool ItReadsAhead() const override { return false; }

    // Whole-content and character operations: each does nothing while an error is pending and
    // stops at the first error.

    // Reads every byte from index 0 into the text, dropping each carriage return.
    void ReadText(PRIMITIVE_TEXT &text);
    // Writes the text from index 0, each line feed preceded by a carriage return.
    void WriteText(const PRIMITIVE_TEXT &text);
    // Reads every byte from index 0 into the array, sized to the byte count.
    void ReadAllBytes(PRIMITIVE_UINT8_ARRAY &bytes);
    // Writes the array's bytes from index 0.
    void WriteAllBytes(const PRIMITIVE_UINT8_ARRAY &bytes);
    // Sizes the array to the count and reads that many bytes at the current index.
    void ReadByteArray(PRIMITIVE_UINT8_ARRAY &bytes, INT32 count);
    // Writes the text's characters at the current index.
    void WriteCharacters(const PRIMITIVE_TEXT &text);
    // Writes the text's characters at the current index, each line feed as "\r\n".
    void WriteLines(const PRIMITIVE_TEXT &text);
    // Sizes the text to the count and reads that many characters, skipping carriage returns.
    void ReadCharacters(PRIMITIVE_TEXT &text, INT32 count);
    // Reads one line, carriage returns skipped, up to and including a line feed or the end of
    // the stream; the line feed is kept unless it_drops_line_feed.
    void ReadLine(PRIMITIVE_TEXT &text, bool it_drops_line_feed);

    // The physical location.
    const PRIMITIVE_TEXT &GetPhysicalFilePath() const { return PhysicalFilePath; }
    void SetPhysicalFilePath(const PRIMITIVE_TEXT &path) { PhysicalFilePath = path; }
    INT32 GetPhysicalFirstByteIndex() const { return PhysicalFirstByteIndex; }
    void SetPhysicalFirstByteIndex(INT32 first_byte_index) { PhysicalFirstByteIndex = first_byte_index; }
    INT32 GetPhysicalByteCount() const { return PhysicalByteCount; }
    void SetPhysicalByteCount(INT32 byte_count) { PhysicalByteCount = byte_count; }

    // The flattening state and its record file.

    // Returns the process-wide flattening state.
    static PERSISTENT_FLATTENING_STATE GetFlatteningState();
    // Returns the record file, null when none.
    static PERSISTENT_FILE *GetFlatteningFile();
    // Sets the state and holds a reference on the record file (null releases it).
    static void SetFlattening(PERSISTENT_FLATTENING_STATE state, PERSISTENT_FILE *record_file);
    // True while a record is replayed.
    static bool ItIsReplayingFlattening()
    {
        return GetFlatteningState() == PERSISTENT_FLATTENING_STATE_Replaying;
    }

    META_DECLARE_CLASS()
    // Registers PhysicalFilePath, PhysicalFirstByteIndex and PhysicalByteCount.
    static void RegisterMetaMembers(META_TYPE &type);

protected:
    // True when the flattening state applies to this stream: a record is made or replayed and
    // this is not the record file.
    bool ItFollowsFlattening() const;

    PRIMITIVE_TEXT PhysicalFilePath;
    INT32 PhysicalFirstByteIndex;
    INT32 PhysicalByteCount;
};
