#pragma once

#include "COMMON/EXECUTION/game_combat_screen.h"
#include "COMMON/INFORMATION/game_judoka_score.h"
#include "COMMON/PRESENTATION/PANEL/game_animated_score.h"
#include "COMMON/PRESENTATION/game_rolling_visual_cue.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "MEDIA/COMMON/DISPLAY/display_progress_bar.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"

class GAME_COMBAT;
class GAME_JUDOKA_PAIR;

// The in-bout HUD: the screen the match speaks to. It keeps what the match shows (whether the
// visual input cues are shown, the two fighters' qualities, the six rolling cues, 0 to 2 player
// one's and 3 to 5 player two's, the advisory bars, the fades, messages and scores, the
// mini-game texts and score bars of its layout) and hands what concerns the application around
// the bout to the running GAME_APPLICATION. The HUD panel itself (its layout file, drawing and
// other controls) grows from this one.
class GAME_HUD_PANEL : public META_OBJECT, public GAME_COMBAT_SCREEN
{
public:
    // Cues shown, six empty rolling cues, the mini-game texts hidden and the score bars empty.
    GAME_HUD_PANEL();

    // Returns the HUD, creating it on first use.
    static GAME_HUD_PANEL &GetInstance();
    // Releases the HUD; the next GetInstance makes a new one.
    static void RemoveInstance();
    // Releases the HUD and makes the given one (referenced) the HUD; null as RemoveInstance.
    static void ReplaceInstance(GAME_HUD_PANEL *hud);

    // Stores whether the visual cues are shown.
    void SetVisualCuesDisplayed(bool it_displays_visual_cues) override;
    // Shows the two fighters' qualities on the score bars.
    void SetQualities(REAL32 player_one_quality, REAL32 player_two_quality) override;
    // Marks for the hit effect every rolling cue whose first element asks for it.
    void MarkRollingCueHits() override;
    // Stores the referee's message and shows it in "TEXT_REFEREE_MESSAGE" when the layout has it.
    void SetRefereeMessage(const FOREIGN_TEXT &text) override;
    // Returns the referee's message last set.
    const FOREIGN_TEXT &GetRefereeMessage() const { return RefereeMessage; }
    // Returns the qualities last shown.
    REAL32 GetQuality(INT32 player_index) const { return QualityTable[player_index]; }
    // Tells whether the visual cues are shown.
    bool AreVisualCuesDisplayed() const { return VisualCuesDisplayed; }

    // Returns the rolling cue of the index 0 to 5.
    GAME_ROLLING_VISUAL_CUE &GetRollingVisualCue(INT32 index) override
    {
        return *RollingCueTable[index].Get();
    }
    // Shows or hides the rolling cue of the index.
    void SetRollingCueShown(INT32 index, bool it_is_shown) override
    {
        RollingCueShownTable[index] = it_is_shown;
    }
    // Tells whether the rolling cue of the index is shown.
    bool IsRollingCueShown(INT32 index) const { return RollingCueShownTable[index]; }
    // Gives every rolling cue its normal visibility (shown with the visual cues) and stops the
    // duel's cue display.
    void RestoreRollingCueVisibility() override;
    // Starts the cue display of a duel.
    void StartRollingCueDisplay() override { ItShowsDuelCues = true; }
    // Tells whether a duel's cue display runs.
    bool ShowsDuelCues() const { return ItShowsDuelCues; }

    // Shows the HUD.
    void Show() override { ItIsShown = true; }
    // Hides the HUD.
    void Hide() override { ItIsShown = false; }
    // Tells whether the HUD is shown.
    bool IsShown() const override { return ItIsShown; }
    // Starts fading the scene in over the time.
    void StartFadeIn(const PRIMITIVE_TIME &time) override
    {
        FadeInTime = time;
        StartFade(time, 1.0f);
    }
    // Returns the time of the last fade-in started.
    const PRIMITIVE_TIME &GetFadeInTime() const { return FadeInTime; }
    // Starts fading the scene out over the time.
    void StartFadeOut(const PRIMITIVE_TIME &time) override
    {
        FadeOutTime = time;
        StartFade(time, 0.0f);
    }
    // Returns the time of the last fade-out started.
    const PRIMITIVE_TIME &GetFadeOutTime() const { return FadeOutTime; }
    // Tells whether a fade runs.
    bool IsFading() const override { return !IsFadeAtRest(); }
    // Returns how far the scene is faded in: 1 clear, 0 black.
    REAL32 GetFadeLevel() const override { return FadeCurrentLevel; }
    // Shows the text as the HUD's own timed message.
    void ShowTimedMessage(const FOREIGN_TEXT &text, const PRIMITIVE_TIME &time) override
    {
        TimedMessage.CopyFrom(text);
        TimedMessageTime = time;
    }
    // Removes the HUD's own timed message.
    void RemoveTimedMessage() override
    {
        TimedMessage = FOREIGN_TEXT::GetEmptyText();
        TimedMessageTime = PRIMITIVE_TIME();
    }
    // Returns the timed message's text.
    const FOREIGN_TEXT &GetTimedMessage() const { return TimedMessage; }
    // Puts the HUD back for a bout: the referee's message and the message box emptied.
    void Reset() override;
    // Shows the text in the message box ("TEXT_MESSAGE").
    void SetMessageText(const FOREIGN_TEXT &text) override { MessageText.CopyFrom(text); }
    // Returns the message box's text.
    const FOREIGN_TEXT &GetMessageText() const { return MessageText; }
    // Tells whether the HUD shows a timed message of its own.
    bool ShowsOwnMessage() const override { return false; }
    // Shows the score record's counts and penalties.
    void ShowScore(const GAME_JUDOKA_SCORE &score) override { ShownScore = score; }
    // Returns the score record last shown.
    const GAME_JUDOKA_SCORE &GetShownScore() const { return ShownScore; }
    // Sets the scoring level of the animated score and the score bars.
    void SetScoreLevel(INT32 level) override { ScoreLevel = level; }
    // Returns the scoring level.
    INT32 GetScoreLevel() const { return ScoreLevel; }
    // Returns the animated score display.
    GAME_ANIMATED_SCORE &GetAnimatedScore() override { return *AnimatedScore; }
    // Shows or hides the bout-time display ("TEXT_TIME_DYN").
    void SetBoutTimeShown(bool it_is_shown) override { ItShowsBoutTime = it_is_shown; }
    // Tells whether the bout-time display is shown.
    bool IsBoutTimeShown() const { return ItShowsBoutTime; }
    // Marks the rolling-cue panel enabled or disabled.
    void SetRollingCuePanelEnabled(bool it_is_enabled) override { ItHasRollingCuePanel = it_is_enabled; }
    // Tells whether the rolling-cue panel is enabled.
    bool IsRollingCuePanelEnabled() const { return ItHasRollingCuePanel; }
    // Shows or hides the demonstration banner "TEXT_DEMO".
    void SetDemonstrationBannerShown(bool it_is_shown) override { ItShowsDemonstrationBanner = it_is_shown; }
    // Tells whether the demonstration banner is shown.
    bool IsDemonstrationBannerShown() const { return ItShowsDemonstrationBanner; }
    // Shows the round counters again: nothing until the HUD keeps its round counts.
    void RefreshRoundTexts() override {}
    // Shows or hides the round texts.
    void SetRoundTextsVisible(bool it_is_visible) override { ItShowsRoundTexts = it_is_visible; }
    // Tells whether the round texts are shown.
    bool AreRoundTextsVisible() const { return ItShowsRoundTexts; }
    // Empties the lesson texts "TEXT_LESSON_DESCRIPTION", "TEXT_SUBTITLE" and
    // "TEXT_TRAINING_SEQUENCE" that the layout has.
    void ClearLessonTexts() override;

    // Puts every advisory bar out.
    void ResetAdvisoryBars() override;
    // Lights the advisory bar of the number; another number changes nothing.
    void LightAdvisoryBar(INT32 bar_index) override;
    // Tells whether the advisory bar of the number is lit.
    bool IsAdvisoryBarLit(INT32 bar_index) const;
    // Sets the technique the advisory bar names (-1 none), marked changed only when it differs;
    // another number changes nothing.
    void SetAdvisoryBarTechnique(INT32 bar_index, INT32 technique_index) override;
    // Returns the technique the advisory bar names, -1 for none or another number.
    INT32 GetAdvisoryBarTechnique(INT32 bar_index) const;
    // Tells whether the advisory bar's technique changed since the marks were last cleared.
    bool HasAdvisoryBarTechniqueChanged(INT32 bar_index) const;
    // Clears the advisory bars' change marks.
    void ClearAdvisoryBarChanges();

    // The lessons' side.

    // Shows or hides the advisory bars.
    void SetAdvisoryBarsShown(bool it_is_shown) override { ItShowsAdvisoryBars = it_is_shown; }
    // Tells whether the advisory bars are shown.
    bool AreAdvisoryBarsShown() const override { return ItShowsAdvisoryBars; }
    // Lets the advisory bars' animation run or holds it.
    void SetAdvisoryBarAnimationRunning(bool it_runs) override { ItAnimatesAdvisoryBars = it_runs; }
    // Tells whether the advisory bars' animation runs.
    bool IsAdvisoryBarAnimationRunning() const { return ItAnimatesAdvisoryBars; }
    // Returns the advisory bar selected, -1 when none.
    INT32 GetSelectedAdvisoryBar() const override { return SelectedAdvisoryBar; }
    // Selects the advisory bar of the index (-1 for none).
    void SetSelectedAdvisoryBar(INT32 index) { SelectedAdvisoryBar = index; }
    // Clears the change marks of the two bars and swaps their cues, lights and techniques.
    void SwapAdvisoryBars(INT32 first_index, INT32 second_index) override;
    // Takes the elements off the bar's rolling cue: way 0 explodes them, way 1 explodes them
    // fading, way 2 fades them out over 0.2 seconds; then the cue and the fading elements are
    // emptied.
    void RemoveAdvisoryBarElements(INT32 index, INT32 way) override;
    // Returns the elements fading out of the cues.
    INT32 GetFadingElementCount() const { return FadingElementCount; }
    // Shows or hides the control of the name, drawn normally when highlighted, else with its
    // non-focus colour.
    void SetControlShown(const PRIMITIVE_NAME &name, bool it_is_shown, bool it_is_highlighted) override;
    // Tells whether the control of the name is shown; false for one never set.
    bool IsControlShown(const PRIMITIVE_NAME &name) const;
    // Tells whether the control of the name is drawn highlighted; false for one never set.
    bool IsControlHighlighted(const PRIMITIVE_NAME &name) const;
    // Tells whether the screen fade rests: no duration, its level at its target, or its time run.
    bool IsFadeAtRest() const override;
    // Moves the screen fade on by the step.
    void UpdateFade(const PRIMITIVE_TIME &step);

    // Returns the text control of the name in the layout, null when it has none.
    DISPLAY_TEXT_BOX *FindTextBox(const PRIMITIVE_NAME &name) const override;
    // Returns the progress bar of the name in the layout, null when it has none.
    DISPLAY_PROGRESS_BAR *FindProgressBar(const PRIMITIVE_NAME &name) const override;

    // Links the bout the HUD shows (null for none).
    void SetCombat(GAME_COMBAT *combat) override;
    // Returns the bout the HUD shows, null when none.
    GAME_COMBAT *GetCombat() const;
    // Links the pair the HUD shows (null for none).
    void SetJudokaPair(GAME_JUDOKA_PAIR *pair) override;
    // Returns the pair the HUD shows, null when none.
    GAME_JUDOKA_PAIR *GetJudokaPair() const;
    // Shows the players' names in "TEXT_PLAYER_ONE_DYN" and "TEXT_PLAYER_TWO_DYN".
    void SetPlayerNames(const FOREIGN_TEXT &player_one_name, const FOREIGN_TEXT &player_two_name) override;
    // Returns the name shown for the player.
    const FOREIGN_TEXT &GetPlayerName(INT32 player_index) const { return PlayerNameTable[player_index]; }
    // Shows the rounds each player has won.
    void SetRoundCounts(INT32 player_one_count, INT32 player_two_count) override;
    // Returns the rounds shown as won by the player.
    INT32 GetRoundCount(INT32 player_index) const { return RoundCountTable[player_index]; }
    // Shows the number of rounds of the match.
    void SetRoundTotal(INT32 round_total) override { RoundTotal = round_total; }
    // Returns the number of rounds shown.
    INT32 GetRoundTotal() const { return RoundTotal; }
    // Shows the empty score.
    void ResetScores() override { ShowScore(GAME_JUDOKA_SCORE()); }
    // The per-frame update, shown or hidden: the screen fade moves on, and while shown the elements
    // of the six rolling cues move on; the rest comes with the HUD's drawing.
    void Update(const PRIMITIVE_TIME &step) override;

    // The application around the bout: each is handed to the running GAME_APPLICATION, and
    // does nothing (or answers null) while none runs.
    GAME_LEVEL *GetLevel() override;
    GAME_PROFILE *GetProfile() override;
    void CheckPauseRequest() override;
    void SetInFight(bool it_is_in_fight) override;
    void SetTimeStepScaling(bool it_scales) override;
    void ShowLoadingScreen(const PRIMITIVE_TEXT &dojo_name) override;
    void HideLoadingScreen() override;
    void AskLeaveArena() override;
    void SetUpPausePanel(bool it_has_options) override;
    void ClearPausePanelLists() override;
    void StartTurnBasedExplanations(GAME_COMBAT *combat) override;
    void UpdateTurnBasedExplanations(const PRIMITIVE_TIME &step) override;
    void EndTurnBasedExplanations() override;
    void ActivateSoundBank(const PRIMITIVE_NAME &bank_name) override;
    void RemoveAllSounds() override;
    void RemoveUnusedPoolEntries() override;
    // Returns a new audience, and a new result display.
    AUDIENCE *CreateAudience() override;
    RESULT_DISPLAY *CreateResultDisplay() override;

    META_DECLARE_CLASS()

private:
    // Starts the screen fade from its level to the target over the time; no time reaches the
    // target at once.
    void StartFade(const PRIMITIVE_TIME &time, REAL32 target_level);

    COUNTED_LINK_TO_<META_COUNTED_OBJECT> CombatLink;
    COUNTED_LINK_TO_<META_COUNTED_OBJECT> PairLink;
    FOREIGN_TEXT PlayerNameTable[2];
    INT32 RoundCountTable[2] = {};
    INT32 RoundTotal = 0;
    bool VisualCuesDisplayed;
    REAL32 QualityTable[2];
    COUNTED_REF_TO_<GAME_ROLLING_VISUAL_CUE> RollingCueTable[ROLLING_CUE_COUNT];
    bool RollingCueShownTable[ROLLING_CUE_COUNT];
    bool ItShowsDuelCues;
    bool ItIsShown;
    FOREIGN_TEXT RefereeMessage;
    FOREIGN_TEXT MessageText;
    GAME_JUDOKA_SCORE ShownScore;
    INT32 ScoreLevel;
    PRIMITIVE_TIME FadeInTime;
    COUNTED_REF_TO_<GAME_ANIMATED_SCORE> AnimatedScore;
    bool ItShowsBoutTime;
    bool ItHasRollingCuePanel;
    bool ItShowsDemonstrationBanner;
    PRIMITIVE_TIME FadeOutTime;
    FOREIGN_TEXT TimedMessage;
    PRIMITIVE_TIME TimedMessageTime;
    COUNTED_REF_TO_<DISPLAY_TEXT_BOX> TextBoxTable[2];
    COUNTED_REF_TO_<DISPLAY_PROGRESS_BAR> ProgressBarTable[2];
    bool ItShowsRoundTexts;
    bool AdvisoryBarLitTable[ADVISORY_BAR_COUNT];
    INT32 AdvisoryBarTechniqueTable[ADVISORY_BAR_COUNT];
    bool AdvisoryBarChangeTable[ADVISORY_BAR_COUNT];
    PRIMITIVE_PLAIN_ARRAY_OF_<COUNTED_REF_TO_<DISPLAY_TEXT_BOX>> LessonTextBoxTable;
    bool ItShowsAdvisoryBars;
    bool ItAnimatesAdvisoryBars;
    INT32 SelectedAdvisoryBar;
    INT32 FadingElementCount;
    struct CONTROL_STATE
    {
        PRIMITIVE_NAME Name;
        bool ItIsShown;
        bool ItIsHighlighted;
    };
    PRIMITIVE_PLAIN_ARRAY_OF_<CONTROL_STATE> ControlStateTable;
    REAL32 FadeStartLevel;
    REAL32 FadeTargetLevel;
    REAL32 FadeCurrentLevel;
    PRIMITIVE_TIME FadeDuration;
    PRIMITIVE_TIME FadeElapsed;
};
