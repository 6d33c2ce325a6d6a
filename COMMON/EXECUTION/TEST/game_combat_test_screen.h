#pragma once

#include "COMMON/EXECUTION/game_combat_screen.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"

// The screen of the match's tests, installed for the whole test program in place of the
// presentation's HUD: it keeps the few things the tests read of what the match tells it (shown
// or hidden, the referee's message, the qualities, the cue hits), answers the level and the
// profile a test links, and gives handles that keep nothing but an animated score's end. A test
// that reads more puts a subclass of its own in its place.
class GAME_COMBAT_TEST_SCREEN : public META_OBJECT, public GAME_COMBAT_SCREEN
{
public:
    GAME_COMBAT_TEST_SCREEN();

    // Returns the screen, making a plain one on first use.
    static GAME_COMBAT_TEST_SCREEN &GetInstance();
    // Makes the given screen (referenced) the one; null drops it, and the next GetInstance makes
    // a plain one.
    static void ReplaceInstance(GAME_COMBAT_TEST_SCREEN *screen);

    // Links the level and the profile the screen answers (null for none).
    void SetLevel(GAME_LEVEL *level) { Level = level; }
    void SetProfile(GAME_PROFILE *profile) { Profile = profile; }

    // What the tests read.
    const FOREIGN_TEXT &GetRefereeMessage() const { return RefereeMessage; }
    REAL32 GetQuality(INT32 player_index) const { return QualityTable[player_index]; }
    INT32 GetCueHitCount() const { return CueHitCount; }

    void Show() override { ItIsShown = true; }
    void ShowForSequence() override { ItIsShown = true; }
    void Hide() override { ItIsShown = false; }
    bool IsShown() const override { return ItIsShown; }
    void Update(const PRIMITIVE_TIME &) override {}
    void SetCombat(GAME_COMBAT *) override {}
    void SetJudokaPair(GAME_JUDOKA_PAIR *) override {}
    void FadeIn(const PRIMITIVE_TIME &) override {}
    void FadeOut(const PRIMITIVE_TIME &) override {}
    bool IsFading() const override { return false; }
    REAL32 GetFadeLevel() const override { return 1.0f; }
    bool IsFadeAtRest() const override { return true; }
    void ShowTimedMessage(const FOREIGN_TEXT &, const PRIMITIVE_TIME &) override {}
    void ClearMessage() override {}
    bool ShowsOwnMessage() const override { return false; }
    void SetMessage(const FOREIGN_TEXT &) override {}
    void SetRefereeMessage(const FOREIGN_TEXT &text) override { RefereeMessage = text; }
    void ShowScore(const GAME_JUDOKA_SCORE &) override {}
    void ResetScores() override { RefereeMessage = FOREIGN_TEXT::GetEmptyText(); }
    void SetScoreLevel(INT32) override {}
    ANIMATED_SCORE &GetAnimatedScore() override { return *AnimatedScore; }
    void SetScoreProgress(REAL32 player_one_quality, REAL32 player_two_quality) override;
    void SetPlayerNames(const FOREIGN_TEXT &, const FOREIGN_TEXT &) override {}
    void SetRoundsWon(INT32, INT32) override {}
    void SetRoundCount(INT32) override {}
    void UpdateRoundTexts() override {}
    void SetRoundTextsVisible(bool) override {}
    void SetTimeVisible(bool) override {}
    void SetDemoTextVisible(bool) override {}
    void SetVisualCuesDisplayed(bool) override {}
    ROLLING_CUE &GetRollingVisualCue(INT32) override { return *RollingCue; }
    void SetRollingCueShown(INT32, bool) override {}
    void RestoreRollingCueVisibility() override {}
    void StartRollingCueDisplay() override {}
    void MarkRollingCueHits() override { ++CueHitCount; }
    void SetAdvisoryBarsActive(bool) override {}
    void ResetAdvisoryBars() override {}
    void LightAdvisoryBar(INT32) override {}
    void SetTechniqueSlot(INT32, INT32) override {}
    void SetAdvisoryBarsShown(bool) override {}
    bool AreAdvisoryBarsShown() const override { return false; }
    void SetAdvisoryBarAnimationRunning(bool) override {}
    INT32 GetSelectedAdvisoryBar() const override { return -1; }
    void SwapAdvisoryBars(INT32, INT32) override {}
    void RemoveAdvisoryBarElements(INT32, INT32) override {}
    void ClearLessonTexts() override {}
    void PrepareLesson() override {}
    void SetControlShown(const PRIMITIVE_NAME &, bool, bool) override {}
    DISPLAY_TEXT_BOX *FindTextBox(const PRIMITIVE_NAME &) const override { return nullptr; }
    DISPLAY_PROGRESS_BAR *FindProgressBar(const PRIMITIVE_NAME &) const override { return nullptr; }
    GAME_LEVEL *GetLevel() override { return Level.Get(); }
    GAME_PROFILE *GetProfile() override { return Profile.Get(); }
    void CheckPauseRequest() override {}
    void SetInFight(bool) override {}
    void SetTimeStepScaling(bool) override {}
    void ShowLoadingScreen(const PRIMITIVE_TEXT &) override {}
    void HideLoadingScreen() override {}
    void AskLeaveArena() override {}
    void SetUpPausePanel(bool) override {}
    void ClearPausePanelLists() override {}
    void ActivateSoundBank(const PRIMITIVE_NAME &) override {}
    void RemoveAllSounds() override {}
    void RemoveUnusedPoolEntries() override {}
    AUDIENCE *CreateAudience() override;
    TURN_BASED_MANAGER *CreateTurnBasedManager() override;
    BOUT_RESULT *CreateBoutResult() override;
    CHAMPIONSHIP_RESULT *CreateChampionshipResult() override;

private:
    bool ItIsShown = true;
    FOREIGN_TEXT RefereeMessage;
    REAL32 QualityTable[2] = {};
    INT32 CueHitCount = 0;
    COUNTED_LINK_TO_<GAME_LEVEL> Level;
    COUNTED_LINK_TO_<GAME_PROFILE> Profile;
    COUNTED_REF_TO_<ANIMATED_SCORE> AnimatedScore;
    COUNTED_REF_TO_<ROLLING_CUE> RollingCue;
};
