/*
 * Holds a stream's bytes in a block rope and moves the whole content to or from files. The
 * physical hooks copy between the caller's buffer and the rope in pieces that end at block
 * borders, as bytes are contiguous only within a block. WriteFile and ReadFile wrap SaveToFile and
 * LoadFromFile in an error trap; those two open a file through the persistent system and pass it
 * to WriteBlocks or ReadBlocks. Between the steps the pending error is tested, and the first
 * failure skips the rest.
 */
#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"

#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <algorithm>
#include <cstring>

namespace
{
// The rope starts with blocks of this many bytes before the constructor sets the stream's own.
constexpr INT32 INITIAL_BLOCK_BYTE_COUNT = 2048;
} // namespace

PERSISTENT_MEMORY_STREAM::PERSISTENT_MEMORY_STREAM()
{
    ByteRope.SetBlockItemCount(INITIAL_BLOCK_BYTE_COUNT);
    // The rope's block size must equal BLOCK_BYTE_COUNT, because the copy loops compute the block
    // borders from that constant.
    ByteRope.SetBlockItemCount(BLOCK_BYTE_COUNT);
}

PERSISTENT_MEMORY_STREAM::~PERSISTENT_MEMORY_STREAM()
{
    // Closing must happen here, while the rope still exists and virtual calls still reach this
    // class; in the base destructor neither holds.
    if (ItIsOpen())
        CloseBase();
}

void PERSISTENT_MEMORY_STREAM::PhysicalWrite(const void *bytes, INT32 count, INT32 &byte_index)
{
    // A closed stream has no byte index to copy at.
    if (byte_index < 0)
    {
        byte_index += count;
        return;
    }
    const UINT8 *source = static_cast<const UINT8 *>(bytes);
    INT32 index = byte_index;
    // The copy is cut at the rope's end and does not grow it, so PhysicalSetByteCount has to make
    // room beforehand. The byte index still advances by the full count.
    const INT32 end = std::min(byte_index + count, ByteRope.GetItemCount());
    // With index 8000 and count 500, the first pass copies 192 bytes up to 8192 and the second the
    // other 308 from the start of block 1.
    while (index < end)
    {
        // The bytes up to the end of the block of the index.
        const INT32 piece_count = std::min(end - index, BLOCK_BYTE_COUNT - index % BLOCK_BYTE_COUNT);
        std::memcpy(ByteRope.GetItem(index), source, size_t(piece_count));
        source += piece_count;
        index += piece_count;
    }
    byte_index += count;
}

void PERSISTENT_MEMORY_STREAM::PhysicalRead(void *bytes, INT32 count, INT32 &byte_index)
{
    // A closed stream has no byte index to copy at.
    if (byte_index < 0)
    {
        byte_index += count;
        return;
    }
    UINT8 *target = static_cast<UINT8 *>(bytes);
    INT32 index = byte_index;
    // Target bytes that would come from beyond the rope's end are left as they were, though the
    // byte index advances past them.
    const INT32 end = std::min(byte_index + count, ByteRope.GetItemCount());
    while (index < end)
    {
        const INT32 piece_count = std::min(end - index, BLOCK_BYTE_COUNT - index % BLOCK_BYTE_COUNT);
        std::memcpy(target, ByteRope.GetItem(index), size_t(piece_count));
        target += piece_count;
        index += piece_count;
    }
    byte_index += count;
}

void PERSISTENT_MEMORY_STREAM::PhysicalSetByteCount(INT32 byte_count)
{
    ByteRope.SetItemCount(byte_count < 0 ? 0 : byte_count);
}

void PERSISTENT_MEMORY_STREAM::WriteBlocks(PERSISTENT_FILE &file)
{
    const INT32 byte_count = ByteRope.GetItemCount();
    // Each step starts on a block border, so one pointer covers the whole piece: 20000 bytes go
    // out as 8192, 8192 and 3616.
    for (INT32 first = 0; first < byte_count && !IsErrorPending(); first += BLOCK_BYTE_COUNT)
        file.WriteBytes(ByteRope.GetItem(first), std::min(BLOCK_BYTE_COUNT, byte_count - first));
}

void PERSISTENT_MEMORY_STREAM::ReadBlocks(PERSISTENT_FILE &file)
{
    const INT32 byte_count = file.GetByteCount();
    GiveBackReadAhead();
    SetByteCount(byte_count);
    // The loop below reads straight into the blocks, so the rope must have its full size first.
    ByteRope.SetItemCount(byte_count);
    for (INT32 first = 0; first < byte_count && !IsErrorPending(); first += BLOCK_BYTE_COUNT)
        file.ReadBytes(ByteRope.GetItem(first), std::min(BLOCK_BYTE_COUNT, byte_count - first));
}

void PERSISTENT_MEMORY_STREAM::WriteFile(const PRIMITIVE_TEXT &path)
{
    // Returning before the trap is entered leaves an older error pending for the caller.
    if (IsErrorPending())
        return;
    EnterErrorTrap();
    SaveToFile(path);
    LeaveErrorTrap();
}

void PERSISTENT_MEMORY_STREAM::ReadFile(const PRIMITIVE_TEXT &path)
{
    if (IsErrorPending())
        return;
    EnterErrorTrap();
    LoadFromFile(path);
    LeaveErrorTrap();
}

void PERSISTENT_MEMORY_STREAM::SaveToFile(const PRIMITIVE_TEXT &path)
{
    if (IsErrorPending())
        return;
    PERSISTENT_FILE_REF file = PERSISTENT_SYSTEM::GetInstance().OpenOutputFile(path);
    // A failed open leaves an error pending, so the reference is followed only after this test.
    if (!IsErrorPending())
        file->OpenBinaryOutput();
    if (!IsErrorPending())
        WriteBlocks(*file);
    // After a failure this call is skipped, and the release of the reference closes the file
    // instead.
    if (!IsErrorPending())
        file->Close();
}

void PERSISTENT_MEMORY_STREAM::LoadFromFile(const PRIMITIVE_TEXT &path)
{
    if (IsErrorPending())
        return;
    // A path that is not found gives no file and leaves the content as it is.
    PERSISTENT_FILE_REF file = PERSISTENT_SYSTEM::GetInstance().OpenInputFile(path);
    if (!IsErrorPending())
        file->OpenBinaryInput();
    if (!IsErrorPending())
        ReadBlocks(*file);
    if (!IsErrorPending())
        file->Close();
}
