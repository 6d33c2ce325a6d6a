#include "KERNEL/COMMON/PERFORMANCE/performance_debug_renderer.h"

#include "KERNEL/COMMON/PERFORMANCE/performance_timer.h"
#include "KERNEL/COMMON/PLATFORM/TIME/platform_clock_pc_xbox.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

PERFORMANCE_DEBUG_RENDERER::PERFORMANCE_DEBUG_RENDERER()
    : ItIsEnabled(false), LinePerPageCount(30), PageCount(0), CurrentPage(0)
{
}

void PERFORMANCE_DEBUG_RENDERER::Update()
{
    PRIMITIVE_TIME current_time;
    PLATFORM_CLOCK::GetTime(current_time);
    UpdateAt(current_time);
}

void PERFORMANCE_DEBUG_RENDERER::UpdateAt(const PRIMITIVE_TIME &current_time)
{
    if (!ItIsEnabled)
        return;
    if (current_time.GetSecondCount() - LastReportTime.GetSecondCount() > 1.0f)
    {
        ReportPerformanceTimers(LineArray);
        PageCount = (LineArray.GetItemCount() + LinePerPageCount - 1) / LinePerPageCount;
        ResetAllPerformanceTimers();
        LastReportTime = current_time;
    }
    if (PageCount <= 0)
        return;
    if (CurrentPage < 0 || CurrentPage >= PageCount)
    {
        ItIsEnabled = false;
        return;
    }
    for (INT32 index = LinePerPageCount * CurrentPage;
         index < LinePerPageCount * (CurrentPage + 1) && index < LineArray.GetItemCount(); ++index)
        LogText(LineArray[index].GetCharacters());
}

const META_TYPE_DESCRIPTION &PERFORMANCE_DEBUG_RENDERER::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"PERFORMANCE_DEBUG_RENDERER",
                                                          sizeof(PERFORMANCE_DEBUG_RENDERER),
                                                          META_TYPE_FLAG_Object,
                                                          nullptr,
                                                          0,
                                                          nullptr,
                                                          nullptr,
                                                          true};
    return description;
}
