#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_text_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The screen's pager over the report lines of the performance timers, 20 lines a page: a new
// report about once a second while enabled, the current page drawn in white debug text.
class GRAPHIC_PERFORMANCE_PROFILER
{
public:
    // Disabled, 20 lines a page, no report.
    GRAPHIC_PERFORMANCE_PROFILER() = default;
    virtual ~GRAPHIC_PERFORMANCE_PROFILER() = default;

    // Enabled: one page back. Disabled: page 0, enabled.
    void ShowPreviousPage();
    // Enabled: one page on. Disabled: page 0, enabled.
    void ShowNextPage();
    // Draws at the platform clock's time.
    void Draw();
    // Nothing while disabled. More than a second after the last report, takes a new one and
    // counts its pages. Without pages, stops; on a page outside them, disables the profiler.
    // Else draws the page's lines, white, at x 10 and y (20 - i) x 13 + 10 for its line i.
    void DrawAt(const PRIMITIVE_TIME &current_time);

    // True while the profiler shows its pages.
    bool IsEnabled() const { return ItIsEnabled; }
    // The page shown, from 0.
    INT32 GetCurrentPage() const { return CurrentPage; }
    // The pages of the last report.
    INT32 GetPageCount() const { return PageCount; }

protected:
    // Fills the lines with the performance timers' report and resets every timer.
    virtual void TakeReport(PRIMITIVE_TEXT_ARRAY &line_array);
    // Draws one line in debug text with its corner at the pixel; nothing without the debug
    // renderer of the device.
    virtual void DrawLine(const PRIMITIVE_TEXT &line, REAL32 x, REAL32 y);

private:
    // Enables the profiler at page 0, or moves the page by the step when enabled.
    void Page(INT32 step);

    bool ItIsEnabled = false;
    INT32 LinePerPageCount = 20;
    PRIMITIVE_TIME LastReportTime;
    PRIMITIVE_TEXT_ARRAY LineArray;
    INT32 PageCount = 0;
    INT32 CurrentPage = 0;
};
