/*
 * Measures nested code sections in host ticks and reports them as a tree of text lines. The
 * constructor asks the running stack for the innermost timer and hangs the new one below it, or
 * enters it in the root table. Start and Stop move the stack and gather the ticks; resets and
 * reports begin at the root table and follow the child links. The tables hold plain pointers, so
 * the destructor has to take its timer out of them.
 */
#include "KERNEL/COMMON/PERFORMANCE/performance_timer.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include "HOST/CLOCK/host_clock.h"
#include "KERNEL/COMMON/PLATFORM/TIME/platform_clock_pc_xbox.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cstdio>

namespace
{
// Only ever grows, so it can exceed the number of live timers; the report uses it as its first
// size.
INT32 ConstructedTimerCount;
PERFORMANCE_TIMER *RootTimerTable[PERFORMANCE_TIMER::TABLE_CAPACITY];
INT32 RootTimerCount;
// Timers started beyond the capacity are counted in the depth but not kept.
PERFORMANCE_TIMER *RunningTimerStack[PERFORMANCE_TIMER::TABLE_CAPACITY];
INT32 RunningTimerDepth;
// Scratch space shared by all timers; each CopyReportLine overwrites it.
char ReportLine[PERFORMANCE_TIMER::LINE_CAPACITY];

// One timer on the path of the report's walk, with the index of its next child.
struct REPORT_STEP
{
    const PERFORMANCE_TIMER *Timer;
    INT32 NextChildIndex;
};

// Writes the timer's line into the next item of the report.
void AppendReportLine(PRIMITIVE_TEXT_ARRAY &line_array, INT32 &line_count, const PERFORMANCE_TIMER &timer,
                      INT32 level)
{
    if (line_count >= line_array.GetItemCount())
        line_array.SetItemCount(line_count + 1);
    timer.CopyReportLine(line_array[line_count++], level);
}

// Returns the innermost running timer that is kept, null when none runs.
PERFORMANCE_TIMER *GetRunningTimer()
{
    if (RunningTimerDepth == 0)
        return nullptr;
    // At a depth of 8195 only 8192 entries exist, so the lookup uses index 8191.
    const INT32 kept_depth = RunningTimerDepth < PERFORMANCE_TIMER::TABLE_CAPACITY
                                 ? RunningTimerDepth
                                 : PERFORMANCE_TIMER::TABLE_CAPACITY;
    return RunningTimerStack[kept_depth - 1];
}

// Removes every entry of the timer from the table, keeping the order of the others.
INT32 RemoveFromTable(PERFORMANCE_TIMER **table, INT32 count, const PERFORMANCE_TIMER *timer)
{
    // Compacts in place: kept_count never passes index, so no unread entry is overwritten.
    // Removing X from A, X, B leaves A, B and returns 2; the caller must store that count.
    INT32 kept_count = 0;
    for (INT32 index = 0; index < count; ++index)
    {
        if (table[index] != timer)
            table[kept_count++] = table[index];
    }
    return kept_count;
}
} // namespace

META_DEFINE_NAMED_CLASS(PERFORMANCE_TIMER_LINK_ARRAY, "PERFORMANCE_TIMER_LINK_ARRAY")

PERFORMANCE_TIMER::PERFORMANCE_TIMER(const char *name, INT32 first_value, INT32 second_value)
    : Name(name), FirstValue(first_value), SecondValue(second_value), StartTickCount(STOPPED_START),
      LastTickCount(0), MaximumTickCount(0), TotalTickCount(0), MeasurementCount(0)
{
    ++ConstructedTimerCount;
    // The parent is settled here once; starting the timer later inside another one does not move
    // it.
    PERFORMANCE_TIMER *running_timer = GetRunningTimer();
    if (running_timer == nullptr)
    {
        // A timer that finds the table full still measures, but neither the report nor
        // ResetAllPerformanceTimers reaches it or its children.
        if (RootTimerCount < TABLE_CAPACITY)
            RootTimerTable[RootTimerCount++] = this;
        else
            WARN_FORMAT("performance timer %s left out of the full root table", name);
        return;
    }
    Parent = running_timer;
    // The link does not keep the child alive; once the child is destroyed it reads null, which
    // Reset and the report skip.
    running_timer->ChildArray.AppendItem(COUNTED_LINK_TO_<PERFORMANCE_TIMER>(this));
    CheckFirstConstruction(this);
}

PERFORMANCE_TIMER::~PERFORMANCE_TIMER()
{
    VALIDATE(StartTickCount == STOPPED_START);
    RootTimerCount = RemoveFromTable(RootTimerTable, RootTimerCount, this);
    const INT32 kept_depth = RunningTimerDepth < TABLE_CAPACITY ? RunningTimerDepth : TABLE_CAPACITY;
    // Lowers the depth by the number of entries removed: at depth 3 with one entry of this timer,
    // 3 - (3 - 2) = 2.
    RunningTimerDepth -= kept_depth - RemoveFromTable(RunningTimerStack, kept_depth, this);
}

void PERFORMANCE_TIMER::Start()
{
    if (RunningTimerDepth < TABLE_CAPACITY)
        RunningTimerStack[RunningTimerDepth] = this;
    ++RunningTimerDepth;
    // Read last, so the push is not part of the measurement.
    StartTickCount = GetHostTickCounter();
}

void PERFORMANCE_TIMER::Stop()
{
    // Read first, so the bookkeeping below is not measured.
    const INT64 tick_count = GetHostTickCounter();
    VALIDATE(StartTickCount != STOPPED_START);
    // The failed check above does not end the call, so this return is what protects the totals and
    // the depth.
    if (StartTickCount == STOPPED_START)
        return;
    LastTickCount = tick_count - StartTickCount;
    StartTickCount = STOPPED_START;
    if (LastTickCount > MaximumTickCount)
        MaximumTickCount = LastTickCount;
    TotalTickCount += LastTickCount;
    ++MeasurementCount;
    // Pops by count alone, without comparing the top entry with this timer, which is why stops
    // must come in reverse order of starts.
    if (RunningTimerDepth > 0)
        --RunningTimerDepth;
}

void PERFORMANCE_TIMER::Reset()
{
    // The start and last ticks stay, so a measurement under way survives the reset and is counted
    // when it stops.
    MeasurementCount = 0;
    MaximumTickCount = 0;
    TotalTickCount = 0;
    for (INT32 index = 0; index < ChildArray.GetItemCount(); ++index)
    {
        if (PERFORMANCE_TIMER *child = ChildArray[index].Get())
            child->Reset();
    }
}

void PERFORMANCE_TIMER::CopyReportLine(PRIMITIVE_TEXT &line, INT32 level) const
{
    // Level 1000 would need 2000 blanks; it is held to 1999, which leaves one byte for the NUL and
    // no room for the name.
    INT32 indentation = 2 * level;
    if (indentation > LINE_CAPACITY - 1)
        indentation = LINE_CAPACITY - 1;
    for (INT32 blank = 0; blank < indentation; ++blank)
        ReportLine[blank] = ' ';
    // Without measurements the total is 0 and stands in for the average, avoiding a division by
    // zero.
    const INT64 average = MeasurementCount != 0 ? TotalTickCount / MeasurementCount : TotalTickCount;
    // snprintf cuts at the remaining size and still ends the text with a NUL; a cut line loses its
    // newline too.
    std::snprintf(ReportLine + indentation, size_t(LINE_CAPACITY - indentation), "%s : av=%d mx=%d ct=%d\n",
                  Name != nullptr ? Name : "", GetPerformanceMicrosecondCount(average),
                  GetPerformanceMicrosecondCount(MaximumTickCount), MeasurementCount);
    line = ReportLine;
}

META_DEFINE_CLASS_BUILDER(PERFORMANCE_TIMER)

void PERFORMANCE_TIMER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PERFORMANCE_TIMER", sizeof(PERFORMANCE_TIMER),
                        META_OBJECT::GetStaticMetaType());
}

INT32 GetPerformanceTimerCount()
{
    return ConstructedTimerCount;
}

INT32 GetRootPerformanceTimerCount()
{
    return RootTimerCount;
}

PERFORMANCE_TIMER *GetRootPerformanceTimer(INT32 index)
{
    // The index is not checked; it must be at least 0 and below the root count.
    return RootTimerTable[index];
}

INT32 GetRunningPerformanceTimerDepth()
{
    return RunningTimerDepth;
}

void ResetAllPerformanceTimers()
{
    for (INT32 index = 0; index < RootTimerCount; ++index)
        RootTimerTable[index]->Reset();
}

void ReportPerformanceTimers(PRIMITIVE_TEXT_ARRAY &line_array)
{
    // Sized once for the largest expected report, then trimmed at the end to the lines written.
    line_array.SetItemCount(ConstructedTimerCount);
    INT32 line_count = 0;
    // Depth first without recursion: the path holds each timer and its next child to visit.
    PRIMITIVE_PLAIN_ARRAY_OF_<REPORT_STEP> path;
    for (INT32 index = 0; index < RootTimerCount; ++index)
    {
        AppendReportLine(line_array, line_count, *RootTimerTable[index], 0);
        path.AppendItem(REPORT_STEP{RootTimerTable[index], 0});
        while (!path.IsEmpty())
        {
            // Refers into the path's storage, which an append may move, so the child index is
            // advanced before the append and step is not used after it.
            REPORT_STEP &step = path.GetLastItem();
            if (step.NextChildIndex >= step.Timer->GetChildArray().GetItemCount())
            {
                path.SetItemCount(path.GetItemCount() - 1);
                continue;
            }
            const PERFORMANCE_TIMER *child = step.Timer->GetChildArray()[step.NextChildIndex++].Get();
            if (child == nullptr)
                continue;
            // The path length is the child's level: with only the root on it, the child gets level
            // 1 and two blanks.
            AppendReportLine(line_array, line_count, *child, path.GetItemCount());
            path.AppendItem(REPORT_STEP{child, 0});
        }
    }
    // Destroyed timers and timers left out of the full root table leave no line.
    line_array.SetItemCount(line_count);
}

void LogPerformanceTimers()
{
    PRIMITIVE_TEXT_ARRAY line_array;
    ReportPerformanceTimers(line_array);
    for (INT32 index = 0; index < line_array.GetItemCount(); ++index)
        LogText(line_array[index].GetCharacters());
}

INT32 GetPerformanceMicrosecondCount(INT64 tick_count)
{
    PRIMITIVE_TIME time;
    PLATFORM_CLOCK::ConvertTicksToTime(time, tick_count);
    // A 32-bit float holds 24 significant bits, so above 16777216 microseconds, about 17 seconds,
    // the result is no longer exact to one.
    const REAL32 microsecond_count = time.GetSecondCount() * 1000000.0f;
    // Written as a negation so that NaN lands here too and gives 0, while values at or below the
    // lower limit give the smallest INT32.
    if (!(microsecond_count > -2147483648.0f))
        return microsecond_count < 0.0f ? INT32(0x80000000u) : 0;
    // Converting a float outside the integer's range is undefined in C++, so from about 2147
    // seconds on the largest INT32 is returned.
    if (microsecond_count >= 2147483648.0f)
        return 0x7FFFFFFF;
    return INT32(microsecond_count);
}
