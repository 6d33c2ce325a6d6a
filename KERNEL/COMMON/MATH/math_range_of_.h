#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// A range of values of one type (reals, 2D or 3D vectors): a flag telling whether it is empty,
// and its two bounds, behind a virtual table whose one operation is the destructor.
template <typename VALUE> class MATH_RANGE_OF_
{
public:
    bool ItIsEmpty;
    VALUE Minimum;
    VALUE Maximum;

    // Empty, with zero bounds.
    MATH_RANGE_OF_() : ItIsEmpty(true), Minimum(), Maximum() {}
    // Not empty, with the two bounds.
    MATH_RANGE_OF_(const VALUE &minimum, const VALUE &maximum)
        : ItIsEmpty(false), Minimum(minimum), Maximum(maximum)
    {
    }
    // Destroys nothing.
    virtual ~MATH_RANGE_OF_() = default;
    MATH_RANGE_OF_(const MATH_RANGE_OF_ &) = default;
    MATH_RANGE_OF_ &operator=(const MATH_RANGE_OF_ &) = default;
};
