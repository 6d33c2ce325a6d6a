#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass.h"

// The pass that lights the frame's nodes with its dynamic lights. It draws nothing yet: the
// lighting calculators that use it come later.
class GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS : public GRAPHIC_RENDER_PASS
{
public:
    // As a new plain pass.
    GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS();

    // Draws nothing.
    void RenderNodes(GRAPHIC_RENDER_NODE_TABLE &) override {}
    // Draws nothing.
    void RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &) override {}
    // Draws nothing.
    void RenderStaticTransparent(GRAPHIC_STATIC_CLUSTER_TABLE &) override {}

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the pass has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}
};
