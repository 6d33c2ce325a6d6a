/*
 * Defines the array class of zone references, given the element's meta type.
 */
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_zone_ref_array.h"

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_holder_type_of_.h"

GRAPHIC_DEFINE_ARRAY_CLASS(GRAPHIC_STATIC_ZONE_REF_ARRAY, GRAPHIC_STATIC_ZONE_REF::GetStaticMetaType())
