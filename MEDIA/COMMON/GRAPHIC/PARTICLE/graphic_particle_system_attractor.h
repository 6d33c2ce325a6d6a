#pragma once

#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_pipeline_object.h"

class META_STREAM;

// Pulls the particles towards its centre by Strength per second, kills those closer than the
// minimum distance and ignores those at or past the maximum; it is known to the reflection by
// name and size only.
class GRAPHIC_PARTICLE_SYSTEM_ATTRACTOR : public GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT
{
public:
    MATH_VECTOR_3 Position;
    REAL32 Strength;
    REAL32 MaximumDistance;
    REAL32 MinimumDistance;

    // At the origin, the strength given, distances 3.4028235e38 and 0.1.
    explicit GRAPHIC_PARTICLE_SYSTEM_ATTRACTOR(REAL32 strength = 0.0f);

    // Acts on the particles that share a bit with MaskIndex.
    void Process(GRAPHIC_PARTICLE_SET &particle_set) override;
    // Writes or reads the pipeline object's attributes, then the constructor's parameters.
    void Serialize(META_STREAM &stream);

    GRAPHIC_DECLARE_CLASS()
};
