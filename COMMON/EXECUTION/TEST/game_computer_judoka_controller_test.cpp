/*
 * Tests the computer-driven judoka: how it loads and calls its Lua script, draws its delays, picks
 * a transition, presses inputs and reacts to the border. The fixture prepares a seeded generator
 * and a small state graph with GUARD current, and its helpers make a controller with or without a
 * running match. Tests set controller fields directly, call Step to advance its states, and call
 * WriteParameters to turn the chosen command into pressed parameters. The chart is a shared
 * singleton, so what a test changes in it acts on the controller's next step. Random results are
 * predicted by seeding, drawing the expected value, then seeding again before the call, which
 * makes the number and order of draws part of what is checked.
 */
#include "COMMON/EXECUTION/TEST/game_combat_test_screen.h"
#include "COMMON/EXECUTION/TEST/game_judoka_pair_state_test_graph.h"
#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_computer_judoka_controller.h"
#include "COMMON/EXECUTION/game_dojo.h"
#include "COMMON/EXECUTION/game_judoka_pair_appearance.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/EXECUTION/game_mini_game.h"
#include "COMMON/INFORMATION/TEST/information_test.h"
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"
#include "COMMON/INFORMATION/game_transition_zone_length_configuration.h"
#include "KERNEL/COMMON/MATH/TEST/math_test_randomizer.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "SCRIPT/COMMON/LUA/lua_script_manager.h"
#include "SCRIPT/COMMON/LUA/lua_script_system.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// In seconds. It exceeds the 0.01 s delays that tests set to expire within one step, and is far
// below the 10 s and 100 s ones meant to hold.
constexpr REAL32 STEP = 0.02f;

// Adds to the clause of the transition the condition "parameter <operator> literal".
void AddCondition(GAME_JUDOKA_PAIR_STATE_TRANSITION &transition, INT32 clause_index, INT32 parameter_index,
                  GAME_COMBAT_OPERATOR operator_index, UINT32 literal)
{
    // Adds empty clauses until the index exists: index 1 on an empty table adds two. Clauses
    // already there are kept, so repeated calls with one index build a single clause of several
    // conditions.
    while (transition.StateTransitionConditionTable.GetItemCount() <= clause_index)
        transition.StateTransitionConditionTable.AddItem();
    GAME_COMBAT_PARAMETER_CONDITION &condition = *static_cast<GAME_COMBAT_PARAMETER_CONDITION *>(
        transition.StateTransitionConditionTable[clause_index].ParameterConditionTable.AddItem());
    condition.FirstComputation.FirstParameterValue = GAME_COMBAT_PARAMETER_VALUE(parameter_index, 0);
    condition.ConditionOperatorIndex = operator_index;
    // The literal stays a full UINT32 rather than a bool, which lets a case pass 0x101 to check
    // how wider values are read.
    condition.SecondComputation.FirstParameterValue =
        GAME_COMBAT_PARAMETER_VALUE(GAME_COMBAT_VALUE_CODE_BooleanLiteral, literal);
}

// A mini-game that notes the levels it is given.
class RECORDING_MINI_GAME : public GAME_MINI_GAME
{
public:
    // Each call is kept, so the list shows how often the controller gave a level as well as which
    // ones.
    void SetAILevel(INT32 level) override { Levels.push_back(level); }
    std::vector<INT32> Levels;
};

// The computer opponent over the small test graph (GUARD current), a seeded generator and a
// level that runs no game mode; its files are written by each test.
class GameComputerJudokaControllerTest : public INFORMATION_TEST
{
protected:
    // The order counts: the generator is installed before it is seeded, and the graph exists
    // before GUARD is looked up in it.
    void SetUp() override
    {
        INFORMATION_TEST::SetUp();
        Randomizer.Install();
        SetRandomSeed(77);
        Graph = std::make_unique<GAME_JUDOKA_PAIR_STATE_TEST_GRAPH>();
        Chart().SetCurrentState(&GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State("GUARD"));
    }
    void TearDown() override
    {
        // The opponent goes first because its script may hold references to states and
        // transitions, which have to be released while the graph still stands.
        Controller = nullptr;
        // Match is set by RunMatch alone, so tests without one, or with a match of their own in a
        // local variable, skip this block.
        if (!Match.IsNull())
        {
            Match = nullptr;
            Pair = nullptr;
            GAME_JUDOKA_PAIR_APPEARANCE::RemoveInstance();
            GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        }
        // Undoes the combat kind that the mini-game test sets.
        Level->SetSequenceCombatKind(GAME_LEVEL::NO_COMBAT_KIND);
        // Does nothing when the test has already dropped the graph itself, as the last one does.
        Graph.reset();
        Randomizer.Restore();
        INFORMATION_TEST::TearDown();
    }

    static GAME_JUDOKA_PAIR_STATE_CHART &Chart() { return GAME_JUDOKA_PAIR_STATE_CHART::GetInstance(); }
    static GAME_JUDOKA_PAIR_STATE &State(const char *name)
    {
        return GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State(name);
    }
    static GAME_JUDOKA_PAIR_STATE_TRANSITION &Transition(const char *from, const char *to)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION *transition =
            GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::Transition(from, to);
        EXPECT_NE(transition, nullptr) << from << " " << to;
        return *transition;
    }
    // Makes the opponent of the profile "test_ai" for the player, in the running match if any.
    GAME_COMPUTER_JUDOKA_CONTROLLER &Make(INT32 player_index = 1, INT32 level = 0)
    {
        // Construction reads the profile's delay file and script, so a test writes its files
        // before calling this. Assigning Controller also lets go of the opponent made before, so a
        // reference from an earlier call should not be used afterwards.
        Controller = new GAME_COMPUTER_JUDOKA_CONTROLLER(level, PRIMITIVE_TEXT("test_ai"), 3, player_index);
        // Null unless RunMatch came first; a test that needs the border measured therefore calls
        // RunMatch before Make.
        Controller->SetCombat(Match.Get());
        return *Controller;
    }
    // Makes a player-two opponent in training mode whose aim is GUARD to P_TWO_GRIP.
    GAME_COMPUTER_JUDOKA_CONTROLLER &MakeTraining()
    {
        // In training mode the decision takes the transition marked with this bit, so no script
        // file is needed to give the opponent an aim.
        Transition("GUARD", "P_TWO_GRIP").SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsTraining, true);
        GAME_COMPUTER_JUDOKA_CONTROLLER &controller = Make();
        controller.ItIsInTrainingMode = true;
        return controller;
    }
    // Runs a match of the level in a default dojo with a pair at the origin, turned nowhere.
    void RunMatch()
    {
        Pair = new GAME_JUDOKA_PAIR(nullptr, nullptr);
        GAME_COMBAT_TEST_SCREEN &screen = GAME_COMBAT_TEST_SCREEN::GetInstance();
        // The screen is passed twice because it serves both as the HUD's view and as the
        // application's services.
        Match = new GAME_COMBAT(screen, screen, Dojo.Get(), Pair.Get(), PRIMITIVE_TIME(60.0f));
        Match->SetLevel(Level.Get());
    }
    std::string GetStateName() const { return Controller->GetStateName(Controller->GetCurrentState()); }
    // One step of the controller.
    void Step(REAL32 step = STEP) { Controller->Update(PRIMITIVE_TIME(step)); }

    // Collects what is logged during the test, so that script messages can be searched.
    TEST_DIAGNOSTICS Diagnostics;
    COUNTED_REF_TO_<GAME_LEVEL> Level = COUNTED_REF_TO_<GAME_LEVEL>(new GAME_LEVEL);
    MATH_TEST_RANDOMIZER Randomizer;
    // Held by pointer so that it can be destroyed at a chosen moment, before the fixture itself
    // ends.
    std::unique_ptr<GAME_JUDOKA_PAIR_STATE_TEST_GRAPH> Graph;
    COUNTED_REF_TO_<GAME_DOJO> Dojo{new GAME_DOJO};
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR> Pair;
    COUNTED_REF_TO_<GAME_COMBAT> Match;
    COUNTED_REF_TO_<GAME_COMPUTER_JUDOKA_CONTROLLER> Controller;
    // Its values last from one WriteParameters call to the next within a test, so a parameter left
    // pressed stays so unless the controller clears it.
    GAME_COMBAT_PARAMETER_TABLE Table;
};
} // namespace

// Follows construction from the first drawn delay, through the delay file, to the script. The
// opponent is made with level 2 and the values expected are those of the section level_3, so
// levels count from 0 while sections count from 1.
TEST_F(GameComputerJudokaControllerTest, ConstructionWaitsThenReadsTheLevelsDelaysThenRunsTheScript)
{
    std::string delays = "define\n";
    // The whole part of each value names its section and the fraction names its field: 3.25 can
    // only be the reaction delay of level_3. A mix-up of sections or fields would show at once.
    for (INT32 level = 1; level <= 4; ++level)
        delays += "    level_" + std::to_string(level) + "\n" +
                  "        MaximumWaitingPlayerTwoDelayTimeCharacteristic = " + std::to_string(level) +
                  ".5\n" + "        MaximumReactionDelayTimeCharacteristic = " + std::to_string(level) +
                  ".25\n" + "        MaximumDeplacementTimeCharacteristic = " + std::to_string(level) +
                  ".75\n" + "        DistanceToBorderDanger = " + std::to_string(level) + ".125\n";
    Files.Write("test_ai_delay_configuration.txt", delays);
    // These bytes begin a precompiled Lua chunk. The file lies beside the source to check that the
    // controller reports it and runs the text instead.
    Files.Write("test_ai.bin", "\x1bLua");
    // Lua has no #define, so this source loads only if it is preprocessed first, and the loading
    // itself proves that step.
    Files.Write("test_ai.lua", "#define TARGET \"HOLDING\"\n"
                               "function GetTransition(state, player)\n"
                               "    return state:GetFilteredTable(16):GetItemAtIndex(0):GetValue()\n"
                               "end\n"
                               "AimName = TARGET\n");
    SetRandomSeed(5);
    // These arguments are the delay formula for a maximum of 0: (0 + 0.05) * 0.5 = 0.025 and (0 -
    // 0.05) * 0.3 = -0.015. The maximum is still 0 because the draw comes before the file is read.
    const REAL32 first_draw = GetGaussianRandomReal(0.025f, -0.015f);
    SetRandomSeed(5);
    GAME_COMPUTER_JUDOKA_CONTROLLER &controller = Make(1, 2);
    EXPECT_EQ(GetStateName(), "GAME_COMPUTER_JUDOKA_CONTROLLER::WAITING_PLAYER_TWO_STATE");
    // The current state is the waiting one, yet this is true as well: IsInState also accepts a
    // state that encloses the current one.
    EXPECT_TRUE(controller.IsInState(&GAME_COMPUTER_JUDOKA_CONTROLLER::DEFAULT_STATE));
    EXPECT_FLOAT_EQ(controller.ActionDelay.GetSecondCount(), first_draw) << "drawn before the file is read";
    EXPECT_FLOAT_EQ(controller.MaximumWaitingPlayerTwoDelayTimeCharacteristic.GetSecondCount(), 3.5f);
    EXPECT_FLOAT_EQ(controller.MaximumReactionDelayTimeCharacteristic.GetSecondCount(), 3.25f);
    EXPECT_FLOAT_EQ(controller.MaximumDeplacementTimeCharacteristic.GetSecondCount(), 3.75f);
    EXPECT_FLOAT_EQ(controller.DistanceToBorderDanger, 3.125f);
    EXPECT_EQ(controller.GetPlayerIndex(), 1);
    // The distance before a first measurement. It is far above the danger of 3.125, so a new
    // opponent does not flee a border it has not measured yet.
    EXPECT_FLOAT_EQ(controller.DistanceToBorder, 100.0f);
    EXPECT_EQ(controller.EscapeAction, GAME_COMPUTER_JUDOKA_CONTROLLER::ESCAPE_NONE);
    const std::string log = Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log);
    EXPECT_NE(log.find("test_ai.bin"), std::string::npos) << "the precompiled chunk is refused by name";

    // The preprocessed source ran: its define reached the script, whose function answers.
    ASSERT_NE(controller.GetScript(), nullptr);
    Transition("GUARD", "HOLDING").SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsAllowed, true);
    // The script reads the first item of a filtered table, so the tables are filled again once the
    // transition has become allowed.
    Chart().GetCurrentState()->FillFilteredTables();
    EXPECT_EQ(controller.CallGetTransition(), &Transition("GUARD", "HOLDING"));
    controller.TakeDecision();
    EXPECT_EQ(controller.TargetState.Get(), &State("HOLDING"));
}

// Each script fails at another point: compiling, loading, running the call, lacking the function,
// or answering a value of the wrong kind. All of them must leave the opponent without a target
// instead of stopping the game.
TEST_F(GameComputerJudokaControllerTest, BadScriptsAreReportedWithTheirLineAndGiveNoTarget)
{
    struct CASE
    {
        const char *Name, *Script, *Report;
    } cases[] = {
        {"compile error", "function GetTransition(state, player)\n  return = 1\nend\n", "test_ai.lua:2:"},
        {"run error at load", "x = 1\nerror('at load')\n", "test_ai.lua:2: at load"},
        {"run error in the call", "function GetTransition(state, player)\n\n  return nil + 1\nend\n",
         "test_ai.lua:3:"},
        {"no function", "x = 1\n", "GetTransition"},
        {"not a transition", "function GetTransition(state, player) return 12 end\n",
         "answered no transition"},
        {"a state", "function GetTransition(state, player) return state end\n", "answered no transition"},
        {"nil", "function GetTransition(state, player) return nil end\n", nullptr},
    };
    for (const CASE &test : cases)
    {
        SCOPED_TRACE(test.Name);
        Files.Write("test_ai.lua", test.Script);
        // A new collector for each case, so that a message from one script cannot satisfy the
        // check of the next.
        TEST_DIAGNOSTICS diagnostics;
        GAME_COMPUTER_JUDOKA_CONTROLLER &controller = Make();
        controller.TakeDecision();
        EXPECT_EQ(controller.DesiredTransition.Get(), nullptr);
        EXPECT_EQ(controller.TargetState.Get(), nullptr);
        // With no target, the decision sets a delay of 1000 s. The waiting state replaces it with
        // a drawn one, as the test of waiting shows.
        EXPECT_FLOAT_EQ(controller.ActionDelay.GetSecondCount(), 1000.0f);
        const std::string log = diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log);
        if (test.Report != nullptr)
        {
            EXPECT_NE(log.find(test.Report), std::string::npos) << log;
        }
        else
        {
            // Answering nil is a proper way for a script to say it has no aim, so it must log no
            // error.
            EXPECT_EQ(log.find("Error"), std::string::npos) << log;
        }
        // A faulty script is reported through the log alone and leaves no pending error behind for
        // later code.
        EXPECT_FALSE(IsErrorPending());
    }
}

TEST_F(GameComputerJudokaControllerTest, DelaysAreDrawnFromTheProfileAndFixedInTraining)
{
    GAME_COMPUTER_JUDOKA_CONTROLLER &controller = Make();
    // The three maxima differ, so a delay computed from the wrong member gives a wrong number.
    controller.MaximumWaitingPlayerTwoDelayTimeCharacteristic = PRIMITIVE_TIME(0.3f);
    controller.MaximumReactionDelayTimeCharacteristic = PRIMITIVE_TIME(0.7f);
    controller.MaximumDeplacementTimeCharacteristic = PRIMITIVE_TIME(1.1f);
    struct CASE
    {
        const char *Name;
        // A pointer to member lets one loop run the three operations, which differ in the maximum
        // they read and the member they write.
        void (GAME_COMPUTER_JUDOKA_CONTROLLER::*Operation)();
        REAL32 Maximum;
        bool ItIsMove;
    } cases[] = {
        {"waiting", &GAME_COMPUTER_JUDOKA_CONTROLLER::GetWaitingDelay, 0.3f, false},
        {"reaction", &GAME_COMPUTER_JUDOKA_CONTROLLER::GetReactionDelay, 0.7f, false},
        {"move", &GAME_COMPUTER_JUDOKA_CONTROLLER::ComputeMoveDuration, 1.1f, true},
    };
    for (const CASE &test : cases)
    {
        SCOPED_TRACE(test.Name);
        SetRandomSeed(11);
        // For the reaction delay, with a maximum of 0.7, the arguments are (0.7 + 0.05) * 0.5 =
        // 0.375 and (0.7 - 0.05) * 0.3 = 0.195.
        const REAL32 expected =
            GetGaussianRandomReal((test.Maximum + 0.05f) * 0.5f, (test.Maximum - 0.05f) * 0.3f);
        SetRandomSeed(11);
        (controller.*test.Operation)();
        // A move writes its draw to MoveDuration; the other two write theirs to ActionDelay.
        EXPECT_FLOAT_EQ((test.ItIsMove ? controller.MoveDuration : controller.ActionDelay).GetSecondCount(),
                        expected);
        if (test.ItIsMove)
        {
            // A move also sets the action delay, to a fixed 0.2 s that is not drawn.
            EXPECT_FLOAT_EQ(controller.ActionDelay.GetSecondCount(), 0.2f);
        }
    }
    // The escape drops one draw of mean 0.05 and waits 0.5 s.
    SetRandomSeed(11);
    // The result is dropped on purpose: the call moves the generator on as the escape should, and
    // the draw after it then tells whether both consumed the same amount.
    GetGaussianRandomReal(0.05f, 1.1f);
    const REAL32 next_draw = GetRandomReal();
    SetRandomSeed(11);
    controller.CompteEscapeFromBorderDuration();
    EXPECT_FLOAT_EQ(controller.ActionDelay.GetSecondCount(), 0.5f);
    EXPECT_FLOAT_EQ(GetRandomReal(), next_draw);

    controller.ItIsInTrainingMode = true;
    SetRandomSeed(11);
    // The first draw after the seed. If one of the three training calls below drew a number, the
    // last check would get a later value.
    const REAL32 untouched_draw = GetRandomReal();
    SetRandomSeed(11);
    controller.GetReactionDelay();
    EXPECT_FLOAT_EQ(controller.ActionDelay.GetSecondCount(), 0.0f);
    controller.GetWaitingDelay();
    EXPECT_FLOAT_EQ(controller.ActionDelay.GetSecondCount(), 1.0f);
    controller.ComputeMoveDuration();
    EXPECT_FLOAT_EQ(controller.ActionDelay.GetSecondCount(), 0.0f);
    EXPECT_FLOAT_EQ(controller.MoveDuration.GetSecondCount(), 1.0f);
    EXPECT_FLOAT_EQ(GetRandomReal(), untouched_draw) << "training draws nothing";
}

// The controller keeps two slots: CommandParameterIndex for a pending press and
// PreviousCommandParameterIndex for a held movement, with -1 for an empty one. Writing clears the
// driven player's inputs, then presses what the slots hold.
TEST_F(GameComputerJudokaControllerTest, WriteParametersPressesHeldThenPendingAndForcesInputOnlyForTechniques)
{
    GAME_COMPUTER_JUDOKA_CONTROLLER &controller = Make(1);
    const INT32 hip = GAME_COMBAT_PARAMETER_PlayerTwoHip, up = GAME_COMBAT_PARAMETER_PlayerTwoUp,
                left = GAME_COMBAT_PARAMETER_PlayerTwoLeft,
                allowed = GAME_COMBAT_PARAMETER_PlayerTwoInputAllowed;
    // A pending technique opens blocked input and goes through; a pending movement is kept with
    // the held one until input is allowed again. When both slots are pressed together both are
    // emptied, while a held movement alone stays for the next step.
    struct CASE
    {
        const char *Name;
        bool ItIsAllowed;
        INT32 Pending, Held;
        // The parameters pressed afterwards, and whether input ends allowed.
        std::vector<INT32> Pressed;
        bool ItEndsAllowed;
        INT32 PendingAfter, HeldAfter;
    } cases[] = {
        {"blocked technique goes through", false, hip, -1, {hip}, true, -1, -1},
        {"blocked movement waits", false, up, left, {}, false, up, left},
        {"held and pending", true, up, left, {up, left}, true, -1, -1},
        {"held alone stays held", true, -1, left, {left}, true, -1, left},
        {"nothing", true, -1, -1, {}, true, -1, -1},
    };
    // Compared again after the loop, to show that writing values leaves the property's name alone.
    const PRIMITIVE_NAME hip_name = Table.GetProperty(hip).GetName();
    for (const CASE &test : cases)
    {
        SCOPED_TRACE(test.Name);
        // Every input of player two starts pressed, so the ones not expected must be cleared by
        // the call and not just left untouched. The loop relies on the indices from Leg to Right
        // being contiguous.
        for (INT32 index = GAME_COMBAT_PARAMETER_PlayerTwoLeg; index <= GAME_COMBAT_PARAMETER_PlayerTwoRight;
             ++index)
            Table.GetProperty(index).SetBoolean(true);
        Table.GetProperty(GAME_COMBAT_PARAMETER_PlayerOneHip).SetBoolean(true);
        Table.GetProperty(allowed).SetBoolean(test.ItIsAllowed);
        // Starts true so that its reset by the call can be seen.
        Table.GetProperty(GAME_COMBAT_PARAMETER_ArtificialIntelligenceOutputResult).SetBoolean(true);
        controller.CommandParameterIndex = test.Pending;
        controller.PreviousCommandParameterIndex = test.Held;
        controller.WriteParameters(Table, PRIMITIVE_TIME(STEP));
        for (INT32 index = GAME_COMBAT_PARAMETER_PlayerTwoLeg; index <= GAME_COMBAT_PARAMETER_PlayerTwoRight;
             ++index)
        {
            EXPECT_EQ(Table.GetProperty(index).GetBoolean(),
                      std::find(test.Pressed.begin(), test.Pressed.end(), index) != test.Pressed.end())
                << index;
        }
        EXPECT_TRUE(Table.GetProperty(GAME_COMBAT_PARAMETER_PlayerOneHip).GetBoolean())
            << "the other player's";
        EXPECT_EQ(Table.GetProperty(allowed).GetBoolean(), test.ItEndsAllowed);
        EXPECT_FALSE(
            Table.GetProperty(GAME_COMBAT_PARAMETER_ArtificialIntelligenceOutputResult).GetBoolean());
        EXPECT_EQ(controller.CommandParameterIndex, test.PendingAfter);
        EXPECT_EQ(controller.PreviousCommandParameterIndex, test.HeldAfter);
    }
    EXPECT_EQ(Table.GetProperty(hip).GetName(), hip_name);
}

TEST_F(GameComputerJudokaControllerTest, WriteParametersMeasuresTheBorderOfTheRunningMatch)
{
    // The match has to exist before Make, which gives the controller whatever Match holds at that
    // moment.
    RunMatch();
    GAME_COMPUTER_JUDOKA_CONTROLLER &controller = Make();
    controller.WriteParameters(Table, PRIMITIVE_TIME(STEP));
    // The pair stands at the origin, turned nowhere: 6 metres to the outer border either way.
    EXPECT_FLOAT_EQ(controller.DistanceToBorder, 6.0f);
}

TEST_F(GameComputerJudokaControllerTest, WaitingDecidesOnTimeoutOrChangeAndEscapesOnlyBeyondTheDanger)
{
    GAME_COMPUTER_JUDOKA_CONTROLLER &controller = Make();
    // Far longer than the steps taken here, so that a change of state comes from the border and
    // not from the timeout.
    controller.ActionDelay = PRIMITIVE_TIME(10.0f);
    controller.DistanceToBorderDanger = 2.0f;
    // Equal to the danger, which is not yet an escape: the distance has to be below it, as 1.9 is
    // below 2.0.
    controller.DistanceToBorder = 2.0f;
    Step();
    EXPECT_EQ(GetStateName(), "GAME_COMPUTER_JUDOKA_CONTROLLER::WAITING_PLAYER_TWO_STATE") << "at the danger";
    controller.DistanceToBorder = 1.9f;
    Step();
    EXPECT_EQ(GetStateName(), "GAME_COMPUTER_JUDOKA_CONTROLLER::ESCAPING_FROM_BORDER_ACTION_STATE");
    EXPECT_FLOAT_EQ(controller.ActionDelay.GetSecondCount(), 0.5f);

    // Timed out without a target: waits again for a drawn delay, not 1000 s.
    GAME_COMPUTER_JUDOKA_CONTROLLER &waiting = Make();
    // Shorter than one step, so the wait ends at once. No script was written, so the decision that
    // follows finds no target.
    waiting.ActionDelay = PRIMITIVE_TIME(0.01f);
    // Seeded after Make, because construction draws a delay too and would shift the sequence.
    SetRandomSeed(3);
    const REAL32 delay = GetGaussianRandomReal(0.025f, -0.015f);
    SetRandomSeed(3);
    Step();
    EXPECT_EQ(GetStateName(), "GAME_COMPUTER_JUDOKA_CONTROLLER::WAITING_PLAYER_TWO_STATE");
    EXPECT_FLOAT_EQ(waiting.ActionDelay.GetSecondCount(), delay);
    // A time of 0 shows that waiting began anew rather than simply going on with another delay.
    EXPECT_FLOAT_EQ(waiting.TimeInCurrentState.GetSecondCount(), 0.0f);
}

// The type of the pair's current state decides what follows a decision: types 5 and 7 lead to
// finishing the technique, types 0 and 4 to a move.
TEST_F(GameComputerJudokaControllerTest, DecisionsMoveOrFinishByTheStateTypeAndReachingTheTargetIsNoChange)
{
    for (const INT32 state_type : {0, 4, 5, 7})
    {
        SCOPED_TRACE(state_type);
        State("GUARD").SetStateType(state_type);
        Chart().SetCurrentState(&State("GUARD"));
        GAME_COMPUTER_JUDOKA_CONTROLLER &controller = MakeTraining();
        // No delay is left, so the next step takes its decision immediately.
        controller.ActionDelay = PRIMITIVE_TIME(0.0f);
        Step();
        EXPECT_EQ(controller.DesiredTransition.Get(), &Transition("GUARD", "P_TWO_GRIP"));
        EXPECT_FLOAT_EQ(controller.DesiredTransition->AIQualityTiming, 0.8f);
        if (state_type == 5 || state_type == 7)
        {
            EXPECT_EQ(GetStateName(), "GAME_COMPUTER_JUDOKA_CONTROLLER::FINISHING_TECHNIQUE_STATE");
            EXPECT_FLOAT_EQ(controller.ActionDelay.GetSecondCount(), 100.0f);
            EXPECT_FLOAT_EQ(controller.ReturnTime.GetSecondCount(), 0.0f);
            continue;
        }
        EXPECT_EQ(GetStateName(), "GAME_COMPUTER_JUDOKA_CONTROLLER::MOVE_STATE");
        // Training fixes these two values: a move of 1 s that starts without delay, so no seed is
        // needed.
        EXPECT_FLOAT_EQ(controller.MoveDuration.GetSecondCount(), 1.0f);
        EXPECT_FLOAT_EQ(controller.ActionDelay.GetSecondCount(), 0.0f);
        if (state_type != 4)
            continue;
        // GUARD of type 4 lets the move go on; its target is reached without a change.
        Chart().SetCurrentState(&State("P_TWO_GRIP"));
        Step();
        // Arriving where the opponent was aiming is the success of its move, so it does not count
        // as a change it has to react to.
        EXPECT_FALSE(controller.ItHasStateChanged);
        EXPECT_EQ(GetStateName(), "GAME_COMPUTER_JUDOKA_CONTROLLER::MOVE_STATE");
        Chart().SetCurrentState(&State("GUARD"));
        Step();
        EXPECT_TRUE(controller.ItHasStateChanged) << "any other state is a change";
    }
    State("GUARD").SetStateType(0);
}

// Reading a command means scanning every condition of every clause and keeping the last one that
// fits. The second half then checks the conditions of the moment under which GetCommand gives that
// command at all.
TEST_F(GameComputerJudokaControllerTest, GetCommandPressesTheLastEqualConditionOfTheDrivenPlayerWhenAllowed)
{
    const INT32 hip = GAME_COMBAT_PARAMETER_PlayerTwoHip, up = GAME_COMBAT_PARAMETER_PlayerTwoUp;
    struct CONDITION
    {
        INT32 Parameter;
        GAME_COMBAT_OPERATOR Operator;
        UINT32 Literal;
    };
    // Just the Equal conditions on the driven player's own inputs count, and each one replaces the
    // result so far. In "the last one wins" hip = 1 gives hip, then up = 0 in the next clause
    // turns it into -1. With the order reversed, hip is kept.
    struct CASE
    {
        const char *Name;
        std::vector<std::vector<CONDITION>> Clauses;
        INT32 Command;
    } cases[] = {
        {"hip", {{{hip, GAME_COMBAT_OPERATOR_Equal, 1}}}, hip},
        {"against false", {{{up, GAME_COMBAT_OPERATOR_Equal, 0}}}, -1},
        {"the last one wins",
         {{{hip, GAME_COMBAT_OPERATOR_Equal, 1}}, {{up, GAME_COMBAT_OPERATOR_Equal, 0}}},
         -1},
        {"the last true", {{{up, GAME_COMBAT_OPERATOR_Equal, 0}, {hip, GAME_COMBAT_OPERATOR_Equal, 1}}}, hip},
        {"other operators",
         {{{hip, GAME_COMBAT_OPERATOR_Equal, 1}, {up, GAME_COMBAT_OPERATOR_NotEqual, 0}}},
         hip},
        {"the other player's block",
         {{{GAME_COMBAT_PARAMETER_PlayerOneArm, GAME_COMBAT_OPERATOR_Equal, 1},
           {GAME_COMBAT_PARAMETER_PlayerTwoInputAllowed, GAME_COMBAT_OPERATOR_Equal, 1}}},
         -1},
        {"a byte of 1", {{{up, GAME_COMBAT_OPERATOR_Equal, 0x101}}}, up},
    };
    // The function is static and reads the transition alone, so a bare local one is enough, with
    // neither graph nor opponent. The literal 0x101 is not 1 as a whole, but its low byte is, and
    // it still presses.
    for (const CASE &test : cases)
    {
        SCOPED_TRACE(test.Name);
        GAME_JUDOKA_PAIR_STATE_TRANSITION transition;
        for (size_t clause = 0; clause < test.Clauses.size(); ++clause)
            for (const CONDITION &condition : test.Clauses[clause])
                AddCondition(transition, INT32(clause), condition.Parameter, condition.Operator,
                             condition.Literal);
        EXPECT_EQ(GAME_COMPUTER_JUDOKA_CONTROLLER::GetTransitionCommand(transition, 1), test.Command);
    }

    // The gates: allowed, not led by the opponent, not settling, no other next state.
    GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = Transition("GUARD", "P_TWO_GRIP");
    AddCondition(transition, 0, hip, GAME_COMBAT_OPERATOR_Equal, 1);
    GAME_COMPUTER_JUDOKA_CONTROLLER &controller = Make(1);
    // Set by hand to leave out the decision, so that the checks below concern GetCommand alone.
    controller.DesiredTransition = &transition;
    EXPECT_EQ(controller.GetCommand(), -1) << "not allowed";
    transition.SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsAllowed, true);
    EXPECT_EQ(controller.GetCommand(), hip);
    // A next state blocks the command only when it differs from the current one: GUARD lets it
    // through, HOLDING does not.
    Chart().NextState = &State("GUARD");
    EXPECT_EQ(controller.GetCommand(), hip) << "the next state is the current one";
    Chart().NextState = &State("HOLDING");
    EXPECT_EQ(controller.GetCommand(), -1);
    Chart().NextState = nullptr;
    Chart().ItIsSettling = true;
    EXPECT_EQ(controller.GetCommand(), -1);
    // The gate is opened again before the next check, so that each -1 has a single cause.
    Chart().ItIsSettling = false;
    controller.SetPlayerIndex(0);
    EXPECT_EQ(controller.GetCommand(), -1) << "the target is led by the opponent";
}

// Some techniques need two attack buttons at once. The command is the last press found, and the
// joint command is another attack required pressed within that same clause, or -1.
TEST_F(GameComputerJudokaControllerTest, AJointPressIsTheOtherAttackOfTheCommandsClause)
{
    const INT32 hip = GAME_COMBAT_PARAMETER_PlayerTwoHip, arm = GAME_COMBAT_PARAMETER_PlayerTwoArm,
                leg = GAME_COMBAT_PARAMETER_PlayerTwoLeg, up = GAME_COMBAT_PARAMETER_PlayerTwoUp;
    struct CONDITION
    {
        INT32 Parameter;
        UINT32 Literal;
    };
    // With hip = 1 then arm = 1 in one clause, the command is arm and the joint press is hip. In
    // two clauses they are alternatives, so nothing is joined. If a movement comes last it becomes
    // the command, and a movement takes no joint press.
    struct CASE
    {
        const char *Name;
        std::vector<std::vector<CONDITION>> Clauses;
        INT32 Command, Joint;
    } cases[] = {
        {"hip and arm", {{{hip, 1}, {arm, 1}}}, arm, hip},
        {"arm and leg", {{{arm, 1}, {leg, 1}}}, leg, arm},
        {"one attack", {{{hip, 1}}}, hip, -1},
        {"either of two clauses", {{{hip, 1}}, {{arm, 1}}}, arm, -1},
        {"a movement with the attack", {{{up, 1}, {hip, 1}}}, hip, -1},
        {"the other attack released", {{{hip, 0}, {arm, 1}}}, arm, -1},
        {"the other player's attack", {{{GAME_COMBAT_PARAMETER_PlayerOneHip, 1}, {arm, 1}}}, arm, -1},
        {"a movement is no joint press", {{{hip, 1}, {up, 1}}}, up, -1},
    };
    for (const CASE &test : cases)
    {
        SCOPED_TRACE(test.Name);
        GAME_JUDOKA_PAIR_STATE_TRANSITION transition;
        for (size_t clause = 0; clause < test.Clauses.size(); ++clause)
            for (const CONDITION &condition : test.Clauses[clause])
                AddCondition(transition, INT32(clause), condition.Parameter, GAME_COMBAT_OPERATOR_Equal,
                             condition.Literal);
        EXPECT_EQ(GAME_COMPUTER_JUDOKA_CONTROLLER::GetTransitionCommand(transition, 1), test.Command);
        EXPECT_EQ(GAME_COMPUTER_JUDOKA_CONTROLLER::GetTransitionJointCommand(transition, 1), test.Joint);
    }
}

TEST_F(GameComputerJudokaControllerTest, AJointPressIsWrittenInOneStepAndTakesItsTransitionNotTheArmAlone)
{
    // Out of GUARD the hip and the arm together grip (led by player two); the arm alone, tried
    // after, goes to HOLDING.
    GAME_JUDOKA_PAIR_STATE_TRANSITION &joint = Transition("GUARD", "P_TWO_GRIP");
    GAME_JUDOKA_PAIR_STATE_TRANSITION &arm_alone = Transition("GUARD", "HOLDING");
    // Both transitions are allowed, so the pressed inputs alone decide which one is taken.
    for (GAME_JUDOKA_PAIR_STATE_TRANSITION *transition : {&joint, &arm_alone})
        transition->SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsAllowed, true);
    // Both conditions go into clause 0 and must hold together; the arm alone satisfies the other
    // transition. Pressing the arm one step before the hip would therefore lead to HOLDING.
    AddCondition(joint, 0, GAME_COMBAT_PARAMETER_PlayerTwoHip, GAME_COMBAT_OPERATOR_Equal, 1);
    AddCondition(joint, 0, GAME_COMBAT_PARAMETER_PlayerTwoArm, GAME_COMBAT_OPERATOR_Equal, 1);
    AddCondition(arm_alone, 0, GAME_COMBAT_PARAMETER_PlayerTwoArm, GAME_COMBAT_OPERATOR_Equal, 1);
    // One of the types from which a decision starts a move, the state that issues commands.
    State("GUARD").SetStateType(4);
    GAME_COMPUTER_JUDOKA_CONTROLLER &controller = MakeTraining();
    controller.ActionDelay = PRIMITIVE_TIME(0.0f);
    // The first step takes the decision and enters the move; the command is chosen by the step
    // after it.
    Step();
    ASSERT_EQ(GetStateName(), "GAME_COMPUTER_JUDOKA_CONTROLLER::MOVE_STATE");
    ASSERT_EQ(controller.DesiredTransition.Get(), &joint);
    Step();
    EXPECT_EQ(controller.CommandParameterIndex, GAME_COMBAT_PARAMETER_PlayerTwoArm);
    EXPECT_EQ(controller.JointCommandParameterIndex, GAME_COMBAT_PARAMETER_PlayerTwoHip);

    // Written with the input blocked, as after an attempt: both go through, in the same step.
    Table.GetProperty(GAME_COMBAT_PARAMETER_PlayerTwoInputAllowed).SetBoolean(false);
    controller.WriteParameters(Table, PRIMITIVE_TIME(STEP));
    EXPECT_TRUE(Table.GetProperty(GAME_COMBAT_PARAMETER_PlayerTwoHip).GetBoolean());
    EXPECT_TRUE(Table.GetProperty(GAME_COMBAT_PARAMETER_PlayerTwoArm).GetBoolean());
    // Writing consumes the joint press as it does the pending one, so a later write cannot repeat
    // it.
    EXPECT_EQ(controller.JointCommandParameterIndex, -1);
    GAME_JUDOKA_PAIR_STATE_LINK target;
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK found;
    // Runs the state's own search on the table just written, which checks the inputs by their
    // effect and not just by their values.
    ASSERT_TRUE(State("GUARD").FindTransition(Table, target, found));
    EXPECT_EQ(target.Get(), &State("P_TWO_GRIP"));

    // The next writing presses nothing: the press is given once.
    Step();
    controller.WriteParameters(Table, PRIMITIVE_TIME(STEP));
    EXPECT_FALSE(Table.GetProperty(GAME_COMBAT_PARAMETER_PlayerTwoHip).GetBoolean());
    EXPECT_FALSE(Table.GetProperty(GAME_COMBAT_PARAMETER_PlayerTwoArm).GetBoolean());
    State("GUARD").SetStateType(0);
}

// A move treats its two kinds of command differently: a technique is issued once and marked as
// applied, while a movement is held from step to step and may change on the way.
TEST_F(GameComputerJudokaControllerTest, MoveIssuesATechniqueOnceAndPressesAChangedMovementWithTheOneBefore)
{
    GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = Transition("GUARD", "P_TWO_GRIP");
    transition.SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsAllowed, true);
    AddCondition(transition, 0, GAME_COMBAT_PARAMETER_PlayerTwoHip, GAME_COMBAT_OPERATOR_Equal, 1);
    State("GUARD").SetStateType(4);
    GAME_COMPUTER_JUDOKA_CONTROLLER &controller = MakeTraining();
    controller.ActionDelay = PRIMITIVE_TIME(0.0f);
    Step();
    ASSERT_EQ(GetStateName(), "GAME_COMPUTER_JUDOKA_CONTROLLER::MOVE_STATE");
    Step();
    EXPECT_EQ(controller.CommandParameterIndex, GAME_COMBAT_PARAMETER_PlayerTwoHip);
    EXPECT_TRUE(controller.ItHasAppliedCommand);
    // The write empties the pending slot, so the next check can tell whether the move fills it
    // again.
    controller.WriteParameters(Table, PRIMITIVE_TIME(STEP));
    Step();
    EXPECT_EQ(controller.CommandParameterIndex, -1) << "once";

    // A movement: held, and pressed as pending with the next one when it changes.
    transition.StateTransitionConditionTable.SetItemCount(0);
    AddCondition(transition, 0, GAME_COMBAT_PARAMETER_PlayerTwoUp, GAME_COMBAT_OPERATOR_Equal, 1);
    Step();
    EXPECT_EQ(controller.PreviousCommandParameterIndex, GAME_COMBAT_PARAMETER_PlayerTwoUp);
    EXPECT_EQ(controller.CommandParameterIndex, -1);
    transition.StateTransitionConditionTable.SetItemCount(0);
    AddCondition(transition, 0, GAME_COMBAT_PARAMETER_PlayerTwoLeft, GAME_COMBAT_OPERATOR_Equal, 1);
    Step();
    // When the movement changes from up to left, up goes to the pending slot and left to the held
    // one. The next write then presses both in one step, as in the "held and pending" case above.
    EXPECT_EQ(controller.CommandParameterIndex, GAME_COMBAT_PARAMETER_PlayerTwoUp);
    EXPECT_EQ(controller.PreviousCommandParameterIndex, GAME_COMBAT_PARAMETER_PlayerTwoLeft);

    // The move runs out: a new decision and a new move.
    controller.MoveDuration = PRIMITIVE_TIME(0.01f);
    // Set by hand so that the reset made by the new move can be seen.
    controller.ItHasAppliedCommand = true;
    Step();
    EXPECT_FALSE(controller.ItHasAppliedCommand);
    EXPECT_FLOAT_EQ(controller.MoveDuration.GetSecondCount(), 1.0f);
    // The last step runs after the escape too: a pair state of type 8 decides again at once.
    controller.DistanceToBorderDanger = 5.0f;
    controller.DistanceToBorder = 5.0f;
    Chart().SetCurrentState(&State("P_TWO_O_GOSHI"));
    Step();
    EXPECT_EQ(GetStateName(), "GAME_COMPUTER_JUDOKA_CONTROLLER::WAITING_PLAYER_TWO_STATE")
        << "escaped, then no target from the new state";
    State("GUARD").SetStateType(0);
}

// The return time is the moment, within the transition being played, at which the opponent acts.
// AIQualityTiming chooses how it is found: -1 draws a time, and other values are compared with the
// chart's quality of timing.
TEST_F(GameComputerJudokaControllerTest, ReturnTimesAndTheirTiming)
{
    GAME_COMPUTER_JUDOKA_CONTROLLER &controller = Make();
    GAME_JUDOKA_PAIR_STATE_TRANSITION &playing = Transition("GUARD", "HOLDING");
    GAME_JUDOKA_PAIR_STATE_TRANSITION &aim = Transition("GUARD", "P_TWO_GRIP");
    Chart().CurrentTransition = &playing;
    // Called before the static value is saved and changed, so that creating the instance cannot
    // fall in the middle of the test.
    GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::GetInstance();
    const REAL32 kept_zone = GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationVeryShort;
    // With a zone of 0 the draw can go up to the full 1.0 s of the transition. The value is static
    // and outlives the test, so the last line puts it back.
    GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationVeryShort = 0.0f;

    playing.Duration = PRIMITIVE_TIME(1.0f);
    aim.AIQualityTiming = -1.0f;
    SetRandomSeed(9);
    const REAL32 drawn = GetRandomRealInRange(0.15f, 1.0f);
    SetRandomSeed(9);
    EXPECT_FLOAT_EQ(controller.GetReturnTime(aim).GetSecondCount(), drawn);
    EXPECT_GE(drawn, 0.15f);
    EXPECT_FLOAT_EQ(aim.AIQualityTiming, -1.0f);
    Chart().StateTime = PRIMITIVE_TIME(0.5f);
    // The chart has been in its state for 0.5 s: a return time of 0.5 is reached, one of 0.6 is
    // not.
    EXPECT_TRUE(controller.IsReturnTimeReached(aim, PRIMITIVE_TIME(0.5f)));
    EXPECT_FALSE(controller.IsReturnTimeReached(aim, PRIMITIVE_TIME(0.6f)));

    // The draw starts at 0.15 s, so a transition of that length leaves no range to draw from. The
    // time is then 0 and the timing becomes 1000, a quality that is not reached.
    playing.Duration = PRIMITIVE_TIME(0.15f);
    EXPECT_FLOAT_EQ(controller.GetReturnTime(aim).GetSecondCount(), 0.0f);
    EXPECT_FLOAT_EQ(aim.AIQualityTiming, 1000.0f) << "no room: never";
    EXPECT_FALSE(controller.IsReturnTimeReached(aim, PRIMITIVE_TIME(0.0f)));
    EXPECT_FLOAT_EQ(controller.GetReturnTime(aim).GetSecondCount(), 0.0f) << "only -1 draws";

    // Else the chart's timing quality of the transition; too early is -1.
    aim.AIQualityTiming = -100.0f;
    // Even the -1 of a press that is too early is above -100, so this passes. The time of 50 s
    // plays no part, although the state is only 0.5 s old.
    EXPECT_TRUE(controller.IsReturnTimeReached(aim, PRIMITIVE_TIME(50.0f)));
    aim.AIQualityTiming = 0.5f;
    aim.DifficultyLevel = 1;
    playing.Duration = PRIMITIVE_TIME(1.0f);
    Chart().StateTime = PRIMITIVE_TIME(0.5f);
    EXPECT_FALSE(controller.IsReturnTimeReached(aim, PRIMITIVE_TIME(0.0f))) << "before the window";
    Chart().StateTime = PRIMITIVE_TIME(0.9f);
    // At 0.9 s of a 1 s transition the quality is 0.9, above the 0.5 asked for; at 0.5 s it was
    // still -1.
    EXPECT_TRUE(controller.IsReturnTimeReached(aim, PRIMITIVE_TIME(0.0f))) << "0.9 x 1 at the end";
    // The chart is shared, so it must not keep pointing to this transition.
    Chart().CurrentTransition = nullptr;
    GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationVeryShort = kept_zone;
}

// One random number chooses the escape: below 0.33 pushes, from 0.66 attacks, and between them the
// opponent turns if there is room. Thirty seeds, two players and two dangers give 120 cases.
TEST_F(GameComputerJudokaControllerTest, EscapesPushTurnOrAttackByTheDrawAndPressTheDrivenPlayersOwnInputs)
{
    RunMatch();
    bool it_has_seen[3] = {};
    for (INT32 seed = 1; seed <= 30; ++seed)
        for (const INT32 player_index : {0, 1})
            for (const REAL32 danger : {1.0f, 3.0f})
            {
                SCOPED_TRACE(testing::Message()
                             << "seed " << seed << " player " << player_index << " danger " << danger);
                GAME_COMPUTER_JUDOKA_CONTROLLER &controller = Make(player_index);
                controller.DistanceToBorderDanger = danger;
                SetRandomSeed(seed);
                // Looks ahead at the number the controller will draw once the seed is set again,
                // so the expected branch is known beforehand.
                const REAL32 draw = GetRandomReal();
                SetRandomSeed(seed);
                controller.ChooseEscapeAction();
                controller.ApplyEscapeAction();
                // Inputs are laid out per player at a fixed stride: 0 for player one, one stride
                // for player two. Adding it to a player-one index gives the same input of the
                // driven player.
                const INT32 base = GAME_COMBAT_PARAMETER_PlayerStride * player_index;
                if (draw >= 0.66f)
                {
                    it_has_seen[2] = true;
                    EXPECT_EQ(controller.EscapeAction, GAME_COMPUTER_JUDOKA_CONTROLLER::ESCAPE_ATTACK);
                    EXPECT_EQ(controller.CommandParameterIndex, -1) << "no script, no aim";
                }
                else if (draw < 0.33f || danger * 3.0f > 6.0f)
                {
                    it_has_seen[0] = true;
                    EXPECT_EQ(controller.EscapeAction, GAME_COMPUTER_JUDOKA_CONTROLLER::ESCAPE_PUSH);
                    EXPECT_EQ(controller.CommandParameterIndex,
                              GAME_COMBAT_PARAMETER_PlayerOneIsPushing + base);
                }
                else
                {
                    // Six metres every way: no side is farther than the other.
                    it_has_seen[1] = true;
                    EXPECT_EQ(controller.EscapeAction,
                              GAME_COMPUTER_JUDOKA_CONTROLLER::ESCAPE_TURN_COUNTER_CLOCKWISE);
                    EXPECT_EQ(controller.CommandParameterIndex,
                              GAME_COMBAT_PARAMETER_PlayerOneRotatingCounterClockwise + base);
                }
            }
    // Without this the loop could pass while the seeds never reached one of the three branches.
    EXPECT_TRUE(it_has_seen[0] && it_has_seen[1] && it_has_seen[2]);
}

TEST_F(GameComputerJudokaControllerTest, APassiveOpponentNeverAimsNorPresses)
{
    // The aim, its permission and its press are all in place, so that the passive flag has
    // something to hold back.
    GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = Transition("GUARD", "P_TWO_GRIP");
    transition.SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsAllowed, true);
    AddCondition(transition, 0, GAME_COMBAT_PARAMETER_PlayerTwoHip, GAME_COMBAT_OPERATOR_Equal, 1);
    GAME_COMPUTER_JUDOKA_CONTROLLER &controller = MakeTraining();
    controller.ItIsPassive = true;
    // 200 steps of 0.05 s make 10 s, well beyond the 1 s waiting delay of training mode, so the
    // wait has time to expire while the flag is set.
    for (INT32 step = 0; step < 200; ++step)
    {
        Step(0.05f);
        controller.WriteParameters(Table, PRIMITIVE_TIME(0.05f));
        ASSERT_FALSE(Table.GetProperty(GAME_COMBAT_PARAMETER_PlayerTwoHip).GetBoolean());
        ASSERT_EQ(controller.DesiredTransition.Get(), nullptr);
    }
    EXPECT_EQ(GetStateName(), "GAME_COMPUTER_JUDOKA_CONTROLLER::WAITING_PLAYER_TWO_STATE");
}

TEST_F(GameComputerJudokaControllerTest, TheMiniGameStatePlaysTheRunningDuelOutsideLessons)
{
    GAME_COMBAT_TEST_SCREEN &screen = GAME_COMBAT_TEST_SCREEN::GetInstance();
    // A match of its own, without dojo or pair, kept in a local variable; the fixture's Match
    // stays null and Make therefore links none.
    COUNTED_REF_TO_<GAME_COMBAT> combat(
        new GAME_COMBAT(screen, screen, nullptr, nullptr, PRIMITIVE_TIME(60.0f)));
    COUNTED_REF_TO_<RECORDING_MINI_GAME> duel(new RECORDING_MINI_GAME);
    duel->Start(0, 0, combat.Get());
    combat->MiniGame = duel.Get();
    combat->SetLevel(Level.Get());
    Chart().SetCurrentState(&State("P_TWO_ARM_LOCK"));
    GAME_COMPUTER_JUDOKA_CONTROLLER &controller = Make(1, 2);
    controller.SetCombat(combat.Get());
    // Long enough that entering the mini-game comes from the pair's state and not from a timeout.
    controller.ActionDelay = PRIMITIVE_TIME(100.0f);
    Step();
    Step();
    ASSERT_EQ(GetStateName(), "GAME_COMPUTER_JUDOKA_CONTROLLER::PLAYING_MINI_GAME_STATE");
    // The two steps before reach the playing state without giving a level; this is the first one
    // that plays, which is why the list holds a single 2.
    Step();
    EXPECT_TRUE(duel->IsAIControlled());
    EXPECT_EQ(duel->Levels, std::vector<INT32>{2});
    // An override of 0 is a real level and replaces the opponent's own 2.
    combat->AIStrengthOverride = 0;
    Step();
    EXPECT_EQ(duel->Levels, (std::vector<INT32>{2, 0})) << "the match's override";
    Level->SetSequenceCombatKind(2);
    Step();
    // The size is still 2: the controller stays in its state but gives the duel no level.
    EXPECT_EQ(duel->Levels.size(), 2u) << "idle in lessons";
    Chart().SetCurrentState(&State("HOLDING"));
    Step();
    EXPECT_EQ(GetStateName(), "GAME_COMPUTER_JUDOKA_CONTROLLER::WAITING_PLAYER_TWO_STATE");
    EXPECT_FALSE(duel->IsAIControlled()) << "released on exit";
    duel->Finish();
    // Released here, while the local match and duel still exist, and not in TearDown, when they
    // are already gone.
    Controller = nullptr;
}

// Lua globals can keep graph objects alive after the call that stored them. The test counts
// references to show that destroying the opponent also frees what its script kept.
TEST_F(GameComputerJudokaControllerTest, WhatTheScriptKeptOfTheGraphIsReleasedWithTheOpponentNotAfterTheGraph)
{
    Files.Write("test_ai.lua",
                "function GetTransition(state, player)\n"
                "    KeptState = state\n"
                "    KeptTransition = state:GetFilteredTable(16):GetItemAtIndex(0):GetValue()\n"
                "    return KeptTransition\n"
                "end\n");
    GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = Transition("GUARD", "HOLDING");
    transition.SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsAllowed, true);
    Chart().GetCurrentState()->FillFilteredTables();
    // Counted after the tables are filled and before the opponent exists, so that the counts
    // include the graph's own references and none of the opponent's.
    const UINT16 transition_count = transition.GetReferenceCount();
    const UINT16 state_count = State("GUARD").GetReferenceCount();
    GAME_COMPUTER_JUDOKA_CONTROLLER &controller = Make();
    controller.TakeDecision();
    ASSERT_EQ(controller.DesiredTransition.Get(), &transition);
    // Drops the references the controller holds itself, so that an excess left in the count
    // belongs to the script.
    controller.DesiredTransition = nullptr;
    controller.TargetState = nullptr;
    controller.PreviousState = nullptr;
    EXPECT_GT(transition.GetReferenceCount(), transition_count) << "the script's global holds it";

    // Destroying the opponent must be enough to bring both counts back, without waiting for a
    // garbage collection.
    Controller = nullptr;
    EXPECT_EQ(transition.GetReferenceCount(), transition_count);
    EXPECT_EQ(State("GUARD").GetReferenceCount(), state_count);
    // A collection after the graph is gone finds nothing of it left to release.
    Graph.reset();
    // A script object still tied to the graph would be finalized here and release a state or
    // transition that no longer exists.
    LUA_SCRIPT_SYSTEM::GetInstance()->GetManager().CollectGarbage();
}
