#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_array.h"

class PERFORMANCE_TIMER;

// The children of a timer: links in order of construction.
class PERFORMANCE_TIMER_LINK_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<COUNTED_LINK_TO_<PERFORMANCE_TIMER>>
{
public:
    // Declared by name and byte count only.
    META_DECLARE_CLASS()
};

// A named timer that measures code sections in processor ticks. A timer constructed while
// another runs becomes that timer's child; one constructed while none runs becomes a root.
// Starts and stops pair up and nest, last in, first out; they neither allocate nor convert.
class PERFORMANCE_TIMER : public META_OBJECT
{
public:
    // The start of a stopped timer.
    static constexpr INT64 STOPPED_START = INT64(0x8000000000000000ull);
    // The number of root timers and the depth of running timers that are kept.
    static constexpr INT32 TABLE_CAPACITY = 8192;
    // The longest report line, its NUL included.
    static constexpr INT32 LINE_CAPACITY = 2000;

    // Registers the timer under the running timer, or as a root; the name is not copied and
    // must outlive the timer.
    PERFORMANCE_TIMER(const char *name, INT32 first_value, INT32 second_value);
    // Leaves the root table and the running stack; the links to parent and children go.
    ~PERFORMANCE_TIMER() override;
    PERFORMANCE_TIMER(const PERFORMANCE_TIMER &) = delete;
    PERFORMANCE_TIMER &operator=(const PERFORMANCE_TIMER &) = delete;

    // Pushes the timer on the running stack and reads the tick counter.
    void Start();
    // Ends the measurement: last, maximum, total and count; pops the running stack. A stop
    // without a start reports a failed check and measures nothing.
    void Stop();
    // Zeroes count, maximum and total of the timer and of its children, recursively.
    void Reset();

    // Returns the name.
    const char *GetName() const { return Name; }
    // Returns the two values given at construction.
    INT32 GetFirstValue() const { return FirstValue; }
    INT32 GetSecondValue() const { return SecondValue; }
    // Returns the timer that ran at construction, null for a root.
    PERFORMANCE_TIMER *GetParent() const { return Parent.Get(); }
    // Returns the children.
    const PERFORMANCE_TIMER_LINK_ARRAY &GetChildArray() const { return ChildArray; }
    // Returns the ticks of the running measurement, STOPPED_START while stopped.
    INT64 GetStartTickCount() const { return StartTickCount; }
    // Returns the ticks of the last, the longest and all measurements, and their number.
    INT64 GetLastTickCount() const { return LastTickCount; }
    INT64 GetMaximumTickCount() const { return MaximumTickCount; }
    INT64 GetTotalTickCount() const { return TotalTickCount; }
    INT32 GetMeasurementCount() const { return MeasurementCount; }

    // line = the timer's report line at the level below its root, cut to the line capacity.
    void CopyReportLine(PRIMITIVE_TEXT &line, INT32 level) const;

    META_DECLARE_CLASS()

private:
    const char *Name;
    INT32 FirstValue;
    INT32 SecondValue;
    COUNTED_LINK_TO_<PERFORMANCE_TIMER> Parent;
    PERFORMANCE_TIMER_LINK_ARRAY ChildArray;
    INT64 StartTickCount;
    INT64 LastTickCount;
    INT64 MaximumTickCount;
    INT64 TotalTickCount;
    INT32 MeasurementCount;
};

// Returns the number of timers ever constructed.
INT32 GetPerformanceTimerCount();
// Returns the number of root timers.
INT32 GetRootPerformanceTimerCount();
// Returns the root timer at the index.
PERFORMANCE_TIMER *GetRootPerformanceTimer(INT32 index);
// Returns the number of running timers.
INT32 GetRunningPerformanceTimerDepth();
// Resets every root timer and so every timer.
void ResetAllPerformanceTimers();
// Fills the array with the report: per root timer, depth first, one line
// "%s : av=%d mx=%d ct=%d\n" (name, average and maximum in microseconds, number of
// measurements) after two blanks per level below the root.
void ReportPerformanceTimers(PRIMITIVE_TEXT_ARRAY &line_array);
// Hands every line of the report to the debug log.
void LogPerformanceTimers();
// Returns the microseconds of a tick count, by the platform clock, truncated and held within
// 32 bits.
INT32 GetPerformanceMicrosecondCount(INT64 tick_count);
