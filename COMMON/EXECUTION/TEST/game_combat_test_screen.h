#pragma once

#include "COMMON/EXECUTION/game_hud_view.h"
#include "COMMON/EXECUTION/game_mode_services.h"
#include "COMMON/INFORMATION/game_judoka_score.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"

#include <map>
#include <string>

// The screen of the match's tests, in place of the presentation's HUD and application: it keeps
// the few things the tests read of what the match tells it (shown or hidden, the messages, the
// scores, the qualities, the cue hits, the fades, the lesson texts and controls, the pause panel
// and the loading screens), answers the profile a test links, and gives handles that keep
// nothing but an animated score's end. A test hands it to the level, the game modes and the bouts
// it makes; one that reads more puts a subclass of its own in its place.
class GAME_COMBAT_TEST_SCREEN : public META_OBJECT, public GAME_HUD_VIEW, public GAME_MODE_SERVICES
{
public:
    GAME_COMBAT_TEST_SCREEN();

    // Returns the screen of the running test, making a plain one on first use.
    static GAME_COMBAT_TEST_SCREEN &GetInstance();
    // Makes the given screen (referenced) the one; null drops it, and the next GetInstance makes
    // a plain one.
    static void ReplaceInstance(GAME_COMBAT_TEST_SCREEN *screen);

    // Links the profile the screen answers (null for none).
    void SetProfile(GAME_PROFILE *profile) { Profile = profile; }

    // What the tests read.
    const FOREIGN_TEXT &GetRefereeMessage() const { return RefereeMessage; }
    const FOREIGN_TEXT &GetMessage() const { return Message; }
    const FOREIGN_TEXT &GetTimedMessage() const { return TimedMessage; }
    REAL32 GetQuality(INT32 player_index) const { return QualityTable[player_index]; }
    INT32 GetCueHitCount() const { return CueHitCount; }
    // The score record last shown, and how many times one was; the scoring level.
    const GAME_JUDOKA_SCORE &GetShownScore() const { return ShownScore; }
    INT32 GetShownScoreCount() const { return ShownScoreCount; }
    INT32 GetScoreLevel() const { return ScoreLevel; }
    // The animated score's level, as its SetLevel last gave it.
    INT32 GetAnimatedScoreLevel() const;
    // The last fade: its duration and its target (1 in, 0 out), reached at once.
    const PRIMITIVE_TIME &GetFadeDuration() const { return FadeDuration; }
    REAL32 GetFadeTarget() const { return FadeLevel; }
    // The bout time's, the demonstration caption's and the round texts' visibility, the round
    // texts' refreshes, and whether the advisory bars run.
    bool IsTimeVisible() const { return ItShowsTime; }
    bool IsDemoTextVisible() const { return ItShowsDemoText; }
    bool AreRoundTextsVisible() const { return ItShowsRoundTexts; }
    INT32 GetRoundTextRefreshCount() const { return RoundTextRefreshCount; }
    bool AreAdvisoryBarsActive() const { return ItRunsAdvisoryBars; }
    // The last lesson text written, and whether it is shown; a control's shown and highlighted
    // states as a lesson left them.
    const FOREIGN_TEXT &GetLessonText(LESSON_TEXT lesson_text) const { return LessonTexts[lesson_text]; }
    bool IsLessonTextShown(LESSON_TEXT lesson_text) const { return LessonTextShown[lesson_text]; }
    bool IsControlShown(const char *name) const;
    bool AreLessonCommandsShown() const { return LessonCommandsShown; }
    // The pause panel's set-up (-1 never, 0 without options, 1 with) and the loading screens
    // started and stopped.
    INT32 GetPausePanelSetUp() const { return PausePanelSetUp; }
    INT32 GetLoadingScreenStartCount() const { return LoadingScreenStartCount; }
    INT32 GetLoadingScreenStopCount() const { return LoadingScreenStopCount; }
    // Whether the last game step was marked scaled, and the leave requests.
    bool IsTimeStepScaled() const { return ItScalesTimeStep; }
    INT32 GetLeaveArenaRequestCount() const { return LeaveArenaRequestCount; }
    // The sound bank activated last.
    const PRIMITIVE_NAME &GetActiveSoundBank() const { return ActiveSoundBank; }
    // Set, the message box shows a message of its own.
    bool ItShowsOwnMessage = false;

    // The HUD's view.
    void Show() override { ItIsShown = true; }
    void ShowForSequence() override { ItIsShown = true; }
    void Hide() override { ItIsShown = false; }
    bool IsShown() const override { return ItIsShown; }
    void SetHidden(bool it_is_hidden) override { ItIsHidden = it_is_hidden; }
    bool IsHidden() const override { return ItIsHidden; }
    void Update(const PRIMITIVE_TIME &) override {}
    void SetCombat(GAME_COMBAT *) override {}
    void SetJudokaPair(GAME_JUDOKA_PAIR *) override {}
    void FadeIn(const PRIMITIVE_TIME &duration) override;
    void FadeOut(const PRIMITIVE_TIME &duration) override;
    bool IsFading() const override { return false; }
    REAL32 GetFadeLevel() const override { return FadeLevel; }
    bool IsFadeAtRest() const override { return true; }
    void ShowTimedMessage(const FOREIGN_TEXT &text, const PRIMITIVE_TIME &) override { TimedMessage = text; }
    void ClearMessage() override { TimedMessage = FOREIGN_TEXT::GetEmptyText(); }
    bool ShowsOwnMessage() const override { return ItShowsOwnMessage; }
    void SetMessage(const FOREIGN_TEXT &text) override { Message = text; }
    void SetRefereeMessage(const FOREIGN_TEXT &text) override { RefereeMessage = text; }
    void ShowScore(const GAME_JUDOKA_SCORE &score) override;
    void ResetScores() override { RefereeMessage = FOREIGN_TEXT::GetEmptyText(); }
    void SetScoreLevel(INT32 level) override { ScoreLevel = level; }
    ANIMATED_SCORE &GetAnimatedScore() override { return *AnimatedScore; }
    void SetScoreProgress(REAL32 player_one_quality, REAL32 player_two_quality) override;
    void HideScorePanels() override;
    void SetPlayerNames(const FOREIGN_TEXT &, const FOREIGN_TEXT &) override {}
    void SetRoundsWon(INT32, INT32) override {}
    void SetRoundCount(INT32) override {}
    void UpdateRoundTexts() override { ++RoundTextRefreshCount; }
    void SetRoundTextsVisible(bool it_is_visible) override { ItShowsRoundTexts = it_is_visible; }
    void SetTimeVisible(bool it_is_visible) override { ItShowsTime = it_is_visible; }
    void SetDemoTextVisible(bool it_is_visible) override { ItShowsDemoText = it_is_visible; }
    void SetVisualCuesDisplayed(bool) override {}
    ROLLING_CUE &GetRollingVisualCue(INT32) override { return *RollingCue; }
    void SetRollingCueShown(INT32, bool) override {}
    void RestoreRollingCueVisibility() override {}
    void StartRollingCueDisplay() override {}
    void MarkRollingCueHits() override { ++CueHitCount; }
    void SetAdvisoryBarsActive(bool it_is_active) override { ItRunsAdvisoryBars = it_is_active; }
    void ResetDuelScoreBars() override {}
    void HideDuelGrade(INT32) override {}
    bool ShowDuelGrade(INT32, bool, const PRIMITIVE_NAME &) override { return false; }
    bool ShowDuelScore(INT32, REAL32, REAL32, REAL32 &) override { return false; }
    void ResetAdvisoryBars() override {}
    void LightAdvisoryBar(INT32) override {}
    void SetTechniqueSlot(INT32, INT32) override {}
    void SetAdvisoryBarsShown(bool it_is_shown) override { ItShowsAdvisoryBars = it_is_shown; }
    bool AreAdvisoryBarsShown() const override { return ItShowsAdvisoryBars; }
    void SetAdvisoryBarAnimationRunning(bool) override {}
    INT32 GetSelectedAdvisoryBar() const override { return -1; }
    void SwapAdvisoryBars(INT32, INT32) override {}
    void RemoveAdvisoryBarElements(INT32, INT32) override {}
    void ClearLessonTexts() override;
    void PrepareLesson() override {}
    void SetLessonText(LESSON_TEXT lesson_text, const FOREIGN_TEXT &text) override
    {
        LessonTexts[lesson_text] = text;
    }
    void SetLessonTextShown(LESSON_TEXT lesson_text, bool it_is_shown) override
    {
        LessonTextShown[lesson_text] = it_is_shown;
    }
    void SetLessonCommandsShown(bool it_is_shown) override { LessonCommandsShown = it_is_shown; }
    void SetControlShown(const PRIMITIVE_NAME &name, bool it_is_shown, bool it_is_highlighted) override;

    // The application's services.
    GAME_HUD_VIEW &GetHudView() override { return *this; }
    GAME_PROFILE *FindProfile() override { return Profile.Get(); }
    void CheckPauseRequest() override {}
    void SetInFight(bool it_is_in_fight) override { ItScalesTimeStep = it_is_in_fight; }
    void SetTimeStepScaling(bool it_scales) override { ItScalesTimeStep = it_scales; }
    void StartLoadingScreen(bool, const PRIMITIVE_TEXT &) override { ++LoadingScreenStartCount; }
    void StopLoadingScreen() override { ++LoadingScreenStopCount; }
    void AskLeaveArena(INT32) override { ++LeaveArenaRequestCount; }
    void SetUpPausePanel(bool it_has_options) override { PausePanelSetUp = it_has_options ? 1 : 0; }
    void ClearPausePanelLists() override {}
    void ActivateSoundBank(const PRIMITIVE_NAME &bank_name) override { ActiveSoundBank = bank_name; }
    void RemoveAllSounds() override {}
    void RemoveUnusedPoolEntries() override {}
    AUDIENCE *CreateAudience() override;
    TURN_BASED_MANAGER *CreateTurnBasedManager() override;
    BOUT_RESULT *CreateBoutResult() override;
    CHAMPIONSHIP_RESULT *CreateChampionshipResult() override;

private:
    bool ItIsShown = true;
    bool ItIsHidden = false;
    FOREIGN_TEXT RefereeMessage;
    FOREIGN_TEXT Message;
    FOREIGN_TEXT TimedMessage;
    REAL32 QualityTable[2] = {};
    INT32 CueHitCount = 0;
    GAME_JUDOKA_SCORE ShownScore;
    INT32 ShownScoreCount = 0;
    INT32 ScoreLevel = 0;
    PRIMITIVE_TIME FadeDuration;
    REAL32 FadeLevel = 1.0f;
    bool ItShowsTime = false;
    bool ItShowsDemoText = false;
    bool ItShowsRoundTexts = false;
    INT32 RoundTextRefreshCount = 0;
    bool ItRunsAdvisoryBars = false;
    bool ItShowsAdvisoryBars = false;
    FOREIGN_TEXT LessonTexts[4];
    bool LessonTextShown[4] = {};
    bool LessonCommandsShown = false;
    std::map<std::string, bool> ControlShownTable;
    INT32 PausePanelSetUp = -1;
    INT32 LoadingScreenStartCount = 0;
    INT32 LoadingScreenStopCount = 0;
    bool ItScalesTimeStep = false;
    INT32 LeaveArenaRequestCount = 0;
    PRIMITIVE_NAME ActiveSoundBank;
    COUNTED_LINK_TO_<GAME_PROFILE> Profile;
    COUNTED_REF_TO_<ANIMATED_SCORE> AnimatedScore;
    COUNTED_REF_TO_<ROLLING_CUE> RollingCue;
};
