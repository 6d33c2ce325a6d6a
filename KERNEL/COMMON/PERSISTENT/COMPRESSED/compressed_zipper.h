#pragma once

#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/compressed_compressor.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"

#include <zlib.h>

// The zlib compressor at level 9: gathers 262144 bytes of input before each deflation and up
// to 267386 bytes of output, which the caller takes with TakeOutput. Unusable until Reset;
// then any number of Write and TakeOutput calls, then Finish and TakeOutput alternately until
// Finish answers true.
class COMPRESSED_ZIPPER : public COMPRESSED_COMPRESSOR
{
public:
    // The byte counts of the input and output buffers.
    static constexpr INT32 INPUT_BYTE_COUNT = 0x40000;
    static constexpr INT32 OUTPUT_BYTE_COUNT = 267386;

    // Empty buffers, counts 0.
    COMPRESSED_ZIPPER();
    // Frees the buffers; ends a stream that Finish has not ended.
    ~COMPRESSED_ZIPPER() override;

    // Copies input into the input buffer, deflating each time it is full; stops accepting
    // when the pending output fills the output buffer.
    void Write(const void *data, INT32 count, INT32 &accepted_count) override;
    // Returns the pending output count.
    INT32 GetOutputByteCount() override { return PendingByteCount; }
    // Deflates the rest with Z_FINISH after the pending output; true once the stream ended.
    bool Finish() override;
    // Copies the pending output to the destination and empties it.
    void TakeOutput(void *destination) override;
    // Sizes the buffers, clears the counts and starts a stream at level 9.
    void Reset() override;

    META_DECLARE_CLASS()

private:
    z_stream Stream;
    bool ItIsFinishing;
    PRIMITIVE_UINT8_ARRAY InputBuffer;
    PRIMITIVE_UINT8_ARRAY OutputBuffer;
    INT32 InputFillCount;
    INT32 PendingByteCount;
    // A stream was started and not ended yet.
    bool ItIsStarted;
};
