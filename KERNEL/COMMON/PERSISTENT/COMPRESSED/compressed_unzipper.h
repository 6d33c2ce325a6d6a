#pragma once

#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/compressed_decompressor.h"

#include <zlib.h>

// The zlib decompressor: inflates the input it is handed into a 32768-byte window, from which
// Read delivers the bytes. Read never takes input itself: a caller that gets fewer bytes than
// asked hands over more input and reads again.
class COMPRESSED_UNZIPPER : public COMPRESSED_DECOMPRESSOR
{
public:
    // The byte count of the output window.
    static constexpr INT32 WINDOW_BYTE_COUNT = 32768;

    // A new inflation stream with an empty window.
    COMPRESSED_UNZIPPER();
    // Ends the inflation stream.
    ~COMPRESSED_UNZIPPER() override;

    // Takes the input and inflates once (sync flush) into the free part of the window; answers
    // zlib's result. A buffer error is logged as "Warning : Z_BUF_ERROR".
    INT32 SetInput(const void *data, INT32 count) override;
    // Delivers up to count inflated bytes (discarded when the destination is null), inflating
    // further into a restarted window whenever the window has been delivered; answers the
    // bytes delivered, fewer than asked when the input runs out or inflation makes no progress.
    INT32 Read(void *destination, INT32 count) override;
    // Ends the stream and starts a new one with an empty window.
    void Reset() override;

    // True while handed input is not consumed yet.
    bool HasInput() const { return Stream.avail_in != 0; }
    // zlib's result of the last inflation.
    INT32 GetLastResult() const { return LastResult; }

    META_DECLARE_CLASS()

private:
    // Zeroes the record, installs the engine's allocation routines, empties the window and
    // initialises inflation.
    void Initialize();
    // Empties the window.
    void RestartWindow();
    // One inflation with sync flush into the free part of the window.
    INT32 Inflate();

    z_stream Stream;
    INT32 ReadPosition;
    INT32 LastResult;
    Bytef Window[WINDOW_BYTE_COUNT];
};

// The engine's allocation routines for zlib records: items x size bytes from the array
// allocator, released through it.
voidpf AllocateCompressedMemory(voidpf opaque, uInt item_count, uInt item_byte_count);
void FreeCompressedMemory(voidpf opaque, voidpf address);

// Delivers count inflated bytes to the destination (discarded when it is null), handing the
// unzipper more input through refill whenever it runs dry; refill answers false when no
// compressed byte is left or an error is pending. Answers false when the bytes cannot all be
// delivered: the compressed data is corrupt or ends early. Never loops without progress.
template <typename REFILL>
bool ReadInflatedBytes(COMPRESSED_UNZIPPER &unzipper, void *destination, INT32 count, REFILL refill)
{
    UINT8 *target = static_cast<UINT8 *>(destination);
    INT32 done_count = 0;
    while (done_count < count)
    {
        done_count += unzipper.Read(target != nullptr ? target + done_count : nullptr, count - done_count);
        if (done_count == count)
            break;
        // Input left that inflates to nothing: the stream ended or is corrupt.
        if (unzipper.HasInput() || !refill())
            return false;
    }
    return true;
}
