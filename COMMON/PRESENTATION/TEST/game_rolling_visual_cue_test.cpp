/*
 * Checks the timing of a queue of input prompts that roll toward an origin, first with elements
 * added by hand, then with elements derived from a small chain of pair states. The base fixture
 * fixes the shared anticipation delay, and the derived one adds the states, the path and a fixed
 * medium zone, so the expected times can be worked out by hand. Tests fill the cue, advance it
 * with Update and read back times, flags and targets. The static settings are put back after each
 * test, and the cue lets go of its path before the states are released.
 */
#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_path.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_condition.h"
#include "COMMON/INFORMATION/game_transition_zone_length.h"
#include "COMMON/INFORMATION/game_transition_zone_length_configuration.h"
#include "COMMON/PRESENTATION/game_rolling_visual_cue.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"

#include "COMMON/EXECUTION/TEST/game_judoka_pair_state_test_graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using CUE = GAME_ROLLING_VISUAL_CUE;

// Sets the anticipation delay for the test's lifetime.
class GameRollingVisualCue : public testing::Test
{
protected:
    void SetUp() override
    {
        // The delay is static and outlives the fixture, so it is kept here. GoogleTest runs
        // TearDown even after a failed ASSERT, so the value is restored then too.
        PreviousAnticipationDelay = CUE::AnticipationDelay;
        CUE::AnticipationDelay = 0.1f;
    }
    void TearDown() override { CUE::AnticipationDelay = PreviousAnticipationDelay; }

    // Built before SetUp runs, so the 0.1 s delay is in force when a test adds elements, but not
    // yet when the cue is constructed.
    CUE Cue;

private:
    REAL32 PreviousAnticipationDelay = 0.0f;
};
} // namespace

TEST_F(GameRollingVisualCue, ElementsQueueOneAfterAnotherAndOpenTheirWindowsInTurn)
{
    // The duel's prompts: 0.6 s windows (with the anticipation added) after 0.4 s pauses.
    Cue.AddElement(0.7f, 0.4f, 3, 0);
    Cue.AddElement(0.7f, 0.4f, 9, 0);
    // Both references are taken after the second add and are not read once a third element is
    // queued, so the test does not depend on elements keeping their address.
    const CUE::ELEMENT &first = Cue.GetElement(0);
    const CUE::ELEMENT &second = Cue.GetElement(1);
    EXPECT_FLOAT_EQ(first.OpeningTime, 0.4f);
    // The opening plus the duration less the anticipation: 0.4 + 0.7 - 0.1 = 1.0. The element
    // itself ends at 1.1, where the second one's 0.4 s pause starts, hence 1.5 and 2.1 below.
    EXPECT_FLOAT_EQ(first.BestTime, 1.0f);
    EXPECT_FLOAT_EQ(second.OpeningTime, 1.5f);
    EXPECT_FLOAT_EQ(second.BestTime, 2.1f);
    EXPECT_TRUE(first.HasFlag(CUE::ACCEPTS_PRESS_BIT));

    struct STEP
    {
        REAL32 Step;
        bool ItIsOpen;
        bool ItHasArrived;
        REAL32 BestTime;
    };
    // The steps add up to 0.3, 0.5 and 1.1 s, against a window opening at 0.4 and a best time of
    // 1.0. The last step overshoots by 0.1 s, yet the best time is expected to stop at 0, with the
    // window still open.
    const STEP steps[] = {{0.3f, false, false, 0.7f}, {0.2f, true, false, 0.5f}, {0.6f, true, true, 0.0f}};
    for (const STEP &step : steps)
    {
        Cue.Update(step.Step);
        EXPECT_EQ(first.HasFlag(CUE::ACTIVE_WINDOW_BIT), step.ItIsOpen) << step.Step;
        EXPECT_EQ(first.HasFlag(CUE::ARRIVED_BIT), step.ItHasArrived) << step.Step;
        EXPECT_NEAR(first.BestTime, step.BestTime, 1e-5f) << step.Step;
    }
    EXPECT_FALSE(second.HasFlag(CUE::ACTIVE_WINDOW_BIT));
    EXPECT_NEAR(second.OpeningTime, 0.4f, 1e-5f) << "the second keeps moving";

    // An element queued later follows the last one's end, not the start of the strip.
    Cue.AddElement(0.7f, 0.4f, 1, 0);
    // The second element ended at 2.2 when queued and 1.1 s have passed, so the new one opens at
    // 1.1 + 0.4 = 1.5.
    EXPECT_NEAR(Cue.GetElement(2).OpeningTime, 2.2f - 1.1f + 0.4f, 1e-5f);
}

TEST_F(GameRollingVisualCue, AnAnsweredElementLeavesWhenTheNextWindowIsClose)
{
    Cue.AddElement(0.7f, 0.4f, 3, 0);
    Cue.AddElement(0.7f, 0.4f, 9, 0);
    // Leaves the first element 0.1 s short of its best time, so the arrival checked below comes
    // from the ghost and not from the clock.
    Cue.Update(0.9f);
    Cue.AddGhostForFirstElement(0.1f);
    EXPECT_TRUE(Cue.GetElement(0).HasFlag(CUE::ARRIVED_BIT)) << "answered, it stops";
    EXPECT_FALSE(Cue.IsNextElementClose(false));
    Cue.Update(0.25f);
    EXPECT_EQ(Cue.GetElementCount(), 2) << "the next window opens 0.25 s after the stop";
    Cue.Update(0.1f);
    ASSERT_EQ(Cue.GetElementCount(), 1);
    EXPECT_EQ(Cue.GetElement(0).Code, 9);

    // Unanswered, an arrived element stays for the forced test only.
    Cue.Clear();
    Cue.AddElement(0.7f, 0.4f, 3, 0);
    Cue.AddElement(0.7f, 0.4f, 9, 0);
    // The first element is past its best time of 1.0 and the second opens in 0.15 s. Being that
    // close does not remove an element without a ghost.
    Cue.Update(1.35f);
    EXPECT_EQ(Cue.GetElementCount(), 2);
    EXPECT_FALSE(Cue.IsNextElementClose(false));
    EXPECT_TRUE(Cue.IsNextElementClose(true));
    EXPECT_FALSE(Cue.GetElement(0).HasFlag(CUE::GHOST_BIT));
}

namespace
{

// A chain of states A -> B -> C -> D: the first step asks player one's arm, the second nothing,
// the third player two's arm and ends in a holding state; each step lasts half a second more
// than the one before, and the medium zone is a 0.4 s window.
class GameRollingVisualCuePath : public GameRollingVisualCue
{
protected:
    void SetUp() override
    {
        GameRollingVisualCue::SetUp();
        // Called before the duration is kept and replaced, so that nothing set while the instance
        // is first made can overwrite the 0.4 s.
        GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::GetInstance();
        KeptMedium = GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationMedium;
        GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationMedium = 0.4f;
        const char *const name_table[4] = {"A", "B", "C", "D"};
        for (INT32 index = 0; index < 4; ++index)
        {
            States[index] = new GAME_JUDOKA_PAIR_STATE;
            States[index]->SetName(PRIMITIVE_NAME(name_table[index]));
        }
        // The path test reads this type and the technique index back through ItEndsInHoldingState
        // and GetTechniqueIndex.
        States[3]->SetStateType(9);
        States[3]->TechniqueIndex = 7;
        // A -1 leaves the transition without a condition, which makes it the buttonless step.
        const INT32 parameter_table[3] = {GAME_COMBAT_PARAMETER_PlayerOneArm, -1,
                                          GAME_COMBAT_PARAMETER_PlayerTwoArm};
        for (INT32 index = 0; index < 3; ++index)
        {
            GAME_JUDOKA_PAIR_STATE_TRANSITION &transition =
                States[index]->AddTransition(States[index + 1].Get());
            transition.SetZoneLength(GAME_TRANSITION_ZONE_LENGTH_Medium);
            // Gives 0.5, 1.0 and 1.5 s. In the path test the time between two steps is the
            // duration of the earlier transition, so the last 1.5 s enters none of the expected
            // times.
            transition.Duration = PRIMITIVE_TIME(0.5f * REAL32(index + 1));
            if (parameter_table[index] >= 0)
            {
                transition.StateTransitionConditionTable.SetItemCount(1);
                transition.StateTransitionConditionTable.GetLastItem().ParameterConditionTable.AppendItem(
                    IsTrueCondition(parameter_table[index]));
            }
        }
        for (INT32 index = 0; index < 3; ++index)
            Path.AppendTransition(Transition(index));
    }
    void TearDown() override
    {
        GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationMedium = KeptMedium;
        // The links to the transitions go before the states that hold them.
        Cue.Clear();
        Cue.Reset();
        Path.Clear();
        for (COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE> &state : States)
            state = nullptr;
        GameRollingVisualCue::TearDown();
    }

    // Valid for 0 to 2: each of the first three states has one transition, and the last state has
    // none. The state keeps the transition, so the pointer must not be used after the states are
    // released.
    GAME_JUDOKA_PAIR_STATE_TRANSITION *Transition(INT32 index) { return States[index]->GetTransition(0); }

    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE> States[4];
    GAME_JUDOKA_PAIR_STATE_PATH Path;

private:
    REAL32 KeptMedium = 0.0f;
};
} // namespace

TEST_F(GameRollingVisualCuePath, APathQueuesOneElementPerAskedInputAtItsStepsTimes)
{
    Cue.ShowPath(Path, PRIMITIVE_TIME(1.0f));
    // The first arrives after the first step time less the 0.1 s anticipation and opens the
    // window earlier; the buttonless step adds nothing but its 0.5 s; the third step (1.0 s)
    // arrives 1.5 + 1.0 - 0.1 s from now.
    ASSERT_EQ(Cue.GetElementCount(), 2);
    EXPECT_NEAR(Cue.GetElement(0).BestTime, 0.9f, 1e-5f);
    EXPECT_NEAR(Cue.GetElement(0).OpeningTime, 0.5f, 1e-5f);
    EXPECT_NEAR(Cue.GetElement(1).BestTime, 2.4f, 1e-5f);
    EXPECT_NEAR(Cue.GetElement(1).OpeningTime, 2.0f, 1e-5f);
    // Both arms give code 1; whose input it is shows in LastInputPlayerIndex and
    // ItShowsOpponentInput instead.
    EXPECT_EQ(Cue.GetElement(0).Code, 1);
    EXPECT_EQ(Cue.GetElement(1).Code, 1);
    EXPECT_EQ(Cue.GetElementTransition(1), Transition(2));
    EXPECT_EQ(Cue.LastInputPlayerIndex, 1);
    EXPECT_TRUE(Cue.ItShowsOpponentInput) << "player two's input on player one's cue";
    EXPECT_TRUE(Cue.ItEndsInHoldingState);
    EXPECT_STREQ(Cue.TargetStateName.GetNameCharacters(), "D");
    EXPECT_EQ(Cue.GetTechniqueIndex(), 7);
    EXPECT_FALSE(Cue.ItIsDodge);

    // A window longer than the first step opens at once.
    Cue.Clear();
    Cue.ShowPath(Path, PRIMITIVE_TIME(0.3f));
    // The best time is 0.3 - 0.1 = 0.2, and a full 0.4 s window would open at -0.2. The expected
    // -0.1 means that the window is cut short; being negative, it is already open.
    EXPECT_NEAR(Cue.GetElement(0).OpeningTime, -0.1f, 1e-5f);
    EXPECT_NEAR(Cue.GetElement(0).BestTime, 0.2f, 1e-5f);

    // A path ending in a dodge shows the dodge's technique.
    Transition(2)->SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsDodge, true);
    Cue.Clear();
    Cue.ShowPath(Path, PRIMITIVE_TIME(1.0f));
    EXPECT_TRUE(Cue.ItIsDodge);
    // The dodge takes the place of the final state's technique, 7.
    EXPECT_EQ(Cue.GetTechniqueIndex(), CUE::DODGE_TECHNIQUE_INDEX);
    EXPECT_TRUE(Cue.GetElement(1).HasFlag(CUE::DODGE_BIT));
}

TEST_F(GameRollingVisualCuePath, ASingleTransitionShowsOnlyThePlayersOwnInput)
{
    // This transition asks player one's arm, so player index 1 has nothing to press and the call
    // answers false.
    EXPECT_FALSE(Cue.ShowSingleTransition(*Transition(0), 1));
    EXPECT_EQ(Cue.GetElementCount(), 0) << "reset and empty";
    EXPECT_FALSE(Cue.ItShowsPath);
    EXPECT_FALSE(Cue.ShowSingleTransition(*Transition(1), 0)) << "a buttonless step";
    ASSERT_TRUE(Cue.ShowSingleTransition(*Transition(0), 0));
    ASSERT_EQ(Cue.GetElementCount(), 1);
    EXPECT_EQ(Cue.TargetState.Get(), States[1].Get());
    EXPECT_TRUE(Cue.IsWaitingForState(States[1].Get()));
    EXPECT_FALSE(Cue.IsWaitingForState(States[2].Get()));
    // The target is unchanged; the mark alone turns the answer to false.
    States[1]->ItIsMarked = 1;
    EXPECT_FALSE(Cue.IsWaitingForState(States[1].Get())) << "a target marked by the training set-up";
}

TEST_F(GameRollingVisualCue, TheFirstElementSpanRunsFromItsGlyphToTheOrigin)
{
    Cue.Origin = MATH_VECTOR_2(276.0f, 340.0f);
    Cue.SetCurrentSpeed(-100.0f);
    MATH_VECTOR_2 start, end;
    Cue.GetFirstElementSpan(start, end);
    EXPECT_EQ(start.X, 276.0f) << "an empty cue: a zero-length span at the origin";
    EXPECT_EQ(end.X, 276.0f);
    // The span reaches 16 above and below the origin's 340, even with no element.
    EXPECT_EQ(start.Y, 324.0f);
    EXPECT_EQ(end.Y, 356.0f);
    Cue.AddElement(1.0f, 0.0f, 1, 0);
    Cue.GetFirstElementSpan(start, end);
    EXPECT_NEAR(start.X, 186.0f, 1e-3f) << "0.9 s upstream at 100 px/s, from the left";
    EXPECT_EQ(end.X, 276.0f);
    Cue.SetCurrentSpeed(100.0f);
    Cue.GetFirstElementSpan(start, end);
    // The speed's sign decides the side the glyph comes from. The start remains the left end, so
    // at a positive speed the origin moves from end to start: 276 + 0.9 * 100 = 366.
    EXPECT_EQ(start.X, 276.0f);
    EXPECT_NEAR(end.X, 366.0f, 1e-3f);
}

TEST_F(GameRollingVisualCue, TheScoreFlightLandsOnTheGainOfTheScoreBarAndNeverAboveItsTop)
{
    struct CASE
    {
        REAL32 Score, Gain, Maximum, Y, Height;
    };
    // Y is the highlight's foot and the bar is 100 high from 424. Score 10 with gain 5 of 40
    // starts at the earlier 5, so 424 - 12.5 = 411.5, and is 12.5 high. In the third case the foot
    // is at 424 - 50 = 374 and a gain of 30 would be 75 high, but only 50 fit below the top.
    const CASE case_table[] = {{10.0f, 5.0f, 40.0f, 411.5f, 12.5f},
                               {40.0f, 40.0f, 40.0f, 424.0f, 100.0f},
                               // The highlight's top is held at the bars' top.
                               {50.0f, 30.0f, 40.0f, 374.0f, 50.0f},
                               // No bars: the foot, no height, no NaN.
                               {10.0f, 5.0f, 0.0f, 424.0f, 0.0f}};
    for (const CASE &test_case : case_table)
    {
        REAL32 y = 0.0f, height = 0.0f;
        CUE::GetFlightLanding(test_case.Score, test_case.Gain, test_case.Maximum, y, height);
        EXPECT_NEAR(y, test_case.Y, 1e-4f) << test_case.Score;
        EXPECT_NEAR(height, test_case.Height, 1e-4f) << test_case.Score;
        EXPECT_GE(y - height, CUE::SCORE_BAR_TOP_Y - 1e-4f);
    }
}

TEST_F(GameRollingVisualCue, AGhostOnAnEmptyCueAndABadBackgroundOnlyLog)
{
    // Must exist before the calls below, whose messages it collects.
    const TEST_DIAGNOSTICS diagnostics;
    Cue.AddGhostForFirstElement(0.1f);
    Cue.SetBackgroundType(5);
    // The rejected 5 leaves the type at 0.
    EXPECT_EQ(Cue.GetBackgroundType(), 0);
    // Compares the whole list in order, so an extra message fails the test as well as a lacking
    // one.
    EXPECT_EQ(diagnostics.GetTexts(),
              (std::vector<std::string>{
                  "ERROR: GAME_ROLLING_VISUAL_CUE::AddGhostForFirstElement(): DynamicElement.IsEmpty() \n",
                  "Error in GAME_ROLLING_VISUAL_CUE::GetBackgroundType\n"}));
}
