#pragma once

#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/FUZZ/fuzz_target.h"

// Gives the memory stream the bytes as its whole content; the stream ends closed.
inline void SetFuzzStreamBytes(PERSISTENT_MEMORY_STREAM &stream, const UINT8 *bytes, size_t byte_count)
{
    stream.OpenBinaryOutput();
    stream.WriteBytes(bytes, INT32(byte_count));
    stream.Close();
}

// Returns the whole content of the memory stream.
inline FUZZ_INPUT GetFuzzStreamBytes(PERSISTENT_MEMORY_STREAM &stream)
{
    FUZZ_INPUT bytes(size_t(stream.GetByteRope().GetItemCount()));
    for (size_t index = 0; index < bytes.size(); ++index)
        bytes[index] = stream.GetByteRope()[INT32(index)];
    return bytes;
}
