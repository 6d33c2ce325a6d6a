#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"

// The points Origin + s·FirstEdge + t·SecondEdge for s, t in [0, 1].
class GEOMETRIC_ORIENTED_RECTANGLE
{
public:
    MATH_VECTOR_3 Origin;
    MATH_VECTOR_3 FirstEdge;
    MATH_VECTOR_3 SecondEdge;
};

static_assert(sizeof(GEOMETRIC_ORIENTED_RECTANGLE) == 36);
