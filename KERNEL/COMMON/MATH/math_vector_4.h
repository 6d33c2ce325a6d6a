#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

class META_STREAM;

// Four floats, x, y, z, w.
class MATH_VECTOR_4
{
public:
    REAL32 X;
    REAL32 Y;
    REAL32 Z;
    REAL32 W;

    // Leaves the components uninitialised.
    MATH_VECTOR_4() = default;
    // Sets the four components.
    constexpr MATH_VECTOR_4(REAL32 x, REAL32 y, REAL32 z, REAL32 w) : X(x), Y(y), Z(z), W(w) {}

    // Component-wise sum.
    MATH_VECTOR_4 operator+(const MATH_VECTOR_4 &other) const
    {
        return {X + other.X, Y + other.Y, Z + other.Z, W + other.W};
    }
    // Component-wise difference.
    MATH_VECTOR_4 operator-(const MATH_VECTOR_4 &other) const
    {
        return {X - other.X, Y - other.Y, Z - other.Z, W - other.W};
    }
    // Scaled copy.
    MATH_VECTOR_4 operator*(REAL32 factor) const { return {X * factor, Y * factor, Z * factor, W * factor}; }
    // Tells whether all components are equal.
    bool operator==(const MATH_VECTOR_4 &other) const
    {
        return X == other.X && Y == other.Y && Z == other.Z && W == other.W;
    }

    // Writes or reads the 16 bytes as they lie in memory.
    void Serialize(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes X, Y, Z and W (REAL32).
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(MATH_VECTOR_4) == 16);
