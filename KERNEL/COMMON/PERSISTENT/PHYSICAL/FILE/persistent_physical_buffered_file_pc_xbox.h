#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_flattened_read_record.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"

class COMPRESSED_ZIPPER;
class HOST_FILE;
class PERSISTENT_PHYSICAL_REPLACING_FILE;
class PERSISTENT_PHYSICAL_READER;

// One read buffer of a buffered file: capacity bytes that hold the file from a sector-aligned
// offset once their read is done. The offset 0x80000000 means the buffer holds nothing.
class PERSISTENT_PHYSICAL_BUFFER
{
public:
    // Without memory, holding nothing.
    PERSISTENT_PHYSICAL_BUFFER();
    // Releases the memory; the caller has ended any read into it.
    virtual ~PERSISTENT_PHYSICAL_BUFFER();
    PERSISTENT_PHYSICAL_BUFFER(const PERSISTENT_PHYSICAL_BUFFER &) = delete;
    PERSISTENT_PHYSICAL_BUFFER &operator=(const PERSISTENT_PHYSICAL_BUFFER &) = delete;

    // Allocates capacity bytes read through the reader at the alignment; holds nothing yet.
    void Allocate(PERSISTENT_PHYSICAL_READER &reader, INT32 alignment, INT32 capacity);
    // Releases the memory.
    void Release();
    // Starts the read of a whole capacity at the position rounded down to the alignment; a
    // read that starts at or past the end of the file leaves the buffer holding nothing.
    void Request(INT32 position);
    // Requests like Request, but the read is done on the calling thread when the buffer is
    // first waited for; until then nothing is read.
    void RequestLater(INT32 position);
    // True when the buffer holds the position: 0 <= position - offset < byte count.
    bool Contains(INT32 position) const;

    // The file offset of byte 0, 0x80000000 when the buffer holds nothing.
    INT32 GetOffset() const { return Offset; }
    // The aligned offset of the last request, also when it met the end of the file.
    INT32 GetRequestedOffset() const { return RequestedOffset; }
    // The byte count of the memory, a multiple of the alignment.
    INT32 GetCapacity() const { return Capacity; }
    // True once the read into the buffer has ended.
    bool IsDone() const { return ItIsDone; }
    // True when the last read into the buffer failed.
    bool HasFailed() const { return ItHasFailed; }
    // The bytes the last read delivered (fewer than the capacity at the end of the file).
    INT32 GetReadByteCount() const { return ReadByteCount; }
    // The memory.
    UINT8 *GetData() const { return Data; }

private:
    friend class PERSISTENT_PHYSICAL_READER;

    // Sets the offset of the position and hands the read to the reader.
    void Start(INT32 position, bool it_is_later);

    PERSISTENT_PHYSICAL_READER *Reader;
    INT32 ByteCount;
    UINT8 *Data;
    INT32 Offset;
    INT32 RequestedOffset;
    INT32 Alignment;
    INT32 Capacity;
    bool ItIsDone;
    bool ItHasFailed;
    INT32 ReadByteCount;
};

// The asynchronous reader of a buffered file, shared by its two buffers: at most one read is
// in flight, either running on the file's reader thread or kept to be done on the calling
// thread when its buffer is waited for. A failed read is reported to the error callback with
// code 2.
class PERSISTENT_PHYSICAL_READER
{
public:
    // Idle, without file.
    PERSISTENT_PHYSICAL_READER()
        : File(nullptr), PendingBuffer(nullptr), ItIsPending(false), ItIsLater(false), LaterOffset(0),
          LaterCount(0), KnownByteCount(0)
    {
    }
    // Cancels a read in flight.
    ~PERSISTENT_PHYSICAL_READER() { Cancel(); }
    PERSISTENT_PHYSICAL_READER(const PERSISTENT_PHYSICAL_READER &) = delete;
    PERSISTENT_PHYSICAL_READER &operator=(const PERSISTENT_PHYSICAL_READER &) = delete;

    // Sets the file the reads go to, null for none; a read in flight is cancelled first.
    void SetFile(HOST_FILE *file);
    // Ends a read still in flight (waiting for a read into the other buffer, cancelling one into
    // this buffer), then starts reading count bytes at the offset into the buffer's memory.
    // False (the buffer done and empty) when the offset is at or past the end of the file; true
    // otherwise, also when the start failed (reported, the buffer done).
    bool Read(INT32 offset, INT32 count, PERSISTENT_PHYSICAL_BUFFER &buffer);
    // The same as Read, except that the read is only kept: Wait does it on the calling thread,
    // and a later read for the same buffer replaces it unread.
    bool ReadLater(INT32 offset, INT32 count, PERSISTENT_PHYSICAL_BUFFER &buffer);
    // True when no read is in flight, testing without waiting whether it has ended.
    bool IsComplete();
    // Waits until the buffer's read has ended.
    void Wait(PERSISTENT_PHYSICAL_BUFFER &buffer);
    // Stops a read in flight; its buffer is done and holds nothing.
    void Cancel();
    // True while a read is in flight.
    bool IsPending() const { return ItIsPending; }

private:
    // Records the end of the read in flight in its buffer, with the bytes it delivered.
    void Finish(INT32 state, INT32 read_byte_count);
    // Records the end of the read on the reader thread.
    void FinishStarted(INT32 state);
    // Does the kept read on the calling thread.
    void FinishLater();
    // Ends the read in flight: does it when kept, else waits for the reader thread.
    void FinishPending();
    // Leaves no read in flight, its buffer as it is.
    void ForgetPending();
    // Ends a read that starts at or past the end of the file: the buffer done and empty; false.
    bool EndAtEndOfFile(PERSISTENT_PHYSICAL_BUFFER &buffer);
    // Ends the read in flight before one for the buffer starts; a read into the buffer itself
    // is cancelled or, when kept, dropped unread.
    void EndBefore(const PERSISTENT_PHYSICAL_BUFFER &buffer);
    // Makes the buffer the one of the read in flight, not done.
    void Begin(PERSISTENT_PHYSICAL_BUFFER &buffer);

    HOST_FILE *File;
    PERSISTENT_PHYSICAL_BUFFER *PendingBuffer;
    bool ItIsPending;
    bool ItIsLater;
    INT32 LaterOffset;
    INT32 LaterCount;
    // The file size last asked for.
    std::int64_t KnownByteCount;
};

// A disk file read ahead: sector-aligned asynchronous reads into two buffers used in turn, so
// that the next chunk is read while the caller consumes the current one; a chunk the caller needs
// at once is read on its own thread. A read of more than one chunk (a whole archive entry,
// mostly) takes what no finished buffer holds straight from the disk into the caller's memory,
// then requests the chunk at its end, read only when it is asked. Input only; reads run
// on the thread that reads and position themselves (seeks move nothing). When the flattened
// read cursor is on, reads take their position from it and skip the byte-count check.
//
// While it generates a flattened archive, every byte it delivers to a reader is deflated into
// the flattened file, which replaces the file at the flattened path only when this file is
// closed and the compressed stream is complete; a generation that is not finished (a write
// failure, or destruction without close) leaves no flattened file behind.
class PERSISTENT_PHYSICAL_BUFFERED_FILE : public PERSISTENT_PHYSICAL_FILE
{
public:
    // The largest buffer holds this many bytes plus one sector.
    static constexpr INT32 MAXIMUM_CHUNK_BYTE_COUNT = 0x20000;
    // The sector size when the drive gives none.
    static constexpr INT32 DEFAULT_SECTOR_BYTE_COUNT = 4096;

    // A closed file without path.
    PERSISTENT_PHYSICAL_BUFFERED_FILE();
    // A closed file of the path.
    explicit PERSISTENT_PHYSICAL_BUFFERED_FILE(const PRIMITIVE_TEXT &path);
    // Ends a read in flight, releases the buffers, then closes as a disk file.
    ~PERSISTENT_PHYSICAL_BUFFERED_FILE() override;

    // Input: opens the disk file, learns the sector size and allocates both buffers (a
    // failure reports code 2 to the error callback and raises "could not open input file : ").
    // Output opens nothing.
    void PhysicalOpen() override;
    // Ends a read in flight and closes the disk file; then finishes a generation.
    void PhysicalClose() override;
    // Serves the bytes from the buffers, reading ahead.
    void PhysicalRead(void *bytes, INT32 count, INT32 &byte_index) override;
    // Nothing: reads position themselves.
    void PhysicalSetByteIndex(INT32) override {}
    // With the flattened read cursor on: reads at the cursor and moves the byte index by the
    // count, without the byte-count check. Else the file's own read.
    void ReadBytes(void *bytes, INT32 count) override;

    // Cancels the read in flight and requests buffer 0 at the position, buffer 1 holding nothing.
    void Restart(INT32 position);

    // The flattened read cursor.
    void SetFlattenedReadCursor(INT32 cursor) { FlattenedReadCursor = cursor; }
    INT32 GetFlattenedReadCursor() const { return FlattenedReadCursor; }
    void SetItUsesFlattenedReadCursor(bool it_uses) { ItUsesFlattenedReadCursorFlag = it_uses; }
    bool ItUsesFlattenedReadCursor() const { return ItUsesFlattenedReadCursorFlag; }

    // Flattened archives.

    // Starts generating the flattened file at the flattened path from the open archive at the
    // archive path: writes the archive's table behind the data offset word, then deflates
    // every delivered byte, and records each read for the record file beside it. A flattened
    // file that cannot be created raises "could not write file : " followed by the flattened
    // path, and nothing is generated.
    void GenerateFlattenedFile(const PRIMITIVE_TEXT &archive_path, const PRIMITIVE_TEXT &flattened_path);
    // For a flattened archive: positions at its data offset and turns the read cursor on;
    // otherwise turns the cursor off.
    void OpenFlattenedFile(bool it_is_flattened);
    // True when the flattened archive at the path is whole: its first word is the header byte
    // count (the first word and the table) and its data is one complete zlib stream. Reads the
    // whole file; never leaves an error pending.
    static bool IsCompleteFlattenedFile(const PRIMITIVE_TEXT &path, INT32 header_byte_count);
    // True while a generation is attached.
    bool ItGeneratesFlattened() const { return ItGeneratesFlattenedFlag; }

    // The sector size of the open file.
    INT32 GetSectorByteCount() const { return SectorByteCount; }
    // The buffer of the index (0 or 1).
    const PERSISTENT_PHYSICAL_BUFFER &GetBuffer(INT32 index) const { return BufferArray[index]; }

    // The sector size that opens use in place of the drive's; 0 asks the drive.
    static void SetForcedSectorByteCount(INT32 sector_byte_count);

    META_DECLARE_CLASS()

private:
    // Waits for the buffer's read, reading again after a failure (each reported); false with
    // the error raised when the reads keep failing.
    bool WaitForBuffer(PERSISTENT_PHYSICAL_BUFFER &buffer);
    // The read itself: from the buffers, or straight from the disk for a large one.
    void ReadBuffered(void *bytes, INT32 count, INT32 &byte_index);
    // Hands the bytes just copied to the destination on: to the flattened file when one is
    // generated, counting them for the read's record; moves the destination, the position, the counts and the
    // flattened cursor.
    void DeliverBytes(UINT8 *&destination, INT32 copied_count, INT32 &position, INT32 &remaining_count,
                      INT32 &byte_index);
    // A read of more than one chunk: the bytes a finished buffer holds at the position, then the
    // rest straight from the disk into the destination; then the buffer not used is requested
    // at the end, to be read when it is asked. True when every byte came; else the buffered read
    // goes on with the rest (and meets the error again).
    bool ReadLarge(UINT8 *&destination, INT32 &position, INT32 &remaining_count, INT32 &byte_index);
    // Requests the buffer right after the other one; holds nothing when the other holds nothing.
    void RequestAfter(PERSISTENT_PHYSICAL_BUFFER &buffer, const PERSISTENT_PHYSICAL_BUFFER &other);
    // Ends a read in flight and releases the buffers, buffer 1 first.
    void ReleaseBuffers();
    // Raises "could not read file : " and the path.
    void RaiseReadError();
    // Deflates delivered bytes into the flattened file; a failure abandons the generation.
    void WriteFlattenedBytes(const void *bytes, INT32 count);
    // Appends the compressor's pending output to the flattened file.
    void WriteFlattenedOutput();
    // Ends the compressed stream, writes the record of the reads beside the flattened path,
    // then lets the flattened file replace it; no record, no flattened file.
    void FinishFlattenedFile();
    // Drops the generation, removing the unfinished flattened file.
    void AbandonFlattenedFile();

    INT32 SectorByteCount;
    INT32 FlattenedReadCursor;
    bool ItUsesFlattenedReadCursorFlag;
    bool ItGeneratesFlattenedFlag;
    COUNTED_REF_TO_<PERSISTENT_PHYSICAL_REPLACING_FILE> FlattenedFile;
    PERSISTENT_PHYSICAL_BUFFER BufferArray[2];
    PERSISTENT_PHYSICAL_READER Reader;
    COUNTED_REF_TO_<COMPRESSED_ZIPPER> FlattenedZipper;
    PRIMITIVE_UINT8_ARRAY FlattenedOutput;
    // The reads delivered to the flattened file, and the bytes of the read under way.
    PERSISTENT_FLATTENED_READ_RECORD FlattenedReadRecord;
    INT32 FlattenedDeliveredCount = 0;
};
