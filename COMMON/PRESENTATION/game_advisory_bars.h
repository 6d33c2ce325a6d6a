#pragma once

#include "COMMON/EXECUTION/game_hud_view.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_path_container.h"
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
    static constexpr INT32 BAR_COUNT = GAME_HUD_VIEW::ADVISORY_BAR_COUNT;
    // The point the bars are built from, the rows' step, and the cues' arm length (pixels).
    static constexpr REAL32 BAR_POINT_X = 320.0f;
    static constexpr REAL32 BAR_POINT_Y = 340.0f;
    static constexpr REAL32 BAR_ROW_STEP = 35.0f;
    static constexpr REAL32 BAR_ARM_LENGTH = 60.0f;
    // Seconds a bar's elements take to fade out.
    static constexpr REAL32 FADE_OUT_TIME = 0.2f;
    // The volume of the bars' interface sounds.
    static constexpr REAL32 SOUND_VOLUME = 0.2f;
    // The tactical event of a technique no bar offered.
    static constexpr INT32 IMPROVISED_TECHNIQUE_EVENT = 13;

    // Six empty cues without a HUD, not in lesson mode.
    GAME_ADVISORY_BARS();

    // Makes the six cues on the HUD: bar i of player i / 3, on row i mod 3, whose background
    // type is 2 - row and whose path slot is 1 on the bottom row, 0 above.
    void CreateBars(GAME_HUD_PANEL &hud);
    // Empties every cue.
    void Reset();
    // One frame of the bars with the HUD, after the pair-state chart: the window bars of the
    // last frame are hidden; entering a neutral state offers each enabled bar the first input
    // of a technique of its band, a technique state rolls the started bar's sequence out and
    // clears the others away, the players' inputs ghost and flash their bars, and a holding
    // state only lets the cues move on. A frame whose state changed moves them by a zero step.
    void Update(const PRIMITIVE_TIME &step, GAME_HUD_PANEL &hud);
    // Lets a technique no bar offered be put on a bar, or not.
    void SetImprovisedTechniquesAllowed(bool it_is_allowed) { ItAllowsImprovisedTechniques = it_is_allowed; }
    // Enables every bar, or one.
    void SetAllBarsEnabled(bool it_is_enabled);
    void SetBarEnabled(bool it_is_enabled, INT32 bar_index);
    // Returns the path container of the player (0 or 1); made by the first update in a bout.
    GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER &GetPathContainer(INT32 player_index)
    {
        return *PathContainers[player_index];
    }
    // Returns the first bar holding elements, the most negative integer when none does.
    INT32 GetFirstNonEmptyBar() const;
    // The queries of the explanations on player one's bars: false while the pair is neutral,
    // otherwise whether one of bars 0 to 2 holds elements and passes the test.
    bool AnyBarShowsCursor() const;
    bool AnyBarShowsDodge() const;
    bool AnyBarFirstElementIsEasy() const { return AnyBarFirstElementHasLevel(0); }
    bool AnyBarFirstElementIsMedium() const { return AnyBarFirstElementHasLevel(1); }
    bool AnyBarFirstElementIsHard() const { return AnyBarFirstElementHasLevel(2); }
    bool AnyBarHasSingleElementWithInformationBit5() const;
    bool AnyBarHasSingleElementWithInformationBit6() const;
    bool AnyBarLastElementHasInformationBit11() const;
    // Tells whether the previous update saw a neutral state.
    bool IsNeutral() const { return ItIsNeutral; }
    // Moves every cue on by the step.
    void UpdateCues(const PRIMITIVE_TIME &step);
    // Sets whether the bars run as a lesson's.
    void SetLessonMode(bool it_is_lesson_mode) { ItIsLessonMode = it_is_lesson_mode; }
    // Tells whether the bars run as a lesson's.
    bool IsLessonMode() const { return ItIsLessonMode; }
    // Returns the rolling cue of the bar (0 to 5).
    GAME_ROLLING_VISUAL_CUE &GetRollingVisualCue(INT32 index) { return *CueTable[index]; }
    const GAME_ROLLING_VISUAL_CUE &GetRollingVisualCue(INT32 index) const { return *CueTable[index]; }
    // Exchanges the two bars: their origins, background types and path slots stay with the
    // places, the contents move.
    void SwapCues(INT32 first_index, INT32 second_index);

    META_DECLARE_CLASS()

private:
    // The bar's player, 0 or 1.
    static INT32 GetPlayer(INT32 bar_index) { return bar_index / 3; }
    // Rebuilds both players' paths from the state; with the flag, recomputes the started bars
    // for the target.
    void RebuildPaths(GAME_JUDOKA_PAIR_STATE &state, GAME_JUDOKA_PAIR_STATE *target, bool it_updates_started);
    // Picks the next path of the bar's band for the bar; -1 when none is left.
    INT32 PickPath(INT32 bar_index);
    // Offers each enabled bar the first input of a path of its band.
    void OfferTechniques(GAME_JUDOKA_PAIR_STATE &state, GAME_JUDOKA_PAIR_STATE *target);
    // Shows a path on the bar for the step duration; false when none could be.
    bool ShowPathOnBar(INT32 bar_index, const PRIMITIVE_TIME &duration);
    // Highlights a bar showing a dodge and names the bar's technique.
    void MarkBarTechnique(INT32 bar_index);
    // Clears a bar whose offer was not taken while another technique starts.
    void ClearBarAside(INT32 player_index, INT32 bar_index);
    // Clears a bar whose player gave no input.
    void ClearBarBack(INT32 bar_index);
    // Ghosts and flashes the bar of each player's given input.
    void HandlePlayerInputs();
    // Puts the technique the player started with the transition on the bar of its band; -1
    // when it shows nothing.
    INT32 ImproviseTechnique(INT32 player_index, GAME_JUDOKA_PAIR_STATE_TRANSITION *transition);
    // Takes the chart singleton, dropping every path and element of another chart first.
    GAME_JUDOKA_PAIR_STATE_CHART &TakeChart();
    // Plays "interface_switch", or "interface_back", once per update.
    void PlaySoundOnce(bool it_is_switch);
    bool AnyBarFirstElementHasLevel(INT32 level) const;
    // Tells whether one of player one's bars holds elements and passes the test, false while
    // the bars are neutral.
    bool AnyBarPasses(bool (GAME_ROLLING_VISUAL_CUE::*test)() const) const;

    // The chart whose states and transitions the paths and cues link to: held until they are
    // dropped, declared first so that it goes last.
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_CHART> Chart;
    COUNTED_LINK_TO_<META_COUNTED_OBJECT> Hud;
    GAME_JUDOKA_PAIR_STATE_LINK LastState;
    GAME_JUDOKA_PAIR_STATE_LINK LastTargetState;
    COUNTED_REF_TO_<GAME_ROLLING_VISUAL_CUE> CueTable[BAR_COUNT];
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER> PathContainers[2];
    // The last path shown on each bar, a slot of its player's container; -1 none.
    INT32 ShownPathTable[BAR_COUNT];
    bool ItIsNeutral;
    bool ItAllowsImprovisedTechniques;
    bool ItIsLessonMode;
    // The sounds started during the update.
    bool ItHasPlayedSwitch;
    bool ItHasPlayedBack;
};
