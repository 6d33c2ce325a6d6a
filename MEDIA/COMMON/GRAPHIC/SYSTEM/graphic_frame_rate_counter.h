#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The screen's frame-rate counter: about once a second it refreshes a smoothed frames-per-second
// figure shown as the text "average %.2f fps", and about once a second it writes a debug log
// line. The figure is half the rate of the frame that crosses the second plus half the former
// figure.
class GRAPHIC_FRAME_RATE_COUNTER
{
public:
    // Enabled, nothing counted, empty text.
    GRAPHIC_FRAME_RATE_COUNTER() = default;

    // Sets whether the counter counts (and the screen shows its text).
    void SetItIsEnabled(bool it_is_enabled) { ItIsEnabled = it_is_enabled; }
    // True while the counter counts.
    bool IsEnabled() const { return ItIsEnabled; }
    // Counts one frame of the main frame clock's step; nothing without that clock.
    void Update();
    // Counts one frame of the step, in seconds: when the milliseconds gathered pass 1000 the
    // figure and text are refreshed; when those gathered by every counter, or the step alone,
    // pass 1000 the log line "<text>, last <rate> fps" is written. Nothing while disabled.
    void UpdateWithTimeStep(REAL32 time_step);
    // The figure the text shows; 0 before the first.
    REAL32 GetLastFigure() const { return LastFigure; }
    // "average %.2f fps" with the last figure; empty before the first.
    const PRIMITIVE_TEXT &GetText() const { return Text; }

private:
    PRIMITIVE_TIME Time;
    REAL32 AccumulatedMilliseconds = 0.0f;
    REAL32 LastFigure = 0.0f;
    REAL32 SmoothedFigure = 0.0f;
    bool ItIsEnabled = true;
    PRIMITIVE_TEXT Text;
};
