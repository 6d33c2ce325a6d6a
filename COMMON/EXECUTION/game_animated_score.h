#pragma once

#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

class GAME_JUDOKA_PAIR_STATE_CHART;

// The HUD's animated score: the display that plays a scored level, run until it is finished,
// and the lessons' score display, which shows a value at once or animates a quality or a value
// for a winner through its stages. Its drawing grows from this one: until then a computation
// ends on its first frame.
class GAME_ANIMATED_SCORE : public META_OBJECT
{
public:
    // The stage an animation ends in.
    static constexpr INT32 LAST_STAGE = 3;
    // Seconds each stage of an animation lasts.
    static constexpr REAL32 STAGE_DURATION = 0.5f;

    // No level (0), not finished, enabled, nothing hidden, no lesson value or animation.
    GAME_ANIMATED_SCORE();

    // Sets the scoring level the display plays.
    virtual void SetScoreLevel(INT32 level) { ScoreLevel = level; }
    // Returns the scoring level.
    INT32 GetScoreLevel() const { return ScoreLevel; }
    // Begins a computation of the title's technique: its technical and stamina scores, the
    // advisory bar whose technique is the title and the player index; every element shown.
    virtual void Start(const FOREIGN_TEXT &title, REAL32 technical_score, REAL32 stamina_score,
                       INT32 bar_index, INT32 player_index);
    // One frame of the computation with the chart whose scores it reads: it ends at once here.
    virtual void Update(const PRIMITIVE_TIME &step, const GAME_JUDOKA_PAIR_STATE_CHART *chart,
                        INT32 player_index);
    // Ends the display at once.
    virtual void Finish() { ItIsFinished = true; }
    // Tells whether the display has ended.
    bool IsFinished() const { return ItIsFinished; }
    // Switches off the display element of the index (0 to 31).
    virtual void HideElement(INT32 element_index);
    // Tells whether the display element of the index is switched off.
    bool IsElementHidden(INT32 element_index) const;
    // Enables or disables the display.
    virtual void SetEnabled(bool it_is_enabled) { ItIsEnabled = it_is_enabled; }
    // Tells whether the display is enabled.
    bool IsEnabled() const { return ItIsEnabled; }

    // Score per point of stamina, set by the caller before Start.
    REAL32 StaminaMultiplier;
    // The last computation's title, scores, bar index and player index.
    FOREIGN_TEXT Title;
    REAL32 TechnicalScore;
    REAL32 StaminaScore;
    INT32 BarIndex;
    INT32 PlayerIndex;

    // Sets the value shown, without animation.
    virtual void SetValue(REAL32 value) { Value = value; }
    // Returns the value shown.
    REAL32 GetValue() const { return Value; }
    // Takes a changed value into what is drawn.
    virtual void Refresh() { ++RefreshCount; }
    // Returns how often the display was refreshed.
    INT32 GetRefreshCount() const { return RefreshCount; }
    // Starts the animation of the winner's quality from stage 0.
    virtual void StartQualityAnimation(INT32 winner_index);
    // Starts the animation of the value for the winner from stage 0.
    virtual void StartValueAnimation(REAL32 value, INT32 winner_index);
    // Moves the running animation on by the step: one stage per STAGE_DURATION, up to LAST_STAGE.
    virtual void Advance(const PRIMITIVE_TIME &step);
    // Returns the stage counter of the animation, 0 when none ran.
    INT32 GetStage() const { return Stage; }
    // Returns the winner the animation plays for, -1 when none.
    INT32 GetWinnerIndex() const { return WinnerIndex; }
    // Stops the animation and clears the value and the stage.
    virtual void Reset();
    // Shows or hides the display.
    virtual void SetShown(bool it_is_shown) { ItIsShown = it_is_shown; }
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
