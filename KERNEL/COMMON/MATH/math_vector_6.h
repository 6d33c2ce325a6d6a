#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

class META_STREAM;

// Six floats, A to F.
class MATH_VECTOR_6
{
public:
    REAL32 A;
    REAL32 B;
    REAL32 C;
    REAL32 D;
    REAL32 E;
    REAL32 F;

    // Leaves the components uninitialised.
    MATH_VECTOR_6() = default;
    // Sets the six components.
    constexpr MATH_VECTOR_6(REAL32 a, REAL32 b, REAL32 c, REAL32 d, REAL32 e, REAL32 f)
        : A(a), B(b), C(c), D(d), E(e), F(f)
    {
    }

    // Tells whether all components are equal.
    bool operator==(const MATH_VECTOR_6 &other) const
    {
        return A == other.A && B == other.B && C == other.C && D == other.D && E == other.E && F == other.F;
    }

    // Writes or reads the 24 bytes as they lie in memory.
    void Serialize(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes A to F (REAL32).
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(MATH_VECTOR_6) == 24);
