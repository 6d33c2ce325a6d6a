#pragma once

#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// A hierarchy node of a skeleton: the bone whose matrix skinned meshes follow. Its skinning
// matrices grow from this.
class GRAPHIC_BONE : public SPATIAL_DYNAMIC_HIERARCHY_NODE
{
public:
    // As a new SPATIAL_DYNAMIC_HIERARCHY_NODE.
    GRAPHIC_BONE();
    ~GRAPHIC_BONE() override = default;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own yet.
    static void RegisterMetaMembers(META_TYPE &) {}
};
