/*
 * Serves the process's clocks from the system or, while they are held, from a few atomics that
 * move only on request. Each reader looks at ClockIsHeld first, GetHostMillisecondCount by way of
 * the performance counter. Holding freezes the count at its present reading, advancing adds to it,
 * and releasing raises CounterOffset so that the system counter resumes no lower.
 */
#include "HOST/CLOCK/host_clock.h"

#include <time.h>

#include <algorithm>
#include <atomic>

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

// The held clocks: the counter's value when held, the nanoseconds moved since, and the UTC
// second the system time started from.
std::atomic<bool> ClockIsHeld{false};
std::atomic<std::int64_t> HeldCounterStart{0};
std::atomic<std::int64_t> HeldNanosecondCount{0};
std::atomic<std::int64_t> HeldUtcSecondCount{0};
// What the counter gives back to after a release: it never goes back.
std::atomic<std::int64_t> CounterOffset{0};

std::int64_t ReadSystemCounter()
{
    return ReadNanoseconds(CLOCK_MONOTONIC) + CounterOffset.load();
}

std::int64_t ReadHeldCounter()
{
    return HeldCounterStart.load() + HeldNanosecondCount.load();
}
} // namespace

std::int64_t GetHostPerformanceCounter()
{
    return ClockIsHeld.load() ? ReadHeldCounter() : ReadSystemCounter();
}

std::int64_t GetHostPerformanceFrequency()
{
    return 1000000000;
}

std::int64_t GetHostTickCounter()
{
    if (ClockIsHeld.load())
        return ReadHeldCounter();
#if defined(__x86_64__) || defined(__i386__)
    // rdtsc does not wait for earlier instructions, so without the fence it could be read ahead of
    // the work being timed.
    _mm_lfence();
    return std::int64_t(__rdtsc());
#else
    return ReadNanoseconds(CLOCK_MONOTONIC_RAW);
#endif
}

std::uint32_t GetHostMillisecondCount()
{
    // The cast keeps the low 32 bits: the count returns to 0 after 4294967296 ms, about 49.7 days.
    return std::uint32_t(GetHostPerformanceCounter() / 1000000);
}

void GetHostSystemTime(HOST_DATE_TIME &utc_time)
{
    if (ClockIsHeld.load())
    {
        const std::int64_t moved = HeldNanosecondCount.load();
        // After 1500000000 ns moved, this gives the start plus 1 second and millisecond 500.
        utc_time = MakeHostDateTime(HeldUtcSecondCount.load() + moved / 1000000000,
                                    std::int32_t(moved % 1000000000 / 1000000));
        return;
    }
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    utc_time = MakeHostDateTime(now.tv_sec, std::int32_t(now.tv_nsec / 1000000));
}

void HoldHostClock(std::int64_t utc_second_count)
{
    HeldCounterStart.store(GetHostPerformanceCounter());
    HeldNanosecondCount.store(0);
    HeldUtcSecondCount.store(utc_second_count);
    // Set last, so that a reader who finds the clocks held also finds their starting values
    // stored.
    ClockIsHeld.store(true);
}

void AdvanceHeldHostClock(std::int64_t nanosecond_count)
{
    if (ClockIsHeld.load())
        HeldNanosecondCount.fetch_add(std::max<std::int64_t>(nanosecond_count, 0));
}

void ReleaseHostClock()
{
    if (!ClockIsHeld.load())
        return;
    const std::int64_t held = ReadHeldCounter();
    const std::int64_t system = ReadSystemCounter();
    // With held at 900 and system at 700, the offset grows by 200 before the flag is cleared.
    if (held > system)
        CounterOffset.fetch_add(held - system);
    ClockIsHeld.store(false);
}
