/*
 * Mixes three vertex colours for one pixel and stores the result in the image. A caller constructs
 * the drawer and starts the base class's fill, which supplies DrawPixel with a position and three
 * weights. The drawer keeps a reference to the image, so the image must outlive it and keep its
 * format and pixel array meanwhile.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_gradient_triangle_drawer.h"

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image.h"

#include <algorithm>

namespace
{
// The real truncated into a byte.
UINT8 TruncateToByte(REAL32 value)
{
    // The clamp comes before the cast because converting a real outside the byte range is
    // undefined: 255.5 becomes 255 and -3.0 becomes 0.
    return UINT8(std::clamp(value, 0.0f, 255.0f));
}

// The channel mixed from the three vertex colours.
REAL32 MixChannel(UINT8 value0, UINT8 value1, UINT8 value2, const MATH_VECTOR_3 &weights)
{
    return weights.X * REAL32(value0) + weights.Y * REAL32(value1) + weights.Z * REAL32(value2);
}
} // namespace

RASTER_GRADIENT_TRIANGLE_DRAWER::RASTER_GRADIENT_TRIANGLE_DRAWER(RASTER_IMAGE &image,
                                                                 const RASTER_RGBA_UINT8_PIXEL &color0,
                                                                 const RASTER_RGBA_UINT8_PIXEL &color1,
                                                                 const RASTER_RGBA_UINT8_PIXEL &color2,
                                                                 bool it_blends)
    : Image(image), Color0(color0), Color1(color1), Color2(color2), ItBlends(it_blends)
{
}

void RASTER_GRADIENT_TRIANGLE_DRAWER::DrawPixel(INT32 column, INT32 row, REAL32, const MATH_VECTOR_3 &weights)
{
    const RASTER_IMAGE_FORMAT &format = *Image.Format;
    // GetPixelBytes and SetPixelBytes do not test coordinates, so this test must precede both.
    if (column < 0 || row < 0 || column >= format.Width || row >= format.Height)
        return;
    const REAL32 color[4] = {MixChannel(Color0.Red, Color1.Red, Color2.Red, weights),
                             MixChannel(Color0.Green, Color1.Green, Color2.Green, weights),
                             MixChannel(Color0.Blue, Color1.Blue, Color2.Blue, weights),
                             MixChannel(Color0.Alpha, Color1.Alpha, Color2.Alpha, weights)};
    REAL32 result[4];
    if (ItBlends)
    {
        const RASTER_RGBA_UINT8_PIXEL current = Image.GetPixelBytes(column, row);
        const REAL32 current_values[4] = {REAL32(current.Red), REAL32(current.Green), REAL32(current.Blue),
                                          REAL32(current.Alpha)};
        // Alpha is blended like the other channels. With current 100, colour 200 and alpha 51, a
        // is 0.2 and the result is 80 + 40 + 0.5 = 120.5, stored as 120.
        const REAL32 a = color[3] / 255.0f;
        for (INT32 channel = 0; channel < 4; ++channel)
            result[channel] = current_values[channel] * (1.0f - a) + color[channel] * a + 0.5f;
    }
    else
    {
        for (INT32 channel = 0; channel < 4; ++channel)
            result[channel] = color[channel] + 0.5f;
    }
    Image.SetPixelBytes(column, row,
                        RASTER_RGBA_UINT8_PIXEL(TruncateToByte(result[0]), TruncateToByte(result[1]),
                                                TruncateToByte(result[2]), TruncateToByte(result[3])));
}
