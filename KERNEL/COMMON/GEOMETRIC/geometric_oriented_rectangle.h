#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"

class META_STREAM;

// The points Origin + s·FirstEdge + t·SecondEdge for s, t in [0, 1].
class GEOMETRIC_ORIENTED_RECTANGLE
{
public:
    MATH_VECTOR_3 Origin;
    MATH_VECTOR_3 FirstEdge;
    MATH_VECTOR_3 SecondEdge;

    // Writes or reads the value's raw bytes.
    void Serialize(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes.
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(GEOMETRIC_ORIENTED_RECTANGLE) == 36);
