#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

// What may stand in for the base of a random parameter: an object that yields the parameter's
// components for a time, and the largest value it can yield.
class MATH_RANDOM_VALUE_SOURCE : public META_COUNTED_OBJECT
{
public:
    // Writes the component_count components of the value at the time (seconds).
    virtual void GetValue(REAL32 time, REAL32 *component_array, INT32 component_count) = 0;
    // The largest first component the source yields.
    virtual REAL32 GetMaximum() = 0;
};
