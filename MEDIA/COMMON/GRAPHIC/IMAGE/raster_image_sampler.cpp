/*
 * Blends a colour from RGBA bytes by laying a box about one pixel wide around the sampled point.
 * Sample clamps the point, cuts the box at the image's edges and weighs the pixels under it, or
 * copies a single pixel at its centre. Alpha drops where the box was cut, so the image fades out
 * at its border.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_sampler.h"

#include <algorithm>

namespace
{
constexpr INT32 PIXEL_BYTE_COUNT = 4;
constexpr INT32 HALF = 128;
constexpr INT32 FULL_WEIGHT = 255;
constexpr INT32 WEIGHT_SQUARE = FULL_WEIGHT * FULL_WEIGHT;
} // namespace

// The maxima are the last 8.8 positions inside the image: width 4 gives 3 x 256 + 255 = 1023.
RASTER_IMAGE_SAMPLER::RASTER_IMAGE_SAMPLER(const UINT8 *pixel_data, INT32 width, INT32 height)
    : PixelData(pixel_data), Width(width), Height(height), XStride(PIXEL_BYTE_COUNT),
      YStride(width * PIXEL_BYTE_COUNT), MaximumX((width - 1) * 256 + 255), MaximumY((height - 1) * 256 + 255)
{
}

RASTER_RGBA_UINT8_PIXEL RASTER_IMAGE_SAMPLER::Sample(INT32 x, INT32 y) const
{
    x = std::clamp(x, 0, MaximumX);
    y = std::clamp(y, 0, MaximumY);
    const INT32 left = std::max(x - HALF, 0);
    const INT32 top = std::max(y - HALF, 0);
    // The - 1 makes an uncut box span 255, the same as FULL_WEIGHT.
    const INT32 right = std::min(x + HALF - 1, MaximumX);
    const INT32 bottom = std::min(y + HALF - 1, MaximumY);
    const bool it_is_clamped =
        left != x - HALF || top != y - HALF || right != x + HALF - 1 || bottom != y + HALF - 1;
    UINT8 channels[PIXEL_BYTE_COUNT];
    if ((x & 255) == HALF && (y & 255) == HALF)
    {
        for (INT32 channel = 0; channel < PIXEL_BYTE_COUNT; ++channel)
            channels[channel] = UINT8(GetByte(x >> 8, y >> 8, channel));
    }
    else
    {
        const INT32 fx = (x - HALF) & 255;
        const INT32 fy = (y - HALF) & 255;
        // Taking the columns from the cut edges keeps them inside the image: x = 0 gives x0 = x1 =
        // 0.
        const INT32 x0 = left >> 8, x1 = right >> 8, y0 = top >> 8, y1 = bottom >> 8;
        for (INT32 channel = 0; channel < PIXEL_BYTE_COUNT; ++channel)
        {
            const INT32 sum = GetByte(x0, y0, channel) * (FULL_WEIGHT - fx) * (FULL_WEIGHT - fy) +
                              GetByte(x1, y0, channel) * fx * (FULL_WEIGHT - fy) +
                              GetByte(x0, y1, channel) * (FULL_WEIGHT - fx) * fy +
                              GetByte(x1, y1, channel) * fx * fy;
            channels[channel] = UINT8(sum / WEIGHT_SQUARE);
        }
    }
    // At (0, 128) the box is 127 by 255, so alpha 255 becomes 127.
    if (it_is_clamped)
        channels[3] = UINT8(channels[3] * (right - left) * (bottom - top) / WEIGHT_SQUARE);
    return RASTER_RGBA_UINT8_PIXEL(channels[0], channels[1], channels[2], channels[3]);
}
