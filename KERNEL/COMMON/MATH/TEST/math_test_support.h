#pragma once

#include "KERNEL/COMMON/MATH/math_matrix_3x3.h"
#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"
#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"

#include <gtest/gtest.h>

// Checks two vectors component by component within a tolerance.
inline void ExpectNear(const MATH_VECTOR_3 &actual, const MATH_VECTOR_3 &expected, REAL32 tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

// Checks two rotations component by component within a tolerance, q and -q counting as equal.
inline void ExpectSameRotation(const MATH_ROTATION &actual, const MATH_ROTATION &expected,
                               REAL32 tolerance = 1e-5f)
{
    const REAL32 sign = MATH_ROTATION::GetDot(actual, expected) < 0.0f ? -1.0f : 1.0f;
    EXPECT_NEAR(actual.X * sign, expected.X, tolerance);
    EXPECT_NEAR(actual.Y * sign, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z * sign, expected.Z, tolerance);
    EXPECT_NEAR(actual.W * sign, expected.W, tolerance);
}

// Returns the point (p, 1) · m, divided by its w.
inline MATH_VECTOR_3 TransformPoint(const MATH_MATRIX_4X4 &matrix, const MATH_VECTOR_3 &point)
{
    REAL32 image[4];
    matrix.GetRowProduct(image, point.X, point.Y, point.Z, 1.0f);
    return {image[0] / image[3], image[1] / image[3], image[2] / image[3]};
}

// Returns the vector turned by the rotation, through its row-vector matrix.
inline MATH_VECTOR_3 Rotate(const MATH_ROTATION &rotation, const MATH_VECTOR_3 &vector)
{
    MATH_MATRIX_3X3 matrix;
    rotation.GetMatrix3x3(matrix);
    MATH_VECTOR_3 result;
    result.SetProduct(vector, matrix);
    return result;
}

// Checks two matrices element by element within a tolerance.
inline void ExpectNear(const MATH_MATRIX_4X4 &actual, const MATH_MATRIX_4X4 &expected,
                       REAL32 tolerance = 1e-5f)
{
    for (INT32 row = 0; row < 4; ++row)
        for (INT32 column = 0; column < 4; ++column)
            EXPECT_NEAR(actual.Element[row][column], expected.Element[row][column], tolerance)
                << "row " << row << " column " << column;
}
