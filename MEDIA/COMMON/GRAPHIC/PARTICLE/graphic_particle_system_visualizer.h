#pragma once

#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_pipeline_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_node.h"

// A pipeline object that makes particles visible through render nodes, which the system adds to
// the current render target each frame it is drawn.
class GRAPHIC_PARTICLE_SYSTEM_VISUALIZER : public GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT
{
public:
    // Visualizers count no successor; Start still passes on to one that is set.
    INT32 GetNextPipelineObjectCount() const override { return 0; }
    // The number of render nodes: 0 here.
    virtual INT32 GetRenderNodeCount() const { return 0; }
    // The render node of the index: none here.
    virtual GRAPHIC_RENDER_NODE *GetRenderNode(INT32) const { return nullptr; }

    GRAPHIC_DECLARE_CLASS()
};
