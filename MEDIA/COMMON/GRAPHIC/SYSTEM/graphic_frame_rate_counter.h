#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The screen's frame-rate counter: a show flag, the time counted so far and the text shown.
class GRAPHIC_FRAME_RATE_COUNTER
{
public:
    // Shown, no time counted.
    GRAPHIC_FRAME_RATE_COUNTER() = default;

    // Sets whether the rate is shown.
    void SetItIsShown(bool it_is_shown) { ItIsShown = it_is_shown; }
    // True while the rate is shown.
    bool IsShown() const { return ItIsShown; }
    // Counts one frame; once a second has gathered, logs "average %.2f fps" when shown.
    void Update();
    // The rate of the last full second; 0 before one.
    REAL64 GetAverageRate() const { return AverageRate; }

private:
    bool ItIsShown = true;
    REAL64 Time = 0.0;
    REAL64 LastTime = -1.0;
    INT32 FrameCount = 0;
    REAL64 AverageRate = 0.0;
    PRIMITIVE_TEXT Text;
};
