#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A counted array of 3D vectors (a type declared by name and byte count only); new items are left
// uninitialised.
class MATH_VECTOR_3_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<MATH_VECTOR_3>
{
public:
    META_DECLARE_CLASS()
};
