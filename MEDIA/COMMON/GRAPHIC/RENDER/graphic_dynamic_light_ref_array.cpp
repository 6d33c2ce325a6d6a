/*
 * Defines the reflected array of owning light references, its items typed by the counted reference
 * template.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_light_ref_array.h"

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_holder_type_of_.h"

GRAPHIC_DEFINE_ARRAY_CLASS(GRAPHIC_DYNAMIC_LIGHT_REF_ARRAY,
                           GetStaticMetaTypeOf<COUNTED_REF_TO_<GRAPHIC_DYNAMIC_LIGHT>>())
