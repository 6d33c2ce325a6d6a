#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass_drawer.h"

class GRAPHIC_RENDER_TARGET;

// Redraws every mesh that has a dynamic-light shader once per dynamic light of the frame that
// reaches it, with that light's constants, writing red, green and blue only. The lighting
// calculator owns the pass and puts it in a target's list when the frame's first light comes.
class GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS : public GRAPHIC_RENDER_PASS
{
public:
    // Draws a mesh with its dynamic-light shader for each reaching light of the calculator.
    class DYNAMIC_LIGHTING_DRAWER : public GRAPHIC_RENDER_PASS_DRAWER
    {
    public:
        // Nothing for a drawable without DynamicShadowLightShader or without a calculator; else,
        // for each light in list order whose camera's frustum meets the mesh's root box, the
        // light's shadow-map constants go to the shader and the shader draws the mesh.
        void Draw(META_OBJECT &drawable, bool it_is_static) override;
    };

    // The drawer of every walk.
    DYNAMIC_LIGHTING_DRAWER DynamicLightingDrawer;

    // As a new plain pass.
    GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS();

    // Builds nothing: false.
    bool Initialize() override { return false; }
    // Lit drawing of the table's nodes; while a collector is set, the nodes go to its tables
    // instead.
    void RenderNodes(GRAPHIC_RENDER_NODE_TABLE &table) override;
    // Lit drawing of the zones' opaque meshes.
    void RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &table) override;
    // Lit drawing of the zones' transparent meshes.
    void RenderStaticTransparent(GRAPHIC_STATIC_CLUSTER_TABLE &table) override;

    // Draws the table's nodes lit, whatever the collector: each mesh with a dynamic-light shader
    // once per light of the calculator that reaches it, red, green and blue only.
    void RenderLitNodes(GRAPHIC_RENDER_NODE_TABLE &table);
    // Makes RenderNodes file the nodes into the target (at their depth from the current target's
    // camera) instead of drawing them, so that they are drawn later in the frame; null draws
    // them again. The target is not held.
    void SetLitNodeCollector(GRAPHIC_RENDER_TARGET *target) { LitNodeCollector = target; }
    // The target the nodes go to; null while they are drawn.
    GRAPHIC_RENDER_TARGET *GetLitNodeCollector() const { return LitNodeCollector; }

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the pass has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}

private:
    GRAPHIC_RENDER_TARGET *LitNodeCollector = nullptr;

    // Locks the colour writes to red, green and blue through the cache, runs the walk, then
    // writes all four channels again and unlocks; nothing while the calculator lists no light.
    template <typename WALK> void DrawLit(const WALK &walk);
};
