#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class DEBUG_RENDERER;
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// Shows the performance timers page by page: once a second it takes a new report and resets
// every timer, and each update prints the lines of the current page through a debug renderer.
class PERFORMANCE_DEBUG_RENDERER : public META_COUNTED_OBJECT
{
public:
    // Disabled, 30 lines per page, no report yet.
    PERFORMANCE_DEBUG_RENDERER();

    // Turns the showing on or off.
    void SetEnabled(bool it_is_enabled) { ItIsEnabled = it_is_enabled; }
    // Tells whether the report is shown.
    bool IsEnabled() const { return ItIsEnabled; }
    // Chooses the page to show, from 0; a page past the last one disables the renderer.
    void SetCurrentPage(INT32 page) { CurrentPage = page; }
    // Returns the page shown.
    INT32 GetCurrentPage() const { return CurrentPage; }
    // Returns the number of pages of the last report.
    INT32 GetPageCount() const { return PageCount; }
    // Returns the lines of the last report.
    const PRIMITIVE_TEXT_ARRAY &GetLineArray() const { return LineArray; }

    // Updates at the platform clock's current time, printing through the renderer.
    void Update(DEBUG_RENDERER &renderer);
    // Does nothing while disabled. More than a second after the last report, takes a new one
    // and resets every timer. Then hands the current page's lines one by one to the renderer's
    // PrintText; a page outside the report disables the renderer.
    void UpdateAt(DEBUG_RENDERER &renderer, const PRIMITIVE_TIME &current_time);

    // Declared by name and byte count only.
    META_DECLARE_CLASS()

private:
    bool ItIsEnabled;
    INT32 LinePerPageCount;
    PRIMITIVE_TIME LastReportTime;
    PRIMITIVE_TEXT_ARRAY LineArray;
    INT32 PageCount;
    INT32 CurrentPage;
};
