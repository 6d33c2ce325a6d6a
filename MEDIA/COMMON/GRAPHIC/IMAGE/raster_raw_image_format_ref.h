#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_raw_image_format.h"

// The owning reference to a raw format object, through which textures hold and stream it.
class RASTER_RAW_IMAGE_FORMAT_REF : public COUNTED_REF_TO_<RASTER_RAW_IMAGE_FORMAT>
{
public:
    using COUNTED_REF_TO_<RASTER_RAW_IMAGE_FORMAT>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<RASTER_RAW_IMAGE_FORMAT>::operator=;

    META_DECLARE_VALUE_CLASS()
};
