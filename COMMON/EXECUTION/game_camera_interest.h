#pragma once

#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

// A point the camera may frame: a name, a kind, an active flag, its current and previous
// position and two more points, four rotations and four values. The controller makes one for
// each fighter and one for the referee.
class GAME_CAMERA_INTEREST : public META_OBJECT
{
public:
    // The kind given at construction.
    static constexpr INT32 DEFAULT_KIND = 2;

    // Empty name, kind 2, inactive, points at the origin, identity rotations, values 0.
    GAME_CAMERA_INTEREST();

    // Sets the four rotations to the rotation.
    void InitializeRotations(const MATH_ROTATION &rotation);

    PRIMITIVE_NAME Name;
    INT32 Kind;
    bool ItIsActive;
    MATH_VECTOR_3 Position;
    MATH_VECTOR_3 PreviousPosition;
    MATH_VECTOR_3 PointTable[2];
    MATH_ROTATION RotationTable[4];
    REAL32 ValueTable[4];

    META_DECLARE_CLASS()
};
