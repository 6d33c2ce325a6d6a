#pragma once

#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_emitter_shape.h"

class META_STREAM;

// An axis-aligned box of emission; known to the reflection by name and size only, streamed as
// its two corners.
class GRAPHIC_PARTICLE_EMITTER_SHAPE_BOX : public GRAPHIC_PARTICLE_EMITTER_SHAPE
{
public:
    MATH_VECTOR_3 MinimumCorner;
    MATH_VECTOR_3 MaximumCorner;

    // The box from (-1, -1, -1) to (1, 1, 1).
    GRAPHIC_PARTICLE_EMITTER_SHAPE_BOX();
    // The box between the corners.
    GRAPHIC_PARTICLE_EMITTER_SHAPE_BOX(const MATH_VECTOR_3 &minimum_corner,
                                       const MATH_VECTOR_3 &maximum_corner);

    // x, y and z in that order, each minimum + (maximum - minimum) * u, u a draw in [0, 1].
    void SamplePosition(MATH_VECTOR_3 &position) const override;
    // Writes or reads the minimum corner, then the maximum corner.
    void Serialize(META_STREAM &stream);

    GRAPHIC_DECLARE_CLASS()
};
