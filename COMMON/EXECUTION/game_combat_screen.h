#pragma once

#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

class DISPLAY_PROGRESS_BAR;
class DISPLAY_TEXT_BOX;
class GAME_ANIMATED_SCORE;
class GAME_COMBAT;
class GAME_JUDOKA_PAIR;
class GAME_JUDOKA_SCORE;
class GAME_LEVEL;
class GAME_PROFILE;
class GAME_ROLLING_VISUAL_CUE;

// What the match asks of the screen: the in-bout HUD's displays (its fades, messages, scores,
// rolling cues and advisory bars) and the application around a bout (its level and profile, the
// loading screen, the pause panel, the explanations, the game step's scaling and the pools).
// The presentation implements it with its HUD panel and installs it; the match and the lessons
// reach it through GetInstance and never include a presentation header.
class GAME_COMBAT_SCREEN
{
public:
    // The number of rolling cues: 0 to 2 player one's, 3 to 5 player two's.
    static constexpr INT32 ROLLING_CUE_COUNT = 6;
    // The number of advisory bars: 0 to 2 player one's, 3 to 5 player two's.
    static constexpr INT32 ADVISORY_BAR_COUNT = 6;

    // The function that answers the screen.
    typedef GAME_COMBAT_SCREEN &(*INSTANCE_FUNCTION)();

    virtual ~GAME_COMBAT_SCREEN() = default;

    // Returns the screen the presentation installed; reports the check when none is.
    static GAME_COMBAT_SCREEN &GetInstance();
    // Installs the function that answers the screen (null for none); returns the one replaced.
    static INSTANCE_FUNCTION SetInstanceFunction(INSTANCE_FUNCTION function);
    // Tells whether a screen is installed.
    static bool HasInstance();

    // The HUD.

    // Shows the HUD.
    virtual void Show() = 0;
    // Hides the HUD.
    virtual void Hide() = 0;
    // Tells whether the HUD is shown.
    virtual bool IsShown() const = 0;
    // Puts the HUD back for a bout: the referee's message and the message box emptied.
    virtual void Reset() = 0;
    // The per-frame update of the shown HUD.
    virtual void Update(const PRIMITIVE_TIME &step) = 0;
    // Links the bout and the pair the HUD shows (null for none).
    virtual void SetCombat(GAME_COMBAT *combat) = 0;
    virtual void SetJudokaPair(GAME_JUDOKA_PAIR *pair) = 0;

    // Starts fading the scene in, or out, over the time.
    virtual void StartFadeIn(const PRIMITIVE_TIME &time) = 0;
    virtual void StartFadeOut(const PRIMITIVE_TIME &time) = 0;
    // Tells whether a fade runs.
    virtual bool IsFading() const = 0;
    // Returns how far the scene is faded in: 1 clear, 0 black.
    virtual REAL32 GetFadeLevel() const = 0;
    // Tells whether the screen fade rests: no duration, its level at its target, or its time run.
    virtual bool IsFadeAtRest() const = 0;
    // Moves the screen fade on by the step.
    virtual void UpdateFade(const PRIMITIVE_TIME &step) = 0;

    // Shows the text as the HUD's own timed message.
    virtual void ShowTimedMessage(const FOREIGN_TEXT &text, const PRIMITIVE_TIME &time) = 0;
    // Removes the HUD's own timed message.
    virtual void RemoveTimedMessage() = 0;
    // Tells whether the HUD shows a timed message of its own.
    virtual bool ShowsOwnMessage() const = 0;
    // Shows the text in the message box.
    virtual void SetMessageText(const FOREIGN_TEXT &text) = 0;
    // Shows the referee's message.
    virtual void SetRefereeMessage(const FOREIGN_TEXT &text) = 0;

    // Shows the score record's counts and penalties.
    virtual void ShowScore(const GAME_JUDOKA_SCORE &score) = 0;
    // Shows the empty score.
    virtual void ResetScores() = 0;
    // Sets the scoring level of the animated score and the score bars.
    virtual void SetScoreLevel(INT32 level) = 0;
    // Returns the animated score display.
    virtual GAME_ANIMATED_SCORE &GetAnimatedScore() = 0;
    // Shows the two fighters' qualities on the score bars.
    virtual void SetQualities(REAL32 player_one_quality, REAL32 player_two_quality) = 0;

    // Shows the players' names.
    virtual void SetPlayerNames(const FOREIGN_TEXT &player_one_name, const FOREIGN_TEXT &player_two_name) = 0;
    // Shows the rounds each player has won, and the number of rounds of the match.
    virtual void SetRoundCounts(INT32 player_one_count, INT32 player_two_count) = 0;
    virtual void SetRoundTotal(INT32 round_total) = 0;
    // Shows the round counters again.
    virtual void RefreshRoundTexts() = 0;
    // Shows or hides the round texts.
    virtual void SetRoundTextsVisible(bool it_is_visible) = 0;
    // Shows or hides the bout-time display.
    virtual void SetBoutTimeShown(bool it_is_shown) = 0;
    // Shows or hides the demonstration banner.
    virtual void SetDemonstrationBannerShown(bool it_is_shown) = 0;

    // Stores whether the visual cues are shown.
    virtual void SetVisualCuesDisplayed(bool it_displays_visual_cues) = 0;
    // Returns the rolling cue of the index.
    virtual GAME_ROLLING_VISUAL_CUE &GetRollingVisualCue(INT32 index) = 0;
    // Shows or hides the rolling cue of the index.
    virtual void SetRollingCueShown(INT32 index, bool it_is_shown) = 0;
    // Gives every rolling cue its normal visibility and stops the duel's cue display.
    virtual void RestoreRollingCueVisibility() = 0;
    // Starts the cue display of a duel.
    virtual void StartRollingCueDisplay() = 0;
    // Marks for the hit effect every rolling cue whose first element asks for it.
    virtual void MarkRollingCueHits() = 0;
    // Marks the rolling-cue panel enabled or disabled.
    virtual void SetRollingCuePanelEnabled(bool it_is_enabled) = 0;

    // Puts every advisory bar out.
    virtual void ResetAdvisoryBars() = 0;
    // Lights the advisory bar of the number.
    virtual void LightAdvisoryBar(INT32 bar_index) = 0;
    // Sets the technique the advisory bar names (-1 none).
    virtual void SetAdvisoryBarTechnique(INT32 bar_index, INT32 technique_index) = 0;
    // Shows or hides the advisory bars, and tells whether they are shown.
    virtual void SetAdvisoryBarsShown(bool it_is_shown) = 0;
    virtual bool AreAdvisoryBarsShown() const = 0;
    // Lets the advisory bars' animation run or holds it.
    virtual void SetAdvisoryBarAnimationRunning(bool it_runs) = 0;
    // Returns the advisory bar selected, -1 when none.
    virtual INT32 GetSelectedAdvisoryBar() const = 0;
    // Swaps the two bars' cues, lights and techniques.
    virtual void SwapAdvisoryBars(INT32 first_index, INT32 second_index) = 0;
    // Takes the elements off the bar's rolling cue: way 0 explodes them, way 1 explodes them
    // fading, way 2 fades them out.
    virtual void RemoveAdvisoryBarElements(INT32 index, INT32 way) = 0;

    // Empties the lesson texts.
    virtual void ClearLessonTexts() = 0;
    // Shows or hides the control of the name, drawn normally when highlighted.
    virtual void SetControlShown(const PRIMITIVE_NAME &name, bool it_is_shown, bool it_is_highlighted) = 0;
    // Returns the text control, or the progress bar, of the name in the layout; null without.
    virtual DISPLAY_TEXT_BOX *FindTextBox(const PRIMITIVE_NAME &name) const = 0;
    virtual DISPLAY_PROGRESS_BAR *FindProgressBar(const PRIMITIVE_NAME &name) const = 0;

    // The application around a bout.

    // Returns the running application's level, null when none runs.
    virtual GAME_LEVEL *GetLevel() = 0;
    // Returns the player's profile, null when no application runs.
    virtual GAME_PROFILE *GetProfile() = 0;
    // The per-step pause check of a bout.
    virtual void CheckPauseRequest() = 0;
    // Marks a bout's fighting running or not.
    virtual void SetInFight(bool it_is_in_fight) = 0;
    // Sets the time-step scaling flag: the game-speed option applies to the game step.
    virtual void SetTimeStepScaling(bool it_scales) = 0;
    // Shows the loading screen with the dojo's name, and ends it.
    virtual void ShowLoadingScreen(const PRIMITIVE_TEXT &dojo_name) = 0;
    virtual void HideLoadingScreen() = 0;
    // Asks to leave the arena for the menus.
    virtual void AskLeaveArena() = 0;
    // Sets up the pause panel's lists for the running mode, with or without its options, and
    // clears them.
    virtual void SetUpPausePanel(bool it_has_options) = 0;
    virtual void ClearPausePanelLists() = 0;
    // Starts, updates and ends the turn-based explanations of the bout.
    virtual void StartTurnBasedExplanations(GAME_COMBAT *combat) = 0;
    virtual void UpdateTurnBasedExplanations(const PRIMITIVE_TIME &step) = 0;
    virtual void EndTurnBasedExplanations() = 0;
    // Activates the sound bank of the name exclusively.
    virtual void ActivateSoundBank(const PRIMITIVE_NAME &bank_name) = 0;
    // Empties the audio system's list of sounds.
    virtual void RemoveAllSounds() = 0;
    // Drops the pools' entries that only the pools hold.
    virtual void RemoveUnusedPoolEntries() = 0;

    // Returns the current combat of the level, null when none runs.
    GAME_COMBAT *GetCurrentCombat();
    // Returns the combat kind of the level's running sequence, GAME_LEVEL::NO_COMBAT_KIND when
    // none runs.
    INT32 GetSequenceCombatKind();
    // Tells whether the running sequence is a lesson.
    bool IsLessonRunning();
    // Tells whether the running sequence's meta type has the name.
    bool IsSequenceOfType(const char *type_name);
};
