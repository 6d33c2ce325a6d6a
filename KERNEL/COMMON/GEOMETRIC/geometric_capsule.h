#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"

// A segment swept by a sphere.
class GEOMETRIC_CAPSULE
{
public:
    MATH_VECTOR_3 Origin;
    MATH_VECTOR_3 Target;
    REAL32 Radius;
};

static_assert(sizeof(GEOMETRIC_CAPSULE) == 28);
