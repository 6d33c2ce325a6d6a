#pragma once

#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A counted array of 4x4 matrices (a type declared by name and byte count only); new items are left
// uninitialised.
class MATH_MATRIX_4X4_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<MATH_MATRIX_4X4>
{
public:
    META_DECLARE_CLASS()
};
