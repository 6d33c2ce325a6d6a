/*
 * Derives program time from the host's performance counter and calibrates the tick counter against
 * it. Initialize stores a starting pair of readings, TakeSample refreshes the latest pair, and the
 * queries work on the differences. ConvertTicksToTime uses the sample taken last, so a caller who
 * wants a fresh calibration calls GetTime first.
 */
#include "KERNEL/COMMON/PLATFORM/TIME/platform_clock_pc_xbox.h"

#include "HOST/CLOCK/host_clock.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

namespace
{
INT64 LOCAL_InitialCounter;
INT64 LOCAL_LastCounter;
// Non-zero marks the clock as initialised.
INT64 LOCAL_InitialSystemTime;
INT64 LOCAL_LastSystemTime;
// Zero until Initialize has run; the queries test it before they divide by it.
REAL64 LOCAL_CountsPerMillisecond;

// The factor from milliseconds to seconds is the single-precision 0.001.
constexpr REAL64 SECONDS_PER_MILLISECOND = REAL64(0.001f);
} // namespace

void PLATFORM_CLOCK::Initialize()
{
    // Moving the start would make the time jump back for everyone holding an earlier reading.
    if (LOCAL_InitialSystemTime != 0)
        return;
    LOCAL_InitialCounter = GetHostPerformanceCounter();
    LOCAL_InitialSystemTime = GetHostTickCounter();
    LOCAL_CountsPerMillisecond = REAL64(GetHostPerformanceFrequency()) * 0.001;
    // Without this sample the latest readings would still be zero, and the span since the start
    // would come out negative.
    TakeSample();
    VALIDATE(LOCAL_InitialSystemTime > 0);
}

bool PLATFORM_CLOCK::IsInitialized()
{
    return LOCAL_InitialSystemTime != 0;
}

void PLATFORM_CLOCK::GetTime(PRIMITIVE_TIME &time)
{
    if (LOCAL_CountsPerMillisecond <= 0.0)
    {
        time.SetSecondCount(0.0f);
        return;
    }
    TakeSample();
    // The difference is taken in integers and scaled in double precision, so narrowing to REAL32
    // comes last.
    time.SetSecondCount(REAL32(GetSampledMillisecondCount() * SECONDS_PER_MILLISECOND));
}

void PLATFORM_CLOCK::GetTimeFrom(PRIMITIVE_TIME &time, const PRIMITIVE_TIME &start_time)
{
    GetTime(time);
    time += start_time;
}

void PLATFORM_CLOCK::ConvertTicksToTime(PRIMITIVE_TIME &time, INT64 tick_count)
{
    const REAL64 ticks_per_millisecond = GetTicksPerMillisecond();
    if (ticks_per_millisecond <= 0.0)
    {
        time.SetSecondCount(0.0f);
        return;
    }
    // At 3000000 ticks per millisecond, 6000000 ticks make 2 ms, written as about 0.002 s.
    time.SetSecondCount(REAL32(REAL64(tick_count) / ticks_per_millisecond * SECONDS_PER_MILLISECOND));
}

REAL64 PLATFORM_CLOCK::GetTicksPerMillisecond()
{
    const REAL64 millisecond_count = GetSampledMillisecondCount();
    // The start and the latest sample can fall on the same count, which leaves no span to divide
    // by.
    if (millisecond_count <= 0.0)
        return 0.0;
    return REAL64(LOCAL_LastSystemTime - LOCAL_InitialSystemTime) / millisecond_count;
}

REAL64 PLATFORM_CLOCK::GetCountsPerMillisecond()
{
    return LOCAL_CountsPerMillisecond;
}

void PLATFORM_CLOCK::TakeSample()
{
    LOCAL_LastCounter = GetHostPerformanceCounter();
    LOCAL_LastSystemTime = GetHostTickCounter();
}

REAL64 PLATFORM_CLOCK::GetSampledMillisecondCount()
{
    if (LOCAL_CountsPerMillisecond <= 0.0)
        return 0.0;
    return REAL64(LOCAL_LastCounter - LOCAL_InitialCounter) / LOCAL_CountsPerMillisecond;
}

REGISTER_MODULE_INIT(PLATFORM_CLOCK::Initialize, "PLATFORM_CLOCK", "", "QOR_KERNEL");
