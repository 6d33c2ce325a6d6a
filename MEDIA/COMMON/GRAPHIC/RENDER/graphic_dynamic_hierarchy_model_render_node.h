#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_mesh_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_node.h"

// The render node through which one mesh of a hierarchy model enters a target's node tables.
class GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE : public GRAPHIC_RENDER_NODE
{
public:
    // The mesh the node draws, held.
    GRAPHIC_MESH_REF Mesh;

    // As a new GRAPHIC_RENDER_NODE, no mesh.
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE();
    ~GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE() override = default;

    // Answers the mesh.
    META_OBJECT *GetDrawable() const override { return Mesh.Get(); }

    GRAPHIC_DECLARE_CLASS()
    // Registers Mesh, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
