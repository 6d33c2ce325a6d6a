#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"

class META_STREAM;

// A segment swept by a sphere.
class GEOMETRIC_CAPSULE
{
public:
    MATH_VECTOR_3 Origin;
    MATH_VECTOR_3 Target;
    REAL32 Radius;

    // Writes or reads the value's raw bytes.
    void Serialize(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes.
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(GEOMETRIC_CAPSULE) == 28);
