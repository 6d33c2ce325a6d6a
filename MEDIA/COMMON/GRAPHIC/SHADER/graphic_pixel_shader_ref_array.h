#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_pixel_shader_ref.h"

// A counted array of references to pixel shaders. Streamed as its 32-bit count and then each
// item.
class GRAPHIC_PIXEL_SHADER_REF_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<GRAPHIC_PIXEL_SHADER_REF>
{
public:
    GRAPHIC_DECLARE_ARRAY_CLASS(GRAPHIC_PIXEL_SHADER_REF_ARRAY)
};
