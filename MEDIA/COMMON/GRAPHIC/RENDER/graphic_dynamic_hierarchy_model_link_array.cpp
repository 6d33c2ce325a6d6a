/*
 * Defines the reflected array of weak links to hierarchy models, typed by the link's meta type.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_hierarchy_model_link_array.h"

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_holder_type_of_.h"

GRAPHIC_DEFINE_ARRAY_CLASS(GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK_ARRAY,
                           GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK::GetStaticMetaType())
