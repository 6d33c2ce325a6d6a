/*
 * Defines the reflected array of mesh references, its items typed by GRAPHIC_MESH_REF.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_mesh_ref_array.h"

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_holder_type_of_.h"

GRAPHIC_DEFINE_ARRAY_CLASS(GRAPHIC_MESH_REF_ARRAY, GRAPHIC_MESH_REF::GetStaticMetaType())
