/*
 * Defines the reflected array class whose items are vertex buffer references.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_vertex_buffer_ref_array.h"

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_holder_type_of_.h"

GRAPHIC_DEFINE_ARRAY_CLASS(GRAPHIC_VERTEX_BUFFER_REF_ARRAY, GRAPHIC_VERTEX_BUFFER_REF::GetStaticMetaType())
