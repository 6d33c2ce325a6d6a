#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint16_array.h"

// A big-endian reader of a span of bytes held in memory, for the layered image file. Every
// read is checked against the span: a read past it takes nothing, answers 0 and marks the
// failure flag shared by the reader and every section taken from it.
class RASTER_PHOTOSHOP_READER
{
public:
    // Reads the bytes; the flag is set on the first failure.
    RASTER_PHOTOSHOP_READER(const UINT8 *bytes, INT64 byte_count, bool &it_has_failed);

    // Takes one byte.
    UINT8 TakeUInt8();
    // Takes a big-endian 16-bit value.
    UINT16 TakeUInt16();
    // Takes a big-endian signed 16-bit value.
    INT16 TakeInt16() { return INT16(TakeUInt16()); }
    // Takes a big-endian 32-bit value.
    UINT32 TakeUInt32();
    // Takes a big-endian signed 32-bit value.
    INT32 TakeInt32() { return INT32(TakeUInt32()); }
    // Takes a big-endian 64-bit real.
    REAL64 TakeReal64();
    // Takes the count of bytes, or fails and takes nothing.
    const UINT8 *TakeBytes(INT64 count);
    // Takes a count and as many 16-bit characters.
    void TakeUnicodeText(PRIMITIVE_UINT16_ARRAY &text);
    // Takes the count of bytes as 8-bit characters.
    PRIMITIVE_TEXT TakeText(INT64 count);
    // Passes the count of bytes, or fails.
    void Skip(INT64 count) { TakeBytes(count); }
    // Steps back over the count of bytes just read.
    void StepBack(INT64 count);
    // A reader of the next count of bytes, which this one passes; fails (and answers an empty
    // reader) when fewer remain.
    RASTER_PHOTOSHOP_READER TakeSection(INT64 count);

    // Whether the count is at least 0 and at most the bytes left.
    bool CanTake(INT64 count) const { return count >= 0 && count <= GetRemainingByteCount(); }
    // The bytes left.
    INT64 GetRemainingByteCount() const { return ByteCount - Position; }
    // The address of the next byte.
    const UINT8 *GetCurrentBytes() const { return Bytes + Position; }
    // Marks the failure.
    void Fail() { ItHasFailed = true; }
    // Whether any read of the reader or of its sections failed.
    bool HasFailed() const { return ItHasFailed; }

private:
    const UINT8 *Bytes;
    INT64 ByteCount;
    INT64 Position;
    bool &ItHasFailed;
};
