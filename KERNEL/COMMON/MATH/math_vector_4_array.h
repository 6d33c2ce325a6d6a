#pragma once

#include "KERNEL/COMMON/MATH/math_vector_4.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A counted array of 4D vectors; new items are left uninitialised.
class MATH_VECTOR_4_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<MATH_VECTOR_4>
{
public:
    META_DECLARE_CLASS()
};
