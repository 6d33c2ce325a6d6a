#pragma once

#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// A hierarchy node of a model that carries its meshes. Its meshes and render nodes grow from
// this.
class GRAPHIC_DYNAMIC_HIERARCHY_MODEL : public SPATIAL_DYNAMIC_HIERARCHY_NODE
{
public:
    // As a new SPATIAL_DYNAMIC_HIERARCHY_NODE.
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL();
    ~GRAPHIC_DYNAMIC_HIERARCHY_MODEL() override = default;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own yet.
    static void RegisterMetaMembers(META_TYPE &) {}
};
