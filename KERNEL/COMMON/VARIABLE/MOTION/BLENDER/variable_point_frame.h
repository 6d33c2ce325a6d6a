#pragma once

#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"
#include "KERNEL/COMMON/MATH/math_rotation.h"

// Where a tracked point is: its world matrix and its velocity.
class VARIABLE_POINT_FRAME
{
public:
    MATH_MATRIX_4X4 Matrix = MATH_MATRIX_4X4::Identity;
    MATH_VECTOR_3 Velocity{0.0f, 0.0f, 0.0f};

    // Sets the matrix of the rotation and the position, times the transform (the point's
    // matrix first), and the velocity as given.
    void Set(const MATH_VECTOR_3 &position, const MATH_ROTATION &rotation, const MATH_VECTOR_3 &velocity,
             const MATH_MATRIX_4X4 &transform)
    {
        MATH_MATRIX_4X4 point_matrix;
        point_matrix.SetFromPose(position, rotation);
        Matrix.Multiply(point_matrix, transform);
        Velocity = velocity;
    }
};
