#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"

class META_STREAM;

class GEOMETRIC_SPHERE;

// The half line from Origin along Axis.
class GEOMETRIC_RAY
{
public:
    MATH_VECTOR_3 Origin;
    MATH_VECTOR_3 Axis;

    // Returns Axis·(Center - Origin) of the sphere's centre, a signed distance along the axis
    // (exact for a unit axis).
    REAL32 GetDistance(const GEOMETRIC_SPHERE &sphere) const;

    // Writes or reads the value's raw bytes.
    void Serialize(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes.
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(GEOMETRIC_RAY) == 24);
