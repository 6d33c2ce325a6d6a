#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_node.h"

// The render node through which one mesh of a hierarchy model enters a target's node tables.
// Its mesh grows from this.
class GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE : public GRAPHIC_RENDER_NODE
{
public:
    // As a new GRAPHIC_RENDER_NODE.
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE();
    ~GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE() override = default;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own yet.
    static void RegisterMetaMembers(META_TYPE &) {}
};
