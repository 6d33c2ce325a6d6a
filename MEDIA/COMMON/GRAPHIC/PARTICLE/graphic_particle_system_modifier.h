#pragma once

#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_pipeline_object.h"

class META_STREAM;

// Turns the particles into world particles at the position field offset by its centre; it is
// known to the reflection by name and size only.
class GRAPHIC_PARTICLE_SYSTEM_MODIFIER : public GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT
{
public:
    // No parameter.
    GRAPHIC_PARTICLE_SYSTEM_MODIFIER() = default;

    // Acts on the particles that share a bit with MaskIndex.
    void Process(GRAPHIC_PARTICLE_SET &particle_set) override;
    // Writes or reads the pipeline object's attributes, then the constructor's parameters.
    void Serialize(META_STREAM &stream);

    GRAPHIC_DECLARE_CLASS()
};
