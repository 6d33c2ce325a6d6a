/*
 * Describes two arrays of mesh references to the meta type system, each by its name, its size and
 * the type of its elements, and defines the checked constructors of the compressed mesh array.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_mesh_reference_array.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_collision_mesh.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_compressed_mesh.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_reference.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

META_DEFINE_CLASS_BUILDER(GEOMETRIC_COMPRESSED_MESH_REF_ARRAY,
                          META_CLASS_TYPE_OF_<GEOMETRIC_COMPRESSED_MESH_REF_ARRAY,
                                              META_ARRAY_TYPE_OF_<GEOMETRIC_COMPRESSED_MESH_REF_ARRAY>>)

void GEOMETRIC_COMPRESSED_MESH_REF_ARRAY::DefineMetaType(META_TYPE &type)
{
    // The element type is that of the reference, not of the mesh it refers to. This array also
    // passes the META_COLLECTION type, where the collision mesh array passes null.
    DefineGeometricArrayMetaType(
        type, "GEOMETRIC_COMPRESSED_MESH_REF_ARRAY", sizeof(GEOMETRIC_COMPRESSED_MESH_REF_ARRAY),
        GetGeometricReferenceMetaType<GEOMETRIC_COMPRESSED_MESH_REF>(), META_COLLECTION::GetStaticMetaType());
}

META_DEFINE_CLASS_BUILDER(GEOMETRIC_COLLISION_MESH_REF_ARRAY,
                          META_CLASS_TYPE_OF_<GEOMETRIC_COLLISION_MESH_REF_ARRAY,
                                              META_ARRAY_TYPE_OF_<GEOMETRIC_COLLISION_MESH_REF_ARRAY>>)

void GEOMETRIC_COLLISION_MESH_REF_ARRAY::DefineMetaType(META_TYPE &type)
{
    DefineGeometricArrayMetaType(type, "GEOMETRIC_COLLISION_MESH_REF_ARRAY",
                                 sizeof(GEOMETRIC_COLLISION_MESH_REF_ARRAY),
                                 GetGeometricReferenceMetaType<GEOMETRIC_COLLISION_MESH_REF>(), nullptr);
}

// Covers the compressed mesh array alone, the class whose header declares a default and a copy
// constructor by hand.
GEOMETRIC_DEFINE_CHECKED_CONSTRUCTORS(GEOMETRIC_COMPRESSED_MESH_REF_ARRAY,
                                      PRIMITIVE_COUNTED_ARRAY_OF_<GEOMETRIC_COMPRESSED_MESH_REF>)
