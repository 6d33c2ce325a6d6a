/*
 * Drives a bout's state chart through salute, fight, clock, penalties, hold duel, score, winner
 * and end. The fixture starts a CHART_COMBAT in a level; a test then places it with ForceState or
 * Become, sets the inputs the state reads, calls Step and looks at the state's name, the recorded
 * sounds and the score. The pair-state chart is shared with the bout, so a test has to lower what
 * it raised there, such as ItHasScore, before the next duel. Later tests build the other kinds of
 * bout and the podium beside the fixture's bout, on the same HUD.
 */
#include "COMMON/EXECUTION/TEST/game_combat_bout_test_support.h"
#include "COMMON/EXECUTION/TEST/game_combat_test_screen.h"
#include "COMMON/EXECUTION/TEST/game_referee_test_support.h"
#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_demo_combat.h"
#include "COMMON/EXECUTION/game_judoka_pair_appearance.h"
#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/EXECUTION/game_one_player_combat.h"
#include "COMMON/EXECUTION/game_podium_scene.h"
#include "COMMON/EXECUTION/game_rolling_mini_game.h"
#include "COMMON/EXECUTION/game_two_player_combat.h"
#include "COMMON/INFORMATION/TEST/information_test.h"
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> SOUND_LOG;

// A bout that records its sounds, bows on demand and reads a skip the test presses.
class CHART_COMBAT : public GAME_COMBAT
{
public:
    // MakeBout passes no duration, so the fixture's bout gets the default; the untimed bout gives
    // its own.
    CHART_COMBAT(GAME_HUD_VIEW &hud, GAME_MODE_SERVICES &services, GAME_DOJO *dojo, GAME_JUDOKA_PAIR *pair,
                 REAL32 duration = 240.0f)
        : GAME_COMBAT(hud, services, dojo, pair, PRIMITIVE_TIME(duration))
    {
    }

    void PlaySound(const PRIMITIVE_NAME &name) override { Sounds.push_back(name.GetNameCharacters()); }
    // Both players bow by default, so a salute does not hold up a test that is about something
    // else.
    bool IsSalutePressed(INT32 player_index) override { return Bows[player_index]; }
    // The flag stays up until the test lowers it, so it can skip two states in two steps.
    bool IsSkipPressed() override { return ItSkips; }
    bool IsPadPresent(INT32 pad_index) override { return pad_index == 0; }
    bool IsButtonJustPressed(INT32 pad_index, INT32 button_index) override
    {
        // The code is pad x 100 + button: 158 is button 58 on pad 1.
        return Pressed.count(pad_index * 100 + button_index) != 0;
    }
    // The motion step and the referee's walk are not under test here.
    void UpdatePairMotion(const PRIMITIVE_TIME &) override {}
    void UpdateReferee(const PRIMITIVE_TIME &) override {}
    // StepUntil compares with this name, class prefix included, so a test has to ask for
    // GAME_COMBAT::END_STATE and not END_STATE.
    std::string GetName() const { return GetStateName(GetCurrentState()); }

    SOUND_LOG Sounds;
    bool Bows[2] = {true, true};
    bool ItSkips = false;
    std::set<INT32> Pressed;
};

// A variant whose pads the test presses (pad * 100 + button).
template <class BASE> class PRESSED : public BASE
{
public:
    using BASE::BASE;
    // Only the pad readings are replaced here; the salute and skip rules that run on them are
    // those of BASE.
    bool IsPadPresent(INT32 pad_index) override { return pad_index < 2; }
    bool IsButtonJustPressed(INT32 pad_index, INT32 button_index) override
    {
        return Pressed.count(pad_index * 100 + button_index) != 0;
    }
    std::set<INT32> Pressed;
};

// A screen whose fade level the test sets.
class CHART_SCREEN : public GAME_COMBAT_TEST_SCREEN
{
public:
    REAL32 GetFadeLevel() const override { return ShownFadeLevel; }
    REAL32 ShownFadeLevel = 1.0f;
};

// A started bout of 240 seconds with a referee, a pair-state chart in a neutral state (type 4)
// and "HOLDING", a level the bout reads its game mode from, and a screen of the test's own.
class GameCombatChart : public GAME_COMBAT_BOUT_TEST<CHART_COMBAT>
{
protected:
    // The rules are written before the bout is made, and the bout is made before it starts. The
    // Duration of 2.0 is the length of a hold duel, which the duel tests cross with steps of 1.0
    // and 1.1 seconds. The one screen serves as both HUD view and services.
    void SetUp() override
    {
        INFORMATION_TEST::SetUp();
        WriteRules("define\n    ROLLING_MINIGAMES_Timing\n        Speed = 50.0\n        Duration = 2.0\n");
        Hud = new CHART_SCREEN;
        Level = new GAME_LEVEL;
        MakeBout(*Hud, *Hud, *Level);
        Combat->Start();
    }
    // ReleaseBout expects a stopped bout and still reaches the level through a plain pointer, so
    // Stop comes first and Level is let go only afterwards.
    void TearDown() override
    {
        Combat->Stop();
        ReleaseBout();
        Level = nullptr;
        INFORMATION_TEST::TearDown();
    }

    // Passing through DEFAULT_STATE leaves whatever state the bout was in, so the fighting state
    // is entered anew even if the bout was already fighting. The log is cleared last to drop
    // sounds made on the way. A failed ASSERT leaves only this helper, not the test that called
    // it.
    void Fight()
    {
        Combat->ForceState(0);
        Combat->ForceState(3);
        ASSERT_EQ(Combat->GetName(), "GAME_COMBAT::OPPONENTS_FIGHTING_STATE");
        Combat->Sounds.clear();
    }

    COUNTED_REF_TO_<CHART_SCREEN> Hud;
    COUNTED_REF_TO_<GAME_LEVEL> Level;
};
} // namespace

// A null Parent stands for the chart's Top, which lies above DEFAULT_STATE.
TEST_F(GameCombatChart, StatesAnswerTheirNamesAndParentsAndLessonsForceThemByIndex)
{
    const struct
    {
        REACTIVE_STATE State;
        const char *Name;
        const char *Parent;
    } states[] = {
        {&GAME_COMBAT::DEFAULT_STATE, "DEFAULT_STATE", nullptr},
        {&GAME_COMBAT::OPPONENTS_SALUTING_SHORT_STATE, "OPPONENTS_SALUTING_SHORT_STATE", "DEFAULT_STATE"},
        {&GAME_COMBAT::OPPONENTS_SALUTING_LONG_STATE, "OPPONENTS_SALUTING_LONG_STATE", "DEFAULT_STATE"},
        {&GAME_COMBAT::OPPONENTS_SALUTING_OUT_STATE, "OPPONENTS_SALUTING_OUT_STATE", "DEFAULT_STATE"},
        {&GAME_COMBAT::OPPONENTS_SALUTING_PENALTY_STATE, "OPPONENTS_SALUTING_PENALTY_STATE",
         "OPPONENTS_SALUTING_LONG_STATE"},
        {&GAME_COMBAT::OPPONENTS_ENGAGING_COMBAT_STATE, "OPPONENTS_ENGAGING_COMBAT_STATE", "DEFAULT_STATE"},
        {&GAME_COMBAT::OPPONENTS_GETTING_DRESSED_STATE, "OPPONENTS_GETTING_DRESSED_STATE", "DEFAULT_STATE"},
        {&GAME_COMBAT::OPPONENTS_FIGHTING_STATE, "OPPONENTS_FIGHTING_STATE", "DEFAULT_STATE"},
        {&GAME_COMBAT::OPPONENTS_FINISHING_ANIMATION, "OPPONENTS_FINISHING_ANIMATION", "DEFAULT_STATE"},
        {&GAME_COMBAT::HAJIME_STATE, "HAJIME_STATE", "DEFAULT_STATE"},
        {&GAME_COMBAT::REFEREE_SHOWING_RESULT_STATE, "REFEREE_SHOWING_RESULT_STATE", "DEFAULT_STATE"},
        {&GAME_COMBAT::REFEREE_SHOWING_SCORE_STATE, "REFEREE_SHOWING_SCORE_STATE",
         "REFEREE_SHOWING_RESULT_STATE"},
        {&GAME_COMBAT::REFEREE_GIVING_SCORE_STATE, "REFEREE_GIVING_SCORE_STATE",
         "REFEREE_SHOWING_SCORE_STATE"},
        {&GAME_COMBAT::REFEREE_SHOWING_PENALTY_STATE, "REFEREE_SHOWING_PENALTY_STATE",
         "REFEREE_SHOWING_RESULT_STATE"},
        {&GAME_COMBAT::REFEREE_SHOWING_EQUALITY_STATE, "REFEREE_SHOWING_EQUALITY_STATE",
         "REFEREE_SHOWING_RESULT_STATE"},
        {&GAME_COMBAT::REFEREE_SHOWING_WINNER_STATE, "REFEREE_SHOWING_WINNER_STATE", "DEFAULT_STATE"},
        {&GAME_COMBAT::REFEREE_SHOWING_WINNER_IN_STATE, "REFEREE_SHOWING_WINNER_IN_STATE",
         "REFEREE_SHOWING_WINNER_STATE"},
        {&GAME_COMBAT::REFEREE_SHOWING_WINNER_MAIN_STATE, "REFEREE_SHOWING_WINNER_MAIN_STATE",
         "REFEREE_SHOWING_WINNER_STATE"},
        {&GAME_COMBAT::REFEREE_SHOWING_WINNER_OUT_STATE, "REFEREE_SHOWING_WINNER_OUT_STATE",
         "REFEREE_SHOWING_WINNER_STATE"},
        {&GAME_COMBAT::ANIMATED_CAMERA_PATH_STATE, "ANIMATED_CAMERA_PATH_STATE", "DEFAULT_STATE"},
        {&GAME_COMBAT::BEGIN_STATE, "BEGIN_STATE", "DEFAULT_STATE"},
        {&GAME_COMBAT::END_STATE, "END_STATE", "DEFAULT_STATE"},
        {&GAME_COMBAT::FADE_IN_STATE, "FADE_IN_STATE", "DEFAULT_STATE"},
        {&GAME_COMBAT::FADE_OUT_STATE, "FADE_OUT_STATE", "DEFAULT_STATE"},
        {&GAME_COMBAT::FADE_OUT_SALUTING_STATE, "FADE_OUT_SALUTING_STATE", "DEFAULT_STATE"},
        {&GAME_COMBAT::PLAYING_MINI_GAME_STATE, "PLAYING_MINI_GAME_STATE", "DEFAULT_STATE"},
        {&GAME_COMBAT::TUTORIAL_SALUTING_LONG_STATE, "TUTORIAL_SALUTING_LONG_STATE", "DEFAULT_STATE"},
        {&GAME_COMBAT::TUTORIAL_SALUTING_SHORT_STATE, "TUTORIAL_SALUTING_SHORT_STATE", "DEFAULT_STATE"},
        {&GAME_COMBAT::TUTORIAL_ENGAGING_COMBAT_STATE, "TUTORIAL_ENGAGING_COMBAT_STATE", "DEFAULT_STATE"},
        {&GAME_COMBAT::DEBUG_MINI_GAME_IN_STATE, "DEBUG_MINI_GAME_IN_STATE", "DEFAULT_STATE"},
        {&GAME_COMBAT::DEBUG_MINI_GAME_IN_DIFFICULTY_STATE, "DEBUG_MINI_GAME_IN_DIFFICULTY_STATE",
         "DEBUG_MINI_GAME_IN_STATE"},
        {&GAME_COMBAT::DEBUG_MINI_GAME_IN_AI_STATE, "DEBUG_MINI_GAME_IN_AI_STATE",
         "DEBUG_MINI_GAME_IN_STATE"},
        {&GAME_COMBAT::DEBUG_MINI_GAME_OUT_STATE, "DEBUG_MINI_GAME_OUT_STATE", "DEFAULT_STATE"},
    };
    for (const auto &state : states)
    {
        EXPECT_EQ(std::string(Combat->GetStateName(state.State)), std::string("GAME_COMBAT::") + state.Name);
        const REACTIVE_STATE parent = Combat->GetSuperState(state.State);
        if (state.Parent == nullptr)
            EXPECT_TRUE(parent == REACTIVE_STATE(&REACTIVE_STATE_CHART::Top)) << state.Name;
        else
            EXPECT_EQ(std::string(Combat->GetStateName(parent)), std::string("GAME_COMBAT::") + state.Parent)
                << state.Name;
    }

    // The position in this table is the index ForceState takes, so the order matters: the other
    // tests rely on 0, 3 and 6.
    const char *const forced[8] = {"DEFAULT_STATE",
                                   "TUTORIAL_SALUTING_SHORT_STATE",
                                   "TUTORIAL_SALUTING_LONG_STATE",
                                   "OPPONENTS_FIGHTING_STATE",
                                   "FADE_IN_STATE",
                                   "FADE_OUT_STATE",
                                   "PLAYING_MINI_GAME_STATE",
                                   "TUTORIAL_ENGAGING_COMBAT_STATE"};
    for (INT32 index = 0; index < 8; ++index)
    {
        Combat->ForceState(index);
        EXPECT_EQ(Combat->GetName(), std::string("GAME_COMBAT::") + forced[index]);
    }
    // Indices outside 0 to 7 are ignored, so the state forced last, index 7, is still the current
    // one.
    Combat->ForceState(8);
    Combat->ForceState(-1);
    EXPECT_EQ(Combat->GetName(), "GAME_COMBAT::TUTORIAL_ENGAGING_COMBAT_STATE");
}

TEST_F(GameCombatChart, TheClockBeepsTheLastElevenSecondsAndTheThirtySecondMarkOnce)
{
    // A throw under way: no passivity, no end on time.
    Holding->SetStateType(7);
    Fight();
    // The time is read before each step. 12 is already below 30 and gives beep30, and 11 gives
    // nothing. The next eleven steps read 10 down to 0: 10 to 6 give five beep1, and 5 to 0 give
    // six beep2.
    Combat->SetRemainingTime(PRIMITIVE_TIME(12.0f));
    for (INT32 index = 0; index < 2; ++index)
        Step(1.0f);
    EXPECT_EQ(Combat->Sounds, (SOUND_LOG{"beep30"})) << "nothing counts down before 11";
    for (INT32 index = 0; index < 11; ++index)
        Step(1.0f);
    EXPECT_EQ(Combat->Sounds, (SOUND_LOG{"beep30", "beep1", "beep1", "beep1", "beep1", "beep1", "beep2",
                                         "beep2", "beep2", "beep2", "beep2", "beep2"}));
    // The last beep2 already sounded at zero; a further step at zero must not repeat it.
    Step(1.0f);
    EXPECT_EQ(Combat->Sounds.size(), 12u) << "the time stops at zero";
    EXPECT_EQ(Combat->GetRemainingTime().GetSecondCount(), 0.0f);

    // From 31 s: one beep30 as r (read before the step) falls below 30, and no countdown beep
    // on that step.
    Fight();
    // The first three steps read 31, 30.5 and 30, none of them below 30, and the fourth reads
    // 29.5. Eight half-second steps in all leave 27.
    Combat->SetRemainingTime(PRIMITIVE_TIME(31.0f));
    for (INT32 index = 0; index < 3; ++index)
        Step(0.5f);
    EXPECT_TRUE(Combat->Sounds.empty());
    Step(0.5f);
    EXPECT_EQ(Combat->Sounds, (SOUND_LOG{"beep30"}));
    for (INT32 index = 0; index < 4; ++index)
        Step(0.5f);
    EXPECT_EQ(Combat->Sounds, (SOUND_LOG{"beep30"}));
    EXPECT_TRUE(Hud->IsTimeStepScaled());
    EXPECT_NEAR(Combat->GetRemainingTime().GetSecondCount(), 27.0f, 1e-4f);
    Combat->ForceState(0);
    EXPECT_FALSE(Hud->IsTimeStepScaled()) << "the flag follows the state";

    // An untimed bout never counts down.
    COUNTED_REF_TO_<CHART_COMBAT> untimed(new CHART_COMBAT(*Hud, *Hud, Dojo.Get(), Pair.Get(), 86400.0f));
    // This bout is not started, so the test gives it the chart and a first state by hand.
    untimed->SetPairStateChart(Chart);
    untimed->SetCurrentState(&GAME_COMBAT::DEFAULT_STATE);
    untimed->ForceState(3);
    untimed->SetRemainingTime(PRIMITIVE_TIME(5.0f));
    untimed->ItHasPlayedLastBeep = true;
    untimed->Update(PRIMITIVE_TIME(1.0f));
    EXPECT_EQ(untimed->GetRemainingTime().GetSecondCount(), 5.0f);
    // Leaving the fighting state lowers the time-step flag on the HUD, which this bout shares with
    // the fixture's.
    untimed->ForceState(0);
}

// When time is up the type of the pair's state decides: 4 and 0 end the bout, 7 lets the throw go
// on. A pending penalty is handled before the clock, so no gong rings. With 0.05 s left, one step
// of 0.1 s crosses zero.
TEST_F(GameCombatChart, TimeUpEndsTheBoutOnlyInNeutralOrHoldingStatesAndAPenaltyComesFirst)
{
    const struct
    {
        const char *Name;
        INT32 StateType;
        INT32 Penalty;
        // The player who gets one koka, or -1 to leave the scores level.
        INT32 Winner;
        const char *Target;
        // Null where the gong must stay silent.
        const char *Sound;
    } cases[] = {
        {"equal", 4, GAME_COMBAT::NONE, -1, "GAME_COMBAT::REFEREE_SHOWING_EQUALITY_STATE", "gong"},
        {"holding, a winner", 0, GAME_COMBAT::NONE, 1, "GAME_COMBAT::REFEREE_SHOWING_WINNER_STATE", "gong"},
        {"during a throw", 7, GAME_COMBAT::NONE, 1, "GAME_COMBAT::OPPONENTS_FIGHTING_STATE", nullptr},
        {"a penalty first", 4, GAME_COMBAT::PENALTY_OUTSIDE, -1, "GAME_COMBAT::OPPONENTS_FINISHING_ANIMATION",
         nullptr},
    };
    for (const auto &test : cases)
    {
        Fight();
        Combat->GetScore().Reset();
        if (test.Winner >= 0)
            Combat->GetScore().AddKoka(test.Winner);
        Holding->SetStateType(test.StateType);
        // The type just set counts only if Holding is the pair's current state.
        Chart->SetCurrentState(Holding);
        Combat->SetRemainingTime(PRIMITIVE_TIME(0.05f));
        Combat->PlayerPenalty[1] = test.Penalty;
        Step(0.1f);
        EXPECT_EQ(Combat->GetName(), test.Target) << test.Name;
        const bool it_rang =
            std::find(Combat->Sounds.begin(), Combat->Sounds.end(), "gong") != Combat->Sounds.end();
        EXPECT_EQ(it_rang, test.Sound != nullptr) << test.Name;
        // A penalty left pending would be taken before the clock in the exchange that follows.
        Combat->PlayerPenalty[1] = GAME_COMBAT::NONE;
    }

    // An equality lifts the limit: the next exchange goes on.
    Fight();
    Combat->GetScore().Reset();
    Holding->SetStateType(4);
    Combat->SetRemainingTime(PRIMITIVE_TIME(0.05f));
    Step(0.1f);
    ASSERT_EQ(Combat->GetName(), "GAME_COMBAT::REFEREE_SHOWING_EQUALITY_STATE");
    // The largest finite REAL32 stands for no limit: ordinary steps can no longer bring the time
    // to zero.
    EXPECT_EQ(Combat->GetRemainingTime().GetSecondCount(), 3.4028235e38f);
    EXPECT_TRUE(Combat->GetScore().HasEqualityExtension());
    EXPECT_FALSE(Hud->IsTimeVisible());
    EXPECT_TRUE(StepUntil("GAME_COMBAT::OPPONENTS_SALUTING_SHORT_STATE", 40));
}

// SaluteStage stays 0 while the HUD's own message holds back the prompt, and reaches 1 in the step
// that shows the prompt to players who bow. With both bowing, engaging must follow within 5 steps
// and cost no penalty.
TEST_F(GameCombatChart, TheOpeningSaluteWaitsForTheHudAndPenalisesAMissedBowPlayerOneFirst)
{
    // Both bow: straight to engaging once the bows have played.
    Hud->ItShowsOwnMessage = true;
    Combat->ForceState(0);
    Combat->Become(&GAME_COMBAT::OPPONENTS_SALUTING_LONG_STATE);
    Step();
    EXPECT_FALSE(Combat->ItShowsSalutePrompt) << "the HUD's own message goes first";
    EXPECT_EQ(Combat->SaluteStage[0], 0);
    Hud->ItShowsOwnMessage = false;
    Step();
    EXPECT_TRUE(Combat->ItShowsSalutePrompt);
    EXPECT_EQ(Combat->SaluteStage[0], 1);
    EXPECT_EQ(Combat->SaluteStage[1], 1);
    EXPECT_TRUE(StepUntil("GAME_COMBAT::OPPONENTS_ENGAGING_COMBAT_STATE", 5));
    EXPECT_FALSE(Combat->ItIsSaluting);
    EXPECT_EQ(Combat->GetScore().GetPenaltyCount(0) + Combat->GetScore().GetPenaltyCount(1), 0);

    // Neither bows: after 5 s, player one's shido, then player two's 2 s later, then engaging.
    Combat->Bows[0] = Combat->Bows[1] = false;
    Combat->Sounds.clear();
    Combat->Become(&GAME_COMBAT::OPPONENTS_SALUTING_LONG_STATE);
    // 60 steps make 6 seconds, enough to pass the 5-second wait.
    ASSERT_TRUE(StepUntil("GAME_COMBAT::OPPONENTS_SALUTING_PENALTY_STATE", 60));
    // This short step gives the first shido. The 1.9 s after it fall short of 2 seconds, and 0.2 s
    // more make 2.1 and give the second; the last 2.1 s lead on to engaging.
    Step(0.25f);
    EXPECT_EQ(Combat->GetScore().GetPenaltyCount(0), 1);
    EXPECT_EQ(Combat->GetScore().GetPenaltyCount(1), 0);
    Step(1.9f);
    EXPECT_EQ(Combat->GetScore().GetPenaltyCount(1), 0);
    Step(0.2f);
    EXPECT_EQ(Combat->GetScore().GetPenaltyCount(1), 1);
    EXPECT_EQ(Combat->Sounds, (SOUND_LOG{"shido", "shido"}));
    Step(2.1f);
    EXPECT_EQ(Combat->GetName(), "GAME_COMBAT::OPPONENTS_ENGAGING_COMBAT_STATE");

    // Engaging: "Hajime" above 0.55, the sound and fighting above 0.65.
    Combat->Sounds.clear();
    // UpdatePairMotion does nothing in this bout, so the percentage stays where the test puts it.
    // 0.6 lies between the two thresholds and shows the message without starting the fight; 0.7 is
    // above both.
    SetPercentage(0.6f);
    Step();
    EXPECT_EQ(Combat->GetName(), "GAME_COMBAT::OPPONENTS_ENGAGING_COMBAT_STATE");
    EXPECT_TRUE(Combat->ItShowsMessage);
    SetPercentage(0.7f);
    Step();
    EXPECT_EQ(Combat->GetName(), "GAME_COMBAT::OPPONENTS_FIGHTING_STATE");
    EXPECT_EQ(Combat->Sounds, (SOUND_LOG{"hajime"}));
}

// A penalty's code is not the number of its advisor event: 0 raises event 1, 1 raises 0, 2 raises
// 3, and 3 raises none of the four.
TEST_F(GameCombatChart, PenaltiesAreShownPlayerOneFirstWithTheirAdvisorEvents)
{
    const struct
    {
        INT32 Code;
        INT32 Event;
    } cases[] = {{0, 1}, {1, 0}, {2, 3}, {3, -1}};
    for (const auto &test : cases)
    {
        // Events of an earlier round would still count as having occurred, so each code gets a new
        // advisor, fetched again after the step.
        GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        Combat->GetScore().Reset();
        Combat->ForceState(0);
        Combat->PlayerPenalty[0] = test.Code;
        Combat->PlayerPenalty[1] = 2;
        Combat->Become(&GAME_COMBAT::REFEREE_SHOWING_PENALTY_STATE);
        Step();
        EXPECT_EQ(Combat->GetScore().GetPenaltyCount(0), 1) << test.Code;
        EXPECT_EQ(Combat->GetScore().GetPenaltyCount(1), 0) << test.Code;
        // The penalty is used up as it is shown, so it is not counted a second time.
        EXPECT_EQ(Combat->PlayerPenalty[0], GAME_COMBAT::NONE);
        const GAME_TACTICAL_ADVISOR_SYSTEM &advisor = GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance();
        // Looking at all four events also catches one raised beside the expected one; -1 matches
        // none of them.
        for (INT32 event = 0; event < 4; ++event)
            EXPECT_EQ(advisor.HasEventOccurred(event, 0), event == test.Event) << test.Code << " " << event;
        // A penalty is shown for no more than 3 seconds. After the first such step player two's is
        // counted, and after the second the bout goes back to the short salute.
        Step(3.0f);
        EXPECT_EQ(Combat->GetScore().GetPenaltyCount(1), 1) << "player two's comes next";
        Step(3.0f);
        Step(0.1f);
        EXPECT_EQ(Combat->GetName(), "GAME_COMBAT::OPPONENTS_SALUTING_SHORT_STATE") << test.Code;
    }
}

// Player 0 is the holder. When the time runs out the winner index is 1, the defender, yet the koka
// is counted for player 0. If the holder is far enough ahead when the score comes, he gets an
// ippon and no koka.
TEST_F(GameCombatChart, ATimedOutHoldIsTheDefendersKokaAndAHolderWhoWinsTakesIppon)
{
    GAME_JUDOKA_PAIR_STATE &hold = Chart->FindOrAddState(PRIMITIVE_NAME("P_ONE_HOLD_TEST"));
    hold.SetStateType(9);
    Chart->SetCurrentState(&hold);
    // The duel is made as state 6 is entered, so the pair is put in the hold first.
    Combat->ForceState(6);
    ASSERT_NE(Combat->GetRollingMiniGame(), nullptr);
    EXPECT_TRUE(Hud->IsTimeStepScaled()) << "the duel runs at the game speed";
    EXPECT_EQ(Combat->MiniGamePlayer, 0);
    EXPECT_EQ(Combat->ScoreLevel, 0);
    const FOREIGN_TEXT osaekomi = Combat->MessageTitle;
    // 1.0 s lies inside the 2-second duel, and 1.1 s more passes its end.
    Step(1.0f);
    EXPECT_EQ(Combat->GetParameterTable().GetProperty(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex).GetInteger(),
              -1);
    Step(1.1f);
    EXPECT_EQ(Combat->GetParameterTable().GetProperty(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex).GetInteger(),
              1)
        << "the defender wins when the time runs out";
    EXPECT_EQ(Combat->ScoringPlayer, 1);
    EXPECT_FALSE(Combat->GetRollingMiniGame()->IsRunning());
    // Running out of time decides the duel but does not leave it. The bout goes on to the score
    // once the chart reports one, with LastTechniqueState telling which technique it was.
    Chart->LastTechniqueState = &hold;
    Chart->ItHasScore = true;
    Step(0.1f);
    EXPECT_EQ(Combat->GetName(), "GAME_COMBAT::REFEREE_SHOWING_SCORE_STATE");
    EXPECT_TRUE(Combat->ItShowsMessage) << "the duel's result stays shown as the score is shown";
    EXPECT_GT(Combat->MessageTime.GetSecondCount(), 2.5f) << "for its 3 s";
    EXPECT_EQ(Combat->GetScore().GetKokaCount(0), 1) << "the holder gets a koka";
    EXPECT_EQ(Combat->GetScore().GetIpponCount(0), 0);
    EXPECT_TRUE(GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().HasEventOccurred(16, 0));
    // Leaving the duel clears the winner index, the duel's player, the duel itself and the
    // time-step flag. A winner index left behind would read as a decision in the next duel.
    EXPECT_EQ(Combat->GetParameterTable().GetProperty(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex).GetInteger(),
              -1);
    EXPECT_EQ(Combat->MiniGamePlayer, -1);
    EXPECT_EQ(Combat->GetRollingMiniGame(), nullptr);
    EXPECT_FALSE(Hud->IsTimeStepScaled());

    // The holder ahead by more than the margin wins the hold: ippon.
    Chart->ItHasScore = false;
    Combat->GetScore().Reset();
    Combat->ForceState(6);
    // The score flag now goes up long before the 2 seconds are over, so this single step of 0.1 s
    // takes the duel to its outcome.
    Combat->GetRollingMiniGame()->SetScore(0, 1000.0f);
    Chart->ItHasScore = true;
    Step(0.1f);
    EXPECT_EQ(Combat->GetScore().GetIpponCount(0), 1);
    EXPECT_EQ(Combat->GetScore().GetKokaCount(0), 0);
}

// A lesson's scripted duel is decided once its prompts are out, as one whose time ran out: the
// holder ahead wins, else the defender; the pair then leaves the duel by the chart's score.
TEST_F(GameCombatChart, ALessonDuelIsDecidedOnceItsScriptedPromptsAreOut)
{
    GAME_JUDOKA_PAIR_STATE &hold = Chart->FindOrAddState(PRIMITIVE_NAME("P_ONE_HOLD_TEST"));
    hold.SetStateType(9);
    Level->SetSequenceCombatKind(GAME_LEVEL::LESSON_COMBAT_KIND);
    PRIMITIVE_PLAIN_ARRAY_OF_<INT32> codes;
    PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_TIME> durations, delays;
    // The three arrays run in parallel, one entry for each prompt, and SetSequence is given their
    // count of 2 separately.
    codes.AppendItem(3).AppendItem(1);
    durations.AppendItem(PRIMITIVE_TIME(1.2f)).AppendItem(PRIMITIVE_TIME(1.2f));
    delays.AppendItem(PRIMITIVE_TIME(0.4f)).AppendItem(PRIMITIVE_TIME(0.4f));
    const struct
    {
        REAL32 HolderScore;
        INT32 Winner;
    } cases[] = {{30.0f, 0}, {0.0f, 1}};
    // Answers -1 as long as the duel is undecided.
    const auto winner = [this] {
        return Combat->GetParameterTable()
            .GetProperty(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex)
            .GetInteger();
    };
    for (const auto &test : cases)
    {
        Chart->ItHasScore = false;
        Chart->SetCurrentState(&hold);
        Combat->ForceState(6);
        // The duel is dropped when its state is left, so each round has to fetch the new one.
        GAME_ROLLING_MINI_GAME *duel = Combat->GetRollingMiniGame();
        ASSERT_NE(duel, nullptr);
        duel->SetSequence(codes, durations, delays, 2);
        duel->SetScore(0, test.HolderScore);
        // Each short step puts out one prompt, so the third is the first to find none left. All
        // three make 0.03 s, so the 2-second limit plays no part.
        Step(0.01f);
        Step(0.01f);
        EXPECT_EQ(winner(), -1) << "two prompts out of two: the duel goes on";
        Step(0.01f);
        // A holder with 30 is ahead and wins; with 0 he is not, and the defender wins.
        EXPECT_EQ(winner(), test.Winner) << test.HolderScore;
        EXPECT_FALSE(duel->IsRunning());
        EXPECT_EQ(Combat->GetName(), "GAME_COMBAT::PLAYING_MINI_GAME_STATE")
            << "the pair goes to the outcome first";
        Chart->ItHasScore = true;
        Step(0.01f);
        EXPECT_EQ(Combat->GetName(), "GAME_COMBAT::REFEREE_SHOWING_SCORE_STATE") << test.HolderScore;
    }

    // A duel the lesson does not script runs out in its own time, the defender's.
    Chart->ItHasScore = false;
    Chart->SetCurrentState(&hold);
    Combat->ForceState(6);
    ASSERT_NE(Combat->GetRollingMiniGame(), nullptr);
    // Without SetSequence the duel follows the Duration of 2 seconds from the rules, even in a
    // lesson.
    Step(1.0f);
    EXPECT_EQ(winner(), -1);
    Step(1.1f);
    EXPECT_EQ(winner(), 1) << "the lesson's own duel would never end";
    Chart->ItHasScore = false;
}

// The score display names the judoka who threw, whom the score goes to, even once the pair is
// back in a state the other one leads.
TEST_F(GameCombatChart, TheScoreDisplayNamesTheThrowerNotTheLeaderOfTheStateAfter)
{
    FOREIGN_TEXT names[2];
    names[0].SetFromText(PRIMITIVE_TEXT("Ann"));
    names[1].SetFromText(PRIMITIVE_TEXT("Bob"));
    Combat->SetPlayerNames(names[0], names[1]);
    GAME_JUDOKA_PAIR_STATE &after = Chart->FindOrAddState(PRIMITIVE_NAME("NEUTRAL_AFTER_TEST"));
    after.SetLeadingJudokaIndex(0);
    GAME_JUDOKA_PAIR_STATE &scored = Chart->FindOrAddState(PRIMITIVE_NAME("P_TWO_THROW_TEST"));
    scored.SetStateType(8);
    // The two states are led by different players, so reading the wrong one gives the wrong name
    // in both rounds. The state is called P_TWO_THROW_TEST in both, so it is the leading index,
    // not the name, that has to be followed.
    for (const INT32 thrower : {1, 0})
    {
        scored.SetLeadingJudokaIndex(thrower);
        after.SetLeadingJudokaIndex(1 - thrower);
        Chart->SetCurrentState(&after);
        Chart->LastTechniqueState = &scored;
        Combat->ForceState(0);
        // The scoring player and the subtitle are set on entry, so they are checked without a
        // step.
        Combat->Become(&GAME_COMBAT::REFEREE_SHOWING_SCORE_STATE);
        EXPECT_EQ(Combat->ScoringPlayer, thrower);
        EXPECT_TRUE(Combat->MessageSubtitle == names[thrower]) << "thrower " << thrower;
    }
}

TEST_F(GameCombatChart, WinnerSkipsOnlyEarlyAndTheClosingSaluteWaitsInQuickPlay)
{
    // A skip in WINNER_MAIN counts only while its timer is above 1.0.
    Combat->ForceState(0);
    Combat->Become(&GAME_COMBAT::REFEREE_SHOWING_WINNER_MAIN_STATE);
    Step(0.4f);
    // This press falls between 0.4 and 0.5 s, which is too late. The second try, between 0.2 and
    // 0.25 s, is early enough.
    Combat->ItSkips = true;
    Step(0.1f);
    EXPECT_EQ(Combat->GetName(), "GAME_COMBAT::REFEREE_SHOWING_WINNER_MAIN_STATE");
    Combat->ItSkips = false;
    // Going back to the parent state first lets the main state start again with a full timer.
    Combat->Become(&GAME_COMBAT::REFEREE_SHOWING_WINNER_STATE);
    Combat->Become(&GAME_COMBAT::REFEREE_SHOWING_WINNER_MAIN_STATE);
    Step(0.2f);
    Combat->ItSkips = true;
    Step(0.05f);
    EXPECT_EQ(Combat->GetName(), "GAME_COMBAT::REFEREE_SHOWING_WINNER_OUT_STATE");
    // ItSkips is still up, so the next state is skipped as well.
    Step(0.1f);
    EXPECT_EQ(Combat->GetName(), "GAME_COMBAT::END_STATE") << "a skip in WINNER_OUT ends the bout";

    // A quick-play bout not yet decided on rounds ends without the closing salute.
    Combat->ItSkips = false;
    GAME_LEVEL &level = *Level;
    level.SetSequenceTypeName(PRIMITIVE_NAME("GAME_QUICKPLAY_COMBAT_SEQUENCE"));
    // Of five rounds each player has one, which decides nothing, so the bout ends without the
    // salute. Raising player two's count to 4 decides the sequence and brings the salute.
    level.SequenceRoundCount = 5;
    level.RoundCountTable[0] = 1;
    level.RoundCountTable[1] = 1;
    Combat->Become(&GAME_COMBAT::REFEREE_SHOWING_WINNER_STATE);
    Combat->Become(&GAME_COMBAT::REFEREE_SHOWING_WINNER_OUT_STATE);
    // With ItSkips down the state has to run out by itself, which 4.1 s allow.
    Step(4.1f);
    EXPECT_EQ(Combat->GetName(), "GAME_COMBAT::END_STATE");
    level.RoundCountTable[1] = 4;
    Combat->Become(&GAME_COMBAT::REFEREE_SHOWING_WINNER_STATE);
    Combat->Become(&GAME_COMBAT::REFEREE_SHOWING_WINNER_OUT_STATE);
    Step(4.1f);
    ASSERT_EQ(Combat->GetName(), "GAME_COMBAT::OPPONENTS_SALUTING_OUT_STATE");

    // In quick play the closing salute never times out; in a career it stores the malus.
    Combat->Bows[0] = Combat->Bows[1] = false;
    // 10 s is twice the wait of the opening salute, and the bout is still waiting.
    Step(10.0f);
    EXPECT_EQ(Combat->GetName(), "GAME_COMBAT::OPPONENTS_SALUTING_OUT_STATE");
    // The sequence name is looked at while the bout runs, so changing it here puts the salute
    // already waiting under the career rule.
    level.SetSequenceTypeName(PRIMITIVE_NAME("GAME_CAREER_CHAMPIONSHIP"));
    // 0.25 is exact in binary, so the stored malus can be compared with EXPECT_EQ.
    WriteRules("define\n    PenalityMalus\n        NoBow = 0.25\n");
    Step(10.0f);
    EXPECT_EQ(Combat->GetName(), "GAME_COMBAT::END_STATE");
    EXPECT_EQ(level.NoBowMalus, 0.25f);

    // Outside a career the end waits for the fade.
    level.SetSequenceTypeName(PRIMITIVE_NAME("GAME_QUICKPLAY_COMBAT_SEQUENCE"));
    Combat->ForceState(0);
    Combat->Become(&GAME_COMBAT::END_STATE);
    // Half faded is not enough to finish, while the 0.005 set below is.
    Hud->ShownFadeLevel = 0.5f;
    Step();
    EXPECT_FALSE(Combat->IsFinished());
    Hud->ShownFadeLevel = 0.005f;
    Step();
    EXPECT_TRUE(Combat->IsFinished());
}

// Button 58 bows and 54 skips; 158 and 154 are the same buttons on pad 1. The two-player bout
// gives each player his own pad and lets either one skip, the one-player bout listens to pad 0,
// and the demo bows by itself and does not skip.
TEST_F(GameCombatChart, EachKindBowsAndSkipsItsOwnWay)
{
    PRESSED<GAME_TWO_PLAYER_COMBAT> two(*Hud, *Hud, Dojo.Get(), Pair.Get(), Referee.Get(),
                                        PRIMITIVE_TIME(240.0f));
    PRESSED<GAME_DEMO_COMBAT> demo(*Hud, *Hud, Dojo.Get(), Pair.Get(), Referee.Get(), PRIMITIVE_TIME(240.0f),
                                   2);
    PRESSED<GAME_ONE_PLAYER_COMBAT> one(*Hud, *Hud, Dojo.Get(), Pair.Get(), Referee.Get(),
                                        PRIMITIVE_TIME(240.0f), 1);
    const struct
    {
        INT32 Button;
        bool TwoPlayerOne;
        bool TwoPlayerTwo;
        bool TwoSkips;
        bool OneSkips;
    } cases[] = {{58, true, false, false, false},
                 {158, false, true, false, false},
                 {54, false, false, true, true},
                 {154, false, false, true, false},
                 {59, false, false, false, false}};
    for (const auto &test : cases)
    {
        // The same press goes to all three bouts, so a row shows how each kind takes one button.
        two.Pressed = demo.Pressed = one.Pressed = {test.Button};
        EXPECT_EQ(one.IsSalutePressed(0), test.TwoPlayerOne) << "only pad 0's hips bows player one";
        // The one-player bout's opponent counts as bowing without a press.
        EXPECT_TRUE(one.IsSalutePressed(1)) << test.Button;
        EXPECT_EQ(one.IsSkipPressed(), test.OneSkips) << "only pad 0 skips";
        EXPECT_EQ(two.IsSalutePressed(0), test.TwoPlayerOne) << test.Button;
        EXPECT_EQ(two.IsSalutePressed(1), test.TwoPlayerTwo) << test.Button;
        EXPECT_EQ(two.IsSkipPressed(), test.TwoSkips) << test.Button;
        EXPECT_TRUE(demo.IsSalutePressed(0) && demo.IsSalutePressed(1)) << test.Button;
        EXPECT_FALSE(demo.IsSkipPressed()) << test.Button;
    }
    two.Pressed = {54};
    // The press is the one that skipped in the table above, so only the controller flag can make
    // the difference.
    two.ItUpdatesControllers = false;
    EXPECT_FALSE(two.IsSkipPressed()) << "no skip while the controllers are off";
    EXPECT_EQ(demo.AILevel, 2);
    EXPECT_EQ(two.GetReferee(), Referee.Get());
}

// A score is taken over when the chart reports one and ScoreLevel is NONE. A quality of 1000 for
// player 1 then becomes level 3.
TEST_F(GameCombatChart, TheKindsTakeOverAPendingScoreOnlyWhenNoneWaits)
{
    COUNTED_REF_TO_<GAME_TWO_PLAYER_COMBAT> two(new GAME_TWO_PLAYER_COMBAT(
        *Hud, *Hud, Dojo.Get(), Pair.Get(), Referee.Get(), PRIMITIVE_TIME(240.0f)));
    two->SetPairStateChart(Chart);
    two->SetTechniqueScoreManager(new GAME_TECHNIQUE_SCORE_MANAGER);
    two->GetTechniqueScoreManager()->Quality[1] = 1000.0f;
    GAME_JUDOKA_PAIR_STATE &throw_state = Chart->FindOrAddState(PRIMITIVE_NAME("P_TWO_THROW_TEST"));
    // The technique is set while the flag is still down, so the first update shows that a last
    // technique alone is not a score.
    Chart->LastTechniqueState = &throw_state;
    Chart->ItHasScore = false;
    two->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_EQ(two->ScoreLevel, GAME_COMBAT::NONE);
    Chart->ItHasScore = true;
    two->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_EQ(two->ScoreLevel, 3);
    EXPECT_EQ(two->ScoringPlayer, 1);
    // The chart still reports the score that gave 3, so a second take-over would replace this 1.
    two->ScoreLevel = 1;
    two->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_EQ(two->ScoreLevel, 1) << "a score waiting to be announced is kept";
}

// The flight starts over each time it ends, and the podium's own clock decides when the scene is
// over: 20 - 10 - 10 = 0 is not yet the end, and 0.1 s more is.
TEST_F(GameCombatChart, ThePodiumLoopsItsFlightWithThePairHiddenUntilItsTimeRunsOut)
{
    PRESSED<GAME_PODIUM_SCENE> podium(*Hud, *Hud, Dojo.Get(), Pair.Get(), PRIMITIVE_TIME(20.0f));
    EXPECT_EQ(podium.GetRemainingTime().GetSecondCount(), 20.0f);
    EXPECT_FALSE(podium.ItAcceptsInput);
    // The HUD is shown first, so that finding it hidden below is the work of Start.
    Hud->Show();
    podium.Start();
    ASSERT_NE(podium.GetCameraController(), nullptr);
    // Start has put the podium's camera on top of the fixture's render target.
    EXPECT_EQ(RenderTarget.GetTopCamera(), podium.GetCamera()->GetPerspectiveCamera());
    EXPECT_FALSE(Hud->IsShown());
    EXPECT_EQ(Hud->GetFadeDuration().GetSecondCount(), 1.0f);
    EXPECT_EQ(Hud->GetFadeTarget(), 1.0f) << "fading in";
    EXPECT_EQ(std::string(podium.GetCameraController()->GetStateName(
                  podium.GetCameraController()->GetCurrentState())),
              "GAME_CAMERA_CONTROLLER::INTRO_STATE");
    // Marks the path as flown without flying it; the update has to restart the flight and clear
    // the mark.
    podium.GetCameraController()->SetFinishedPath(true);
    podium.Update(PRIMITIVE_TIME(10.0f));
    EXPECT_FALSE(podium.GetCameraController()->HasFinishedPath()) << "the flight starts again";
    EXPECT_FALSE(podium.IsFinished());
    podium.Update(PRIMITIVE_TIME(10.0f));
    EXPECT_FALSE(podium.IsFinished()) << "finished only below zero";
    podium.Update(PRIMITIVE_TIME(0.1f));
    EXPECT_TRUE(podium.IsFinished());
    podium.Stop();
}
