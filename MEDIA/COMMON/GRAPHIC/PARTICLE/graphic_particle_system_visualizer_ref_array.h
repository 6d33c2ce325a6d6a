#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_visualizer.h"

// The visualizers of a system's pipeline, each held, in chain order.
class GRAPHIC_PARTICLE_SYSTEM_VISUALIZER_REF_ARRAY
    : public PRIMITIVE_ARRAY_OF_<COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM_VISUALIZER>>
{
};
