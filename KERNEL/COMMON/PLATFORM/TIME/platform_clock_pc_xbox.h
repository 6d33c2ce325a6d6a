#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// The clock every time of the program derives from: seconds since its initialisation, read
// from the performance counter, and the conversion of processor tick counts into seconds,
// calibrated against the counter between the initialisation and the latest sample. All reads
// must come from one thread.
class PLATFORM_CLOCK
{
public:
    // Starts the clock: the initial counter and tick readings, the counts per millisecond and
    // a first sample. Later calls do nothing.
    static void Initialize();
    // Tells whether the clock has started.
    static bool IsInitialized();
    // Takes a sample and writes the seconds since initialisation; 0 before initialisation.
    static void GetTime(PRIMITIVE_TIME &time);
    // Takes a sample and writes the seconds since initialisation plus the start time's.
    static void GetTimeFrom(PRIMITIVE_TIME &time, const PRIMITIVE_TIME &start_time);
    // Writes the seconds of a count of processor ticks, by the ticks per millisecond measured
    // between the initialisation and the latest sample; takes no sample. 0 while no time has
    // been measured.
    static void ConvertTicksToTime(PRIMITIVE_TIME &time, INT64 tick_count);
    // Returns the processor ticks per millisecond between the initialisation and the latest
    // sample (an estimate of the processor clock in kHz); 0 while no time has been measured.
    static REAL64 GetTicksPerMillisecond();
    // Returns the performance-counter counts per millisecond; 0 before initialisation.
    static REAL64 GetCountsPerMillisecond();

private:
    // Reads the performance counter and then the tick counter into the latest sample.
    static void TakeSample();
    // Returns the milliseconds between the initialisation and the latest sample.
    static REAL64 GetSampledMillisecondCount();
};
