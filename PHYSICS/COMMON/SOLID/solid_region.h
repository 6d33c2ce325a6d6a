#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_collision_mesh.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_mesh_reference_array.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "PHYSICS/COMMON/SOLID/solid_reference.h"

class PRIMITIVE_TEXT;

// The physics part of a static region: its collision meshes, from which the world makes one
// static body each.
class SOLID_REGION : public META_OBJECT
{
public:
    GEOMETRIC_COLLISION_MESH_REF_ARRAY CollisionMeshTable;

    // No collision mesh.
    SOLID_REGION();

    // Reads the region of the file named by the region name followed by "_solid_region.bin", a
    // meta stream with header holding one region reference. A file that holds no region gives
    // an empty region; one that cannot be read (missing, damaged, holding another type) gives
    // an empty region too and is reported with its path and the error.
    static SOLID_REGION_REF Load(const PRIMITIVE_TEXT &region_name);

    META_DECLARE_CLASS()
    // Adds CollisionMeshTable.
    static void RegisterMetaMembers(META_TYPE &type);
};
