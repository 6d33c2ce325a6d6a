#pragma once

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_rgba_pixel_of_.h"

// A colour of four reals, red, green, blue and alpha, passed to and from the pixel
// conversions: 8-bit channels in the unit 0 to 255, 16-bit channels in the unit 0 to 65535.
class RASTER_COLOR : public RASTER_RGBA_REAL_PIXEL
{
public:
    using RASTER_RGBA_REAL_PIXEL::RASTER_RGBA_REAL_PIXEL;

    META_DECLARE_VALUE_CLASS()
};

static_assert(sizeof(RASTER_COLOR) == 16);
