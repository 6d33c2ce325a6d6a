#pragma once

#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle.h"

// The view of a system's block that pipeline objects receive: its first record and the count.
struct GRAPHIC_PARTICLE_SET
{
    GRAPHIC_PARTICLE *ParticleArray = nullptr;
    INT32 ParticleCount = 0;
};
