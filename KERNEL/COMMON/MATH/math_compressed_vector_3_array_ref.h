#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/MATH/math_compressed_vector_3_array.h"

// A counted reference to an array of compressed vectors; null when new. Its type is a
// reference type, streamed as an object reference and written as text as "0" or "@obj_"
// followed by the array's address.
class MATH_COMPRESSED_VECTOR_3_ARRAY_REF : public COUNTED_REF_TO_<MATH_COMPRESSED_VECTOR_3_ARRAY>
{
public:
    using COUNTED_REF_TO_<MATH_COMPRESSED_VECTOR_3_ARRAY>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<MATH_COMPRESSED_VECTOR_3_ARRAY>::operator=;

    META_DECLARE_VALUE_CLASS()
};
