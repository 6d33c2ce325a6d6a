#pragma once

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_rgba_pixel_of_.h"

// A view of four-byte RGBA pixels for bilinear sampling at 8.8 fixed-point coordinates, pixel
// (x, y) at x x-stride + y y-stride bytes.
class RASTER_IMAGE_SAMPLER
{
public:
    // A view of the pixels of the size, four bytes each, row after row.
    RASTER_IMAGE_SAMPLER(const UINT8 *pixel_data, INT32 width, INT32 height);

    // The colour at the 8.8 point (clamped into the image): a pixel centre (fractions 128) is
    // the pixel's bytes; elsewhere the two columns and rows of the footprint weigh 255 - f and
    // f with f = (coordinate - 128) mod 256, each channel the weighted sum / 65025. A footprint
    // cut by the image's edge scales alpha by its area over 65025.
    RASTER_RGBA_UINT8_PIXEL Sample(INT32 x, INT32 y) const;

    const UINT8 *PixelData;
    INT32 Width;
    INT32 Height;
    INT32 XStride;
    INT32 YStride;
    INT32 MaximumX;
    INT32 MaximumY;

private:
    // The byte of the channel of pixel (x, y).
    INT32 GetByte(INT32 x, INT32 y, INT32 channel) const
    {
        return PixelData[INT64(x) * XStride + INT64(y) * YStride + channel];
    }
};
