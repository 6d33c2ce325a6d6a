#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"

class META_STREAM;

// The segment between two points; the parameter r in [0, 1] names Origin + r·(Target - Origin).
class GEOMETRIC_SEGMENT
{
public:
    MATH_VECTOR_3 Origin;
    MATH_VECTOR_3 Target;

    // Writes or reads the value's raw bytes.
    void Serialize(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes.
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(GEOMETRIC_SEGMENT) == 24);
