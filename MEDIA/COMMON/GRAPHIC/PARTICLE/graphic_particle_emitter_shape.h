#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// The volume an emitter places new particles in.
class GRAPHIC_PARTICLE_EMITTER_SHAPE : public META_OBJECT
{
public:
    // Gives a position of the volume; the origin here.
    virtual void SamplePosition(MATH_VECTOR_3 &position) const;

    GRAPHIC_DECLARE_CLASS()
};
