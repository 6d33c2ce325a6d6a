#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"

// The segment between two points; the parameter r in [0, 1] names Origin + r·(Target - Origin).
class GEOMETRIC_SEGMENT
{
public:
    MATH_VECTOR_3 Origin;
    MATH_VECTOR_3 Target;
};

static_assert(sizeof(GEOMETRIC_SEGMENT) == 24);
