#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_tex_image_format.h"

// The owning reference to a tex format object, through which textures hold and stream it.
class RASTER_TEX_IMAGE_FORMAT_REF : public COUNTED_REF_TO_<RASTER_TEX_IMAGE_FORMAT>
{
public:
    using COUNTED_REF_TO_<RASTER_TEX_IMAGE_FORMAT>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<RASTER_TEX_IMAGE_FORMAT>::operator=;

    META_DECLARE_VALUE_CLASS()
};
