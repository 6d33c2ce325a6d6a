/*
 * Defines the reflected index-buffer reference array, its items described by
 * GRAPHIC_INDEX_BUFFER_REF's meta type.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_index_buffer_ref_array.h"

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_holder_type_of_.h"

GRAPHIC_DEFINE_ARRAY_CLASS(GRAPHIC_INDEX_BUFFER_REF_ARRAY, GRAPHIC_INDEX_BUFFER_REF::GetStaticMetaType())
