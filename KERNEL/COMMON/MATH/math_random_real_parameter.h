#pragma once

#include "KERNEL/COMMON/MATH/math_random_parameter_of_.h"

// A randomised real; known to the reflection by name and size only, streamed as its base,
// scale and random range.
class MATH_RANDOM_REAL_PARAMETER : public MATH_RANDOM_PARAMETER_OF_<1>
{
public:
    // The base and scale given, the random range [-1, 1), no source.
    explicit MATH_RANDOM_REAL_PARAMETER(REAL32 base = 0.0f, REAL32 scale = 0.0f);

    // Draws a value; the source, when set, is asked for the time (seconds).
    void Sample(REAL32 &value, REAL32 time = 0.0f) const { SampleComponents(&value, time); }
    // The largest value: the source's maximum (else the base) plus the scale.
    REAL32 GetMaximum() const { return GetFirstComponentMaximum(); }
    // Writes or reads base, scale and random range.
    void Serialize(META_STREAM &stream) { SerializeComponents(stream); }

    META_DECLARE_VALUE_CLASS()
};
