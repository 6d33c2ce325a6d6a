#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"

class META_STREAM;

// An axis-aligned box given by its two corners. The empty box has its minimum at
// +3.4028235e38 and its maximum at -3.4028235e38 on every axis.
class GEOMETRIC_BOX
{
public:
    MATH_VECTOR_3 Minimum;
    MATH_VECTOR_3 Maximum;

    // The empty box.
    static const GEOMETRIC_BOX Empty;

    // Leaves the corners uninitialised.
    GEOMETRIC_BOX() = default;
    // Sets the two corners.
    constexpr GEOMETRIC_BOX(const MATH_VECTOR_3 &minimum, const MATH_VECTOR_3 &maximum)
        : Minimum(minimum), Maximum(maximum)
    {
    }

    // Writes or reads the value's raw bytes.
    void Serialize(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes.
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(GEOMETRIC_BOX) == 24);

inline constexpr GEOMETRIC_BOX GEOMETRIC_BOX::Empty{MATH_VECTOR_3::Maximum, MATH_VECTOR_3::Minimum};
