#pragma once

#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_pipeline_object.h"

class META_STREAM;

// Frees the particles whose current position (the world position of a world particle) lies
// within its sphere; it is known to the reflection by name and size only.
class GRAPHIC_PARTICLE_SYSTEM_ABSORBER : public GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT
{
public:
    REAL32 SquaredRadius;

    // The sphere of the radius given, 0 by default.
    explicit GRAPHIC_PARTICLE_SYSTEM_ABSORBER(REAL32 radius = 0.0f);

    // Acts on the particles that share a bit with MaskIndex.
    void Process(GRAPHIC_PARTICLE_SET &particle_set) override;
    // Writes or reads the pipeline object's attributes, then the constructor's parameters.
    void Serialize(META_STREAM &stream);

    GRAPHIC_DECLARE_CLASS()
};
