/*
 * Keeps the last timer report as lines and prints one page of it at each update while enabled.
 * Reports are renewed by elapsed time, whereas printing happens on every call, so the shown
 * numbers hold still between reports.
 */
#include "KERNEL/COMMON/PERFORMANCE/performance_debug_renderer.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include "KERNEL/COMMON/DEBUG/debug_renderer.h"
#include "KERNEL/COMMON/PERFORMANCE/performance_timer.h"
#include "KERNEL/COMMON/PLATFORM/TIME/platform_clock_pc_xbox.h"

PERFORMANCE_DEBUG_RENDERER::PERFORMANCE_DEBUG_RENDERER()
    : ItIsEnabled(false), LinePerPageCount(30), PageCount(0), CurrentPage(0)
{
}

void PERFORMANCE_DEBUG_RENDERER::Update(DEBUG_RENDERER &renderer)
{
    PRIMITIVE_TIME current_time;
    PLATFORM_CLOCK::GetTime(current_time);
    UpdateAt(renderer, current_time);
}

void PERFORMANCE_DEBUG_RENDERER::UpdateAt(DEBUG_RENDERER &renderer, const PRIMITIVE_TIME &current_time)
{
    if (!ItIsEnabled)
        return;
    if (current_time.GetSecondCount() - LastReportTime.GetSecondCount() > 1.0f)
    {
        ReportPerformanceTimers(LineArray);
        // Rounds up so a partly filled page counts: 31 lines give (31 + 29) / 30 = 2.
        PageCount = (LineArray.GetItemCount() + LinePerPageCount - 1) / LinePerPageCount;
        // Must follow the report; each one then covers only the time since the one before.
        ResetAllPerformanceTimers();
        LastReportTime = current_time;
    }
    // An empty report prints nothing but leaves the renderer enabled.
    if (PageCount <= 0)
        return;
    if (CurrentPage < 0 || CurrentPage >= PageCount)
    {
        ItIsEnabled = false;
        return;
    }
    for (INT32 index = LinePerPageCount * CurrentPage;
         index < LinePerPageCount * (CurrentPage + 1) && index < LineArray.GetItemCount(); ++index)
        renderer.PrintText(LineArray[index]);
}

META_DEFINE_NAMED_CLASS(PERFORMANCE_DEBUG_RENDERER, "PERFORMANCE_DEBUG_RENDERER")
