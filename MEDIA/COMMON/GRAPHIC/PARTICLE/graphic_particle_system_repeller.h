#pragma once

#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_pipeline_object.h"

class META_STREAM;

// Holds a position and a strength and does nothing to the particles; it is known to the
// reflection by name and size only.
class GRAPHIC_PARTICLE_SYSTEM_REPELLER : public GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT
{
public:
    MATH_VECTOR_3 Position;
    REAL32 Strength;

    // At the origin, the strength given.
    explicit GRAPHIC_PARTICLE_SYSTEM_REPELLER(REAL32 strength = 0.0f);

    // Acts on the particles that share a bit with MaskIndex.
    void Process(GRAPHIC_PARTICLE_SET &particle_set) override;
    // Writes or reads the pipeline object's attributes, then the constructor's parameters.
    void Serialize(META_STREAM &stream);

    GRAPHIC_DECLARE_CLASS()
};
