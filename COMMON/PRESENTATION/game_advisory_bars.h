#pragma once

#include "COMMON/PRESENTATION/game_rolling_visual_cue.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

class GAME_HUD_PANEL;

// The six advisory bars of the HUD, 0 to 2 player one's and 3 to 5 player two's, each with its
// rolling cue. The HUD makes them, resets them and runs them in its update.
class GAME_ADVISORY_BARS : public META_OBJECT
{
public:
    // The bars, one rolling cue each.
    static constexpr INT32 BAR_COUNT = GAME_COMBAT_SCREEN::ADVISORY_BAR_COUNT;

    // Six empty cues, not in lesson mode.
    GAME_ADVISORY_BARS();

    // Empties every cue.
    void Reset();
    // One frame of the bars with the HUD.
    void Update(const PRIMITIVE_TIME &step, GAME_HUD_PANEL &hud);
    // Sets whether the bars run as a lesson's.
    void SetLessonMode(bool it_is_lesson_mode) { ItIsLessonMode = it_is_lesson_mode; }
    // Tells whether the bars run as a lesson's.
    bool IsLessonMode() const { return ItIsLessonMode; }
    // Returns the rolling cue of the bar (0 to 5).
    GAME_ROLLING_VISUAL_CUE &GetRollingVisualCue(INT32 index) { return *CueTable[index]; }
    // Exchanges the cues of the two bars.
    void SwapCues(INT32 first_index, INT32 second_index);

    META_DECLARE_CLASS()

private:
    COUNTED_REF_TO_<GAME_ROLLING_VISUAL_CUE> CueTable[BAR_COUNT];
    bool ItIsLessonMode;
};
