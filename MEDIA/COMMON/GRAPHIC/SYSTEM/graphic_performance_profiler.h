#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The screen's timing holder: a start time and the time of the last timing.
class GRAPHIC_PERFORMANCE_PROFILER
{
public:
    // No time taken.
    GRAPHIC_PERFORMANCE_PROFILER() = default;

private:
    REAL64 Time = 0.0;
    REAL64 TimingRecord = 0.0;
};
