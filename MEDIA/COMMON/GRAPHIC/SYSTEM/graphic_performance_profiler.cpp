/*
 * Shows the timers' report as pages of text that are renewed about once a second. The two Show
 * methods just set the switch and the page number; the next draw checks that number against the
 * page count, so stepping past either end closes the display there.
 */
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_performance_profiler.h"

#include "KERNEL/COMMON/PERFORMANCE/performance_timer.h"
#include "KERNEL/COMMON/PLATFORM/TIME/platform_clock_pc_xbox.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_parent_renderer.h"

void GRAPHIC_PERFORMANCE_PROFILER::Page(INT32 step)
{
    if (ItIsEnabled)
        CurrentPage += step;
    else
    {
        CurrentPage = 0;
        ItIsEnabled = true;
    }
}

void GRAPHIC_PERFORMANCE_PROFILER::ShowPreviousPage()
{
    Page(-1);
}

void GRAPHIC_PERFORMANCE_PROFILER::ShowNextPage()
{
    Page(1);
}

void GRAPHIC_PERFORMANCE_PROFILER::Draw()
{
    PRIMITIVE_TIME current_time;
    PLATFORM_CLOCK::GetTime(current_time);
    DrawAt(current_time);
}

void GRAPHIC_PERFORMANCE_PROFILER::DrawAt(const PRIMITIVE_TIME &current_time)
{
    if (!ItIsEnabled)
        return;
    if (current_time.GetSecondCount() - LastReportTime.GetSecondCount() > 1.0f)
    {
        TakeReport(LineArray);
        // Rounds up: 41 lines give (41 + 19) / 20 = 3 pages, and an empty report gives 19 / 20 =
        // 0, which ends the draw below.
        PageCount = (LineArray.GetItemCount() + LinePerPageCount - 1) / LinePerPageCount;
        LastReportTime = current_time;
    }
    if (PageCount <= 0)
        return;
    // Going back from page 0 gives -1 and lands here; so can a new report with fewer pages than
    // the last.
    if (CurrentPage < 0 || CurrentPage >= PageCount)
    {
        ItIsEnabled = false;
        return;
    }
    GRAPHIC_PARENT_RENDERER *renderer = GRAPHIC_PARENT_RENDERER::GetInstance();
    if (renderer != nullptr)
    {
        renderer->BeginDrawing();
        renderer->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    }
    for (INT32 index = 0; index < LinePerPageCount; ++index)
    {
        const INT32 line_index = LinePerPageCount * CurrentPage + index;
        if (line_index >= LineArray.GetItemCount())
            break;
        DrawLine(LineArray[line_index], 10.0f, REAL32((LinePerPageCount - index) * 13 + 10));
    }
    if (renderer != nullptr)
        renderer->EndDrawing();
}

void GRAPHIC_PERFORMANCE_PROFILER::TakeReport(PRIMITIVE_TEXT_ARRAY &line_array)
{
    ReportPerformanceTimers(line_array);
    // Resetting after the lines are built makes the next report cover just the time since this
    // one.
    ResetAllPerformanceTimers();
}

void GRAPHIC_PERFORMANCE_PROFILER::DrawLine(const PRIMITIVE_TEXT &line, REAL32 x, REAL32 y)
{
    if (GRAPHIC_PARENT_RENDERER *renderer = GRAPHIC_PARENT_RENDERER::GetInstance())
        renderer->DrawTextAtPixel(line, INT32(x), INT32(y));
}
