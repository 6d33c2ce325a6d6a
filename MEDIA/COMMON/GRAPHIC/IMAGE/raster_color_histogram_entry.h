#pragma once

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_rgba_pixel_of_.h"

// One colour of a histogram and the number of pixels of it.
struct RASTER_COLOR_HISTOGRAM_ENTRY
{
    RASTER_RGBA_UINT8_PIXEL Color;
    INT32 Count = 0;
};
