#pragma once

#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// The window bar drawn behind one element of a rolling cue. The HUD keeps a fixed set of them
// and hands one out per drawn element and frame.
class GAME_ROLLING_TIMING_INTERVAL : public META_OBJECT
{
public:
    // Hidden, at the origin, level 0.
    GAME_ROLLING_TIMING_INTERVAL();

    // Shows the bar at the point (pixels) with the offsets, the difficulty level (0 to 2), the
    // scroll direction and the end of its texture window.
    void Show(const MATH_VECTOR_2 &point, const MATH_VECTOR_2 &offsets, INT32 level, REAL32 direction,
              REAL32 texture_window_end);
    // Hides the bar.
    void Hide() { ItIsShown = false; }
    // Tells whether the bar is shown.
    bool IsShown() const { return ItIsShown; }

    MATH_VECTOR_2 Point;
    MATH_VECTOR_2 Offsets;
    INT32 Level;
    REAL32 Direction;
    REAL32 TextureWindowEnd;

    META_DECLARE_CLASS()

private:
    bool ItIsShown;
};
