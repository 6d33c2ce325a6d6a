#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// An angle member of the position records: an angle in radians behind its own virtual table.
class MATH_ANGLE
{
public:
    REAL32 Value;

    // Leaves the angle uninitialised.
    MATH_ANGLE() = default;
    // Sets the angle.
    explicit MATH_ANGLE(REAL32 value) : Value(value) {}
    // Destroys nothing.
    virtual ~MATH_ANGLE() = default;
    MATH_ANGLE(const MATH_ANGLE &) = default;
    MATH_ANGLE &operator=(const MATH_ANGLE &) = default;
};
