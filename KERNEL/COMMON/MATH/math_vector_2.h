#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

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
};

static_assert(sizeof(MATH_VECTOR_2) == 8);
