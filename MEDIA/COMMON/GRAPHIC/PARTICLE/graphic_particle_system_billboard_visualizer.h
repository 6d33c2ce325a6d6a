#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_billboard_render_node.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_visualizer.h"

// The visualizer that draws its particles as camera-facing quads through one billboard render
// node, made when the system receives its block.
class GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_VISUALIZER : public GRAPHIC_PARTICLE_SYSTEM_VISUALIZER
{
public:
    // Null until Start.
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE> RenderNode;
    // The particle picture; empty by default.
    PRIMITIVE_TEXT TextureImageFilePath;

    GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_VISUALIZER();
    ~GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_VISUALIZER() override;

    // Passes Start on, then makes the render node and initialises it for the system.
    void Start(GRAPHIC_PARTICLE_SYSTEM &system) override;
    // Copies the particles of its mask into the render node's vertices.
    void Process(GRAPHIC_PARTICLE_SET &particle_set) override;
    // One render node.
    INT32 GetRenderNodeCount() const override { return 1; }
    // The render node, whatever the index.
    GRAPHIC_RENDER_NODE *GetRenderNode(INT32) const override { return RenderNode.Get(); }

    GRAPHIC_DECLARE_CLASS()
    // Registers TextureImageFilePath, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
