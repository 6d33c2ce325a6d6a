#pragma once

#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// One side of a pose comparison: a transform whose first three rows are the rotation and whose
// last row is the translation, and a velocity. The distances weigh a rotation term, a
// translation term and a velocity term by the x, y and z of a weight vector.
class VARIABLE_POSE_OPERAND
{
public:
    MATH_MATRIX_4X4 Transform = MATH_MATRIX_4X4::Identity;
    MATH_VECTOR_3 Velocity{0.0f, 0.0f, 0.0f};

    // Returns the summed lengths of the differences of the first three rows (as 3-vectors)
    // times pi / 4.
    static REAL32 GetRotationDistance(const MATH_MATRIX_4X4 &a, const MATH_MATRIX_4X4 &b);
    // Returns weights.x x the rotation distance + weights.y x the translation distance +
    // weights.z x the velocity distance.
    static REAL32 GetWeightedDistance(const MATH_VECTOR_3 &weights, const VARIABLE_POSE_OPERAND &a,
                                      const VARIABLE_POSE_OPERAND &b);
    // Returns the sum of the weighted distances of the pairs of equal index, over the first
    // array's count (at most the second's).
    static REAL32 GetSummedDistance(const MATH_VECTOR_3 &weights,
                                    const PRIMITIVE_PLAIN_ARRAY_OF_<VARIABLE_POSE_OPERAND> &a,
                                    const PRIMITIVE_PLAIN_ARRAY_OF_<VARIABLE_POSE_OPERAND> &b);
    // Returns the weights of six ranges: (e / b, d / a, f / c).
    static MATH_VECTOR_3 GetWeights(REAL32 a, REAL32 b, REAL32 c, REAL32 d, REAL32 e, REAL32 f);
};
