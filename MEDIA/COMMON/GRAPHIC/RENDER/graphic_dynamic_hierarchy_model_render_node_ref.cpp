/*
 * Defines the reflected owning reference to the render node that carries a hierarchy model's mesh.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_hierarchy_model_render_node_ref.h"

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_holder_type_of_.h"

GRAPHIC_DEFINE_REFERENCE_CLASS(GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF,
                               GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE)
