#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/DISPLAY/display_panel_ref.h"
#include "MEDIA/COMMON/DISPLAY/display_progress_bar_ref.h"

class GAME_PANEL;

// The two vertical technical-score bars of a bout, one per player, with a mark at each quality
// threshold (Yuko, Waza-ari, Ippon) of the computer opponent's level. Bound to controls of the
// HUD's layout.
class GAME_SCORE_PROGRESS_BARS : public META_OBJECT
{
public:
    // The colours of the two bars, the backgrounds and the marks.
    static constexpr REAL32 PLAYER_TWO_RED = 52.0f / 255.0f;
    static constexpr REAL32 PLAYER_TWO_GREEN = 106.0f / 255.0f;
    static constexpr REAL32 PLAYER_TWO_BLUE = 157.0f / 255.0f;
    static constexpr REAL32 FRAME_ALPHA = 0.7f;

    // Finds the ten controls in the panel's layout (a missing one is skipped), empties and hides
    // both bars and colours everything.
    void BindControls(const GAME_PANEL &panel);
    // Drops every control.
    void ReleaseControls();
    // Shows or hides the ten controls.
    void SetVisible(bool it_is_visible);
    // Reads the level's thresholds and maximum and puts each mark on its bar's threshold.
    void SetLevel(INT32 level);
    // Fills the two bars with the players' technical scores.
    void SetScores(REAL32 player_one_score, REAL32 player_two_score);

    DISPLAY_PROGRESS_BAR_REF PlayerOneBar;
    DISPLAY_PROGRESS_BAR_REF PlayerTwoBar;
    DISPLAY_PANEL_REF LeftBackground;
    DISPLAY_PANEL_REF RightBackground;
    DISPLAY_PANEL_REF PlayerOneDelimiters[3];
    DISPLAY_PANEL_REF PlayerTwoDelimiters[3];

    META_DECLARE_CLASS()
};
