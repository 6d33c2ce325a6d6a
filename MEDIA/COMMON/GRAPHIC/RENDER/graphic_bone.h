#pragma once

#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// A hierarchy node of a skeleton: the bone whose matrix skinned meshes follow. Its skinning
// matrices grow from this.
class GRAPHIC_BONE : public SPATIAL_DYNAMIC_HIERARCHY_NODE
{
public:
    // Maps a vertex from the mesh's bind space into this bone's space.
    MATH_MATRIX_4X4 MeshToBoneMatrix;

    // As a new SPATIAL_DYNAMIC_HIERARCHY_NODE; the identity mesh-to-bone matrix.
    GRAPHIC_BONE();
    ~GRAPHIC_BONE() override = default;

    GRAPHIC_DECLARE_CLASS()
    // Registers MeshToBoneMatrix, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
