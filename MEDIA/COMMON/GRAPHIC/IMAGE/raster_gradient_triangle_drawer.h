#pragma once

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_rgba_pixel_of_.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_span_drawer.h"

class RASTER_IMAGE;

// Draws the pixels of a filled shape in the colours of the triangle's three vertices mixed by
// the weights, written over the image or blended over it by the colour's alpha.
class RASTER_GRADIENT_TRIANGLE_DRAWER : public RASTER_SPAN_DRAWER
{
public:
    // Draws into the image, whose pixels the caller has checked.
    RASTER_GRADIENT_TRIANGLE_DRAWER(RASTER_IMAGE &image, const RASTER_RGBA_UINT8_PIXEL &color0,
                                    const RASTER_RGBA_UINT8_PIXEL &color1,
                                    const RASTER_RGBA_UINT8_PIXEL &color2, bool it_blends);

    // colour = w0 colour 0 + w1 colour 1 + w2 colour 2; blended, each channel becomes
    // current x (1 - a) + colour x a + 0.5 with a = alpha / 255, else colour + 0.5, truncated.
    // Pixels outside the image are not drawn.
    void DrawPixel(INT32 column, INT32 row, REAL32 x, const MATH_VECTOR_3 &weights) override;

    RASTER_IMAGE &Image;
    RASTER_RGBA_UINT8_PIXEL Color0;
    RASTER_RGBA_UINT8_PIXEL Color1;
    RASTER_RGBA_UINT8_PIXEL Color2;
    bool ItBlends;
};
