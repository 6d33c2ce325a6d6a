#pragma once

#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"

// A rigid placement without scale: a position and an orientation.
class MATH_POSE
{
public:
    MATH_VECTOR_3 Position;
    MATH_ROTATION Orientation;

    // At the origin with the identity orientation.
    constexpr MATH_POSE() : Position(0.0f, 0.0f, 0.0f), Orientation() {}
    // Sets both parts.
    constexpr MATH_POSE(const MATH_VECTOR_3 &position, const MATH_ROTATION &orientation)
        : Position(position), Orientation(orientation)
    {
    }
};

static_assert(sizeof(MATH_POSE) == 28);
