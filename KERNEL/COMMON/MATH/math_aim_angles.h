#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"

// Angles that aim a principal axis along a unit direction. Each answers both angles 0 when the
// direction lies within 0.03 per component of the axis itself; where a second angle has no
// meaning it is not written.

// First: turn about Y; second: turn about Z.
void GetAimAnglesOfX(const MATH_VECTOR_3 &direction, REAL32 &first_angle, REAL32 &second_angle);
// Aims +X after a turn by the angle about X.
void GetAimAnglesOfXWithRoll(const MATH_VECTOR_3 &direction, REAL32 angle, REAL32 &first_angle,
                             REAL32 &second_angle);
// Aims +Y given an angle; the angle is nudged by 0.1 degree where its cosine vanishes.
void GetAimAnglesOfY(const MATH_VECTOR_3 &direction, REAL32 angle, REAL32 &first_angle, REAL32 &second_angle);
// Aims +Y given a roll angle; nothing is written where the angle's cosine vanishes.
void GetAimAnglesOfYWithRoll(const MATH_VECTOR_3 &direction, REAL32 angle, REAL32 &first_angle,
                             REAL32 &second_angle);
// Aims +Z after a roll about Z: first the pitch, second the yaw.
void GetAimAnglesOfZWithRoll(const MATH_VECTOR_3 &direction, REAL32 roll, REAL32 &first_angle,
                             REAL32 &second_angle);
// Aims +Z: turning +Z about Y by the first angle, then about X by the second, gives the
// direction.
void GetAimAnglesOfZ(const MATH_VECTOR_3 &direction, REAL32 &first_angle, REAL32 &second_angle);

// Sets the angle of axis k to 0 and the angles of axes i and j that turn axis k onto the
// direction.
void GetAnglesOfDirection(const MATH_VECTOR_3 &direction, INT32 i, INT32 j, INT32 k, REAL32 angles[3]);
