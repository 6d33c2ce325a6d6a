#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

class META_STREAM;
class MATH_ROTATION;

// Turn angles about X, Y and Z (radians): the rotation qZ(Z)·qY(Y)·qX(X), X applied first.
class MATH_EULER
{
public:
    REAL32 X;
    REAL32 Y;
    REAL32 Z;

    // Leaves the angles uninitialised.
    MATH_EULER() = default;
    // Sets the three angles.
    constexpr MATH_EULER(REAL32 x, REAL32 y, REAL32 z) : X(x), Y(y), Z(z) {}

    // Sets the angles of a unit quaternion; at a pitch of ±π/2 the Z angle is 0.
    void SetFromRotation(const MATH_ROTATION &rotation);

    // Writes or reads the 12 bytes as they lie in memory.
    void Serialize(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes X, Y and Z (REAL32).
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(MATH_EULER) == 12);
