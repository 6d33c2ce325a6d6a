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
