#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/MATH/math_vector_4.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_air_resistance.h"

// One particle record of a system's block. A particle is alive while its mask is not 0; a
// pipeline object acts on it only when the mask shares a bit with the object's own.
struct GRAPHIC_PARTICLE
{
    // The flag of a particle that lives in world space.
    static constexpr UINT32 WORLD_FLAG = 16;

    // Local particle: its position in the system's space; world particle: its position at the
    // start of the last update.
    MATH_VECTOR_3 Position;
    // World particle only: its current position.
    MATH_VECTOR_3 WorldPosition;
    // Units per second.
    MATH_VECTOR_3 Velocity;
    // Red, green, blue, alpha.
    MATH_VECTOR_4 Color;
    // The lifetime given at emission.
    PRIMITIVE_TIME Lifetime;
    // Counts down; the particle dies below 0.
    PRIMITIVE_TIME RemainingLifetime;
    REAL32 Rotation;
    REAL32 Size;
    GRAPHIC_PARTICLE_AIR_RESISTANCE AirResistance;
    UINT32 Flags;
    // Group bits; 0 for a free or dead record.
    UINT32 Mask;

    // Tells whether the particle lives in world space.
    bool IsWorldParticle() const { return (Flags & WORLD_FLAG) != 0; }
    // Its current position: the world position of a world particle, else the position.
    const MATH_VECTOR_3 &GetCurrentPosition() const { return IsWorldParticle() ? WorldPosition : Position; }
};

static_assert(sizeof(GRAPHIC_PARTICLE) == 80, "a particle record keeps its 80 bytes");
