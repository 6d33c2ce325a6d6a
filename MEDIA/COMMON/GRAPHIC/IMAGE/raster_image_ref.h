#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image.h"

// The owning reference through which images are held, returned by the loaders and streamed.
class RASTER_IMAGE_REF : public COUNTED_REF_TO_<RASTER_IMAGE>
{
public:
    using COUNTED_REF_TO_<RASTER_IMAGE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<RASTER_IMAGE>::operator=;

    META_DECLARE_VALUE_CLASS()
};
