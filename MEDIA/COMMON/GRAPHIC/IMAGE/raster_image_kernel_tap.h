#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// One tap of an image kernel: the offset of the pixel it fetches and the weight it gives it.
struct RASTER_IMAGE_KERNEL_TAP
{
    INT32 XOffset = 0;
    INT32 YOffset = 0;
    REAL32 Weight = 0.0f;
};
