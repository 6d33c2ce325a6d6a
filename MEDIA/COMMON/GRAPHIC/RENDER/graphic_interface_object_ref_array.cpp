/*
 * Defines the reflected array of interface object references, with GRAPHIC_INTERFACE_OBJECT_REF's
 * meta type for its items.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_interface_object_ref_array.h"

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_holder_type_of_.h"

GRAPHIC_DEFINE_ARRAY_CLASS(GRAPHIC_INTERFACE_OBJECT_REF_ARRAY,
                           GRAPHIC_INTERFACE_OBJECT_REF::GetStaticMetaType())
