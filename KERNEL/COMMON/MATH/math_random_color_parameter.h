#pragma once

#include "KERNEL/COMMON/MATH/math_random_parameter_of_.h"
#include "KERNEL/COMMON/MATH/math_vector_4.h"

// A randomised colour of four reals (red, green, blue, alpha, or hue, saturation, lightness,
// alpha); known to the reflection by name and size only, streamed as its base, scale and random
// range.
class MATH_RANDOM_COLOR_PARAMETER : public MATH_RANDOM_PARAMETER_OF_<4>
{
public:
    // The base and scale given, the random range [-1, 1), no source.
    explicit MATH_RANDOM_COLOR_PARAMETER(const MATH_VECTOR_4 &base = MATH_VECTOR_4(0.0f, 0.0f, 0.0f, 0.0f),
                                         const MATH_VECTOR_4 &scale = MATH_VECTOR_4(0.0f, 0.0f, 0.0f, 0.0f));

    // Draws a colour, red first; the source, when set, is asked for the time (seconds).
    void Sample(MATH_VECTOR_4 &value, REAL32 time = 0.0f) const;
    // Writes or reads base, scale and random range.
    void Serialize(META_STREAM &stream) { SerializeComponents(stream); }

    META_DECLARE_VALUE_CLASS()
};
