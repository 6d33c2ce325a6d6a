#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class META_STREAM;
class MATH_MATRIX_3X3;
class MATH_ROTATION;

// Pitch about X, yaw about Y and roll about Z (radians): the rotation
// qY(Yaw)·qX(Pitch)·qZ(Roll), roll applied first; a positive pitch looks down.
class MATH_ANGULATION
{
public:
    REAL32 Pitch;
    REAL32 Yaw;
    REAL32 Roll;

    // Leaves the angles uninitialised.
    MATH_ANGULATION() = default;
    // Sets the three angles.
    constexpr MATH_ANGULATION(REAL32 pitch, REAL32 yaw, REAL32 roll) : Pitch(pitch), Yaw(yaw), Roll(roll) {}

    // Sets the angles of a unit quaternion, removing yaw, then pitch, then reading the roll.
    void SetFromRotation(const MATH_ROTATION &rotation);
    // Sets the angles of a rotation matrix by the same steps.
    void SetFromMatrix(const MATH_MATRIX_3X3 &matrix);
    // Sets yaw and pitch that turn +Z onto the direction, and the given roll.
    void SetFromDirection(const MATH_VECTOR_3 &direction, REAL32 roll);

    // Writes or reads the 12 bytes as they lie in memory.
    void Serialize(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes Pitch, Yaw and Roll (REAL32).
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(MATH_ANGULATION) == 12);
