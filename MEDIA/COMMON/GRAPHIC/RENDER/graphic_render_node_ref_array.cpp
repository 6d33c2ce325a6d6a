/*
 * Defines an array class whose element type is a counted reference to a render node.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_node_ref_array.h"

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_holder_type_of_.h"

GRAPHIC_DEFINE_ARRAY_CLASS(GRAPHIC_RENDER_NODE_REF_ARRAY,
                           GetStaticMetaTypeOf<COUNTED_REF_TO_<GRAPHIC_RENDER_NODE>>())
