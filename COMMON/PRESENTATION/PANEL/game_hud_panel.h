#pragma once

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

// The in-bout HUD, as far as the options, the scoring and the mini-games reach it: whether the
// visual input cues are shown, the two fighters' qualities, the six rolling cues (0 to 2 player
// one's, 3 to 5 player two's) and the mini-game texts and score bars of its layout. The HUD
// panel itself (its layout file, drawing and other controls) grows from this one.
class GAME_COMBAT;
class GAME_JUDOKA_PAIR;

class GAME_HUD_PANEL : public META_OBJECT
{
public:
    // The number of rolling cues.
    static constexpr INT32 ROLLING_CUE_COUNT = 6;

    // Cues shown, six empty rolling cues, the mini-game texts hidden and the score bars empty.
    GAME_HUD_PANEL();

    // Returns the HUD, creating it on first use.
    static GAME_HUD_PANEL &GetInstance();
    // Releases the HUD; the next GetInstance makes a new one.
    static void RemoveInstance();
    // Releases the HUD and makes the given one (referenced) the HUD; null as RemoveInstance.
    static void ReplaceInstance(GAME_HUD_PANEL *hud);

    // Stores whether the visual cues are shown.
    virtual void SetVisualCuesDisplayed(bool it_displays_visual_cues);
    // Shows the two fighters' qualities on the score bars.
    virtual void SetQualities(REAL32 player_one_quality, REAL32 player_two_quality);
    // Marks for the hit effect every rolling cue whose first element asks for it.
    virtual void MarkRollingCueHits();
    // Stores the referee's message and shows it in "TEXT_REFEREE_MESSAGE" when the layout has it.
    virtual void SetRefereeMessage(const FOREIGN_TEXT &text);
    // Returns the referee's message last set.
    const FOREIGN_TEXT &GetRefereeMessage() const { return RefereeMessage; }
    // Returns the qualities last shown.
    REAL32 GetQuality(INT32 player_index) const { return QualityTable[player_index]; }
    // Tells whether the visual cues are shown.
    bool AreVisualCuesDisplayed() const { return VisualCuesDisplayed; }

    // Returns the rolling cue of the index 0 to 5.
    GAME_ROLLING_VISUAL_CUE &GetRollingVisualCue(INT32 index) { return *RollingCueTable[index].Get(); }
    // Shows or hides the rolling cue of the index.
    void SetRollingCueShown(INT32 index, bool it_is_shown) { RollingCueShownTable[index] = it_is_shown; }
    // Tells whether the rolling cue of the index is shown.
    bool IsRollingCueShown(INT32 index) const { return RollingCueShownTable[index]; }
    // Gives every rolling cue its normal visibility (shown with the visual cues) and stops the
    // duel's cue display.
    void RestoreRollingCueVisibility();
    // Starts the cue display of a duel.
    void StartRollingCueDisplay() { ItShowsDuelCues = true; }
    // Tells whether a duel's cue display runs.
    bool ShowsDuelCues() const { return ItShowsDuelCues; }

    // Shows the HUD.
    virtual void Show() { ItIsShown = true; }
    // Hides the HUD.
    virtual void Hide() { ItIsShown = false; }
    // Tells whether the HUD is shown.
    bool IsShown() const { return ItIsShown; }
    // Starts fading the scene in over the time.
    virtual void StartFadeIn(const PRIMITIVE_TIME &time)
    {
        FadeInTime = time;
        StartFade(time, 1.0f);
    }
    // Returns the time of the last fade-in started.
    const PRIMITIVE_TIME &GetFadeInTime() const { return FadeInTime; }
    // Starts fading the scene out over the time.
    virtual void StartFadeOut(const PRIMITIVE_TIME &time)
    {
        FadeOutTime = time;
        StartFade(time, 0.0f);
    }
    // Returns the time of the last fade-out started.
    const PRIMITIVE_TIME &GetFadeOutTime() const { return FadeOutTime; }
    // Tells whether a fade runs.
    virtual bool IsFading() const { return !IsFadeAtRest(); }
    // Returns how far the scene is faded in: 1 clear, 0 black.
    virtual REAL32 GetFadeLevel() const { return FadeCurrentLevel; }
    // Shows the text as the HUD's own timed message.
    virtual void ShowTimedMessage(const FOREIGN_TEXT &text, const PRIMITIVE_TIME &time)
    {
        TimedMessage.CopyFrom(text);
        TimedMessageTime = time;
    }
    // Removes the HUD's own timed message.
    virtual void RemoveTimedMessage()
    {
        TimedMessage = FOREIGN_TEXT::GetEmptyText();
        TimedMessageTime = PRIMITIVE_TIME();
    }
    // Returns the timed message's text.
    const FOREIGN_TEXT &GetTimedMessage() const { return TimedMessage; }
    // Puts the HUD back for a bout: the referee's message and the message box emptied.
    virtual void Reset();
    // Shows the text in the message box ("TEXT_MESSAGE").
    virtual void SetMessageText(const FOREIGN_TEXT &text) { MessageText.CopyFrom(text); }
    // Returns the message box's text.
    const FOREIGN_TEXT &GetMessageText() const { return MessageText; }
    // Tells whether the HUD shows a timed message of its own.
    virtual bool ShowsOwnMessage() const { return false; }
    // Shows the score record's counts and penalties.
    virtual void ShowScore(const GAME_JUDOKA_SCORE &score) { ShownScore = score; }
    // Returns the score record last shown.
    const GAME_JUDOKA_SCORE &GetShownScore() const { return ShownScore; }
    // Sets the scoring level of the animated score and the score bars.
    virtual void SetScoreLevel(INT32 level) { ScoreLevel = level; }
    // Returns the scoring level.
    INT32 GetScoreLevel() const { return ScoreLevel; }
    // Returns the animated score display.
    GAME_ANIMATED_SCORE &GetAnimatedScore() { return *AnimatedScore; }
    // Shows or hides the bout-time display ("TEXT_TIME_DYN").
    virtual void SetBoutTimeShown(bool it_is_shown) { ItShowsBoutTime = it_is_shown; }
    // Tells whether the bout-time display is shown.
    bool IsBoutTimeShown() const { return ItShowsBoutTime; }
    // Marks the rolling-cue panel enabled or disabled.
    virtual void SetRollingCuePanelEnabled(bool it_is_enabled) { ItHasRollingCuePanel = it_is_enabled; }
    // Tells whether the rolling-cue panel is enabled.
    bool IsRollingCuePanelEnabled() const { return ItHasRollingCuePanel; }
    // Shows or hides the demonstration banner "TEXT_DEMO".
    virtual void SetDemonstrationBannerShown(bool it_is_shown) { ItShowsDemonstrationBanner = it_is_shown; }
    // Tells whether the demonstration banner is shown.
    bool IsDemonstrationBannerShown() const { return ItShowsDemonstrationBanner; }
    // Shows the round counters again: nothing until the HUD keeps its round counts.
    virtual void RefreshRoundTexts() {}
    // Shows or hides the round texts.
    virtual void SetRoundTextsVisible(bool it_is_visible) { ItShowsRoundTexts = it_is_visible; }
    // Tells whether the round texts are shown.
    bool AreRoundTextsVisible() const { return ItShowsRoundTexts; }
    // Empties the lesson texts "TEXT_LESSON_DESCRIPTION", "TEXT_SUBTITLE" and
    // "TEXT_TRAINING_SEQUENCE" that the layout has.
    virtual void ClearLessonTexts();

    // The advisory bars: 0 to 2 player one's, 3 to 5 player two's.
    static constexpr INT32 ADVISORY_BAR_COUNT = 6;
    // Puts every advisory bar out.
    virtual void ResetAdvisoryBars();
    // Lights the advisory bar of the number; another number changes nothing.
    virtual void LightAdvisoryBar(INT32 bar_index);
    // Tells whether the advisory bar of the number is lit.
    bool IsAdvisoryBarLit(INT32 bar_index) const;
    // Sets the technique the advisory bar names (-1 none), marked changed only when it differs;
    // another number changes nothing.
    void SetAdvisoryBarTechnique(INT32 bar_index, INT32 technique_index);
    // Returns the technique the advisory bar names, -1 for none or another number.
    INT32 GetAdvisoryBarTechnique(INT32 bar_index) const;
    // Tells whether the advisory bar's technique changed since the marks were last cleared.
    bool HasAdvisoryBarTechniqueChanged(INT32 bar_index) const;
    // Clears the advisory bars' change marks.
    void ClearAdvisoryBarChanges();

    // The lessons' side.

    // Shows or hides the advisory bars.
    virtual void SetAdvisoryBarsShown(bool it_is_shown) { ItShowsAdvisoryBars = it_is_shown; }
    // Tells whether the advisory bars are shown.
    bool AreAdvisoryBarsShown() const { return ItShowsAdvisoryBars; }
    // Lets the advisory bars' animation run or holds it.
    virtual void SetAdvisoryBarAnimationRunning(bool it_runs) { ItAnimatesAdvisoryBars = it_runs; }
    // Tells whether the advisory bars' animation runs.
    bool IsAdvisoryBarAnimationRunning() const { return ItAnimatesAdvisoryBars; }
    // Returns the advisory bar selected, -1 when none.
    INT32 GetSelectedAdvisoryBar() const { return SelectedAdvisoryBar; }
    // Selects the advisory bar of the index (-1 for none).
    void SetSelectedAdvisoryBar(INT32 index) { SelectedAdvisoryBar = index; }
    // Clears the change marks of the two bars and swaps their cues, lights and techniques.
    virtual void SwapAdvisoryBars(INT32 first_index, INT32 second_index);
    // Takes the elements off the bar's rolling cue: way 0 explodes them, way 1 explodes them
    // fading, way 2 fades them out over 0.2 seconds; then the cue and the fading elements are
    // emptied.
    virtual void RemoveAdvisoryBarElements(INT32 index, INT32 way);
    // Returns the elements fading out of the cues.
    INT32 GetFadingElementCount() const { return FadingElementCount; }
    // Shows or hides the control of the name, drawn normally when highlighted, else with its
    // non-focus colour.
    virtual void SetControlShown(const PRIMITIVE_NAME &name, bool it_is_shown, bool it_is_highlighted);
    // Tells whether the control of the name is shown; false for one never set.
    bool IsControlShown(const PRIMITIVE_NAME &name) const;
    // Tells whether the control of the name is drawn highlighted; false for one never set.
    bool IsControlHighlighted(const PRIMITIVE_NAME &name) const;
    // Tells whether the screen fade rests: no duration, its level at its target, or its time run.
    virtual bool IsFadeAtRest() const;
    // Moves the screen fade on by the step.
    virtual void UpdateFade(const PRIMITIVE_TIME &step);

    // Returns the text control of the name in the layout, null when it has none.
    DISPLAY_TEXT_BOX *FindTextBox(const PRIMITIVE_NAME &name) const;
    // Returns the progress bar of the name in the layout, null when it has none.
    DISPLAY_PROGRESS_BAR *FindProgressBar(const PRIMITIVE_NAME &name) const;

    // Links the bout the HUD shows (null for none).
    void SetCombat(GAME_COMBAT *combat);
    // Returns the bout the HUD shows, null when none.
    GAME_COMBAT *GetCombat() const;
    // Links the pair the HUD shows (null for none).
    void SetJudokaPair(GAME_JUDOKA_PAIR *pair);
    // Returns the pair the HUD shows, null when none.
    GAME_JUDOKA_PAIR *GetJudokaPair() const;
    // Shows the players' names in "TEXT_PLAYER_ONE_DYN" and "TEXT_PLAYER_TWO_DYN".
    virtual void SetPlayerNames(const FOREIGN_TEXT &player_one_name, const FOREIGN_TEXT &player_two_name);
    // Returns the name shown for the player.
    const FOREIGN_TEXT &GetPlayerName(INT32 player_index) const { return PlayerNameTable[player_index]; }
    // Shows the rounds each player has won.
    virtual void SetRoundCounts(INT32 player_one_count, INT32 player_two_count);
    // Returns the rounds shown as won by the player.
    INT32 GetRoundCount(INT32 player_index) const { return RoundCountTable[player_index]; }
    // Shows the number of rounds of the match.
    virtual void SetRoundTotal(INT32 round_total) { RoundTotal = round_total; }
    // Returns the number of rounds shown.
    INT32 GetRoundTotal() const { return RoundTotal; }
    // Shows the empty score.
    void ResetScores() { ShowScore(GAME_JUDOKA_SCORE()); }
    // The per-frame update, shown or hidden: the screen fade moves on, and while shown the elements
    // of the six rolling cues move on; the rest comes with the HUD's drawing.
    virtual void Update(const PRIMITIVE_TIME &step);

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
