/*
 * Converts turns between axis with angle, rotation vector, rotor and unit quaternion. A rotation
 * vector carries the angle in its length, so a zero vector has no axis and is handled apart.
 */
#include "KERNEL/COMMON/MATH/math_axis_angle.h"

#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/MATH/math_rotor.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"

#include <cmath>

void SetAxisAngleFromRotationVector(MATH_AXIS_ANGLE &record, const MATH_VECTOR_3 &vector)
{
    const REAL32 square_length = vector.GetSquareLength();
    // Dividing by a length near zero would give a meaningless axis, so lengths up to 1e-6 count as
    // no turn.
    if (square_length > 1e-12f)
    {
        const REAL32 length = std::sqrt(square_length);
        record.Axis = vector / length;
        record.Angle = length;
        return;
    }
    record.Axis = MATH_VECTOR_3::ZAxis;
    record.Angle = 0.0f;
}

void SetAxisAngleFromRotor(MATH_AXIS_ANGLE &record, const MATH_ROTOR &rotor)
{
    record.Axis = rotor.GetAxis();
    record.Angle = rotor.Z;
}

MATH_VECTOR_3 GetRotationVectorFromAxisAngle(const MATH_AXIS_ANGLE &record)
{
    const REAL32 square_length = record.Axis.GetSquareLength();
    if (square_length <= 0.0f)
        return MATH_VECTOR_3::Zero;
    return record.Axis * (record.Angle / std::sqrt(square_length));
}

MATH_VECTOR_3 GetRotationVectorFromRotation(const MATH_ROTATION &rotation)
{
    const MATH_VECTOR_3 vector(rotation.X, rotation.Y, rotation.Z);
    const REAL32 length = vector.GetLength();
    if (length == 0.0f)
        return MATH_VECTOR_3::Zero;
    // W is the cosine of half the angle and the length is its sine: (0, 0, 0.7071, 0.7071) gives
    // (0, 0, 1.5708), a quarter turn about Z.
    return vector * (2.0f * GetClampedArcCosine(rotation.W) / length);
}
