#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_list_of_.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_color_histogram_entry.h"

class RASTER_IMAGE;

// The distinct colours of images and how many pixels have each, in the order of first
// appearance.
class RASTER_COLOR_HISTOGRAM
{
public:
    // Counts every pixel, row by row, as a byte colour (alpha 255 for three-byte pixels):
    // adds 1 to its entry, or appends an entry of count 1.
    void Count(const RASTER_IMAGE &image);
    // Empties the list.
    void Clear();

    PRIMITIVE_LIST_OF_<RASTER_COLOR_HISTOGRAM_ENTRY> EntryList;
};
