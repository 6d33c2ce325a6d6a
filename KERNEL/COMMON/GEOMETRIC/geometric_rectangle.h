#pragma once

#include "KERNEL/COMMON/MATH/math_range_of_.h"
#include "KERNEL/COMMON/MATH/math_vector_2.h"

// An axis-aligned rectangle in a plane: a range of 2D points; a new rectangle is empty.
class GEOMETRIC_RECTANGLE : public MATH_RANGE_OF_<MATH_VECTOR_2>
{
public:
    // Empty.
    GEOMETRIC_RECTANGLE() = default;
    // Not empty, between the two corners.
    GEOMETRIC_RECTANGLE(const MATH_VECTOR_2 &minimum, const MATH_VECTOR_2 &maximum)
        : MATH_RANGE_OF_<MATH_VECTOR_2>(minimum, maximum)
    {
    }

    // Gives the overlap of the two rectangles, not empty, and true when they overlap with a
    // non-zero area (rectangles that only touch do not); false and the result untouched
    // otherwise.
    bool GetIntersection(GEOMETRIC_RECTANGLE &result, const GEOMETRIC_RECTANGLE &other) const;

    META_DECLARE_VALUE_CLASS()
};
