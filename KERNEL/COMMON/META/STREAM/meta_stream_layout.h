#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <bit>
#include <cstring>

// What the sources of the meta stream share: the little-endian fields of its binary form, the
// sizes of the trailer's entries and records, and the data error raised at the stream's own
// source lines.

// Byte count of one trailer entry, one ancestor record and one attribute record.
constexpr INT32 ENTRY_BYTE_COUNT = 16;
constexpr INT32 ANCESTOR_RECORD_BYTE_COUNT = 4;
constexpr INT32 ATTRIBUTE_RECORD_BYTE_COUNT = 12;
// The source line of "bad byte count".
constexpr INT32 BAD_BYTE_COUNT_LINE = 637;

// Rounds the position up to a multiple of 4.
inline INT32 AlignToWord(INT32 position)
{
    return (position + 3) & ~3;
}

// Writes the 32-bit value as four little-endian bytes.
inline void PutWord(UINT8 *bytes, UINT32 value)
{
    // A little-endian host stores the value as it is, in one move.
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(bytes, &value, 4);
    else
    {
        for (INT32 index = 0; index < 4; ++index)
            bytes[index] = UINT8(value >> (8 * index));
    }
}

// Writes the 16-bit value as two little-endian bytes.
inline void PutHalf(UINT8 *bytes, UINT16 value)
{
    bytes[0] = UINT8(value);
    bytes[1] = UINT8(value >> 8);
}

// Reads four little-endian bytes.
inline UINT32 TakeWord(const UINT8 *bytes)
{
    if constexpr (std::endian::native == std::endian::little)
    {
        UINT32 value;
        std::memcpy(&value, bytes, 4);
        return value;
    }
    else
        return UINT32(bytes[0]) | (UINT32(bytes[1]) << 8) | (UINT32(bytes[2]) << 16) |
               (UINT32(bytes[3]) << 24);
}

// Reads two little-endian bytes.
inline UINT16 TakeHalf(const UINT8 *bytes)
{
    return UINT16(bytes[0] | (bytes[1] << 8));
}

// Raises a data error with the message, located at the line of the stream's source.
void RaiseStreamError(INT32 line, const char *message);
