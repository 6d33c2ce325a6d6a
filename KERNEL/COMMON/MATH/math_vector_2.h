#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

class META_STREAM;

// Two floats, x then y.
class MATH_VECTOR_2
{
public:
    REAL32 X;
    REAL32 Y;

    // Leaves the components uninitialised.
    MATH_VECTOR_2() = default;
    // Sets the two components.
    constexpr MATH_VECTOR_2(REAL32 x, REAL32 y) : X(x), Y(y) {}

    // Component-wise sum.
    MATH_VECTOR_2 operator+(const MATH_VECTOR_2 &other) const { return {X + other.X, Y + other.Y}; }
    // Component-wise difference.
    MATH_VECTOR_2 operator-(const MATH_VECTOR_2 &other) const { return {X - other.X, Y - other.Y}; }
    // Scaled copy.
    MATH_VECTOR_2 operator*(REAL32 factor) const { return {X * factor, Y * factor}; }
    // Tells whether both components are equal.
    bool operator==(const MATH_VECTOR_2 &other) const { return X == other.X && Y == other.Y; }

    // Writes or reads the 8 bytes as they lie in memory.
    void Serialize(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes X and Y (REAL32).
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(MATH_VECTOR_2) == 8);
