#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"

// The 32-bit sample word of compressed vector curves: unsigned fields x in bits 0-10, y in
// bits 11-21 and z in bits 22-31, read against a per-axis scale, an offset and a key vector.

// Returns the decoded sample: field / scale + key + offset per axis.
MATH_VECTOR_3 GetVectorFromSampleWord(UINT32 word, const MATH_VECTOR_3 &scale, const MATH_VECTOR_3 &offset,
                                      const MATH_VECTOR_3 &key);
// Returns the word of a sample: each field is trunc((sample - key - offset) · scale + 0.5),
// x and y kept to 11 bits, z to 10.
UINT32 GetSampleWordFromVector(const MATH_VECTOR_3 &sample, const MATH_VECTOR_3 &scale,
                               const MATH_VECTOR_3 &offset, const MATH_VECTOR_3 &key);
