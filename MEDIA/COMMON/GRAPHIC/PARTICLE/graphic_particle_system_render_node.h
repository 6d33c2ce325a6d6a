#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_node.h"

// The render node of a particle system's visualizer; it yields no mesh here.
class GRAPHIC_PARTICLE_SYSTEM_RENDER_NODE : public GRAPHIC_RENDER_NODE
{
public:
    GRAPHIC_DECLARE_CLASS()
};
