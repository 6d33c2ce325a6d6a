#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_ref.h"

// A counted array of image references: streamed as its 32-bit count and then each reference,
// written as text one "    += " line per item.
class RASTER_IMAGE_REF_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<RASTER_IMAGE_REF>
{
public:
    META_DECLARE_CLASS()
};
