#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// Three signed 16-bit coordinates, a point quantised against a scale and centre kept elsewhere.
class MATH_COMPRESSED_VECTOR_3
{
public:
    INT16 X;
    INT16 Y;
    INT16 Z;

    // Leaves the components uninitialised.
    MATH_COMPRESSED_VECTOR_3() = default;
    // Sets the three components.
    constexpr MATH_COMPRESSED_VECTOR_3(INT16 x, INT16 y, INT16 z) : X(x), Y(y), Z(z) {}

    // Tells whether all components are equal.
    bool operator==(const MATH_COMPRESSED_VECTOR_3 &other) const
    {
        return X == other.X && Y == other.Y && Z == other.Z;
    }

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes X, Y and Z (INT16), through which it is streamed.
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(MATH_COMPRESSED_VECTOR_3) == 6);
