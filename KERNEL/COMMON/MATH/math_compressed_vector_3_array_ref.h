#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/MATH/math_compressed_vector_3_array.h"

// A counted reference to an array of compressed vectors; null when new.
typedef COUNTED_REF_TO_<MATH_COMPRESSED_VECTOR_3_ARRAY> MATH_COMPRESSED_VECTOR_3_ARRAY_REF;
