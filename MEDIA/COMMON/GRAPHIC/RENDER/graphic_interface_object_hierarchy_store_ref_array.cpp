/*
 * Defines the reflected array of hierarchy store references; the item type comes from the plain
 * COUNTED_REF_TO_ template, not from a named holder class.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_interface_object_hierarchy_store_ref_array.h"

#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_object_hierarchy_store.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_holder_type_of_.h"

GRAPHIC_DEFINE_ARRAY_CLASS(GRAPHIC_INTERFACE_OBJECT_HIERARCHY_STORE_REF_ARRAY,
                           GetStaticMetaTypeOf<COUNTED_REF_TO_<GRAPHIC_INTERFACE_OBJECT_HIERARCHY_STORE>>())
