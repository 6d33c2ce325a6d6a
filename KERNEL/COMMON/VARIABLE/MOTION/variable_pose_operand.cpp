/*
 * Measures how far apart two poses are, as one weighted number. Rotation, translation and velocity
 * differences are computed separately, scaled by a weight vector and added, and a sequence sums
 * this over its pairs.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_pose_operand.h"

#include "KERNEL/COMMON/MATH/math_scalar.h"

namespace
{
// The length of the difference of two rows taken as 3-vectors.
REAL32 GetRowDistance(const REAL32 *a, const REAL32 *b)
{
    return MATH_VECTOR_3(a[0] - b[0], a[1] - b[1], a[2] - b[2]).GetLength();
}
} // namespace

REAL32 VARIABLE_POSE_OPERAND::GetRotationDistance(const MATH_MATRIX_4X4 &a, const MATH_MATRIX_4X4 &b)
{
    // For a half turn about Z the first two rows differ by 2 and the third by 0, so the sum 4
    // times pi / 4 gives pi, the angle itself.
    return (GetRowDistance(a.Element[0], b.Element[0]) + GetRowDistance(a.Element[1], b.Element[1]) +
            GetRowDistance(a.Element[2], b.Element[2])) *
           MATH_QUARTER_PI;
}

REAL32 VARIABLE_POSE_OPERAND::GetWeightedDistance(const MATH_VECTOR_3 &weights,
                                                  const VARIABLE_POSE_OPERAND &a,
                                                  const VARIABLE_POSE_OPERAND &b)
{
    return weights.X * GetRotationDistance(a.Transform, b.Transform) +
           weights.Y * GetRowDistance(a.Transform.Element[3], b.Transform.Element[3]) +
           weights.Z * (a.Velocity - b.Velocity).GetLength();
}

REAL32 VARIABLE_POSE_OPERAND::GetSummedDistance(const MATH_VECTOR_3 &weights,
                                                const PRIMITIVE_PLAIN_ARRAY_OF_<VARIABLE_POSE_OPERAND> &a,
                                                const PRIMITIVE_PLAIN_ARRAY_OF_<VARIABLE_POSE_OPERAND> &b)
{
    REAL32 distance = 0.0f;
    // Items past the shorter array's end add nothing, and an empty array gives 0.
    for (INT32 index = 0; index < a.GetItemCount() && index < b.GetItemCount(); ++index)
        distance += GetWeightedDistance(weights, a[index], b[index]);
    return distance;
}

MATH_VECTOR_3 VARIABLE_POSE_OPERAND::GetWeights(REAL32 a, REAL32 b, REAL32 c, REAL32 d, REAL32 e, REAL32 f)
{
    // The pairs are crossed: rotation takes e / b and translation d / a. The divisors a, b and c
    // have to be nonzero.
    return MATH_VECTOR_3(e / b, d / a, f / c);
}
