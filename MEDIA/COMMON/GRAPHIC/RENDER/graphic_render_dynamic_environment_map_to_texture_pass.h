#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass.h"

// The pass 0 of an environment-map target: the map is drawn by the static world's drawing and
// the lit-node drawing; the node tables are drawn by nothing.
class GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_PASS : public GRAPHIC_RENDER_PASS
{
public:
    // As a new plain pass.
    GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_PASS();

    // Needs nothing: true.
    bool Initialize() override { return true; }
    // Draws nothing.
    void RenderNodes(GRAPHIC_RENDER_NODE_TABLE &) override {}

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the pass has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}
};
