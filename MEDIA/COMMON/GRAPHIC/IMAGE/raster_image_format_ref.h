#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_format.h"

// The owning reference through which images hold and stream their format objects.
class RASTER_IMAGE_FORMAT_REF : public COUNTED_REF_TO_<RASTER_IMAGE_FORMAT>
{
public:
    using COUNTED_REF_TO_<RASTER_IMAGE_FORMAT>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<RASTER_IMAGE_FORMAT>::operator=;

    META_DECLARE_VALUE_CLASS()
};
