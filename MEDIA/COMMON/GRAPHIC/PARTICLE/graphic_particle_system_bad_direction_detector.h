#pragma once

#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_pipeline_object.h"

class META_STREAM;

// Moves the particles whose direction strays more than about 10 degrees from the reference
// direction into the replacement mask; it is known to the reflection by name and size only.
class GRAPHIC_PARTICLE_SYSTEM_BAD_DIRECTION_DETECTOR : public GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT
{
public:
    MATH_VECTOR_3 ReferenceDirection;
    UINT32 ReplacementMask;

    // The reference direction and replacement mask given.
    explicit GRAPHIC_PARTICLE_SYSTEM_BAD_DIRECTION_DETECTOR(
        const MATH_VECTOR_3 &reference_direction = MATH_VECTOR_3(0.0f, 1.0f, 0.0f),
        UINT32 replacement_mask = 0);

    // Acts on the particles that share a bit with MaskIndex.
    void Process(GRAPHIC_PARTICLE_SET &particle_set) override;
    // Writes or reads the pipeline object's attributes, then the constructor's parameters.
    void Serialize(META_STREAM &stream);

    GRAPHIC_DECLARE_CLASS()
};
