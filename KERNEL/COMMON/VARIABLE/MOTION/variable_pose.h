#pragma once

#include "KERNEL/COMMON/MATH/math_axis_angle.h"
#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"

// A whole-body pose: a position and a rotation with their velocities.
class VARIABLE_POSE
{
public:
    MATH_VECTOR_3 Position{0.0f, 0.0f, 0.0f};
    MATH_ROTATION Rotation;
    // Units per second.
    MATH_VECTOR_3 TranslationVelocity{0.0f, 0.0f, 0.0f};
    // The axis and the angle per second.
    MATH_AXIS_ANGLE RotationVelocity{{0.0f, 0.0f, 1.0f}, 0.0f};

    // At the origin, unrotated, still.
    VARIABLE_POSE() = default;
    VARIABLE_POSE(const VARIABLE_POSE &) = default;
    VARIABLE_POSE &operator=(const VARIABLE_POSE &) = default;
    virtual ~VARIABLE_POSE() = default;

    // Sets result between a and b at the fraction: the position and the seven velocity reals
    // linearly, the rotation spherically the shorter way, brought to unit length.
    static void Interpolate(VARIABLE_POSE &result, const VARIABLE_POSE &a, const VARIABLE_POSE &b,
                            REAL32 fraction);
};
