#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

class RASTER_COLOR;

// The pixel format codes of images and palettes, a signed 32-bit code. 16-bit values are
// little-endian. The codes 12, 13, 14 and 16 have no name, no pixel size and no channel access.
enum class RASTER_PIXEL_FORMAT : INT32
{
    RGB_UINT8 = 0,         // R, G, B
    RGBA_UINT8 = 1,        // R, G, B, A
    BGR_UINT8 = 2,         // B, G, R
    BGRA_UINT8 = 3,        // B, G, R, A
    INDEX_4 = 4,           // a palette index, two pixels per byte
    INDEX_8 = 5,           // a palette index
    R5G5B5A1 = 6,          // one 16-bit word: R bits 0-4, G bits 5-9, B bits 10-14, A bit 15
    SIGNED_RG_INT16 = 7,   // two signed 16-bit values, R then G
    BGRA_UINT16 = 8,       // 16-bit B, G, R, A
    BGR_UINT16 = 9,        // 16-bit B, G, R
    RGB_UINT16 = 10,       // 16-bit R, G, B
    LUMINANCE_UINT8 = 11,  // one grey value
    TILED_ARGB_UINT8 = 15, // tiles of 4 x 4 pixels: 16 (A, R) byte pairs, then 16 (G, B) pairs
    RGBA_UINT16 = 17       // 16-bit R, G, B, A
};

// Byte distance from a tiled pixel's (A, R) pair to its (G, B) pair.
constexpr INT32 RASTER_TILE_GREEN_BLUE_OFFSET = 32;

// Bits per pixel of the format: 24, 32, 4, 8, 16, 32, 64, 48, 48, 48, 8, 32 or 64 by the table of
// codes; 0 for the codes without size and for unknown codes.
INT32 GetPixelFormatBitCount(RASTER_PIXEL_FORMAT format);
// The number of bytes from a pixel's first byte that its conversions read or write: the pixel
// size, 34 for the tiled format (both byte pairs), 0 for the formats without colour access.
INT32 GetPixelFormatAccessByteCount(RASTER_PIXEL_FORMAT format);
// Tells whether the format converts to and from colours (neither indexed, luminance nor sizeless).
bool HasPixelFormatColorAccess(RASTER_PIXEL_FORMAT format);
// Decodes the pixel at the bytes into the colour; channels the format lacks keep their values,
// and formats without colour access write nothing.
void DecodePixel(RASTER_PIXEL_FORMAT format, const UINT8 *pixel, RASTER_COLOR &color);
// Encodes the colour into the pixel at the bytes: each channel clamped to the range of its
// storage and truncated toward zero; formats without colour access write nothing.
void EncodePixel(RASTER_PIXEL_FORMAT format, const RASTER_COLOR &color, UINT8 *pixel);
