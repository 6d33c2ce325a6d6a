#include "COMMON/EXECUTION/TEST/game_combat_bout_test_support.h"
#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/EXECUTION/game_technique_score_manager.h"
#include "COMMON/INFORMATION/TEST/information_test.h"
#include "COMMON/PRESENTATION/PANEL/game_animated_score.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/game_application.h"

#include <gtest/gtest.h>

#include <string>

// The bout as the HUD's score display shows it: the display's computation, its stages and its
// elements are the HUD's own, so these run on the game's HUD and an application.
namespace
{
// A bout whose judokas bow at once, that reads a skip the test presses and whose motion step and
// referee's walk do nothing.
class SCORED_COMBAT : public GAME_COMBAT
{
public:
    SCORED_COMBAT(GAME_HUD_VIEW &hud, GAME_MODE_SERVICES &services, GAME_DOJO *dojo, GAME_JUDOKA_PAIR *pair)
        : GAME_COMBAT(hud, services, dojo, pair, PRIMITIVE_TIME(240.0f))
    {
    }

    void PlaySound(const PRIMITIVE_NAME &) override {}
    bool IsSalutePressed(INT32) override { return true; }
    bool IsSkipPressed() override { return ItSkips; }
    void UpdatePairMotion(const PRIMITIVE_TIME &) override {}
    void UpdateReferee(const PRIMITIVE_TIME &) override {}
    std::string GetName() const { return GetStateName(GetCurrentState()); }

    bool ItSkips = false;
};

// A started bout of 240 seconds with a referee and a pair-state chart in a neutral "HOLDING",
// shown on the game's HUD, in an uninitialised application's level.
class GameCombatScoreDisplay : public GAME_COMBAT_BOUT_TEST<SCORED_COMBAT>
{
protected:
    void SetUp() override
    {
        INFORMATION_TEST::SetUp();
        Hud = new GAME_HUD_PANEL;
        GAME_HUD_PANEL::ReplaceInstance(Hud.Get());
        PreviousApplication = GAME_APPLICATION::SetInstance(&Application);
        MakeBout(*Hud, Application, Application.GetLevel());
        Hud->SetCombat(Combat.Get());
        Combat->Start();
    }
    void TearDown() override
    {
        Combat->Stop();
        Hud->SetCombat(nullptr);
        ReleaseBout();
        GAME_APPLICATION::SetInstance(PreviousApplication);
        INFORMATION_TEST::TearDown();
    }

    COUNTED_REF_TO_<GAME_HUD_PANEL> Hud;
    GAME_APPLICATION Application;
    GAME_APPLICATION *PreviousApplication = nullptr;
};
} // namespace

TEST_F(GameCombatScoreDisplay, ABoutRunsFromBeginToEndWithOneIppon)
{
    Application.GetLevel().SetSequenceTypeName(PRIMITIVE_NAME("GAME_CAREER_CHAMPIONSHIP"));
    Combat->ItSkipsCameraPath = true;
    Combat->SetPlayerNames(FOREIGN_TEXT(), FOREIGN_TEXT());
    Combat->ForceState(0);
    Combat->Become(&GAME_COMBAT::BEGIN_STATE);
    EXPECT_EQ(Combat->GetRemainingTime().GetSecondCount(), 240.0f);
    Step();
    EXPECT_EQ(Combat->GetName(), "GAME_COMBAT::OPPONENTS_SALUTING_LONG_STATE");
    SetPercentage(0.7f);
    ASSERT_TRUE(StepUntil("GAME_COMBAT::OPPONENTS_FIGHTING_STATE", 20));

    // Player one throws: the chart scores him with a quality far above the ippon threshold.
    GAME_JUDOKA_PAIR_STATE &throw_state = Chart->FindOrAddState(PRIMITIVE_NAME("P_ONE_THROW_TEST"));
    throw_state.SetStateType(8);
    Chart->SetCurrentState(&throw_state);
    Chart->LastTechniqueState = &throw_state;
    Combat->GetTechniqueScoreManager()->Quality[0] = 1000.0f;
    Step();
    EXPECT_EQ(Combat->GetName(), "GAME_COMBAT::OPPONENTS_FINISHING_ANIMATION");
    SetPercentage(0.995f);
    Step();
    EXPECT_EQ(Combat->GetName(), "GAME_COMBAT::REFEREE_SHOWING_SCORE_STATE");
    EXPECT_EQ(Combat->ScoreLevel, 3);
    EXPECT_EQ(Combat->ScoringPlayer, 0);
    // The HUD's animated score plays the computation of the manager's values.
    const GAME_TECHNIQUE_SCORE_MANAGER &manager = *Combat->GetTechniqueScoreManager();
    const GAME_ANIMATED_SCORE &display = Hud->GetHudAnimatedScore();
    EXPECT_FALSE(display.IsFinished());
    EXPECT_EQ(display.TechnicalScore, manager.QualityDifference);
    EXPECT_GT(display.TechnicalScore, 0.0f);
    EXPECT_EQ(display.StaminaScore, manager.Fatigue);
    EXPECT_EQ(display.StaminaMultiplier, manager.StaminaLossMultiplier);
    EXPECT_EQ(display.BarIndex, manager.AttemptDifficulty[0]);
    EXPECT_EQ(display.PlayerIndex, 1) << "one minus the winner";
    // It runs its stages to the end, then the referee gives the score.
    ASSERT_TRUE(StepUntil("GAME_COMBAT::REFEREE_GIVING_SCORE_STATE", 400));
    EXPECT_TRUE(display.IsFinished());
    EXPECT_EQ(Combat->GetScore().GetIpponCount(0), 1);
    ASSERT_TRUE(StepUntil("GAME_COMBAT::REFEREE_SHOWING_WINNER_STATE", 40)) << "an ippon decides the bout";
    EXPECT_TRUE(display.IsElementHidden(2)) << "the score's third element goes off after it is given";
    EXPECT_FALSE(display.IsElementHidden(1));
    ASSERT_TRUE(StepUntil("GAME_COMBAT::REFEREE_SHOWING_WINNER_MAIN_STATE", 20));
    EXPECT_TRUE(Combat->ItHasShownWinner);
    ASSERT_TRUE(StepUntil("GAME_COMBAT::OPPONENTS_SALUTING_OUT_STATE", 80));
    ASSERT_TRUE(StepUntil("GAME_COMBAT::END_STATE", 10));
    Step();
    EXPECT_TRUE(Combat->IsFinished()) << "a career bout ends at once";
}

TEST_F(GameCombatScoreDisplay, TheScoreDisplayEndsOnASkipAndGroundWorkShowsNone)
{
    GAME_JUDOKA_PAIR_STATE &scored = Chart->FindOrAddState(PRIMITIVE_NAME("P_ONE_THROW_TEST"));
    scored.SetStateType(8);
    Chart->LastTechniqueState = &scored;
    GAME_ANIMATED_SCORE &display = Hud->GetHudAnimatedScore();
    Combat->ForceState(0);
    Combat->Become(&GAME_COMBAT::REFEREE_SHOWING_SCORE_STATE);
    ASSERT_FALSE(display.IsFinished());
    Combat->ItSkips = true;
    Step();
    EXPECT_EQ(Combat->GetName(), "GAME_COMBAT::REFEREE_GIVING_SCORE_STATE");
    EXPECT_TRUE(display.IsFinished());

    // A hold's score is not computed on the display.
    Combat->ItSkips = false;
    Combat->ForceState(0);
    scored.SetStateType(9);
    display.Start(FOREIGN_TEXT(), 0.0f, 0.0f, 99, 0);
    display.Hide();
    Combat->Become(&GAME_COMBAT::REFEREE_SHOWING_SCORE_STATE);
    EXPECT_TRUE(display.IsFinished());
    EXPECT_EQ(display.BarIndex, 99);
    Step();
    EXPECT_EQ(Combat->GetName(), "GAME_COMBAT::REFEREE_GIVING_SCORE_STATE");
}
