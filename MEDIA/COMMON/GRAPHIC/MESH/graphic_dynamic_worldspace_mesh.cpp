/*
 * Gives the class its constructor and a meta type whose parent is GRAPHIC_MESH, so that
 * GRAPHIC_MESH::GetMeshOf accepts such a mesh too.
 */
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_dynamic_worldspace_mesh.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_DYNAMIC_WORLDSPACE_MESH::GRAPHIC_DYNAMIC_WORLDSPACE_MESH()
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_DYNAMIC_WORLDSPACE_MESH)

void GRAPHIC_DYNAMIC_WORLDSPACE_MESH::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_DYNAMIC_WORLDSPACE_MESH", sizeof(GRAPHIC_DYNAMIC_WORLDSPACE_MESH),
                        GRAPHIC_MESH::GetStaticMetaType());
}
