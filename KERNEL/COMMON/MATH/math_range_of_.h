#pragma once

#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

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

// The registered instances, "MATH_RANGE_OF_<REAL32>" and "MATH_RANGE_OF_<MATH_VECTOR_2>":
// neither simple nor objects, with the attributes ItIsEmpty, Minimum and Maximum, through which
// they are streamed and written as text; new ones are empty with zero bounds. Ranges of other
// values have no type.
template <> struct META_TYPE_BUILDER_OF_<MATH_RANGE_OF_<REAL32>>
{
    // Returns the type, built on first use and shared by every unit.
    static META_TYPE *Get();
};
template <> struct META_TYPE_BUILDER_OF_<MATH_RANGE_OF_<MATH_VECTOR_2>>
{
    // Returns the type, built on first use and shared by every unit.
    static META_TYPE *Get();
};
