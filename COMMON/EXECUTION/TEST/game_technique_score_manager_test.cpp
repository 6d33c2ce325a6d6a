/*
 * Checks how two players' attempts are turned into a winner, qualities and a score level, and how
 * those qualities then decay or are lowered. The fixture writes small rules, fills the technique
 * table and gives the manager a HUD that counts its quality updates. A test registers attempts,
 * resolves the exchange and reads the manager, the HUD and the advisor's events. Qualities and
 * events last from one exchange to the next within a test, so the order of the steps matters. The
 * last tests ask the state chart for an attempt's timing value and a player's input code.
 */
#include "COMMON/EXECUTION/TEST/game_combat_test_screen.h"
#include "COMMON/EXECUTION/game_judoka_pair.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_table.h"
#include "COMMON/INFORMATION/TEST/information_test.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"
#include "COMMON/INFORMATION/game_transition_zone_length_configuration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A screen that counts what the scoring hands it.
class RECORDING_HUD : public GAME_COMBAT_TEST_SCREEN
{
public:
    // Passes the values to the base screen before counting, so a test can read both the last
    // qualities and the number of updates.
    void SetScoreProgress(REAL32 player_one_quality, REAL32 player_two_quality) override
    {
        GAME_COMBAT_TEST_SCREEN::SetScoreProgress(player_one_quality, player_two_quality);
        ++QualityCount;
    }

    INT32 QualityCount = 0;
};

// The rules data made afresh, a recording HUD, a fresh advisor and technique table, and a
// manager whose technique 5 has perform 2, resist 3 and, for player one, a bonus of 0.5.
class GameTechniqueScoreManagerTest : public INFORMATION_TEST
{
protected:
    void SetUp() override
    {
        INFORMATION_TEST::SetUp();
        // HardResistMultiplier and the blocks of other levels are left out on purpose: the first
        // test expects 0 for them. The rules are written before the manager is made, since that
        // test finds the multipliers set without asking for a load.
        WriteRules("define\n"
                   "    ComputeScore\n"
                   "        EasyResistMultiplier = 0.5\n"
                   "        MediumResistMultiplier = 1.5\n"
                   "        StaminaLossMultiplier = 0.1\n"
                   "        Level1\n"
                   "            IpponQualityThreshold = 30\n"
                   "            WazaAriQualityThreshold = 20\n"
                   "            YukoQualityThreshold = 10\n");
        // The fixture keeps a plain pointer for reading the HUD and never deletes it; the screen
        // is handed to ReplaceInstance.
        Hud = new RECORDING_HUD;
        GAME_COMBAT_TEST_SCREEN::ReplaceInstance(Hud);
        // The advisor and the technique table are shared instances, so events or values left by an
        // earlier test would change the results here.
        GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        GAME_COMBAT_TECHNIQUE_TABLE::RemoveInstance();
        GAME_COMBAT_TECHNIQUE_TABLE &table = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
        for (INT32 player_index = 0; player_index < 2; ++player_index)
        {
            table.SetPerformForTechniqueForPlayer(TECHNIQUE, player_index, 2.0f);
            table.SetResistForTechniqueForPlayer(TECHNIQUE, player_index, 3.0f);
            // The bonus differs between the players so that a lookup with the wrong player index
            // changes the winner.
            table.SetBonusForTechniqueForPlayer(TECHNIQUE, player_index, player_index == 0 ? 0.5f : 0.0f);
        }
        Manager = new GAME_TECHNIQUE_SCORE_MANAGER;
        Manager->SetHudView(Hud);
        State = new GAME_JUDOKA_PAIR_STATE;
        // The name matters: with P_TWO_CLASH equal strengths go to player index 1, and with CLASH
        // they go to nobody. Type 7 is the state in which a missing attempt raises event 15.
        State->SetName(PRIMITIVE_NAME("P_TWO_CLASH"));
        State->StateType = 7;
    }
    void TearDown() override
    {
        // The manager was given the HUD and refers to the state through its attempts, so it is
        // released before the state and the shared instances.
        Manager.Reset();
        State.Reset();
        GAME_COMBAT_TECHNIQUE_TABLE::RemoveInstance();
        GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        INFORMATION_TEST::TearDown();
    }
    // Registers the player's attempt in the state with the technique.
    void Attempt(INT32 player_index, REAL32 perform_resist, INT32 technique_index)
    {
        // RegisterAttempt takes no technique, so the index is written straight into the manager.
        // The tests pass -1 for an attempt without one.
        Manager->RegisterAttempt(perform_resist, player_index, State.Get());
        Manager->TechniqueIndex[player_index] = technique_index;
    }
    // Both players get the same difficulty, which picks the resist multiplier: level 1 uses the
    // medium one, 1.5. The transition links stay as constructed.
    void Resolve(INT32 difficulty_level = 0)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK attempted[2];
        Manager->AttemptDifficulty[0] = difficulty_level;
        Manager->AttemptDifficulty[1] = difficulty_level;
        Manager->ResolveExchange(*State, attempted);
    }
    static bool HasEvent(INT32 event_index, INT32 player_index)
    {
        return GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().HasEventOccurred(event_index, player_index);
    }

    static constexpr INT32 TECHNIQUE = 5;
    RECORDING_HUD *Hud = nullptr;
    COUNTED_REF_TO_<GAME_TECHNIQUE_SCORE_MANAGER> Manager;
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE> State;
};
} // namespace

TEST_F(GameTechniqueScoreManagerTest, ThresholdsAndMultipliersComeFromTheRules)
{
    EXPECT_EQ(Manager->EasyResistMultiplier, 0.5f);
    EXPECT_EQ(Manager->MediumResistMultiplier, 1.5f);
    EXPECT_EQ(Manager->HardResistMultiplier, 0.0f) << "an absent key reads 0";
    Manager->LoadThresholds(1);
    EXPECT_EQ(Manager->IpponQualityThreshold, 30.0f);
    EXPECT_EQ(Manager->WazaAriQualityThreshold, 20.0f);
    EXPECT_EQ(Manager->YukoQualityThreshold, 10.0f);
    // The rules have no Level4 block, so loading it replaces the 30 of level 1 with 0 instead of
    // keeping it.
    Manager->LoadThresholds(4);
    EXPECT_EQ(Manager->IpponQualityThreshold, 0.0f);
}

TEST_F(GameTechniqueScoreManagerTest, TheStrongerAttemptWinsAndTheLoserIsCapped)
{
    // Player one's strength is 1.0 + 0.5 = 1.5 against 1.2, so the attempt with the lower timing
    // value wins through its bonus.
    Attempt(0, 1.0f, TECHNIQUE);
    Attempt(1, 1.2f, -1);
    Resolve(1);
    ASSERT_EQ(Manager->WinnerIndex, 0) << "1.0 + bonus 0.5 beats 1.2";
    // The increment is perform times bonus plus timing value: 2 x 1.5 = 3, added to a quality of
    // 0.
    EXPECT_FLOAT_EQ(Manager->QualityIncrement[0], 2.0f * (0.5f + 1.0f));
    EXPECT_FLOAT_EQ(Manager->Quality[0], 3.0f);
    EXPECT_FLOAT_EQ(Manager->Quality[1], 3.0f) << "1.5 x 3 x 1.2 = 5.4, capped at the winner's 3";
    // The cap lowers the loser's increment as well as the quality: it reads 3, not 5.4.
    EXPECT_FLOAT_EQ(Manager->QualityIncrement[1], 3.0f);
    EXPECT_TRUE(HasEvent(20, 1)) << "beaten by a technique with a bonus";
    EXPECT_EQ(Hud->GetCueHitCount(), 1);
    EXPECT_EQ(Manager->AttemptStates[0].Get(), nullptr) << "the attempts are cleared";

    // Technique 5 has no bonus for player two, so this is a true tie at 0.5, decided by the
    // state's name.
    Attempt(0, 0.5f, -1);
    Attempt(1, 0.5f, TECHNIQUE);
    Resolve();
    EXPECT_EQ(Manager->WinnerIndex, 1) << "equal strengths go to the state's leader";

    // Both qualities are above 0 after the exchanges before this one, so the zeros below come from
    // the winning dodge.
    Attempt(1, 0.9f, GAME_COMBAT_TECHNIQUE_INDEX_Dodge);
    Attempt(0, 0.3f, -1);
    Resolve();
    EXPECT_EQ(Manager->WinnerIndex, 1);
    EXPECT_EQ(Manager->Quality[0], 0.0f) << "a winning dodge clears both";
    EXPECT_EQ(Manager->Quality[1], 0.0f);

    Attempt(0, 2.0f, -1);
    Attempt(1, 0.5f, GAME_COMBAT_TECHNIQUE_INDEX_Dodge);
    Resolve();
    EXPECT_TRUE(HasEvent(17, 1)) << "a dodge beaten";
}

TEST_F(GameTechniqueScoreManagerTest, WithoutAttemptsOrALeaderNobodyWins)
{
    // Starts above 0 so that the 0 below shows that an exchange without attempts clears the
    // qualities.
    Manager->Quality[0] = 4.0f;
    Manager->Quality[1] = 4.0f;
    Resolve();
    EXPECT_EQ(Manager->WinnerIndex, -1);
    EXPECT_EQ(Manager->Quality[0], 0.0f);
    // A timing value of -1 marks a player who made no attempt; 0 would be a worthless one.
    EXPECT_EQ(Manager->PerformResist[1], -1.0f);
    EXPECT_TRUE(HasEvent(15, 0)) << "no attempt in a type-7 state";
    EXPECT_TRUE(HasEvent(15, 1));

    State->SetName(PRIMITIVE_NAME("CLASH"));
    Attempt(0, 0.5f, -1);
    Attempt(1, 0.5f, -1);
    Resolve();
    EXPECT_EQ(Manager->WinnerIndex, -1) << "equal strengths and no leader";
}

TEST_F(GameTechniqueScoreManagerTest, TheScoreLevelFollowsTheLeadAndTheLosersFatigueInThePair)
{
    Manager->LoadThresholds(1);
    const COUNTED_REF_TO_<GAME_JUDOKA_PAIR> pair(new GAME_JUDOKA_PAIR(nullptr, nullptr));
    struct CASE
    {
        REAL32 WinnerQuality;
        REAL32 LoserQuality;
        // The loser's stamina in the pair; below 0, no pair is linked.
        REAL32 LoserStamina;
        INT32 Level;
        bool ItIsFatigueEvent;
    };
    // The lead is compared with 30, 20 and 10: 15 - 10 = 5 gives level 0, 25 - 10 = 15 gives 1 and
    // 25 gives 2. Fatigue adds 0.1 a point, so a lead of 16 at stamina 50 counts as 16 + 5 = 21
    // and rises from 1 to 2, which is the fatigue event. A loser with no stamina left gives level
    // 3 even when behind by 9, without that event.
    const CASE cases[] = {{15.0f, 10.0f, 100.0f, 0, false}, {25.0f, 10.0f, 100.0f, 1, false},
                          {25.0f, 0.0f, 100.0f, 2, false},  {5.0f, 0.0f, 0.0f, 3, false},
                          {0.0f, 9.0f, 0.0f, 3, false},     {16.0f, 0.0f, 50.0f, 2, true},
                          {16.0f, 0.0f, -1.0f, 1, false}};
    for (const CASE &test_case : cases)
    {
        // Events stay set until the advisor is reset: without this, the fatigue event of the sixth
        // case would still be seen in the seventh.
        GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().Reset();
        Manager->WinnerIndex = 1;
        Manager->Quality[1] = test_case.WinnerQuality;
        Manager->Quality[0] = test_case.LoserQuality;
        pair->Stamina[0] = test_case.LoserStamina;
        // The winner gets the opposite stamina, so reading the wrong player's value shows up in
        // the fatigue at 100 and at 0.
        pair->Stamina[1] = 100.0f - test_case.LoserStamina;
        // Without a pair there is no stamina to read, and the fatigue must be 0: the lead of 16
        // then stays at level 1.
        Manager->JudokaPair = test_case.LoserStamina >= 0.0f ? pair.Get() : nullptr;
        Manager->ComputeScore();
        EXPECT_EQ(Manager->ScoreLevel, test_case.Level)
            << test_case.WinnerQuality << " " << test_case.LoserStamina;
        EXPECT_FLOAT_EQ(Manager->Fatigue,
                        test_case.LoserStamina >= 0.0f ? 100.0f - test_case.LoserStamina : 0.0f);
        EXPECT_EQ(HasEvent(18, 0), test_case.ItIsFatigueEvent) << test_case.WinnerQuality;
    }
}

TEST_F(GameTechniqueScoreManagerTest, QualitiesDecayOnlyWhileBothAreAboveZero)
{
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_CHART> chart(new GAME_JUDOKA_PAIR_STATE_CHART("no_such_list.txt"));
    chart->SetTechniqueScoreManager(Manager.Get());
    Manager->Quality[0] = 3.0f;
    Manager->Quality[1] = 0.5f;
    // Half a second takes 1 off each quality, a rate of 2 a second: 3 becomes 2, and 0.5 stops at
    // 0.
    chart->DecayQualities(PRIMITIVE_TIME(0.5f));
    EXPECT_FLOAT_EQ(Manager->Quality[0], 2.0f);
    EXPECT_EQ(Manager->Quality[1], 0.0f) << "not below 0";
    EXPECT_FLOAT_EQ(chart->GetAdvantage(0), 2.0f);
    EXPECT_FLOAT_EQ(Hud->GetQuality(0), 2.0f);
    chart->DecayQualities(PRIMITIVE_TIME(0.5f));
    EXPECT_FLOAT_EQ(Manager->Quality[0], 2.0f) << "one is 0: no decay";
    EXPECT_EQ(Hud->QualityCount, 2) << "the HUD gets the values every time";

    // The active bar belongs to the winner, so with a winner of -1 there is none to lower.
    Manager->WinnerIndex = -1;
    chart->DecreaseActiveAdvisoryBar(1.0f);
    EXPECT_FLOAT_EQ(Manager->Quality[0], 2.0f) << "no active bar";
    Manager->WinnerIndex = 0;
    // Lowers the winner's quality by the amount itself, not by a rate: 2 - 1.5 = 0.5.
    chart->DecreaseActiveAdvisoryBar(1.5f);
    EXPECT_FLOAT_EQ(chart->GetAdvantage(0), 0.5f);
}

TEST_F(GameTechniqueScoreManagerTest, TheScoreDisplaysFramesCancelBothQualitiesOrLowerTheWinnersBar)
{
    Manager->Quality[0] = 3.0f;
    Manager->Quality[1] = 1.0f;
    Manager->WinnerIndex = 0;
    // A request as constructed has neither flag set, so taking it must not even update the HUD.
    GAME_HUD_VIEW::ANIMATED_SCORE::FRAME_REQUEST request;
    Manager->TakeScoreDisplayRequest(request);
    EXPECT_EQ(Hud->QualityCount, 0) << "a frame that asks nothing";

    request.ItCancelsQualities = true;
    request.CancelledQuality = 1.5f;
    // The same 1.5 is taken from both players: 3 becomes 1.5, and 1 stops at 0.
    Manager->TakeScoreDisplayRequest(request);
    EXPECT_FLOAT_EQ(Manager->Quality[0], 1.5f);
    EXPECT_EQ(Manager->Quality[1], 0.0f) << "not below 0";
    EXPECT_FLOAT_EQ(Hud->GetQuality(0), 1.5f) << "shown on the HUD";
    EXPECT_EQ(Hud->QualityCount, 1);

    // Starts from a new request because the cancel flag is still set in the old one and would
    // lower the qualities a second time.
    request = GAME_HUD_VIEW::ANIMATED_SCORE::FRAME_REQUEST();
    request.ItDecreasesActiveBar = true;
    request.ActiveBarDecrease = 1.0f;
    Manager->TakeScoreDisplayRequest(request);
    EXPECT_FLOAT_EQ(Manager->Quality[0], 0.5f) << "the winner's bar";
    EXPECT_EQ(Manager->Quality[1], 0.0f);
    EXPECT_EQ(Hud->QualityCount, 2);
}

TEST_F(GameTechniqueScoreManagerTest, AnAttemptIsWorthItsTimingByCueLevel)
{
    // Makes the instance first, so that its creation cannot fall between saving the static length
    // and putting it back.
    GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::GetInstance();
    const REAL32 kept_zone = GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationShort;
    GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationShort = 0.5f;
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_CHART> chart(new GAME_JUDOKA_PAIR_STATE_CHART("no_such_list.txt"));
    GAME_JUDOKA_PAIR_STATE_TRANSITION attempt;
    attempt.ZoneLength = 1;
    EXPECT_EQ(chart->GetAttemptPerformResist(attempt), -1.0f) << "no motion playing";
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_TRANSITION> playing(new GAME_JUDOKA_PAIR_STATE_TRANSITION);
    playing->Duration = PRIMITIVE_TIME(2.0f);
    // Setting the transition here and StateTime below places the chart at a chosen moment of a 2 s
    // motion without running it.
    chart->CurrentTransition = playing.Get();
    struct CASE
    {
        REAL32 Time;
        INT32 Level;
        REAL32 Expected;
    };
    // Too early, at 1.0 s, gives -1, the same as no motion. At 1.9 s the level alone changes the
    // worth from 0.65 to 0.9, while levels 2 and 3 agree at 1.65 s. Levels outside 0 to 3 give 0,
    // not -1.
    const CASE cases[] = {{1.0f, 0, -1.0f},  {1.4f, 0, 0.5f},   {1.9f, 0, 0.65f}, {1.9f, 1, 0.9f},
                          {1.65f, 2, 0.25f}, {1.65f, 3, 0.25f}, {1.9f, -1, 0.0f}, {1.9f, 4, 0.0f}};
    for (const CASE &test_case : cases)
    {
        chart->StateTime = PRIMITIVE_TIME(test_case.Time);
        attempt.DifficultyLevel = test_case.Level;
        EXPECT_NEAR(chart->GetAttemptPerformResist(attempt), test_case.Expected, 1e-5f)
            << test_case.Time << " level " << test_case.Level;
    }
    // The length is static and outlives this test. The EXPECT checks above carry on after a
    // failure, so this line is still reached; an ASSERT would return before it.
    GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationShort = kept_zone;
}

TEST(GameJudokaPairStateChartInput, TheFirstHeldInputGivesTheCode)
{
    struct CASE
    {
        std::vector<INT32> Held;
        INT32 Player;
        INT32 Code;
    };
    // First means the order in which the chart checks inputs, not the order held: arm wins over
    // right, and hip (3) over leg (2). The last case holds player two's input but asks for player
    // one, which gives 0.
    const CASE cases[] = {{{}, 0, 0},
                          {{GAME_COMBAT_PARAMETER_PlayerOneRight, GAME_COMBAT_PARAMETER_PlayerOneArm}, 0, 1},
                          {{GAME_COMBAT_PARAMETER_PlayerOneLeg, GAME_COMBAT_PARAMETER_PlayerOneHip}, 0, 3},
                          {{GAME_COMBAT_PARAMETER_PlayerOneLeg}, 0, 2},
                          {{GAME_COMBAT_PARAMETER_PlayerOneUp}, 0, 7},
                          {{GAME_COMBAT_PARAMETER_PlayerTwoDown}, 1, 8},
                          {{GAME_COMBAT_PARAMETER_PlayerTwoLeft}, 1, 10},
                          {{GAME_COMBAT_PARAMETER_PlayerTwoRight}, 1, 9},
                          {{GAME_COMBAT_PARAMETER_PlayerTwoRight}, 0, 0}};
    for (const CASE &test_case : cases)
    {
        // A new table for each case keeps inputs held in an earlier case from deciding the code.
        GAME_COMBAT_PARAMETER_TABLE table;
        for (const INT32 parameter_index : test_case.Held)
            table.GetProperty(parameter_index).SetBoolean(true);
        EXPECT_EQ(GAME_JUDOKA_PAIR_STATE_CHART::GetInputCode(table, test_case.Player), test_case.Code);
    }
}
