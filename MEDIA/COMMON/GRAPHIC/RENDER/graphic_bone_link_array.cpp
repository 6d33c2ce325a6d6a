/*
 * Defines the reflected array class whose items are bone links.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_bone_link_array.h"

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_holder_type_of_.h"

GRAPHIC_DEFINE_ARRAY_CLASS(GRAPHIC_BONE_LINK_ARRAY, GRAPHIC_BONE_LINK::GetStaticMetaType())
