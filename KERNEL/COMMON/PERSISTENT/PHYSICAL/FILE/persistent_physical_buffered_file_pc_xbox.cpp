/*
 * Serves file reads from two sector-aligned buffers that take turns, one being consumed while the
 * other is filled with the chunk behind it. A read goes from PhysicalRead to ReadBuffered, which
 * picks a buffer, waits for it and copies; a buffer passes its requests to the shared reader,
 * which has at most one read outstanding. That read either runs in the background or is kept until
 * somebody waits for it, and its outcome is written back into the buffer. Every copied piece
 * passes through DeliverBytes, which also feeds a flattened file being generated. Reads must be
 * ended before buffer memory is freed or the disk file is closed.
 */
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_buffered_file_pc_xbox.h"

#include "HOST/FILE/host_file.h"
#include "HOST/FILE/host_file_system.h"
#include "HOST/THREAD/host_thread.h"
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/compressed_zipper.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_replacing_file.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_error_callback.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr const char *BUFFERED_FILE_SOURCE =
    "kernel\\common\\persistent\\physical\\file\\persistent_physical_buffered_file_pc_xbox";
// Passed on with BUFFERED_FILE_SOURCE as the reported place of an error; being constants, they
// don't move when this code is edited.
constexpr INT32 OPEN_OUTPUT_LINE = 138;
constexpr INT32 OPEN_INPUT_LINE = 142;
constexpr INT32 READ_LINE = 301;
// A read that fails is tried again this many times before the file gives up.
constexpr INT32 READ_ATTEMPT_COUNT = 4;
// The pause between two attempts, in milliseconds.
constexpr std::uint32_t READ_RETRY_MILLISECOND_COUNT = 10;

// Shared by all buffered files and looked at only in PhysicalOpen, so a change leaves files
// already open as they are.
INT32 ForcedSectorByteCount = 0;
} // namespace

// Buffer.

PERSISTENT_PHYSICAL_BUFFER::PERSISTENT_PHYSICAL_BUFFER()
    : Reader(nullptr), ByteCount(0), Data(nullptr), Offset(NO_INDEX), RequestedOffset(NO_INDEX), Alignment(1),
      Capacity(0), ItIsDone(true), ItHasFailed(false), ReadByteCount(0)
{
}

PERSISTENT_PHYSICAL_BUFFER::~PERSISTENT_PHYSICAL_BUFFER()
{
    Release();
}

void PERSISTENT_PHYSICAL_BUFFER::Allocate(PERSISTENT_PHYSICAL_READER &reader, INT32 alignment, INT32 capacity)
{
    Release();
    Reader = &reader;
    Alignment = alignment;
    Capacity = capacity;
    // Contains tests against the full capacity, not against the bytes delivered, so whoever copies
    // must check ReadByteCount as well.
    ByteCount = capacity;
    Data = static_cast<UINT8 *>(AllocateMemory(size_t(capacity), 1));
    Offset = NO_INDEX;
    ItIsDone = true;
    ItHasFailed = false;
    ReadByteCount = 0;
}

// Reader keeps its value, but with Data null a later Start leaves the buffer holding nothing.
void PERSISTENT_PHYSICAL_BUFFER::Release()
{
    if (Data != nullptr)
        FreeMemory(Data, 1);
    Data = nullptr;
    Capacity = 0;
    ByteCount = 0;
    Offset = NO_INDEX;
    RequestedOffset = NO_INDEX;
    ItIsDone = true;
    ReadByteCount = 0;
}

void PERSISTENT_PHYSICAL_BUFFER::Request(INT32 position)
{
    Start(position, false);
}

void PERSISTENT_PHYSICAL_BUFFER::RequestLater(INT32 position)
{
    Start(position, true);
}

void PERSISTENT_PHYSICAL_BUFFER::Start(INT32 position, bool it_is_later)
{
    // NO_INDEX is negative, so Request(NO_INDEX) ends up here: it is the way callers empty a
    // buffer without starting a read.
    if (Reader == nullptr || Data == nullptr || position < 0)
    {
        Offset = NO_INDEX;
        RequestedOffset = NO_INDEX;
        return;
    }
    // Position 10000 with alignment 4096 gives 10000 - 1808 = 8192.
    Offset = position - position % Alignment;
    RequestedOffset = Offset;
    ItIsDone = false;
    const bool it_has_bytes =
        it_is_later ? Reader->ReadLater(Offset, Capacity, *this) : Reader->Read(Offset, Capacity, *this);
    // Only the end of the file clears the offset. A start that failed keeps it, because
    // WaitForBuffer needs it to ask for the same chunk again.
    if (!it_has_bytes)
        Offset = NO_INDEX;
}

// Also true while the read is still in flight or has failed. The distance is taken in 64 bits, so
// that subtracting a far offset can't overflow.
bool PERSISTENT_PHYSICAL_BUFFER::Contains(INT32 position) const
{
    if (Offset == NO_INDEX)
        return false;
    const INT64 distance = INT64(position) - Offset;
    return distance >= 0 && distance < ByteCount;
}

// Reader.

void PERSISTENT_PHYSICAL_READER::SetFile(HOST_FILE *file)
{
    // Has to come before File changes, because cancelling a started read goes through the old
    // file.
    Cancel();
    File = file;
    // With zero known bytes, the first kept read must ask the new file for its size.
    KnownByteCount = 0;
}

void PERSISTENT_PHYSICAL_READER::Finish(INT32 state, INT32 read_byte_count)
{
    // The reference is taken first, since ForgetPending clears PendingBuffer.
    PERSISTENT_PHYSICAL_BUFFER &buffer = *PendingBuffer;
    ForgetPending();
    buffer.ItIsDone = true;
    buffer.ItHasFailed = state == HOST_READ_FAILED;
    buffer.ReadByteCount = state == HOST_READ_COMPLETE ? read_byte_count : 0;
    // A cancelled buffer loses its offset, for its memory may be partly written. A failed one
    // keeps it for the retry.
    if (state == HOST_READ_CANCELLED)
        buffer.Offset = NO_INDEX;
    if (state == HOST_READ_FAILED)
        ReportPersistentError(PERSISTENT_ERROR_CODE_Read);
}

void PERSISTENT_PHYSICAL_READER::FinishStarted(INT32 state)
{
    Finish(state, state == HOST_READ_COMPLETE ? INT32(File->GetReadByteCount()) : 0);
}

// Reads synchronously into the buffer. A chunk reaching past the end of the file simply yields a
// smaller read_count.
void PERSISTENT_PHYSICAL_READER::FinishLater()
{
    std::uint32_t read_count = 0;
    const bool it_is_read = File != nullptr && File->ReadAt(LaterOffset, PendingBuffer->Data,
                                                            std::uint32_t(LaterCount), read_count);
    Finish(it_is_read ? HOST_READ_COMPLETE : HOST_READ_FAILED, INT32(read_count));
}

void PERSISTENT_PHYSICAL_READER::FinishPending()
{
    if (ItIsLater)
        FinishLater();
    else
        FinishStarted(File->WaitRead());
}

void PERSISTENT_PHYSICAL_READER::ForgetPending()
{
    ItIsPending = false;
    ItIsLater = false;
    PendingBuffer = nullptr;
}

bool PERSISTENT_PHYSICAL_READER::EndAtEndOfFile(PERSISTENT_PHYSICAL_BUFFER &buffer)
{
    ForgetPending();
    buffer.ItIsDone = true;
    return false;
}

// The read of the other buffer is completed rather than dropped, because its bytes are still
// wanted. If that read was only kept, it is carried out here on the calling thread.
void PERSISTENT_PHYSICAL_READER::EndBefore(const PERSISTENT_PHYSICAL_BUFFER &buffer)
{
    if (!ItIsPending)
        return;
    if (PendingBuffer != &buffer)
    {
        FinishPending();
        return;
    }
    // The new read replaces the bytes of this one unread.
    if (!ItIsLater)
        File->CancelRead();
    ForgetPending();
}

void PERSISTENT_PHYSICAL_READER::Begin(PERSISTENT_PHYSICAL_BUFFER &buffer)
{
    buffer.ItIsDone = false;
    buffer.ItHasFailed = false;
    buffer.ReadByteCount = 0;
    PendingBuffer = &buffer;
    ItIsPending = true;
}

bool PERSISTENT_PHYSICAL_READER::Read(INT32 offset, INT32 count, PERSISTENT_PHYSICAL_BUFFER &buffer)
{
    EndBefore(buffer);
    Begin(buffer);
    const HOST_READ_STATE state =
        File != nullptr ? File->StartRead(offset, buffer.Data, std::uint32_t(count)) : HOST_READ_FAILED;
    if (state == HOST_READ_PENDING)
        return true;
    if (state == HOST_READ_END_OF_FILE)
        return EndAtEndOfFile(buffer);
    // Returning true keeps the buffer's offset, so the failure shows up in WaitForBuffer, which
    // tries again.
    Finish(HOST_READ_FAILED, 0);
    return true;
}

bool PERSISTENT_PHYSICAL_READER::ReadLater(INT32 offset, INT32 count, PERSISTENT_PHYSICAL_BUFFER &buffer)
{
    EndBefore(buffer);
    Begin(buffer);
    // The end of the file is told at once, as a started read tells it; the size is asked again
    // only when the offset is not below the size last seen.
    if (File == nullptr || offset < 0 || (offset >= KnownByteCount && !File->GetByteCount(KnownByteCount)))
    {
        Finish(HOST_READ_FAILED, 0);
        return true;
    }
    // When the offset was not below the known size, the size has just been refreshed, so a file
    // that has grown is noticed. With 10000 bytes known, offset 8192 is kept without asking, while
    // 12288 asks again and ends here if the size is unchanged.
    if (offset >= KnownByteCount)
        return EndAtEndOfFile(buffer);
    ItIsLater = true;
    LaterOffset = offset;
    LaterCount = count;
    return true;
}

// More than a test: when the started read has ended, its result is recorded in the buffer and the
// reader becomes idle.
bool PERSISTENT_PHYSICAL_READER::IsComplete()
{
    if (!ItIsPending)
        return true;
    // A kept read has not even started.
    if (ItIsLater)
        return false;
    const HOST_READ_STATE state = File->TestRead();
    if (state == HOST_READ_PENDING)
        return false;
    FinishStarted(state);
    return true;
}

void PERSISTENT_PHYSICAL_READER::Wait(PERSISTENT_PHYSICAL_BUFFER &buffer)
{
    // If another buffer's read is pending, this buffer's own read has already ended, since
    // EndBefore lets only one exist.
    if (ItIsPending && PendingBuffer == &buffer)
        FinishPending();
}

void PERSISTENT_PHYSICAL_READER::Cancel()
{
    if (ItIsPending && ItIsLater)
    {
        Finish(HOST_READ_CANCELLED, 0);
        return;
    }
    // A read that has already ended keeps its bytes and its result; only one still running is
    // cancelled.
    if (IsComplete())
        return;
    File->CancelRead();
    FinishStarted(HOST_READ_CANCELLED);
}

// Buffered file.

PERSISTENT_PHYSICAL_BUFFERED_FILE::PERSISTENT_PHYSICAL_BUFFERED_FILE()
    : SectorByteCount(0), FlattenedReadCursor(0), ItUsesFlattenedReadCursorFlag(false),
      ItGeneratesFlattenedFlag(false)
{
}

PERSISTENT_PHYSICAL_BUFFERED_FILE::PERSISTENT_PHYSICAL_BUFFERED_FILE(const PRIMITIVE_TEXT &path)
    : PERSISTENT_PHYSICAL_FILE(path), SectorByteCount(0), FlattenedReadCursor(0),
      ItUsesFlattenedReadCursorFlag(false), ItGeneratesFlattenedFlag(false)
{
}

PERSISTENT_PHYSICAL_BUFFERED_FILE::~PERSISTENT_PHYSICAL_BUFFERED_FILE()
{
    // A generation still attached was never finished by a close.
    AbandonFlattenedFile();
    ReleaseBuffers();
    Reader.SetFile(nullptr);
    // Closed here because in the base destructor a virtual PhysicalClose would no longer resolve
    // to this class. The generation is already abandoned, so the close can't finish it.
    if (ItIsOpen())
        Close();
}

void PERSISTENT_PHYSICAL_BUFFERED_FILE::SetForcedSectorByteCount(INT32 sector_byte_count)
{
    ForcedSectorByteCount = sector_byte_count < 0 ? 0 : sector_byte_count;
}

void PERSISTENT_PHYSICAL_BUFFERED_FILE::ReleaseBuffers()
{
    // Comes first, since a running read would otherwise write into freed memory.
    Reader.Cancel();
    BufferArray[1].Release();
    BufferArray[0].Release();
}

void PERSISTENT_PHYSICAL_BUFFERED_FILE::PhysicalOpen()
{
    // A reopened file starts in plain mode; OpenFlattenedFile relies on this to read the offset
    // word at byte 0.
    ItUsesFlattenedReadCursorFlag = false;
    ReleaseBuffers();
    Reader.SetFile(nullptr);
    if (ItIsOutput())
        return;
    OpenDiskFile(PhysicalFilePath, BUFFERED_FILE_SOURCE, OPEN_OUTPUT_LINE, OPEN_INPUT_LINE);
    if (IsErrorPending())
    {
        ReportPersistentError(PERSISTENT_ERROR_CODE_Read);
        return;
    }
    INT32 sector_byte_count = ForcedSectorByteCount;
    HOST_DISK_SPACE space;
    // The limit is applied while the value is still unsigned, so a huge sector size can't turn
    // negative in the conversion.
    if (sector_byte_count == 0 && GetHostDiskSpace(PhysicalFilePath.GetCharacters(), space))
        sector_byte_count = INT32(std::min<std::uint32_t>(space.SectorByteCount, MAXIMUM_CHUNK_BYTE_COUNT));
    // Also keeps the divisor of the capacity formula above zero.
    SectorByteCount = sector_byte_count > 0 ? sector_byte_count : DEFAULT_SECTOR_BYTE_COUNT;
    // One sector more than the chunk, rounded down to whole sectors.
    const INT32 size = PhysicalByteCount < 0 ? 0 : PhysicalByteCount;
    // With 4096-byte sectors, a file of 10000 bytes gets 14096 / 4096 = 3 sectors, or 12288 bytes.
    // An empty file still gets one sector, and a file of 0x20000 bytes or more gets 33 sectors, or
    // 135168.
    const INT32 capacity =
        (std::min(size, MAXIMUM_CHUNK_BYTE_COUNT) + SectorByteCount) / SectorByteCount * SectorByteCount;
    Reader.SetFile(GetDiskFile());
    for (PERSISTENT_PHYSICAL_BUFFER &buffer : BufferArray)
        buffer.Allocate(Reader, SectorByteCount, capacity);
}

void PERSISTENT_PHYSICAL_BUFFERED_FILE::PhysicalClose()
{
    // Cancels the read in flight while the disk file is still open.
    Reader.SetFile(nullptr);
    if (ItUsesFlattenedReadCursorFlag)
        LogText("Closing flattened file\n");
    // An output stream opened nothing.
    if (ItIsOutput() && !HasDiskFile())
        return;
    PERSISTENT_PHYSICAL_FILE::PhysicalClose();
    // When the close left an error pending, the generation stays attached and the destructor
    // abandons it.
    if (ItGeneratesFlattenedFlag && !IsErrorPending())
        FinishFlattenedFile();
}

void PERSISTENT_PHYSICAL_BUFFERED_FILE::RaiseReadError()
{
    RaisePersistentFileError(BUFFERED_FILE_SOURCE, READ_LINE, "could not read file : ", PhysicalFilePath);
}

// Makes up to four attempts with three pauses of 10 ms between them. Retries use RequestLater, so
// Wait performs them on this thread. A retry that meets the end of the file counts as no failure:
// it returns true with an empty buffer, which ReadBuffered turns into the read error.
bool PERSISTENT_PHYSICAL_BUFFERED_FILE::WaitForBuffer(PERSISTENT_PHYSICAL_BUFFER &buffer)
{
    for (INT32 attempt = 1;; ++attempt)
    {
        Reader.Wait(buffer);
        if (!buffer.HasFailed())
            return true;
        if (attempt == READ_ATTEMPT_COUNT)
            break;
        SleepHostThread(READ_RETRY_MILLISECOND_COUNT);
        buffer.RequestLater(buffer.GetOffset());
    }
    buffer.Request(NO_INDEX);
    RaiseReadError();
    return false;
}

void PERSISTENT_PHYSICAL_BUFFERED_FILE::RequestAfter(PERSISTENT_PHYSICAL_BUFFER &buffer,
                                                     const PERSISTENT_PHYSICAL_BUFFER &other)
{
    if (other.GetOffset() == NO_INDEX)
        buffer.Request(NO_INDEX);
    else
        buffer.Request(other.GetOffset() + other.GetCapacity());
}

void PERSISTENT_PHYSICAL_BUFFERED_FILE::Restart(INT32 position)
{
    // Without this, the request for buffer 0 would first wait for a read still running into buffer
    // 1.
    Reader.Cancel();
    BufferArray[1].Request(NO_INDEX);
    BufferArray[0].Request(position);
}

void PERSISTENT_PHYSICAL_BUFFERED_FILE::DeliverBytes(UINT8 *&destination, INT32 copied_count, INT32 &position,
                                                     INT32 &remaining_count, INT32 &byte_index)
{
    if (ItGeneratesFlattenedFlag)
    {
        // Must run before destination moves on, as it reads the bytes just copied there.
        WriteFlattenedBytes(destination, copied_count);
        FlattenedDeliveredCount += copied_count;
    }
    byte_index += copied_count;
    position += copied_count;
    if (ItUsesFlattenedReadCursorFlag)
        FlattenedReadCursor += copied_count;
    destination += copied_count;
    remaining_count -= copied_count;
}

bool PERSISTENT_PHYSICAL_BUFFERED_FILE::ReadLarge(UINT8 *&destination, INT32 &position,
                                                  INT32 &remaining_count, INT32 &byte_index)
{
    // Ends the read in flight when it has ended, so that its buffer tells it is done.
    Reader.IsComplete();
    INT32 head_index = NO_INDEX;
    for (INT32 index = 0; index < 2; ++index)
    {
        const PERSISTENT_PHYSICAL_BUFFER &buffer = BufferArray[index];
        // A buffer still being filled is passed over rather than waited for, as the disk read
        // below can supply the same bytes.
        if (buffer.Contains(position) && buffer.IsDone() && !buffer.HasFailed() &&
            buffer.GetReadByteCount() > position - buffer.GetOffset())
            head_index = index;
    }
    if (head_index != NO_INDEX)
    {
        const PERSISTENT_PHYSICAL_BUFFER &buffer = BufferArray[head_index];
        const INT32 start = position - buffer.GetOffset();
        // Take 200000 bytes wanted at 4096, with a full buffer of 135168 bytes at offset 0: 131072
        // are copied from it and 68928 are left for the disk. Something is left in every case,
        // since the method is called only for counts above the capacity.
        const INT32 copied_count = std::min(remaining_count, buffer.GetReadByteCount() - start);
        std::memcpy(destination, buffer.GetData() + start, size_t(copied_count));
        DeliverBytes(destination, copied_count, position, remaining_count, byte_index);
    }
    std::uint32_t read_count = 0;
    if (!GetDiskFile()->ReadAt(position, destination, std::uint32_t(remaining_count), read_count))
        read_count = 0;
    // A short read still delivers what it got. The arguments are references, so ReadBuffered
    // carries on from the first missing byte.
    DeliverBytes(destination, INT32(read_count), position, remaining_count, byte_index);
    if (remaining_count > 0)
        return false;
    // The next bytes are read only if they are asked: the next read is mostly as large.
    BufferArray[head_index == 0 ? 1 : 0].RequestLater(position);
    return true;
}

void PERSISTENT_PHYSICAL_BUFFERED_FILE::PhysicalRead(void *bytes, INT32 count, INT32 &byte_index)
{
    // Taken before ReadBuffered moves either position. One call makes one record entry however
    // many pieces it was served in, and after a failure the entry covers just the bytes delivered.
    const INT32 first_byte_index = ItUsesFlattenedReadCursorFlag ? FlattenedReadCursor : byte_index;
    FlattenedDeliveredCount = 0;
    ReadBuffered(bytes, count, byte_index);
    if (ItGeneratesFlattenedFlag && FlattenedDeliveredCount > 0)
        FlattenedReadRecord.AddRead(first_byte_index, FlattenedDeliveredCount);
}

void PERSISTENT_PHYSICAL_BUFFERED_FILE::ReadBuffered(void *bytes, INT32 count, INT32 &byte_index)
{
    if (!HasDiskFile() || BufferArray[0].GetData() == nullptr)
    {
        // Failed reads move byte_index by the full count too, here and in the loop below, so it
        // ends at the same place as after a success.
        byte_index += count;
        RaiseReadError();
        return;
    }
    INT32 position = ItUsesFlattenedReadCursorFlag ? FlattenedReadCursor : byte_index;
    UINT8 *destination = static_cast<UINT8 *>(bytes);
    INT32 remaining_count = count;
    if (count > BufferArray[0].GetCapacity() && ReadLarge(destination, position, remaining_count, byte_index))
        return;
    PERSISTENT_PHYSICAL_BUFFER &buffer_0 = BufferArray[0];
    PERSISTENT_PHYSICAL_BUFFER &buffer_1 = BufferArray[1];
    INT32 index;
    if (buffer_0.Contains(position))
    {
        index = 0;
        // The offset is set as soon as a chunk is requested, so read-ahead already in flight
        // matches and is not started twice.
        if (buffer_0.GetOffset() + INT64(buffer_0.GetCapacity()) != buffer_1.GetOffset())
            RequestAfter(buffer_1, buffer_0);
    }
    else if (buffer_1.Contains(position))
    {
        index = 1;
        if (buffer_1.GetOffset() + INT64(buffer_1.GetCapacity()) != buffer_0.GetOffset())
            RequestAfter(buffer_0, buffer_1);
    }
    else
    {
        // Read here at once, before buffer 1 reads ahead.
        buffer_0.RequestLater(position);
        // Starting this read makes EndBefore carry out the kept read of buffer 0 on this thread;
        // buffer 1 is then filled in the background while buffer 0 is copied.
        RequestAfter(buffer_1, buffer_0);
        index = 0;
    }
    while (remaining_count > 0)
    {
        PERSISTENT_PHYSICAL_BUFFER &buffer = BufferArray[index];
        // The chunk after the other buffer is this one's; anything else reads it again here.
        if (!buffer.Contains(position))
            buffer.RequestLater(position);
        if (!WaitForBuffer(buffer))
        {
            byte_index += remaining_count;
            return;
        }
        const INT32 start = position - buffer.GetOffset();
        // The last chunk may be only partly filled. In a file of 10000 bytes, asking for byte
        // 10000 loads the sector at 8192 with 1808 bytes; start is 1808 too, so nothing is
        // available and the read fails.
        const INT32 available_count = buffer.GetOffset() == NO_INDEX ? 0 : buffer.GetReadByteCount() - start;
        if (available_count <= 0)
        {
            // The file has no byte at the position.
            byte_index += remaining_count;
            RaiseReadError();
            return;
        }
        const INT32 copied_count = std::min({remaining_count, buffer.GetCapacity() - start, available_count});
        std::memcpy(destination, buffer.GetData() + start, size_t(copied_count));
        DeliverBytes(destination, copied_count, position, remaining_count, byte_index);
        if (remaining_count == 0)
            return;
        const INT32 other_index = 1 - index;
        // The used-up buffer leaps over the other one: with a capacity of 12288 and the other at
        // 12288, it is requested at 24576. A read still running into the other buffer is waited
        // for here, and the next pass needs those bytes anyway.
        RequestAfter(buffer, BufferArray[other_index]);
        index = other_index;
    }
}

void PERSISTENT_PHYSICAL_BUFFERED_FILE::ReadBytes(void *bytes, INT32 count)
{
    if (!ItUsesFlattenedReadCursorFlag)
    {
        PERSISTENT_PHYSICAL_FILE::ReadBytes(bytes, count);
        return;
    }
    if (IsErrorPending() || count <= 0)
        return;
    const INT32 old_byte_index = GetByteIndex();
    INT32 byte_index = old_byte_index;
    PhysicalRead(bytes, count, byte_index);
    // The byte index follows the count asked for, even after a failure, while the cursor has moved
    // only by the bytes delivered.
    MoveByteIndex(old_byte_index + count);
}

META_DEFINE_NAMED_CLASS(PERSISTENT_PHYSICAL_BUFFERED_FILE, "PERSISTENT_PHYSICAL_BUFFERED_FILE")
