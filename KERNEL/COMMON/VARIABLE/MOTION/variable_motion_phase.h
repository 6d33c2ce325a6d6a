#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

// A named range of samples of a curve table: samples first_sample_index to
// first_sample_index + sample_count - 1, looping or not.
class VARIABLE_MOTION_PHASE
{
public:
    PRIMITIVE_NAME Name;
    INT32 first_sample_index = 0;
    INT32 sample_count = 0;
    // 1 when the phase loops, 0 when it does not.
    UINT8 cycles = 1;

    // The empty phase: no name, no sample, cycling.
    VARIABLE_MOTION_PHASE() = default;
    // The given phase.
    VARIABLE_MOTION_PHASE(const PRIMITIVE_NAME &name, INT32 first, INT32 count, UINT8 it_cycles)
        : Name(name), first_sample_index(first), sample_count(count), cycles(it_cycles)
    {
    }
};
