#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class META_STREAM;
class MATH_AXIS_ANGLE;
class MATH_ROTATION;

// A turn given by the elevation X and the heading Y of its axis and the turn angle Z
// (radians); the form in which compressed rotation curves store their samples.
class MATH_ROTOR
{
public:
    REAL32 X;
    REAL32 Y;
    REAL32 Z;

    // Leaves the angles uninitialised.
    MATH_ROTOR() = default;
    // Sets the three angles.
    constexpr MATH_ROTOR(REAL32 x, REAL32 y, REAL32 z) : X(x), Y(y), Z(z) {}

    // Returns the unit turn axis (cos X·sin Y, sin X, cos X·cos Y).
    MATH_VECTOR_3 GetAxis() const;
    // Sets the rotor of an axis-angle record.
    void SetFromAxisAngle(const MATH_AXIS_ANGLE &record);
    // Sets the rotor of a unit quaternion.
    void SetFromRotation(const MATH_ROTATION &rotation);

    // Sets the rotor of a 32-bit key word: 10-bit fields X, Y, Z from bit 0, range k in bits
    // 30-31, each angle (field - 511) · (k + 1) · (π/4) / 511.
    void SetFromKeyWord(UINT32 word);
    // Returns the key word of the rotor, its angles first normalised into (-π, π].
    UINT32 GetKeyWord() const;
    // Sets reference + the 16-bit delta word: 5-bit fields X, Y, Z from bit 0, range k in bit
    // 15, each step (field - 15) · (k + 1) · (π/96) / 15.
    void SetFromDeltaWord(UINT16 word, const MATH_ROTOR &reference);
    // Returns the delta word that takes the reference to this rotor. A difference beyond
    // 2·π/96 does not fit: it is reported and clamped to the largest step.
    UINT16 GetDeltaWord(const MATH_ROTOR &reference) const;

    // Writes or reads the 12 bytes as they lie in memory.
    void Serialize(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes X, Y and Z (REAL32).
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(MATH_ROTOR) == 12);
