#pragma once

#include "COMMON/EXECUTION/game_combat_screen.h"

// The HUD's animated score: the display that plays a scored level, run until it is finished,
// and the lessons' score display, which shows a value at once or animates a quality or a value
// for a winner through its stages; the match drives it through its handle. Its drawing grows
// from this one: until then a computation ends on its first frame.
class GAME_ANIMATED_SCORE : public GAME_COMBAT_SCREEN::ANIMATED_SCORE
{
public:
    // The stage an animation ends in.
    static constexpr INT32 LAST_STAGE = 3;
    // Seconds each stage of an animation lasts.
    static constexpr REAL32 STAGE_DURATION = 0.5f;

    // No level (0), not finished, enabled, nothing hidden, no lesson value or animation.
    GAME_ANIMATED_SCORE();

    // Sets the scoring level the display plays.
    void SetScoreLevel(INT32 level) override { ScoreLevel = level; }
    // Returns the scoring level.
    INT32 GetScoreLevel() const { return ScoreLevel; }
    // Begins a computation of the title's technique: its technical and stamina scores, the
    // advisory bar whose technique is the title and the player index; every element shown.
    void Start(const FOREIGN_TEXT &title, REAL32 technical_score, REAL32 stamina_score, INT32 bar_index,
               INT32 player_index) override;
    // One frame of the computation with the chart whose scores it reads: it ends at once here.
    void Update(const PRIMITIVE_TIME &step, const GAME_JUDOKA_PAIR_STATE_CHART *chart,
                INT32 player_index) override;
    // Ends the display at once.
    void Finish() override { ItIsFinished = true; }
    // Tells whether the display has ended.
    bool IsFinished() const override { return ItIsFinished; }
    // Switches off the display element of the index (0 to 31).
    void HideElement(INT32 element_index) override;
    // Tells whether the display element of the index is switched off.
    bool IsElementHidden(INT32 element_index) const;
    // Enables or disables the display.
    void SetEnabled(bool it_is_enabled) override { ItIsEnabled = it_is_enabled; }
    // Tells whether the display is enabled.
    bool IsEnabled() const { return ItIsEnabled; }

    // Score per point of stamina, set by the caller before Start.
    REAL32 StaminaMultiplier;
    // Sets the score per point of stamina.
    void SetStaminaMultiplier(REAL32 multiplier) override { StaminaMultiplier = multiplier; }
    // The last computation's title, scores, bar index and player index.
    FOREIGN_TEXT Title;
    REAL32 TechnicalScore;
    REAL32 StaminaScore;
    INT32 BarIndex;
    INT32 PlayerIndex;

    // Sets the value shown, without animation.
    void SetValue(REAL32 value) override { Value = value; }
    // Returns the value shown.
    REAL32 GetValue() const { return Value; }
    // Takes a changed value into what is drawn.
    void Refresh() override { ++RefreshCount; }
    // Returns how often the display was refreshed.
    INT32 GetRefreshCount() const { return RefreshCount; }
    // Starts the animation of the winner's quality from stage 0.
    void StartQualityAnimation(INT32 winner_index) override;
    // Starts the animation of the value for the winner from stage 0.
    void StartValueAnimation(REAL32 value, INT32 winner_index) override;
    // Moves the running animation on by the step: one stage per STAGE_DURATION, up to LAST_STAGE.
    void Advance(const PRIMITIVE_TIME &step) override;
    // Returns the stage counter of the animation, 0 when none ran.
    INT32 GetStage() const override { return Stage; }
    // Returns the winner the animation plays for, -1 when none.
    INT32 GetWinnerIndex() const { return WinnerIndex; }
    // Stops the animation and clears the value and the stage.
    void Reset() override;
    // Shows or hides the display.
    void SetShown(bool it_is_shown) override { ItIsShown = it_is_shown; }
    // Tells whether the display is shown.
    bool IsShown() const { return ItIsShown; }

    META_DECLARE_CLASS()

private:
    INT32 ScoreLevel;
    bool ItIsFinished;
    bool ItIsEnabled;
    UINT32 HiddenElementMask;
    REAL32 Value = 0.0f;
    INT32 RefreshCount = 0;
    bool ItIsAnimating = false;
    PRIMITIVE_TIME AnimationTime;
    INT32 Stage = 0;
    INT32 WinnerIndex = -1;
    bool ItIsShown = false;
};
