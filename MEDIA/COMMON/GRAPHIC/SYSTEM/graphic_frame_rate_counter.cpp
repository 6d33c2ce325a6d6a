/*
 * Turns frame steps into a smoothed figure and a log line, each on its own one-second tally: the
 * figure's belongs to the counter, the log's is shared by all counters.
 */
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_frame_rate_counter.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <cstdio>

namespace
{
// The milliseconds since the last log line, shared by every counter.
REAL32 LogMilliseconds = 0.0f;
} // namespace

void GRAPHIC_FRAME_RATE_COUNTER::Update()
{
    if (const VARIABLE_CLOCK *clock = GRAPHIC_SYSTEM::GetMainFrameClock())
        UpdateWithTimeStep(clock->TimeStep.GetSecondCount());
}

void GRAPHIC_FRAME_RATE_COUNTER::UpdateWithTimeStep(REAL32 time_step)
{
    if (!ItIsEnabled)
        return;
    const REAL32 milliseconds = time_step * 1000.0f;
    AccumulatedMilliseconds += milliseconds;
    LogMilliseconds += milliseconds;
    if (AccumulatedMilliseconds > 1000.0f)
    {
        // At a steady 20 ms a frame the first term is 0.5 / 0.02 = 25, so the figures run 25,
        // 37.5, 43.75 and on towards 50.
        const REAL32 figure = 0.5f / (milliseconds * 0.001f) + 0.5f * SmoothedFigure;
        LastFigure = figure;
        SmoothedFigure = figure;
        // The excess over 1000 is dropped, not carried into the next second.
        AccumulatedMilliseconds = 0.0f;
        char text[64];
        std::snprintf(text, sizeof(text), "average %.2f fps", double(figure));
        Text = PRIMITIVE_TEXT(text);
    }
    if (LogMilliseconds > 1000.0f || milliseconds > 1000.0f)
    {
        LogFormat("%s, last %f fps\n", Text.GetCharacterCount() != 0 ? Text.GetCharacters() : "",
                  double(1.0f / (milliseconds * 0.001f)));
        LogMilliseconds = 0.0f;
    }
}
