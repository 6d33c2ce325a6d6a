#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"

class MATH_ROTATION;
class MATH_ROTOR;

// A turn given by its axis and its angle in radians; passed between the rotation conversions.
class MATH_AXIS_ANGLE
{
public:
    MATH_VECTOR_3 Axis;
    REAL32 Angle;
};

static_assert(sizeof(MATH_AXIS_ANGLE) == 16);

// Sets the record of a rotation vector (axis times angle): axis (0, 0, 1) and angle 0 for a
// zero vector.
void SetAxisAngleFromRotationVector(MATH_AXIS_ANGLE &record, const MATH_VECTOR_3 &vector);
// Sets the record of a rotor: its axis and its turn angle.
void SetAxisAngleFromRotor(MATH_AXIS_ANGLE &record, const MATH_ROTOR &rotor);
// Returns axis · (angle / |axis|), the zero vector for a zero axis.
MATH_VECTOR_3 GetRotationVectorFromAxisAngle(const MATH_AXIS_ANGLE &record);
// Returns the rotation vector of a unit quaternion, the zero vector for the identity.
MATH_VECTOR_3 GetRotationVectorFromRotation(const MATH_ROTATION &rotation);
