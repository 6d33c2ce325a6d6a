/*
 * Converts single pixels between their stored bytes and a RASTER_COLOR whose channels stay in the
 * units of the storage: 0 to 255 for 8-bit formats, 0 to 65535 for unsigned 16-bit ones, with no
 * rescaling between depths. The decoding and encoding switches mirror each other, so a layout
 * changed in one must change in the other. The bit count table decides which codes have colour
 * access, and that in turn decides the access byte count. The conversions check no length, so the
 * caller must provide that many bytes at the pixel.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_pixel_format.h"

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_byte_order.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_color.h"

namespace
{
// The value clamped to [minimum, maximum] and truncated toward zero; not a number gives the
// minimum.
INT32 ClampChannel(REAL32 value, INT32 minimum, INT32 maximum)
{
    // Both limits are tested before the cast because converting an out-of-range float to an
    // integer is undefined. Not a number fails both tests and reaches the last return. For the
    // range 0 to 255, 300 gives 255, 254.9 gives 254 and -3 gives 0.
    if (value >= REAL32(maximum))
        return maximum;
    if (value > REAL32(minimum))
        return INT32(value);
    return minimum;
}

UINT8 EncodeByte(REAL32 value)
{
    return UINT8(ClampChannel(value, 0, 255));
}

void PutUnsignedHalf(UINT8 *bytes, REAL32 value)
{
    PutLittleEndianUInt16(bytes, UINT16(ClampChannel(value, 0, 65535)));
}

void PutSignedHalf(UINT8 *bytes, REAL32 value)
{
    // The cast to UINT16 wraps modulo 65536 and so keeps the two's complement bits: -2 is stored
    // as 0xFFFE, which DecodePixel casts back to INT16 to get -2.
    PutLittleEndianUInt16(bytes, UINT16(ClampChannel(value, -32768, 32767)));
}
} // namespace

INT32 GetPixelFormatBitCount(RASTER_PIXEL_FORMAT format)
{
    switch (format)
    {
    case RASTER_PIXEL_FORMAT::RGB_UINT8:
    case RASTER_PIXEL_FORMAT::BGR_UINT8:
        return 24;
    case RASTER_PIXEL_FORMAT::RGBA_UINT8:
    case RASTER_PIXEL_FORMAT::BGRA_UINT8:
    case RASTER_PIXEL_FORMAT::SIGNED_RG_INT16:
    case RASTER_PIXEL_FORMAT::TILED_ARGB_UINT8:
        return 32;
    case RASTER_PIXEL_FORMAT::INDEX_4:
        return 4;
    case RASTER_PIXEL_FORMAT::INDEX_8:
    case RASTER_PIXEL_FORMAT::LUMINANCE_UINT8:
        return 8;
    case RASTER_PIXEL_FORMAT::R5G5B5A1:
        return 16;
    case RASTER_PIXEL_FORMAT::BGRA_UINT16:
    case RASTER_PIXEL_FORMAT::RGBA_UINT16:
        return 64;
    case RASTER_PIXEL_FORMAT::BGR_UINT16:
    case RASTER_PIXEL_FORMAT::RGB_UINT16:
        return 48;
    }
    // A code without a case, such as 12, ends here, and HasPixelFormatColorAccess relies on this
    // zero to refuse it.
    return 0;
}

INT32 GetPixelFormatAccessByteCount(RASTER_PIXEL_FORMAT format)
{
    if (!HasPixelFormatColorAccess(format))
        return 0;
    // The four bytes of a tiled pixel are not adjacent: the last one read or written is at offset
    // 33, so the count is 34 and not 32 / 8 = 4.
    if (format == RASTER_PIXEL_FORMAT::TILED_ARGB_UINT8)
        return RASTER_TILE_GREEN_BLUE_OFFSET + 2;
    // The formats that get here take whole bytes, from 16 to 64 bits, so the division loses
    // nothing.
    return GetPixelFormatBitCount(format) / 8;
}

bool HasPixelFormatColorAccess(RASTER_PIXEL_FORMAT format)
{
    switch (format)
    {
    case RASTER_PIXEL_FORMAT::INDEX_4:
    case RASTER_PIXEL_FORMAT::INDEX_8:
    case RASTER_PIXEL_FORMAT::LUMINANCE_UINT8:
        return false;
    // A new format given a size in the bit count table counts as a colour format unless it is
    // listed above.
    default:
        return GetPixelFormatBitCount(format) != 0;
    }
}

// Channels the format lacks are left as the caller set them, so a colour meant for a format with
// alpha needs its Alpha set before an RGB pixel is decoded into it.
void DecodePixel(RASTER_PIXEL_FORMAT format, const UINT8 *pixel, RASTER_COLOR &color)
{
    switch (format)
    {
    case RASTER_PIXEL_FORMAT::RGBA_UINT8:
        // Only the alpha differs from the three-channel layout, so it is read first and the case
        // below does the rest.
        color.Alpha = pixel[3];
        [[fallthrough]];
    case RASTER_PIXEL_FORMAT::RGB_UINT8:
        color.Red = pixel[0];
        color.Green = pixel[1];
        color.Blue = pixel[2];
        break;
    case RASTER_PIXEL_FORMAT::BGRA_UINT8:
        color.Alpha = pixel[3];
        [[fallthrough]];
    case RASTER_PIXEL_FORMAT::BGR_UINT8:
        color.Blue = pixel[0];
        color.Green = pixel[1];
        color.Red = pixel[2];
        break;
    case RASTER_PIXEL_FORMAT::R5G5B5A1:
    {
        // Each 5-bit field is multiplied by 8, so a full channel decodes to 31 * 8 = 248 and not
        // 255. The word 0x801F gives red 248, green 0, blue 0 and alpha 255.
        const UINT16 word = TakeLittleEndianUInt16(pixel);
        color.Red = REAL32((word & 0x1F) * 8);
        color.Green = REAL32(((word >> 5) & 0x1F) * 8);
        color.Blue = REAL32(((word >> 10) & 0x1F) * 8);
        color.Alpha = (word & 0x8000) != 0 ? 255.0f : 0.0f;
        break;
    }
    case RASTER_PIXEL_FORMAT::SIGNED_RG_INT16:
        // The cast to INT16 restores the sign before the value becomes a float; without it, 0xFFFE
        // would read as 65534 instead of -2.
        color.Red = INT16(TakeLittleEndianUInt16(pixel));
        color.Green = INT16(TakeLittleEndianUInt16(pixel + 2));
        break;
    case RASTER_PIXEL_FORMAT::BGRA_UINT16:
        color.Alpha = TakeLittleEndianUInt16(pixel + 6);
        [[fallthrough]];
    case RASTER_PIXEL_FORMAT::BGR_UINT16:
        color.Blue = TakeLittleEndianUInt16(pixel);
        color.Green = TakeLittleEndianUInt16(pixel + 2);
        color.Red = TakeLittleEndianUInt16(pixel + 4);
        break;
    case RASTER_PIXEL_FORMAT::RGBA_UINT16:
        color.Alpha = TakeLittleEndianUInt16(pixel + 6);
        [[fallthrough]];
    case RASTER_PIXEL_FORMAT::RGB_UINT16:
        color.Red = TakeLittleEndianUInt16(pixel);
        color.Green = TakeLittleEndianUInt16(pixel + 2);
        color.Blue = TakeLittleEndianUInt16(pixel + 4);
        break;
    case RASTER_PIXEL_FORMAT::TILED_ARGB_UINT8:
        // The pointer must be at the pixel's own (A, R) pair. Pixel 5 of a tile starts at byte 10
        // of the tile, and its green and blue are at bytes 42 and 43.
        color.Alpha = pixel[0];
        color.Red = pixel[1];
        color.Green = pixel[RASTER_TILE_GREEN_BLUE_OFFSET];
        color.Blue = pixel[RASTER_TILE_GREEN_BLUE_OFFSET + 1];
        break;
    default:
        break;
    }
}

// Channels are taken in the units of the target format, so a colour decoded from a 16-bit format
// must be scaled down before it is encoded to 8 bits: an unscaled 32768 is stored as 255.
void EncodePixel(RASTER_PIXEL_FORMAT format, const RASTER_COLOR &color, UINT8 *pixel)
{
    switch (format)
    {
    case RASTER_PIXEL_FORMAT::RGBA_UINT8:
        pixel[3] = EncodeByte(color.Alpha);
        [[fallthrough]];
    case RASTER_PIXEL_FORMAT::RGB_UINT8:
        pixel[0] = EncodeByte(color.Red);
        pixel[1] = EncodeByte(color.Green);
        pixel[2] = EncodeByte(color.Blue);
        break;
    case RASTER_PIXEL_FORMAT::BGRA_UINT8:
        pixel[3] = EncodeByte(color.Alpha);
        [[fallthrough]];
    case RASTER_PIXEL_FORMAT::BGR_UINT8:
        pixel[0] = EncodeByte(color.Blue);
        pixel[1] = EncodeByte(color.Green);
        pixel[2] = EncodeByte(color.Red);
        break;
    case RASTER_PIXEL_FORMAT::R5G5B5A1:
    {
        const UINT32 red = EncodeByte(color.Red);
        const UINT32 green = EncodeByte(color.Green);
        const UINT32 blue = EncodeByte(color.Blue);
        // One bit is left for alpha, set from 128 upwards after truncation, so 127.9 clears it.
        const UINT32 alpha_bit = EncodeByte(color.Alpha) >= 128 ? 1 : 0;
        // The shift by 3 drops the low bits of each byte. Red 255, green 100, blue 0 and alpha 128
        // pack as 31, 12, 0 and 1 into 0x819F, which decodes to 248, 96, 0 and 255.
        PutLittleEndianUInt16(pixel,
                              UINT16(alpha_bit << 15 | (blue >> 3) << 10 | (green >> 3) << 5 | (red >> 3)));
        break;
    }
    case RASTER_PIXEL_FORMAT::SIGNED_RG_INT16:
        PutSignedHalf(pixel, color.Red);
        PutSignedHalf(pixel + 2, color.Green);
        break;
    case RASTER_PIXEL_FORMAT::BGRA_UINT16:
        PutUnsignedHalf(pixel + 6, color.Alpha);
        [[fallthrough]];
    case RASTER_PIXEL_FORMAT::BGR_UINT16:
        PutUnsignedHalf(pixel, color.Blue);
        PutUnsignedHalf(pixel + 2, color.Green);
        PutUnsignedHalf(pixel + 4, color.Red);
        break;
    case RASTER_PIXEL_FORMAT::RGBA_UINT16:
        PutUnsignedHalf(pixel + 6, color.Alpha);
        [[fallthrough]];
    case RASTER_PIXEL_FORMAT::RGB_UINT16:
        PutUnsignedHalf(pixel, color.Red);
        PutUnsignedHalf(pixel + 2, color.Green);
        PutUnsignedHalf(pixel + 4, color.Blue);
        break;
    case RASTER_PIXEL_FORMAT::TILED_ARGB_UINT8:
        pixel[0] = EncodeByte(color.Alpha);
        pixel[1] = EncodeByte(color.Red);
        pixel[RASTER_TILE_GREEN_BLUE_OFFSET] = EncodeByte(color.Green);
        pixel[RASTER_TILE_GREEN_BLUE_OFFSET + 1] = EncodeByte(color.Blue);
        break;
    default:
        break;
    }
}
