#pragma once

#include "KERNEL/COMMON/MATH/math_range_of_.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"

// A sector of an upright cylinder: its centre, radius and height and the range of angles it
// covers. A new slice is empty with radius and height 0, an empty angle range with bounds 0
// and its centre unset.
class GEOMETRIC_SLICE
{
public:
    bool ItIsEmpty;
    MATH_VECTOR_3 Center;
    REAL32 Radius;
    REAL32 Height;
    MATH_RANGE_OF_<REAL32> AngleRange;

    // The empty slice.
    GEOMETRIC_SLICE() : ItIsEmpty(true), Radius(0.0f), Height(0.0f) {}

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes.
    static void RegisterMetaMembers(META_TYPE &type);
};
