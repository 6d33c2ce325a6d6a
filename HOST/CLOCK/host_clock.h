#pragma once

#include "HOST/CLOCK/host_date_time.h"

#include <cstdint>

// The performance counter: a monotonic count that never goes back, in counts of
// GetHostPerformanceFrequency per second.
std::int64_t GetHostPerformanceCounter();
// Counts of the performance counter per second.
std::int64_t GetHostPerformanceFrequency();
// A fast tick count of the processor (the time-stamp counter where there is one, else the
// monotonic clock in nanoseconds), read after the instructions before it have finished;
// its rate is not known in advance and is calibrated against the performance counter.
std::int64_t GetHostTickCounter();
// Milliseconds of a monotonic clock as a 32-bit count that wraps around.
std::uint32_t GetHostMillisecondCount();
// The current system time in UTC.
void GetHostSystemTime(HOST_DATE_TIME &utc_time);

// Holds the clocks: from now on the performance counter, the tick counter and the millisecond
// count stand at what the performance counter reads now and move only as AdvanceHeldHostClock
// moves them, and the system time is the given UTC second of 1970 moved as far. A program driven
// frame by frame (a test, a recorded run) sees the same times on every run, however slow the
// machine. Any thread may read the held clocks.
void HoldHostClock(std::int64_t utc_second_count);
// Moves the held clocks on by the nanoseconds; nothing while they are not held.
void AdvanceHeldHostClock(std::int64_t nanosecond_count);
// Gives the clocks back to the system; the performance counter goes on from the later of the
// two, so that it never goes back.
void ReleaseHostClock();
