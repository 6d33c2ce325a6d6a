#pragma once

#include "KERNEL/COMMON/MATH/math_random_parameter_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// A randomised time in seconds; known to the reflection by name and size only, streamed as its
// base, scale and random range.
class MATH_RANDOM_TIME_PARAMETER : public MATH_RANDOM_PARAMETER_OF_<1>
{
public:
    // The base and scale given in seconds, the random range [-1, 1), no source.
    explicit MATH_RANDOM_TIME_PARAMETER(REAL32 base_seconds = 0.0f, REAL32 scale_seconds = 0.0f);

    // Draws a time; the source, when set, is asked for the time (seconds).
    void Sample(PRIMITIVE_TIME &value, REAL32 time = 0.0f) const;
    // The largest time: the source's maximum (else the base) plus the scale.
    PRIMITIVE_TIME GetMaximum() const { return PRIMITIVE_TIME(GetFirstComponentMaximum()); }
    // Writes or reads base, scale and random range.
    void Serialize(META_STREAM &stream) { SerializeComponents(stream); }

    META_DECLARE_VALUE_CLASS()
};
