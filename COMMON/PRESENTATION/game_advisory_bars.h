#pragma once

#include "COMMON/PRESENTATION/game_rolling_visual_cue.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

class GAME_HUD_PANEL;

// The six advisory bars of the HUD, 0 to 2 player one's and 3 to 5 player two's, one per
// difficulty band, each a rolling cue. The HUD makes them when it binds its layout, resets them
// and runs them in its update.
class GAME_ADVISORY_BARS : public META_OBJECT
{
public:
    // The bars, one rolling cue each.
    static constexpr INT32 BAR_COUNT = GAME_COMBAT_SCREEN::ADVISORY_BAR_COUNT;
    // The point the bars are built from, the rows' step, and the cues' arm length (pixels).
    static constexpr REAL32 BAR_POINT_X = 320.0f;
    static constexpr REAL32 BAR_POINT_Y = 340.0f;
    static constexpr REAL32 BAR_ROW_STEP = 35.0f;
    static constexpr REAL32 BAR_ARM_LENGTH = 60.0f;
    // Seconds a bar's elements take to fade out.
    static constexpr REAL32 FADE_OUT_TIME = 0.2f;

    // Six empty cues without a HUD, not in lesson mode.
    GAME_ADVISORY_BARS();

    // Makes the six cues on the HUD: bar i of player i / 3, on row i mod 3, whose background
    // type is 2 - row and whose path slot is 1 on the bottom row, 0 above.
    void CreateBars(GAME_HUD_PANEL &hud);
    // Empties every cue.
    void Reset();
    // One frame of the bars with the HUD: the window bars of the last frame are hidden, then
    // the cues move on.
    void Update(const PRIMITIVE_TIME &step, GAME_HUD_PANEL &hud);
    // Moves every cue on by the step.
    void UpdateCues(const PRIMITIVE_TIME &step);
    // Sets whether the bars run as a lesson's.
    void SetLessonMode(bool it_is_lesson_mode) { ItIsLessonMode = it_is_lesson_mode; }
    // Tells whether the bars run as a lesson's.
    bool IsLessonMode() const { return ItIsLessonMode; }
    // Returns the rolling cue of the bar (0 to 5).
    GAME_ROLLING_VISUAL_CUE &GetRollingVisualCue(INT32 index) { return *CueTable[index]; }
    // Exchanges the two bars: their origins, background types and path slots stay with the
    // places, the contents move.
    void SwapCues(INT32 first_index, INT32 second_index);

    META_DECLARE_CLASS()

private:
    COUNTED_REF_TO_<GAME_ROLLING_VISUAL_CUE> CueTable[BAR_COUNT];
    bool ItIsLessonMode;
};
