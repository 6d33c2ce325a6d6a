#pragma once

#include "KERNEL/COMMON/MATH/math_random_parameter_of_.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"

// A randomised vector (x, y, z); known to the reflection by name and size only, streamed as its
// base, scale and random range.
class MATH_RANDOM_VECTOR_PARAMETER : public MATH_RANDOM_PARAMETER_OF_<3>
{
public:
    // The base and scale given, the random range [-1, 1), no source.
    explicit MATH_RANDOM_VECTOR_PARAMETER(const MATH_VECTOR_3 &base = MATH_VECTOR_3(0.0f, 0.0f, 0.0f),
                                          const MATH_VECTOR_3 &scale = MATH_VECTOR_3(0.0f, 0.0f, 0.0f));

    // Draws a vector, x first; the source, when set, is asked for the time (seconds).
    void Sample(MATH_VECTOR_3 &value, REAL32 time = 0.0f) const;
    // Writes or reads base, scale and random range.
    void Serialize(META_STREAM &stream) { SerializeComponents(stream); }

    META_DECLARE_VALUE_CLASS()
};
