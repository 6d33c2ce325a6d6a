#pragma once

#include "KERNEL/COMMON/MATH/math_compressed_vector_3.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A counted array of compressed vectors; new items are left uninitialised.
class MATH_COMPRESSED_VECTOR_3_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<MATH_COMPRESSED_VECTOR_3>
{
public:
    META_DECLARE_CLASS()
};
