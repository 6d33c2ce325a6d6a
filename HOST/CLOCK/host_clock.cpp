#include "HOST/CLOCK/host_clock.h"

#include <time.h>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace
{
std::int64_t ReadNanoseconds(clockid_t clock)
{
    timespec now;
    clock_gettime(clock, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}
} // namespace

std::int64_t GetHostPerformanceCounter()
{
    return ReadNanoseconds(CLOCK_MONOTONIC);
}

std::int64_t GetHostPerformanceFrequency()
{
    return 1000000000;
}

std::int64_t GetHostTickCounter()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_lfence();
    return std::int64_t(__rdtsc());
#else
    return ReadNanoseconds(CLOCK_MONOTONIC_RAW);
#endif
}

std::uint32_t GetHostMillisecondCount()
{
    return std::uint32_t(ReadNanoseconds(CLOCK_MONOTONIC) / 1000000);
}

void GetHostSystemTime(HOST_DATE_TIME &utc_time)
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    utc_time = MakeHostDateTime(now.tv_sec, std::int32_t(now.tv_nsec / 1000000));
}
