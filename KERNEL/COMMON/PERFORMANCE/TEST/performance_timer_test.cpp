/*
 * Tests the performance timers, their text report and the paged renderer against timer state that
 * is shared by the whole process. The fixture therefore insists on an empty root table, and each
 * test holds its timers in counted references, so they are destroyed when it ends. Order matters
 * throughout: a timer's place in the tree follows from which timer runs when it is constructed,
 * and stops mirror the starts. Most checks read the report as text, fetched afresh through
 * GetReport.
 */
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/DEBUG/debug_retained_renderer.h"
#include "KERNEL/COMMON/PERFORMANCE/performance_debug_renderer.h"
#include "KERNEL/COMMON/PERFORMANCE/performance_timer.h"
#include "KERNEL/COMMON/PLATFORM/TIME/platform_clock_pc_xbox.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{
typedef COUNTED_REF_TO_<PERFORMANCE_TIMER> TIMER_REF;

// Copies the lines into standard strings, which outlive the local array and compare directly with
// expected lists.
std::vector<std::string> GetReport()
{
    PRIMITIVE_TEXT_ARRAY line_array;
    ReportPerformanceTimers(line_array);
    std::vector<std::string> lines;
    for (INT32 index = 0; index < line_array.GetItemCount(); ++index)
        lines.push_back(line_array[index].GetCharacters());
    return lines;
}

// The report line's name part, up to " : ".
std::string GetLineName(const std::string &line)
{
    return line.substr(0, line.find(" : "));
}

// The sleep sets only a lower aim for the measured time; the scheduler may stretch it, so callers
// compare loosely.
void Measure(PERFORMANCE_TIMER &timer, INT32 millisecond_count)
{
    timer.Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(millisecond_count));
    timer.Stop();
}

class PerformanceTimer : public testing::Test
{
protected:
    void SetUp() override
    {
        // The report converts ticks to microseconds through the platform clock, so that is set up
        // before any test body runs.
        PLATFORM_CLOCK::Initialize();
        // A root left behind would come first in the report and shift the line indexes the tests
        // rely on.
        ASSERT_EQ(GetRootPerformanceTimerCount(), 0) << "timers of earlier tests must be gone";
    }
};
} // namespace

TEST_F(PerformanceTimer, TimersNestInTheTreeOfTheirConstruction)
{
    // Destruction does not lower this count, so timers of earlier tests are still in it and only
    // the difference can be checked.
    const INT32 constructed_count = GetPerformanceTimerCount();
    TIMER_REF root(new PERFORMANCE_TIMER("root", 1, 2));
    // No timer runs yet, since root is started only on the next line, so this one becomes a root
    // as well.
    TIMER_REF second_root(new PERFORMANCE_TIMER("second", 0, 0));
    root->Start();
    TIMER_REF child(new PERFORMANCE_TIMER("child", 0, 0));
    child->Start();
    TIMER_REF grandchild(new PERFORMANCE_TIMER("grandchild", 0, 0));
    // Root and child run; grandchild is constructed but not started, so it adds nothing to the
    // depth.
    EXPECT_EQ(GetRunningPerformanceTimerDepth(), 2);
    child->Stop();
    // With child stopped, root is the innermost running timer again and takes this one as its
    // second child.
    TIMER_REF late_child(new PERFORMANCE_TIMER("late child", 0, 0));
    root->Stop();
    EXPECT_EQ(GetRunningPerformanceTimerDepth(), 0);

    EXPECT_EQ(GetPerformanceTimerCount(), constructed_count + 5);
    EXPECT_EQ(root->GetFirstValue(), 1);
    EXPECT_EQ(root->GetSecondValue(), 2);
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_EQ(grandchild->GetParent(), child.Get());
    ASSERT_EQ(root->GetChildArray().GetItemCount(), 2);
    EXPECT_EQ(root->GetChildArray()[1].Get(), late_child.Get());
    ASSERT_EQ(GetRootPerformanceTimerCount(), 2);

    const std::vector<std::string> lines = GetReport();
    std::vector<std::string> names;
    for (const std::string &line : lines)
        names.push_back(GetLineName(line));
    EXPECT_EQ(names,
              (std::vector<std::string>{"root", "  child", "    grandchild", "  late child", "second"}));
    EXPECT_EQ(lines[2], "    grandchild : av=0 mx=0 ct=0\n") << "a timer that never ran";
    EXPECT_EQ(lines[0].substr(lines[0].size() - 5), "ct=1\n");

    // A destroyed timer leaves the report, not a dangling entry.
    second_root.Reset();
    // The grandchild is still alive, but the walk reached it only through child, so its line goes
    // as well.
    child.Reset();
    EXPECT_EQ(GetRootPerformanceTimerCount(), 1);
    names.clear();
    for (const std::string &line : GetReport())
        names.push_back(GetLineName(line));
    EXPECT_EQ(names, (std::vector<std::string>{"root", "  late child"}));
}

TEST_F(PerformanceTimer, MeasurementsAccumulateAndResetKeepsLastAndStart)
{
    TIMER_REF timer(new PERFORMANCE_TIMER("sleep", 0, 0));
    // The long sleep comes first so that the second, shorter one can show the maximum staying put
    // while the last value changes.
    Measure(*timer, 20);
    const INT64 first = timer->GetLastTickCount();
    EXPECT_GT(first, 0);
    EXPECT_EQ(timer->GetMaximumTickCount(), first);
    Measure(*timer, 1);
    EXPECT_LT(timer->GetLastTickCount(), first);
    EXPECT_EQ(timer->GetMaximumTickCount(), first) << "a shorter measurement keeps the maximum";
    EXPECT_EQ(timer->GetTotalTickCount(), first + timer->GetLastTickCount());
    EXPECT_EQ(timer->GetMeasurementCount(), 2);
    EXPECT_EQ(timer->GetStartTickCount(), PERFORMANCE_TIMER::STOPPED_START);

    PRIMITIVE_TIME now;
    PLATFORM_CLOCK::GetTime(now);
    const std::string line = GetReport()[0];
    INT32 average = 0, maximum = 0, count = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "sleep : av=%d mx=%d ct=%d\n", &average, &maximum, &count), 3)
        << line;
    EXPECT_EQ(count, 2);
    EXPECT_EQ(maximum, GetPerformanceMicrosecondCount(first));
    // The 20 ms sleep should give about 20000 microseconds; the bounds leave room for a coarse
    // clock below and a busy machine above.
    EXPECT_GT(maximum, 15000);
    EXPECT_LT(maximum, 200000);
    // The total is divided in ticks and converted afterwards, the same order as in the report, so
    // both truncate alike.
    EXPECT_EQ(average, GetPerformanceMicrosecondCount(timer->GetTotalTickCount() / 2));

    const INT64 last = timer->GetLastTickCount();
    ResetAllPerformanceTimers();
    EXPECT_EQ(timer->GetMeasurementCount(), 0);
    EXPECT_EQ(timer->GetMaximumTickCount(), 0);
    EXPECT_EQ(timer->GetTotalTickCount(), 0);
    EXPECT_EQ(timer->GetLastTickCount(), last);
}

TEST_F(PerformanceTimer, StopWithoutStartMeasuresNothing)
{
    TIMER_REF timer(new PERFORMANCE_TIMER("unpaired", 0, 0));
    // Stop returns before it touches the count or the depth, so an unpaired call cannot push the
    // depth below zero.
    timer->Stop();
    EXPECT_EQ(timer->GetMeasurementCount(), 0);
    EXPECT_EQ(GetRunningPerformanceTimerDepth(), 0);
}

TEST_F(PerformanceTimer, DeepNestingBeyondTheStackIsCountedNotWritten)
{
    // A chain of timers, each constructed and started inside the one before.
    const INT32 chain_length = PERFORMANCE_TIMER::TABLE_CAPACITY + 3;
    std::vector<TIMER_REF> timers;
    for (INT32 level = 0; level < chain_length; ++level)
    {
        timers.emplace_back(new PERFORMANCE_TIMER("level", 0, 0));
        timers.back()->Start();
    }
    EXPECT_EQ(GetRunningPerformanceTimerDepth(), chain_length);
    // The last timer, index 8194, is constructed at depth 8194. The lookup holds that to 8192 and
    // returns stack entry 8191, which is timers[8191]; the timers at 8192 and 8193 get the same
    // parent.
    EXPECT_EQ(timers[chain_length - 1]->GetParent(), timers[PERFORMANCE_TIMER::TABLE_CAPACITY - 1].Get())
        << "past the stack the deepest kept timer is the parent";
    // Stops run from the innermost outwards, because Stop pops the stack without looking at which
    // timer is on top.
    for (INT32 level = chain_length - 1; level >= 0; --level)
        timers[level]->Stop();
    EXPECT_EQ(GetRunningPerformanceTimerDepth(), 0);
    EXPECT_EQ(timers[0]->GetMeasurementCount(), 1);
    EXPECT_EQ(GetReport().size(), size_t(chain_length)) << "the walk goes as deep as the tree";
    // The chain must be gone before the next part, which expects a report of exactly one line.
    timers.clear();

    // A name longer than the line is cut, never written past it.
    const std::string long_name(3000, 'n');
    TIMER_REF long_timer(new PERFORMANCE_TIMER(long_name.c_str(), 0, 0));
    const std::vector<std::string> lines = GetReport();
    ASSERT_EQ(lines.size(), 1u);
    // Of the 2000 bytes one holds the NUL, so 1999 characters of the 3000 remain.
    EXPECT_EQ(lines[0].size(), size_t(PERFORMANCE_TIMER::LINE_CAPACITY - 1));
}

TEST_F(PerformanceTimer, LogHandsEveryLineToTheDebugLog)
{
    TIMER_REF timer(new PERFORMANCE_TIMER("logged", 0, 0));
    TEST_DIAGNOSTICS diagnostics;
    LogPerformanceTimers();
    EXPECT_EQ(diagnostics.GetTexts(DIAGNOSTIC_KIND::Log),
              (std::vector<std::string>{"logged : av=0 mx=0 ct=0\n"}));
}

TEST_F(PerformanceTimer, RendererPrintsPagesOfThirtyOncePerSecond)
{
    std::vector<TIMER_REF> timers;
    std::vector<std::string> names;
    // One timer more than a page holds, so the second page has a single line.
    for (INT32 index = 0; index < 31; ++index)
        names.push_back("timer " + std::to_string(index));
    // All names exist before the first timer does: a timer keeps only the pointer, and a vector
    // still growing would move its strings.
    for (const std::string &name : names)
        timers.emplace_back(new PERFORMANCE_TIMER(name.c_str(), 0, 0));
    timers[0]->Start();
    timers[0]->Stop();

    // The retained renderer records each printed line as a text command.
    COUNTED_REF_TO_<DEBUG_RETAINED_RENDERER> target(
        new DEBUG_RETAINED_RENDERER(PRIMITIVE_TEXT("timers"), false));
    // Collects the texts recorded since the previous call and then clears the target, so each
    // check sees the output of one update only.
    const auto take_printed_lines = [&target]()
    {
        std::vector<std::string> lines;
        for (INT32 index = 0; index < target->GetCommandCount(); ++index)
        {
            const DEBUG_RENDER_COMMAND &command = target->GetCommand(index);
            if (command.Kind == DEBUG_RENDER_COMMAND_KIND_Text)
                lines.push_back(target->GetTextArray()[command.GetInteger(2)].GetCharacters());
        }
        target->Clear(0.0f, 0.0f, 0.0f, 0.0f);
        return lines;
    };

    TEST_DIAGNOSTICS diagnostics;
    PERFORMANCE_DEBUG_RENDERER renderer;
    // UpdateAt takes the time as an argument, so the test steps through seconds without sleeping.
    renderer.UpdateAt(*target, PRIMITIVE_TIME(5.0f));
    EXPECT_TRUE(take_printed_lines().empty()) << "disabled at construction";

    renderer.SetEnabled(true);
    // The disabled update returned before storing a report time, so the same 5.0 seconds still
    // triggers the first report.
    renderer.UpdateAt(*target, PRIMITIVE_TIME(5.0f));
    EXPECT_EQ(renderer.GetPageCount(), 2);
    EXPECT_EQ(timers[0]->GetMeasurementCount(), 0) << "a report resets the timers";
    std::vector<std::string> lines = take_printed_lines();
    ASSERT_EQ(lines.size(), 30u);
    // Searching backwards from position 0 can match only there, which makes this a test for the
    // prefix.
    EXPECT_EQ(lines[0].rfind("timer 0 : ", 0), 0u);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 5), "ct=1\n");
    EXPECT_EQ(lines[29].rfind("timer 29 : ", 0), 0u);

    // Within the second no new report: the lines stay those of the last one.
    timers[0]->Start();
    timers[0]->Stop();
    renderer.SetCurrentPage(1);
    // Only 0.5 seconds have passed since the report, so timer 0 keeps its new measurement instead
    // of being reset.
    renderer.UpdateAt(*target, PRIMITIVE_TIME(5.5f));
    EXPECT_EQ(take_printed_lines(), (std::vector<std::string>{"timer 30 : av=0 mx=0 ct=0\n"}));
    EXPECT_EQ(timers[0]->GetMeasurementCount(), 1);

    // Two pages have the indexes 0 and 1, so 2 is the first one out of range.
    renderer.SetCurrentPage(2);
    renderer.UpdateAt(*target, PRIMITIVE_TIME(5.6f));
    EXPECT_TRUE(take_printed_lines().empty());
    EXPECT_FALSE(renderer.IsEnabled()) << "a page past the last disables the renderer";
    EXPECT_TRUE(diagnostics.GetTexts(DIAGNOSTIC_KIND::Log).empty())
        << "the pages go to the renderer, not to the debug log";
}
