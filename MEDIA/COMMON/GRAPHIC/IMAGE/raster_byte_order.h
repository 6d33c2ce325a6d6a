#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The fixed byte orders of the image files: values put into and taken from byte buffers one
// byte at a time, whatever the processor's order.

// Stores the 16-bit value little-endian.
inline void PutLittleEndianUInt16(UINT8 *bytes, UINT16 value)
{
    bytes[0] = UINT8(value);
    bytes[1] = UINT8(value >> 8);
}

// Stores the 32-bit value little-endian.
inline void PutLittleEndianUInt32(UINT8 *bytes, UINT32 value)
{
    for (INT32 index = 0; index < 4; ++index)
        bytes[index] = UINT8(value >> (8 * index));
}

// Reads a little-endian 16-bit value.
inline UINT16 TakeLittleEndianUInt16(const UINT8 *bytes)
{
    return UINT16(bytes[0] | bytes[1] << 8);
}

// Reads a little-endian 32-bit value.
inline UINT32 TakeLittleEndianUInt32(const UINT8 *bytes)
{
    return UINT32(bytes[0]) | UINT32(bytes[1]) << 8 | UINT32(bytes[2]) << 16 | UINT32(bytes[3]) << 24;
}

// Reads a big-endian 16-bit value.
inline UINT16 TakeBigEndianUInt16(const UINT8 *bytes)
{
    return UINT16(bytes[0] << 8 | bytes[1]);
}

// Reads a big-endian 32-bit value.
inline UINT32 TakeBigEndianUInt32(const UINT8 *bytes)
{
    return UINT32(bytes[0]) << 24 | UINT32(bytes[1]) << 16 | UINT32(bytes[2]) << 8 | UINT32(bytes[3]);
}
