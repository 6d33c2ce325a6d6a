/*
 * Defines the array's reflected type, with pixel-shader references as its items.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_pixel_shader_ref_array.h"

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_holder_type_of_.h"

GRAPHIC_DEFINE_ARRAY_CLASS(GRAPHIC_PIXEL_SHADER_REF_ARRAY, GRAPHIC_PIXEL_SHADER_REF::GetStaticMetaType())
