#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass_drawer.h"

// Draws the scene of a planar reflection: everything with its own shader except the mirrors.
class GRAPHIC_RENDER_PLANAR_REFLECTION_PASS : public GRAPHIC_RENDER_PASS
{
public:
    // Draws what is not reflective with its own shader.
    class REFLECTED_DRAWER : public GRAPHIC_RENDER_PASS_DRAWER
    {
    public:
        // Nothing for a reflective mesh or one whose shader reads the reflection texture.
        void Draw(META_OBJECT &drawable, bool it_is_static) override;
    };

    REFLECTED_DRAWER ReflectedDrawer;

    // Counts 0.
    GRAPHIC_RENDER_PLANAR_REFLECTION_PASS();

    // Draws the table's nodes that are no mirror.
    void RenderNodes(GRAPHIC_RENDER_NODE_TABLE &table) override;
    // Draws the opaque static meshes that are no mirror.
    void RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &table) override;
    // Draws the transparent static meshes that are no mirror.
    void RenderStaticTransparent(GRAPHIC_STATIC_CLUSTER_TABLE &table) override;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the pass has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}
};
