/*
 * Walks a cursor over bytes owned by the caller, which must outlive the reader and its sections.
 * TakeBytes alone moves the cursor forward, after checking the range, so a failed take leaves the
 * position unchanged. The failure flag is held by reference and not cleared here, so callers can
 * take several values and test once.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_photoshop_reader.h"

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_byte_order.h"

#include <cstring>

namespace
{
// Gives an empty reader made from a null address something to point at, so that taking 0 bytes
// does not look like a failure.
const UINT8 NO_BYTES[1] = {};
} // namespace

RASTER_PHOTOSHOP_READER::RASTER_PHOTOSHOP_READER(const UINT8 *bytes, INT64 byte_count, bool &it_has_failed)
    : Bytes(bytes != nullptr ? bytes : NO_BYTES), ByteCount(byte_count > 0 ? byte_count : 0), Position(0),
      ItHasFailed(it_has_failed)
{
}

UINT8 RASTER_PHOTOSHOP_READER::TakeUInt8()
{
    const UINT8 *bytes = TakeBytes(1);
    return bytes != nullptr ? bytes[0] : 0;
}

UINT16 RASTER_PHOTOSHOP_READER::TakeUInt16()
{
    const UINT8 *bytes = TakeBytes(2);
    return bytes != nullptr ? TakeBigEndianUInt16(bytes) : 0;
}

UINT32 RASTER_PHOTOSHOP_READER::TakeUInt32()
{
    const UINT8 *bytes = TakeBytes(4);
    return bytes != nullptr ? TakeBigEndianUInt32(bytes) : 0;
}

REAL64 RASTER_PHOTOSHOP_READER::TakeReal64()
{
    // Taken in its own statement, because the operands of | have no fixed order of evaluation.
    const UINT64 high = TakeUInt32();
    const UINT64 bits = high << 32 | TakeUInt32();
    REAL64 value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

const UINT8 *RASTER_PHOTOSHOP_READER::TakeBytes(INT64 count)
{
    if (!CanTake(count))
    {
        Fail();
        return nullptr;
    }
    const UINT8 *bytes = Bytes + Position;
    Position += count;
    return bytes;
}

void RASTER_PHOTOSHOP_READER::TakeUnicodeText(PRIMITIVE_UINT16_ARRAY &text)
{
    const INT64 count = TakeUInt32();
    // A count of 5 needs 10 bytes, checked before the count sizes the text.
    if (!CanTake(2 * count))
    {
        Fail();
        return;
    }
    text.SetItemCount(INT32(count));
    for (INT32 index = 0; index < INT32(count); ++index)
        text[index] = TakeUInt16();
}

PRIMITIVE_TEXT RASTER_PHOTOSHOP_READER::TakeText(INT64 count)
{
    const UINT8 *bytes = TakeBytes(count);
    PRIMITIVE_TEXT text;
    if (bytes != nullptr && count > 0)
        text.AppendCharacters(reinterpret_cast<const char *>(bytes), INT32(count));
    return text;
}

void RASTER_PHOTOSHOP_READER::StepBack(INT64 count)
{
    Position = count >= 0 && count <= Position ? Position - count : 0;
}

RASTER_PHOTOSHOP_READER RASTER_PHOTOSHOP_READER::TakeSection(INT64 count)
{
    const UINT8 *bytes = TakeBytes(count);
    return RASTER_PHOTOSHOP_READER(bytes, bytes != nullptr ? count : 0, ItHasFailed);
}
