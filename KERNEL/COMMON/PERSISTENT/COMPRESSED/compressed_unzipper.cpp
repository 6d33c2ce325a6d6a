/*
 * Runs a zlib inflate stream through a fixed window that SetInput fills and Read empties.
 * Stream.avail_out marks how far the window is written and ReadPosition how far it is delivered,
 * so undelivered bytes survive from one call to the next. Input is not copied here: zlib keeps
 * pointing into the caller's buffer, which must stay unchanged until HasInput answers false.
 */
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/compressed_unzipper.h"

#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <algorithm>
#include <cstring>

voidpf AllocateCompressedMemory(voidpf, uInt item_count, uInt item_byte_count)
{
    // Widened before the multiplication, so the product is formed in size_t and not in uInt.
    return AllocateMemory(size_t(item_count) * item_byte_count, 1);
}

void FreeCompressedMemory(voidpf, voidpf address)
{
    FreeMemory(address, 1);
}

COMPRESSED_UNZIPPER::COMPRESSED_UNZIPPER() : ReadPosition(0), LastResult(Z_OK)
{
    Initialize();
}

COMPRESSED_UNZIPPER::~COMPRESSED_UNZIPPER()
{
    inflateEnd(&Stream);
}

void COMPRESSED_UNZIPPER::Initialize()
{
    // inflateInit looks at the input fields and the allocation routines, so they are set before it
    // is called.
    std::memset(&Stream, 0, sizeof(Stream));
    Stream.zalloc = AllocateCompressedMemory;
    Stream.zfree = FreeCompressedMemory;
    Stream.opaque = nullptr;
    RestartWindow();
    LastResult = inflateInit(&Stream);
}

void COMPRESSED_UNZIPPER::RestartWindow()
{
    ReadPosition = 0;
    Stream.next_out = Window;
    Stream.avail_out = WINDOW_BYTE_COUNT;
}

INT32 COMPRESSED_UNZIPPER::Inflate()
{
    LastResult = inflate(&Stream, Z_SYNC_FLUSH);
    return LastResult;
}

INT32 COMPRESSED_UNZIPPER::SetInput(const void *data, INT32 count)
{
    COMPRESSED_DECOMPRESSOR::SetInput(data, count);
    // Replaces the input pointer, so input not consumed yet would be lost; ReadInflatedBytes
    // refills only once HasInput is false.
    Stream.next_in = static_cast<Bytef *>(const_cast<void *>(data));
    Stream.avail_in = uInt(count < 0 ? 0 : count);
    const INT32 result = Inflate();
    // zlib could make no progress, as when the window is full; the stream itself can still go on.
    if (result == Z_BUF_ERROR)
        LogText("Warning : Z_BUF_ERROR");
    return result;
}

INT32 COMPRESSED_UNZIPPER::Read(void *destination, INT32 count)
{
    UINT8 *target = static_cast<UINT8 *>(destination);
    INT32 total = 0;
    while (count > 0)
    {
        // Bytes inflated but not delivered: with 12768 free and 5000 delivered, 32768 - 12768 -
        // 5000 = 15000.
        INT32 buffered = WINDOW_BYTE_COUNT - INT32(Stream.avail_out) - ReadPosition;
        if (buffered == 0)
        {
            // A full, delivered window restarts; zlib may still hold output when its input
            // is used up, so the restart does not wait for input.
            if (Stream.avail_out == 0)
            {
                RestartWindow();
                Inflate();
                buffered = WINDOW_BYTE_COUNT - INT32(Stream.avail_out) - ReadPosition;
            }
            // No input left, or inflation stopped with input and room left: the stream ended
            // or is corrupt.
            if (buffered == 0)
                return total;
        }
        const INT32 delivered_count = std::min(count, buffered);
        if (target != nullptr)
        {
            std::memcpy(target, Window + ReadPosition, size_t(delivered_count));
            target += delivered_count;
        }
        ReadPosition += delivered_count;
        total += delivered_count;
        count -= delivered_count;
    }
    return total;
}

void COMPRESSED_UNZIPPER::Reset()
{
    // Comes before Initialize, which zeroes the record and with it the pointer to zlib's state.
    inflateEnd(&Stream);
    Initialize();
}

META_DEFINE_NAMED_CLASS(COMPRESSED_UNZIPPER, "COMPRESSED_UNZIPPER")
