/*
 * Checks the host's clock and its readers of memory and processor data. The clock is compared with
 * known dates, with itself while held, and with the C library's time. The readers are given small
 * files written into a test folder, so exact results can be expected on any machine; the real
 * system is checked loosely. Holding the clock affects every later reading, so the test that holds
 * it must release it before it ends.
 */
#include "HOST/CLOCK/host_clock.h"
#include "HOST/CLOCK/host_probe.h"
#include "HOST/TEST/host_test_folder.h"
#include "HOST/THREAD/host_thread.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

namespace
{
// One vector lets a single comparison cover the whole date and print both sides when it fails. The
// order matters: index 6 is the millisecond.
std::vector<int> GetFields(const HOST_DATE_TIME &time)
{
    return {time.Year, time.Month, time.Day, time.Hour, time.Minute, time.Second, time.Millisecond};
}

TEST(HostClockTest, DatesFollowTheCalendar)
{
    // The case before the epoch needs division that rounds down: -1 / 86400 rounds toward zero to
    // day 0, which would give the wrong date.
    const struct
    {
        const char *Case;
        std::int64_t Seconds;
        std::vector<int> Expected;
    } case_table[] = {
        {"epoch", 0, {1970, 1, 1, 0, 0, 0, 0}},
        {"crash example", 1267780087, {2010, 3, 5, 9, 8, 7, 0}},
        {"leap day of a 400th year", 951782400, {2000, 2, 29, 0, 0, 0, 0}},
        {"no leap day in 2100", 4107542400, {2100, 3, 1, 0, 0, 0, 0}},
        {"last second of a year", 1609459199, {2020, 12, 31, 23, 59, 59, 0}},
        {"before the epoch", -1, {1969, 12, 31, 23, 59, 59, 0}},
    };
    for (const auto &test_case : case_table)
    {
        std::vector<int> expected = test_case.Expected;
        // The milliseconds must come through unchanged, also before the epoch, where second -1
        // with 900 is 23:59:59.900.
        expected[6] = 900;
        EXPECT_EQ(GetFields(MakeHostDateTime(test_case.Seconds, 900)), expected) << test_case.Case;
    }
}

// A held clock stands still until moved, every counter and the system time alike, and given
// back it never goes back.
TEST(HostClockTest, AHeldClockMovesOnlyAsItIsMovedAndNeverGoesBack)
{
    HoldHostClock(1267780087);
    const std::int64_t counter = GetHostPerformanceCounter();
    const std::int64_t ticks = GetHostTickCounter();
    const std::uint32_t milliseconds = GetHostMillisecondCount();
    // Whatever the sleep does, no held reading may move.
    SleepHostThread(5);
    EXPECT_EQ(GetHostPerformanceCounter(), counter);
    EXPECT_EQ(GetHostTickCounter(), ticks);
    HOST_DATE_TIME now;
    GetHostSystemTime(now);
    EXPECT_EQ(GetFields(now), std::vector<int>({2010, 3, 5, 9, 8, 7, 0}));

    // The steps are nanoseconds: 1500000000 adds 1500 to the millisecond count and takes
    // 9:08:07.000 to 9:08:08.500. The step of -7 must change nothing, so the sums below leave it
    // out.
    AdvanceHeldHostClock(1500000000);
    AdvanceHeldHostClock(-7);
    EXPECT_EQ(GetHostPerformanceCounter(), counter + 1500000000);
    EXPECT_EQ(GetHostTickCounter(), ticks + 1500000000);
    EXPECT_EQ(GetHostMillisecondCount(), milliseconds + 1500);
    GetHostSystemTime(now);
    EXPECT_EQ(GetFields(now), std::vector<int>({2010, 3, 5, 9, 8, 8, 500}));

    // Moved far ahead of the system's clock, the counter goes on from there once given back.
    AdvanceHeldHostClock(3600000000000);
    const std::int64_t held = GetHostPerformanceCounter();
    ReleaseHostClock();
    EXPECT_GE(GetHostPerformanceCounter(), held);
    GetHostSystemTime(now);
    // Unlike the counters, the date does go back to the system's, so this needs a machine whose
    // clock is set.
    EXPECT_GE(now.Year, 2024);
    // Once released, the clock must ignore this step of one second. The check holds as long as
    // less than a second has passed since the held reading.
    AdvanceHeldHostClock(1000000000);
    EXPECT_LT(GetHostPerformanceCounter(), held + 1000000000);
}

TEST(HostClockTest, SystemTimeIsUtc)
{
    HOST_DATE_TIME now;
    const time_t before = time(nullptr);
    GetHostSystemTime(now);
    const time_t after = time(nullptr);
    // time() reads a coarse clock that may lag the precise one by a tick: the second read may be
    // any from before to one after the second call.
    struct tm expected;
    // Matching the seconds is enough to choose a candidate, as the range is short; the full date
    // is compared afterwards. If none matches, the last one tried stays in expected and that
    // comparison fails.
    for (time_t second = before; second <= after + 1; ++second)
    {
        gmtime_r(&second, &expected);
        if (expected.tm_sec == now.Second)
            break;
    }
    // struct tm counts years from 1900 and months from 0. The millisecond is compared with itself
    // because time() gives whole seconds; its range is checked below.
    EXPECT_EQ(GetFields(now),
              std::vector<int>({expected.tm_year + 1900, expected.tm_mon + 1, expected.tm_mday,
                                expected.tm_hour, expected.tm_min, expected.tm_sec, now.Millisecond}));
    EXPECT_GE(now.Millisecond, 0);
    EXPECT_LT(now.Millisecond, 1000);
}

TEST(HostClockTest, CountersGrowWithWallTime)
{
    const std::int64_t frequency = GetHostPerformanceFrequency();
    ASSERT_GT(frequency, 0);
    const std::int64_t counter = GetHostPerformanceCounter();
    const std::int64_t ticks = GetHostTickCounter();
    const std::uint32_t milliseconds = GetHostMillisecondCount();
    SleepHostThread(50);
    const std::int64_t elapsed = GetHostPerformanceCounter() - counter;
    // A twentieth of the frequency is the 50 ms slept. The upper limit of 5 seconds is wide so
    // that a busy machine does not fail the test.
    EXPECT_GE(elapsed, frequency / 20);
    EXPECT_LT(elapsed, frequency * 5);
    EXPECT_GT(GetHostTickCounter(), ticks);
    // Unsigned subtraction gives the right difference even if the 32-bit count wraps during the
    // sleep. The lower limit of 49 leaves one millisecond of leeway.
    const std::uint32_t elapsed_milliseconds = GetHostMillisecondCount() - milliseconds;
    EXPECT_GE(elapsed_milliseconds, 49u);
    EXPECT_LT(elapsed_milliseconds, 5000u);
}

TEST(HostProbeTest, MemoryStatusComesFromMeminfo)
{
    HOST_TEST_FOLDER folder("probe");
    // MemAvailable must win over MemFree: 6000000 kB times 1024 is 6144000000 bytes, which also
    // needs more than 32 bits.
    folder.WriteFile("available",
                     "MemTotal:       8000000 kB\nMemFree:  100 kB\nMemAvailable:   6000000 kB\n");
    // Without MemAvailable, the free, buffer and cache figures are added: 100 + 20 + 3 = 123 kB.
    folder.WriteFile("older", "MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 20 kB\nCached: 3 kB\n");
    folder.WriteFile("empty", "Something: 1 kB\n");
    HOST_MEMORY_STATUS status;
    ASSERT_TRUE(ReadHostMemoryStatus(status, folder.Get("available").c_str()));
    EXPECT_EQ(status.TotalPhysicalByteCount, 8192000000u);
    EXPECT_EQ(status.AvailablePhysicalByteCount, 6144000000u);
    ASSERT_TRUE(ReadHostMemoryStatus(status, folder.Get("older").c_str()));
    EXPECT_EQ(status.TotalPhysicalByteCount, 1024000u);
    EXPECT_EQ(status.AvailablePhysicalByteCount, 123u * 1024);
    EXPECT_FALSE(ReadHostMemoryStatus(status, folder.Get("empty").c_str()));
    // No file called "none" is written, so this is the case of a file that cannot be opened.
    EXPECT_FALSE(ReadHostMemoryStatus(status, folder.Get("none").c_str()));

    ASSERT_TRUE(GetHostMemoryStatus(status));
    EXPECT_GT(status.TotalPhysicalByteCount, 64u << 20);
    EXPECT_GT(status.AvailablePhysicalByteCount, 0u);
    EXPECT_LE(status.AvailablePhysicalByteCount, status.TotalPhysicalByteCount);
}

TEST(HostProbeTest, ProcessorFrequencyFromCpufreqThenCpuinfo)
{
    HOST_TEST_FOLDER folder("probe");
    folder.WriteFile("max_freq", "3400000\n");
    folder.WriteFile("zero_freq", "0\n");
    // The first processor's 2596.734 must round to 2597, where cutting off the fraction would give
    // 2596; the second's 800 must be ignored.
    folder.WriteFile("cpuinfo", "processor\t: 0\nmodel name\t: X\ncpu MHz\t\t: 2596.734\n"
                                "processor\t: 1\ncpu MHz\t\t: 800.000\n");
    folder.WriteFile("no_mhz", "processor\t: 0\nBogoMIPS\t: 50.00\n");
    // Cpufreq counts in kHz, so 3400000 is 3400 MHz. An expected 0 means that no frequency was
    // found.
    const struct
    {
        const char *Case;
        const char *Cpufreq;
        const char *Cpuinfo;
        std::uint32_t Expected;
    } case_table[] = {
        {"cpufreq in kHz first", "max_freq", "cpuinfo", 3400},
        {"first processor of cpuinfo, rounded", "none", "cpuinfo", 2597},
        {"zero cpufreq falls back", "zero_freq", "cpuinfo", 2597},
        {"no clock anywhere", "none", "no_mhz", 0},
        {"no files", "none", "none", 0},
    };
    for (const auto &test_case : case_table)
        EXPECT_EQ(ReadHostProcessorFrequency(folder.Get(test_case.Cpufreq).c_str(),
                                             folder.Get(test_case.Cpuinfo).c_str()),
                  test_case.Expected)
            << test_case.Case;
    // A null cpufreq path must lead to cpuinfo, just as a missing file does.
    EXPECT_EQ(ReadHostProcessorFrequency(nullptr, folder.Get("cpuinfo").c_str()), 2597u);
    // The result is not checked, since a machine may report no frequency; the call just has to
    // return.
    GetHostProcessorFrequency();
}
} // namespace
