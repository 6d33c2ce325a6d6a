/*
 * Checks the process-wide clock against the host's counters: its state around the start, the
 * conversion of ticks and its entry in the module table. The clock cannot be reset, so the tests
 * share one, and those that need it running call Initialize themselves, which does nothing once it
 * has started. Elapsed times get a close lower bound and a generous upper one, because a sleep may
 * last longer than asked.
 */
#include "HOST/CLOCK/host_clock.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PLATFORM/TIME/platform_clock_pc_xbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

// The clock is process-wide: before its first initialisation it answers 0, afterwards it keeps
// its start. This test runs both stages in one body so their order is fixed.
TEST(PlatformClock, StartsOnceAndGrowsFromItsStart)
{
    // Starting at 5 makes a GetTime that writes nothing fail the check for 0.
    PRIMITIVE_TIME time(5.0f);
    // Skipped when something else in the process, such as an earlier test, has already started the
    // clock.
    if (!PLATFORM_CLOCK::IsInitialized())
    {
        PLATFORM_CLOCK::GetTime(time);
        EXPECT_EQ(time.GetSecondCount(), 0.0f) << "no division by zero before the start";
        PLATFORM_CLOCK::ConvertTicksToTime(time, 1000000);
        EXPECT_EQ(time.GetSecondCount(), 0.0f);
        EXPECT_EQ(PLATFORM_CLOCK::GetCountsPerMillisecond(), 0.0);
    }
    PLATFORM_CLOCK::Initialize();
    ASSERT_TRUE(PLATFORM_CLOCK::IsInitialized());
    EXPECT_EQ(PLATFORM_CLOCK::GetCountsPerMillisecond(), REAL64(GetHostPerformanceFrequency()) * 0.001);

    PRIMITIVE_TIME first;
    PLATFORM_CLOCK::GetTime(first);
    PLATFORM_CLOCK::Initialize();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    PRIMITIVE_TIME second;
    PLATFORM_CLOCK::GetTime(second);
    // The bound lies 1 ms under the 30 ms sleep to leave room for single-precision rounding.
    EXPECT_GE(second.GetSecondCount() - first.GetSecondCount(), 0.029f) << "a second start would restart it";
    EXPECT_LT(second.GetSecondCount() - first.GetSecondCount(), 5.0f);

    PRIMITIVE_TIME from;
    PLATFORM_CLOCK::GetTimeFrom(from, PRIMITIVE_TIME(100.0f));
    // GetTimeFrom takes a sample of its own, later than the second one, so the sum can only be
    // equal or larger.
    EXPECT_GE(from.GetSecondCount(), 100.0f + second.GetSecondCount());
}

TEST(PlatformClock, TicksConvertByTheCalibrationOfTheLatestSample)
{
    PLATFORM_CLOCK::Initialize();
    const auto start_time = std::chrono::steady_clock::now();
    const INT64 start_tick = GetHostTickCounter();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PRIMITIVE_TIME now;
    // This call takes the sample that calibrates the conversion below; without it the ticks would
    // be converted by an older one.
    PLATFORM_CLOCK::GetTime(now);
    const INT64 tick_count = GetHostTickCounter() - start_tick;
    // A loaded machine can sleep far longer than asked: bound by the time that really passed.
    const REAL32 elapsed_seconds =
        std::chrono::duration<REAL32>(std::chrono::steady_clock::now() - start_time).count();

    const REAL64 ticks_per_millisecond = PLATFORM_CLOCK::GetTicksPerMillisecond();
    ASSERT_GT(ticks_per_millisecond, 0.0);
    PRIMITIVE_TIME measured;
    PLATFORM_CLOCK::ConvertTicksToTime(measured, tick_count);
    EXPECT_GE(measured.GetSecondCount(), 0.04f);
    // The margin is a quarter of the elapsed time plus 10 ms: for exactly 50 ms the limit is
    // 0.0725 s.
    EXPECT_LE(measured.GetSecondCount(), elapsed_seconds * 1.25f + 0.01f);
    // Exactly the rule: ticks / (ticks per millisecond) x the single-precision 0.001.
    PLATFORM_CLOCK::ConvertTicksToTime(measured, INT64(ticks_per_millisecond * 2000.0));
    // About two seconds of ticks. The cast to INT64 drops the fraction of a tick, so the expected
    // value repeats the cast to match exactly.
    EXPECT_EQ(measured.GetSecondCount(),
              REAL32(INT64(ticks_per_millisecond * 2000.0) / ticks_per_millisecond * REAL64(0.001f)));
}

TEST(PlatformClock, IsAModuleWithoutDependencies)
{
    bool it_is_found = false;
    for (INT32 index = 0; index < GetModuleCount(); ++index)
    {
        const MODULE_ENTRY &entry = GetModuleEntry(index);
        if (std::strcmp(entry.Name, "PLATFORM_CLOCK") != 0)
            continue;
        it_is_found = true;
        EXPECT_EQ(entry.InitFunction, &PLATFORM_CLOCK::Initialize);
        EXPECT_STREQ(entry.DependencyList, "");
        EXPECT_STREQ(entry.LibraryName, "QOR_KERNEL");
    }
    // Without the flag, a table lacking the entry would pass, as the loop would check nothing.
    EXPECT_TRUE(it_is_found);
}
