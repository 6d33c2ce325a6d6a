/*
 * Deflates in batches: Write collects input until its buffer is full, and each deflation appends
 * its output behind the bytes not taken yet. InputFillCount and PendingByteCount carry the fill of
 * the two buffers from call to call, and the output pointer is set from PendingByteCount before
 * each deflation. ItIsStarted follows the life of the zlib stream, so that deflateEnd runs once
 * for each stream started.
 */
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/compressed_zipper.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/compressed_unzipper.h"

#include <algorithm>
#include <cstring>

COMPRESSED_ZIPPER::COMPRESSED_ZIPPER()
    : ItIsFinishing(false), InputFillCount(0), PendingByteCount(0), ItIsStarted(false)
{
    std::memset(&Stream, 0, sizeof(Stream));
}

COMPRESSED_ZIPPER::~COMPRESSED_ZIPPER()
{
    if (ItIsStarted)
        deflateEnd(&Stream);
}

void COMPRESSED_ZIPPER::Reset()
{
    // An unfinished stream is dropped, together with any output not taken.
    if (ItIsStarted)
        deflateEnd(&Stream);
    OutputBuffer.SetItemCount(OUTPUT_BYTE_COUNT);
    InputBuffer.SetItemCount(INPUT_BYTE_COUNT);
    std::memset(&Stream, 0, sizeof(Stream));
    Stream.zalloc = AllocateCompressedMemory;
    Stream.zfree = FreeCompressedMemory;
    Stream.opaque = nullptr;
    ItIsFinishing = false;
    InputFillCount = 0;
    PendingByteCount = 0;
    Stream.next_out = OutputBuffer.GetItemArray();
    Stream.avail_out = uInt(OUTPUT_BYTE_COUNT);
    // When deflateInit fails the flag is false: Write then accepts nothing and Finish answers
    // false.
    ItIsStarted = deflateInit(&Stream, 9) == Z_OK;
}

void COMPRESSED_ZIPPER::Write(const void *data, INT32 count, INT32 &accepted_count)
{
    accepted_count = 0;
    // Unusable before Reset, and after Finish began.
    if (!ItIsStarted || ItIsFinishing || InputBuffer.GetItemCount() == 0)
        return;
    const UINT8 *source = static_cast<const UINT8 *>(data);
    while (count > 0)
    {
        const INT32 copied_count = std::min(count, INT32(INPUT_BYTE_COUNT) - InputFillCount);
        std::memcpy(InputBuffer.GetItemArray() + InputFillCount, source, size_t(copied_count));
        InputFillCount += copied_count;
        accepted_count += copied_count;
        // Writing 300000 bytes to an empty buffer copies 262144, deflates them and leaves 37856
        // waiting, as long as the output has room.
        if (InputFillCount == INPUT_BYTE_COUNT)
        {
            Stream.next_in = InputBuffer.GetItemArray();
            Stream.avail_in = uInt(InputFillCount);
            Stream.next_out = OutputBuffer.GetItemArray() + PendingByteCount;
            Stream.avail_out = uInt(OUTPUT_BYTE_COUNT - PendingByteCount);
            deflate(&Stream, Z_NO_FLUSH);
            // Input is left over only when the output is full. It moves to the front for the next
            // batch, by memmove because the two ranges can overlap.
            InputFillCount = INT32(Stream.avail_in);
            std::memmove(InputBuffer.GetItemArray(), Stream.next_in, size_t(InputFillCount));
            PendingByteCount = OUTPUT_BYTE_COUNT - INT32(Stream.avail_out);
        }
        count -= copied_count;
        source += copied_count;
        // accepted_count may be below the count asked for; the caller takes the output and writes
        // the rest.
        if (PendingByteCount == OUTPUT_BYTE_COUNT)
            break;
    }
}

bool COMPRESSED_ZIPPER::Finish()
{
    if (!ItIsStarted)
        return false;
    // Input is handed over on the first call only: later calls go on where zlib stopped, and
    // setting it again would compress the same bytes twice.
    if (!ItIsFinishing)
    {
        ItIsFinishing = true;
        Stream.next_in = InputBuffer.GetItemArray();
        Stream.avail_in = uInt(InputFillCount);
    }
    Stream.next_out = OutputBuffer.GetItemArray() + PendingByteCount;
    Stream.avail_out = uInt(OUTPUT_BYTE_COUNT - PendingByteCount);
    const int result = deflate(&Stream, Z_FINISH);
    PendingByteCount = OUTPUT_BYTE_COUNT - INT32(Stream.avail_out);
    if (result != Z_STREAM_END)
        return false;
    deflateEnd(&Stream);
    // Keeps Reset and the destructor from ending the stream again, and makes Write refuse input
    // until Reset.
    ItIsStarted = false;
    return true;
}

void COMPRESSED_ZIPPER::TakeOutput(void *destination)
{
    // The destination needs room for GetOutputByteCount bytes.
    if (PendingByteCount > 0)
        std::memcpy(destination, OutputBuffer.GetItemArray(), size_t(PendingByteCount));
    PendingByteCount = 0;
}

META_DEFINE_NAMED_CLASS(COMPRESSED_ZIPPER, "COMPRESSED_ZIPPER")
