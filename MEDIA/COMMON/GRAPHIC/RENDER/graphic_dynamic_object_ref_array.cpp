/*
 * Defines the reflected array type whose items are counted references to dynamic objects.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object_ref_array.h"

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_holder_type_of_.h"

GRAPHIC_DEFINE_ARRAY_CLASS(GRAPHIC_DYNAMIC_OBJECT_REF_ARRAY,
                           GetStaticMetaTypeOf<GRAPHIC_DYNAMIC_OBJECT_REF>())
