#include "COMMON/EXECUTION/TEST/game_combat_test_screen.h"
#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_judoka_pair_appearance.h"
#include "COMMON/EXECUTION/game_judoka_pair_motion_blender.h"
#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/INFORMATION/TEST/information_test.h"
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_motion_binding.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/TEST/variable_motion_test_support.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_table.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> CALL_LOG;

FOREIGN_TEXT Wide(const char *characters)
{
    FOREIGN_TEXT text;
    text.SetFromText(PRIMITIVE_TEXT(characters));
    return text;
}

// Turns the text into a std::string so that EXPECT_EQ compares the characters and prints them on
// failure.
std::string Narrow(const FOREIGN_TEXT &text)
{
    PRIMITIVE_TEXT narrow;
    text.CopyToText(narrow);
    return narrow.GetCharacters();
}

// A combat that logs the steps of its update instead of running the overridden ones.
class RECORDING_COMBAT : public GAME_COMBAT
{
public:
    // The screen is passed twice because the base constructor takes it in two roles. The log is
    // held by reference and has to outlive the combat.
    RECORDING_COMBAT(GAME_COMBAT_TEST_SCREEN &screen, GAME_DOJO *dojo, GAME_JUDOKA_PAIR *pair, CALL_LOG &log)
        : GAME_COMBAT(screen, screen, dojo, pair, PRIMITIVE_TIME(240.0f)), Log(log)
    {
    }

    // Logs the chart's time as well as the call, which proves that Update advances the time first:
    // 1.0 s plus a step of 0.5 s is logged as "controllers at 1.500000".
    void UpdateControllers(const PRIMITIVE_TIME &step) override
    {
        const GAME_JUDOKA_PAIR_STATE_CHART *chart = GetPairStateChart();
        Log.push_back("controllers at " + std::to_string(chart->StateTime.GetSecondCount()));
    }
    void UpdateDangerZone(const PRIMITIVE_TIME &) override { Log.push_back("danger zone"); }
    void UpdatePairMotion(const PRIMITIVE_TIME &) override { Log.push_back("pair"); }
    void UpdateReferee(const PRIMITIVE_TIME &) override { Log.push_back("referee"); }
    void CountTechniqueEntries() override { Log.push_back("count"); }
    void RunApplicationStep() override { Log.push_back("application"); }
    // State handlers are virtual, so a state set as &GAME_COMBAT::OPPONENTS_FIGHTING_STATE still
    // dispatches here. The update event is consumed by returning null; other events go on to the
    // base handler, so the chart keeps its normal behaviour for them.
    REACTIVE_STATE OPPONENTS_FIGHTING_STATE(REACTIVE_BASE_EVENT &event) override
    {
        if (event.Command == REACTIVE_COMMAND_Process && event.IsKindOf(UPDATE_EVENT::GetStaticClassTag()))
        {
            Log.push_back("event");
            return nullptr;
        }
        return GAME_COMBAT::OPPONENTS_FIGHTING_STATE(event);
    }

    CALL_LOG &Log;
};

// A camera controller that logs its updates.
class RECORDING_CAMERA_CONTROLLER : public GAME_CAMERA_CONTROLLER
{
public:
    explicit RECORDING_CAMERA_CONTROLLER(CALL_LOG &log) : Log(log) {}
    void Update(const PRIMITIVE_TIME &) override { Log.push_back("camera"); }

    CALL_LOG &Log;
};

// A controller that logs its calls and writes its player's four stick flags and stick values.
class RECORDING_CONTROLLER : public GAME_JUDOKA_CONTROLLER
{
public:
    RECORDING_CONTROLLER(INT32 player_index, CALL_LOG &log) : Log(log) { SetPlayerIndex(player_index); }
    void Update(const PRIMITIVE_TIME &) override { Log.push_back(Name("update")); }
    void Reset() override { Log.push_back(Name("reset")); }
    // Writes the integer 7 over flags that are normally booleans, so both the type and the value
    // show whether the combat let the write stand. Adding the player stride to player one's index
    // gives the same parameter for player two.
    void WriteParameters(GAME_COMBAT_PARAMETER_TABLE &table, const PRIMITIVE_TIME &) override
    {
        Log.push_back(Name("write"));
        const INT32 base = GetPlayerIndex() * GAME_COMBAT_PARAMETER_PlayerStride;
        for (INT32 index = GAME_COMBAT_PARAMETER_PlayerOneRotatingClockwise;
             index <= GAME_COMBAT_PARAMETER_PlayerOneIsPulling; ++index)
            table.GetProperty(base + index).SetInteger(7);
        table.GetProperty(base + GAME_COMBAT_PARAMETER_PlayerOneLegStickXAxis).SetReal(0.5f);
    }
    // Player indices start at 0 but the logged names at 1, so player 0's update is logged as
    // "update1".
    std::string Name(const char *call) const { return call + std::to_string(GetPlayerIndex() + 1); }

    CALL_LOG &Log;
};

// A referee without a model whose chart runs, recording the sounds he plays.
class RECORDING_REFEREE : public GAME_REFEREE
{
public:
    RECORDING_REFEREE()
    {
        SetCurrentState(&GAME_REFEREE::DEFAULT_STATE);
        Initialize();
    }
    void PlaySound(const PRIMITIVE_NAME &name) override { Sounds.push_back(name.GetNameCharacters()); }
    // Gives the qualified name, such as "GAME_REFEREE::IPPON_STATE", so a failed check prints
    // readable text instead of a member pointer.
    std::string GetCurrentStateName() const { return GetStateName(GetCurrentState()); }

    std::vector<std::string> Sounds;
};

// A bout in a dojo of the default areas (the contest area ±6, the danger band the last metre
// of it), a pair whose model has the two centre nodes, the pair-state chart with a current
// state, a level the bout answers its game mode's kind of bout from, and the stand-in screen.
class GameCombatTest : public INFORMATION_TEST
{
protected:
    void SetUp() override
    {
        INFORMATION_TEST::SetUp();
        Hud = &GAME_COMBAT_TEST_SCREEN::GetInstance();
        // The singletons are removed before use so that no advisor event, state or score link from
        // an earlier test is seen. The chart is then created anew by GetInstance.
        GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance();
        Chart = &GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
        State = &Chart->FindOrAddState(PRIMITIVE_NAME("P_ONE_HOLDING_TEST"));
        State->SetStateType(4);
        Chart->SetCurrentState(State);
        Level = new GAME_LEVEL;

        Dojo = new GAME_DOJO;
        Pair = new GAME_JUDOKA_PAIR(nullptr, nullptr);
        VIRTUAL_DYNAMIC_OBJECT_REF representation(new VIRTUAL_DYNAMIC_OBJECT);
        GRAPHIC_DYNAMIC_OBJECT *graphic_object = new GRAPHIC_DYNAMIC_OBJECT;
        SPATIAL_DYNAMIC_HIERARCHY_NODE *model_root = new SPATIAL_DYNAMIC_HIERARCHY_NODE;
        graphic_object->SetRootNode(model_root);
        representation->GraphicObject = graphic_object;
        SPATIAL_DYNAMIC_HIERARCHY_NODE *ground = new SPATIAL_DYNAMIC_HIERARCHY_NODE;
        ground->SetName(PRIMITIVE_NAME("ground"));
        ground->SetParentNode(model_root);
        Pair->SetRepresentation(representation.Get());
        for (INT32 index = 0; index < 2; ++index)
        {
            // The centre nodes join the model after SetRepresentation has run, unlike the ground
            // node above, so they have to be looked up after that call.
            Centers[index] = new SPATIAL_DYNAMIC_HIERARCHY_NODE;
            Centers[index]->SetName(PRIMITIVE_NAME(index == 0 ? "player_1_center" : "player_2_center"));
            Centers[index]->SetParentNode(model_root);
        }
        // The combat is made once its dojo and pair exist, then linked from both sides. Start
        // would set the links from the chart and the pair too, but most tests exercise single
        // steps without starting the bout.
        Combat = new RECORDING_COMBAT(*Hud, Dojo.Get(), Pair.Get(), Log);
        Combat->SetPairStateChart(Chart);
        Combat->SetPlayerNames(Wide("Ann"), Wide("Bob"));
        Combat->SetLevel(Level.Get());
        Level->SetCurrentCombat(Combat.Get());
        Chart->SetCombat(Combat.Get());
        Pair->SetCombat(Combat.Get());
    }
    void TearDown() override
    {
        // The level's link goes before the combat, and the combat before the chart it uses. Chart
        // and State are raw pointers and dangle once the chart instance is removed, so nothing may
        // use them after that.
        Level->SetCurrentCombat(nullptr);
        Combat = nullptr;
        Level = nullptr;
        GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance();
        GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        Pair = nullptr;
        GAME_JUDOKA_PAIR_APPEARANCE::RemoveInstance();
        INFORMATION_TEST::TearDown();
    }

    // Puts player one's fighter (the pair's second centre node) and player two's at the points.
    void PlaceFighters(const MATH_VECTOR_3 &player_one, const MATH_VECTOR_3 &player_two)
    {
        // The indices are crossed: Centers[1], named "player_2_center", carries player one's
        // fighter, and Centers[0] player two's.
        Centers[1]->Translation.SetValue(player_one);
        Centers[0]->Translation.SetValue(player_two);
        // The centres answer their world positions as the last frame left them.
        VARIABLE_TRANSFORM_MATRIX world_matrix;
        // The matrix is thrown away; the call is made for its effect on the node. Without it the
        // zone check would still see the fighters where they stood before.
        for (SPATIAL_DYNAMIC_HIERARCHY_NODE *center : Centers)
            center->GetWorldMatrix(world_matrix);
    }
    // Returns a reference into the live table, so a test can both prepare a parameter and read
    // what the combat wrote.
    PRIMITIVE_PROPERTY &Parameter(INT32 index) { return Combat->GetParameterTable().GetProperty(index); }

    TEST_DIAGNOSTICS Diagnostics;
    GRAPHIC_TEST_CURRENT_RENDER_TARGET RenderTarget;
    // Declared before Combat, so it is destroyed after it; the recording combat and its helpers
    // hold references to this log.
    CALL_LOG Log;
    GAME_COMBAT_TEST_SCREEN *Hud = nullptr;
    COUNTED_REF_TO_<GAME_LEVEL> Level;
    GAME_JUDOKA_PAIR_STATE_CHART *Chart = nullptr;
    GAME_JUDOKA_PAIR_STATE *State = nullptr;
    COUNTED_REF_TO_<GAME_DOJO> Dojo;
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR> Pair;
    SPATIAL_DYNAMIC_HIERARCHY_NODE *Centers[2] = {};
    COUNTED_REF_TO_<RECORDING_COMBAT> Combat;
};
} // namespace

// The first update fixes the whole order, with the camera after the pair's motion and the
// technique count last. The rows then show where the zone check is left out while the other steps
// run on.
TEST_F(GameCombatTest, TheUpdateRunsItsStepsInOrderAndSkipsTheZoneCheckWhereItDoesNotApply)
{
    Combat->SetCameraController(new RECORDING_CAMERA_CONTROLLER(Log));
    Combat->SetCurrentState(&GAME_COMBAT::OPPONENTS_FIGHTING_STATE);
    Chart->StateTime = PRIMITIVE_TIME(1.0f);
    Combat->Update(PRIMITIVE_TIME(0.5f));
    EXPECT_EQ(Log, (CALL_LOG{"controllers at 1.500000", "event", "application", "danger zone", "pair",
                             "camera", "referee", "count"}));
    EXPECT_EQ(Combat->PairStateName, PRIMITIVE_NAME("P_ONE_HOLDING_TEST"));

    // The base case is type 4 with no request, where the check ran. Types 8 and 3 each turn it
    // off, and so does a mini-game request. The last row keeps that request, so what it adds is
    // the effect of a stopped clock on the chart's time.
    const struct
    {
        const char *Name;
        INT32 StateType;
        bool ItRequestsMiniGame;
        bool ItHasRunningClock;
    } cases[] = {{"ending state", 8, false, true},
                 {"ground state", 3, false, true},
                 {"mini-game requested", 4, true, true},
                 {"clock stopped", 4, true, false}};
    for (const auto &test : cases)
    {
        Log.clear();
        State->SetStateType(test.StateType);
        Chart->ItRequestsMiniGame = test.ItRequestsMiniGame;
        Combat->ItHasRunningClock = test.ItHasRunningClock;
        const REAL32 state_time = Chart->StateTime.GetSecondCount();
        Combat->Update(PRIMITIVE_TIME(0.5f));
        EXPECT_EQ(std::count(Log.begin(), Log.end(), "danger zone"), 0) << test.Name;
        // The combat's own flag follows the chart's on each update, in both directions: it is
        // false again whenever the chart asks for nothing.
        EXPECT_EQ(Combat->ItHasMiniGameRequest, test.ItRequestsMiniGame) << test.Name;
        // Exact comparison works because steps of 0.5 s add up without rounding. With the clock
        // stopped, the chart's time has to stay as it was.
        EXPECT_EQ(Chart->StateTime.GetSecondCount(), state_time + (test.ItHasRunningClock ? 0.5f : 0.0f))
            << test.Name;
    }
}

TEST_F(GameCombatTest, AMessageCountsDownAndTheHudCopyWaitsWhileTheHudShowsItsOwn)
{
    Combat->ShowMessage(Wide("title"), Wide("referee"), Wide("subtitle"), PRIMITIVE_TIME(0.3f));
    EXPECT_EQ(Narrow(Hud->GetRefereeMessage()), "referee");
    // The second message replaces both the texts and the time. After 0.25 + 0.125 = 0.375 s the
    // first message's 0.3 s would be over, but 0.125 s of the second one's 0.5 s remain.
    Combat->ShowMessage(Wide("second"), Wide("again"), Wide("line"), PRIMITIVE_TIME(0.5f));
    Combat->Update(PRIMITIVE_TIME(0.25f));
    Combat->Update(PRIMITIVE_TIME(0.125f));
    EXPECT_TRUE(Combat->ItShowsMessage) << "the second message restarted the time";
    EXPECT_EQ(Narrow(Hud->GetMessage()), "second");

    Hud->ItShowsOwnMessage = true;
    Hud->SetMessage(Wide("hud's own"));
    // This step uses up the remaining 0.125 s exactly, so a message ends when its time reaches
    // zero, not only below it. The HUD's own title must survive, although the combat clears its
    // texts and the referee message.
    Combat->Update(PRIMITIVE_TIME(0.125f));
    EXPECT_FALSE(Combat->ItShowsMessage);
    EXPECT_EQ(Narrow(Combat->MessageTitle), "");
    EXPECT_EQ(Narrow(Hud->GetMessage()), "hud's own");
    EXPECT_EQ(Narrow(Hud->GetRefereeMessage()), "") << "hiding clears the HUD's referee message";
}

TEST_F(GameCombatTest, ControllersWriteTheirInputsAndCannotChangePlayerOnesStickWhenItIsTaken)
{
    CALL_LOG controller_log;
    Combat->SetPlayerController(0, new RECORDING_CONTROLLER(0, controller_log));
    Combat->SetPlayerController(1, new RECORDING_CONTROLLER(1, controller_log));
    // With this flag false, player one's four stick flags must keep the values set below even
    // though his controller writes 7 into them. One true and one false value show that they are
    // kept and not merely reset.
    Combat->ItTakesPlayerOneStick = false;
    Parameter(GAME_COMBAT_PARAMETER_PlayerOneRotatingClockwise).SetBoolean(true);
    Parameter(GAME_COMBAT_PARAMETER_PlayerOneIsPulling).SetBoolean(false);
    State->SetStateType(0);
    Chart->StateTime = PRIMITIVE_TIME(2.5f);
    // Runs the real step, since the recording combat's override would only log. The expected log
    // shows three passes over both players: update, reset, then write.
    Combat->GAME_COMBAT::UpdateControllers(PRIMITIVE_TIME(0.04f));

    EXPECT_EQ(controller_log, (CALL_LOG{"update1", "update2", "reset1", "reset2", "write1", "write2"}));
    const PRIMITIVE_PROPERTY &clockwise = Parameter(GAME_COMBAT_PARAMETER_PlayerOneRotatingClockwise);
    // The type is checked too, because a 7 left by the controller would be an integer and not a
    // Bool.
    EXPECT_TRUE(clockwise.IsOfType(PRIMITIVE_PROPERTY_TYPE_INDEX_Bool));
    EXPECT_TRUE(clockwise.GetBoolean());
    EXPECT_FALSE(Parameter(GAME_COMBAT_PARAMETER_PlayerOneIsPulling).GetBoolean());
    EXPECT_EQ(Parameter(GAME_COMBAT_PARAMETER_PlayerTwoIsPulling).GetInteger(), 7)
        << "player two writes freely";
    // The protection covers the four flags alone; player one's leg stick value still gets through.
    EXPECT_EQ(Parameter(GAME_COMBAT_PARAMETER_PlayerOneLegStickXAxis).GetReal(), 0.5f);
    // The step copies the chart's time as it stands. Its own 0.04 s are not added, because Update
    // advances the time elsewhere.
    EXPECT_EQ(Parameter(GAME_COMBAT_PARAMETER_TimeInState).GetReal(), 2.5f);

    controller_log.clear();
    // With input refused the controllers are not even updated, so the log stays empty instead of
    // merely lacking writes.
    Combat->ItAcceptsInput = false;
    Combat->GAME_COMBAT::UpdateControllers(PRIMITIVE_TIME(0.04f));
    EXPECT_TRUE(controller_log.empty());
}

// Positions are measured against an area of ±6 whose band begins at 5, on both horizontal axes and
// both signs: x = 5.5 and z = -5.5 are each in the band, 7 is outside. Each step lasts 1 s, so
// Steps is also the time spent there.
TEST_F(GameCombatTest, TheZoneCheckTimesTheDangerZoneAndPenalisesLeavingTheArea)
{
    const struct
    {
        const char *Name;
        MATH_VECTOR_3 PlayerOne;
        MATH_VECTOR_3 PlayerTwo;
        INT32 Steps;
        INT32 PenaltyOne;
        INT32 PenaltyTwo;
        const char *Named;
    } cases[] = {
        {"both inside", {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 3, GAME_COMBAT::NONE, GAME_COMBAT::NONE, ""},
        {"five seconds in the band",
         {5.5f, 0.0f, 0.0f},
         {0.0f, 0.0f, 0.0f},
         5,
         GAME_COMBAT::NONE,
         GAME_COMBAT::NONE,
         "Ann"},
        {"just over five", {5.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 6, 3, GAME_COMBAT::NONE, "Ann"},
        {"both in the band: player two named",
         {5.5f, 0.0f, 0.0f},
         {0.0f, 0.0f, -5.5f},
         2,
         GAME_COMBAT::NONE,
         GAME_COMBAT::NONE,
         "Bob"},
        {"both outside: player one first",
         {7.0f, 0.0f, 0.0f},
         {0.0f, 0.0f, 7.0f},
         1,
         2,
         GAME_COMBAT::NONE,
         "Bob"},
    };
    for (const auto &test : cases)
    {
        // Times, penalties and texts pile up in the one combat, so each row has to begin from
        // cleared values.
        Combat->DangerZoneTime[0] = Combat->DangerZoneTime[1] = 0.0f;
        Combat->PlayerPenalty[0] = Combat->PlayerPenalty[1] = GAME_COMBAT::NONE;
        Combat->ClearMessageTexts();
        PlaceFighters(test.PlayerOne, test.PlayerTwo);
        for (INT32 step = 0; step < test.Steps; ++step)
            Combat->GAME_COMBAT::UpdateDangerZone(PRIMITIVE_TIME(1.0f));
        EXPECT_EQ(Combat->PlayerPenalty[0], test.PenaltyOne) << test.Name;
        EXPECT_EQ(Combat->PlayerPenalty[1], test.PenaltyTwo) << test.Name;
        EXPECT_EQ(Narrow(Combat->MessageSubtitle), test.Named) << test.Name;
    }

    // Coming back inside empties the message and the time.
    PlaceFighters(MATH_VECTOR_3(5.5f, 0.0f, 0.0f), MATH_VECTOR_3(0.0f, 0.0f, 0.0f));
    // Player two's time is cleared by hand; player one's is left alone because the later step
    // inside the area has to zero it.
    Combat->DangerZoneTime[1] = 0.0f;
    Combat->GAME_COMBAT::UpdateDangerZone(PRIMITIVE_TIME(1.0f));
    PlaceFighters(MATH_VECTOR_3(0.0f, 0.0f, 0.0f), MATH_VECTOR_3(0.0f, 0.0f, 0.0f));
    Combat->GAME_COMBAT::UpdateDangerZone(PRIMITIVE_TIME(1.0f));
    EXPECT_EQ(Combat->DangerZoneTime[0], 0.0f);
    EXPECT_EQ(Narrow(Combat->MessageSubtitle), "");
}

TEST_F(GameCombatTest, PassivityAbove500SecondsGivesItsPenaltyOutsideLessons)
{
    const struct
    {
        const char *Name;
        REAL32 Counter;
        INT32 CombatKind;
        // The limit is strict, so 500.0 passes and 500.5 does not. Kind 2 is a lesson, where the
        // same counter gives neither a penalty nor an advisor event.
        INT32 Penalty;
    } cases[] = {{"exactly 500", 500.0f, GAME_LEVEL::NO_COMBAT_KIND, GAME_COMBAT::NONE},
                 {"just above", 500.5f, GAME_LEVEL::NO_COMBAT_KIND, 1},
                 {"in a lesson", 500.5f, 2, GAME_COMBAT::NONE}};
    State->SetStateType(6);
    for (const auto &test : cases)
    {
        // The advisor remembers events, so it is removed for each row; otherwise the event of the
        // second row would still be found in the third.
        GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        Level->SetSequenceCombatKind(test.CombatKind);
        Combat->PlayerPenalty[0] = Combat->PlayerPenalty[1] = GAME_COMBAT::NONE;
        Combat->NonCombativityCounter[0] = test.Counter;
        Combat->NonCombativityCounter[1] = 0.0f;
        // A step of zero seconds leaves the prepared counter where it is, so the row tests the
        // limit and not the counting.
        Combat->UpdateNonCombativity(PRIMITIVE_TIME(0.0f));
        EXPECT_EQ(Combat->PlayerPenalty[0], test.Penalty) << test.Name;
        EXPECT_EQ(GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().HasEventOccurred(0, 0), test.Penalty == 1)
            << test.Name;
    }

    // A neutral state held over 5 s raises the larger counter, player two's on a tie; a
    // technique state of player one's zeroes his.
    Level->SetSequenceCombatKind(GAME_LEVEL::NO_COMBAT_KIND);
    Combat->PlayerPenalty[0] = Combat->PlayerPenalty[1] = GAME_COMBAT::NONE;
    Combat->NonCombativityCounter[0] = Combat->NonCombativityCounter[1] = 1.0f;
    State->SetStateType(4);
    Chart->StateTime = PRIMITIVE_TIME(5.5f);
    // Both counters take the 1 s step and go from 1 to 2. The state has lasted 5.5 s, over the 5 s
    // limit, so one counter also gains 500. On the tie that is player two's, which reaches 502,
    // passes 500 and is penalised in the same call.
    Combat->UpdateNonCombativity(PRIMITIVE_TIME(1.0f));
    EXPECT_EQ(Combat->NonCombativityCounter[0], 2.0f);
    EXPECT_EQ(Combat->NonCombativityCounter[1], 502.0f);
    EXPECT_EQ(Combat->PlayerPenalty[1], 1);
    State->SetStateType(7);
    // Player one's technique clears his own counter. Player two's stays at 502, so this step adds
    // no time to it.
    Combat->UpdateNonCombativity(PRIMITIVE_TIME(1.0f));
    EXPECT_EQ(Combat->NonCombativityCounter[0], 0.0f);
    EXPECT_EQ(Combat->NonCombativityCounter[1], 502.0f);
}

TEST_F(GameCombatTest, APenaltyIsBookedAndShownForTwoSecondsTheFourthAsHansokuMake)
{
    // All four penalties go to player two and accumulate in his score. The first three show
    // "Shido" and the fourth changes the text to "Hansoku-make".
    for (INT32 penalty = 1; penalty <= 4; ++penalty)
    {
        Combat->GivePenalty(GAME_COMBAT::PENALTY_OUTSIDE, 1);
        EXPECT_EQ(Narrow(Combat->RefereeMessage), penalty < 4 ? "Shido" : "Hansoku-make") << penalty;
    }
    EXPECT_EQ(Combat->GetScore().GetPenaltyCount(1), 4);
    EXPECT_EQ(Hud->GetShownScore().GetPenaltyCount(1), 4);
    EXPECT_EQ(Narrow(Combat->MessageSubtitle), "Bob");
    // Still the full 2 s after four penalties in a row: each message restarts the time instead of
    // adding to it.
    EXPECT_EQ(Combat->MessageTime.GetSecondCount(), 2.0f);
    EXPECT_TRUE(Combat->ItShowsMessage);
}

TEST_F(GameCombatTest, ResettingInputsClearsButtonsAndSticksAndKeepsTheRest)
{
    // Filling the whole table with the integer 9 makes a reset parameter recognisable by type and
    // value, and an untouched one by its 9.
    for (INT32 index = 0; index < GAME_COMBAT_PARAMETER_Count; ++index)
        Parameter(index).SetInteger(9);
    Combat->ResetPlayerInputs();
    for (INT32 player = 0; player < 2; ++player)
    {
        const INT32 base = player * GAME_COMBAT_PARAMETER_PlayerStride;
        // Relies on the button parameters being consecutive from PlayerOneLeg to PlayerOneRight. A
        // parameter inserted between them would also be expected to reset to false.
        for (INT32 index = GAME_COMBAT_PARAMETER_PlayerOneLeg; index <= GAME_COMBAT_PARAMETER_PlayerOneRight;
             ++index)
        {
            EXPECT_TRUE(Parameter(base + index).IsOfType(PRIMITIVE_PROPERTY_TYPE_INDEX_Bool)) << base + index;
            EXPECT_FALSE(Parameter(base + index).GetBoolean()) << base + index;
        }
        EXPECT_EQ(Parameter(base + GAME_COMBAT_PARAMETER_PlayerOneLegStickXAxis).GetReal(), 0.0f);
        EXPECT_EQ(Parameter(base + GAME_COMBAT_PARAMETER_PlayerOneLegStickYAxis).GetReal(), 0.0f);
        for (const INT32 kept :
             {GAME_COMBAT_PARAMETER_PlayerOneAttemptedTechnique,
              GAME_COMBAT_PARAMETER_PlayerOneCompletedTechnique, GAME_COMBAT_PARAMETER_PlayerOneTriggerState,
              GAME_COMBAT_PARAMETER_PlayerOneInputAllowed})
            EXPECT_EQ(Parameter(base + kept).GetInteger(), 9) << base + kept;
    }
}

TEST_F(GameCombatTest, AScoreIsBookedOnceAndCountedUnlessTheTransitionIsADodge)
{
    GAME_JUDOKA_PAIR_STATE &technique = Chart->FindOrAddState(PRIMITIVE_NAME("P_ONE_O_GOSHI_TEST"));
    technique.TechniqueIndex = 12;
    Chart->LastTechniqueState = &technique;
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_TRANSITION> dodge(new GAME_JUDOKA_PAIR_STATE_TRANSITION);
    dodge->SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION::IT_IS_DODGE_BIT, true);
    // The expected event number falls as the level rises: level 0 gives 7, level 2 gives 5 and
    // level 3 gives 4. A dodge does not change the event, only whether the score is counted as a
    // technique.
    const struct
    {
        const char *Name;
        INT32 Level;
        INT32 Player;
        bool ItIsDodge;
        INT32 Event;
    } cases[] = {{"koka", 0, 0, false, 7},
                 {"ippon", 3, 0, false, 4},
                 {"ippon by a dodge", 3, 0, true, 4},
                 {"waza-ari of player two", 2, 1, false, 5}};
    for (const auto &test : cases)
    {
        // The two ippon rows expect the same event for the same player, so without a new advisor
        // the second would pass on the first one's event.
        GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        Chart->CurrentTransition = test.ItIsDodge ? dodge.Get() : nullptr;
        Combat->ScoreLevel = test.Level;
        Combat->ScoringPlayer = test.Player;
        Combat->AwardScore();
        EXPECT_TRUE(GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().HasEventOccurred(test.Event, test.Player))
            << test.Name;
    }
    const GAME_JUDOKA_SCORE &score = Combat->GetScore();
    EXPECT_EQ(score.GetKokaCount(0), 1);
    // The ippon by a dodge is booked like the other one; the dodge matters for the counts below,
    // not for the score.
    EXPECT_EQ(score.GetIpponCount(0), 2);
    EXPECT_EQ(score.GetWazaAriCount(1), 1);
    EXPECT_EQ(Hud->GetShownScore().GetWazaAriCount(1), 1);
    // Four scores were awarded. Leaving out the dodge and player two's waza-ari leaves player
    // one's koka and ippon.
    EXPECT_EQ(Combat->ScoreCount, 2);
    // The koka and the ippon came from the same technique, index 12, which is listed once and not
    // twice.
    ASSERT_EQ(Combat->ScoredTechniques.GetItemCount(), 1);
    EXPECT_EQ(Combat->ScoredTechniques[0], 12);
    EXPECT_EQ(Combat->IpponTechniques.GetItemCount(), 1);

    // The pair-state functions of scripts read the running combat's score.
    EXPECT_EQ(Chart->GetScore(0), 1.0f);
    // The value is weighted by kind: one koka counts 1 and one waza-ari 10000. Player one's two
    // ippons add nothing to his 1.
    EXPECT_EQ(Chart->GetScore(1), 10000.0f);

    Combat->ItHasMiniGameRequest = true;
    // Level 2 and player two are still set from the last row, so without the request this call
    // would raise his waza-ari count to 2.
    Combat->AwardScore();
    EXPECT_EQ(score.GetWazaAriCount(1), 1) << "nothing while a mini-game is requested";
}

TEST_F(GameCombatTest, TechniqueEntriesCountOnlyAChangedChartAndSplitDodges)
{
    GAME_JUDOKA_PAIR_STATE &counter_target = Chart->FindOrAddState(PRIMITIVE_NAME("P_ONE_COUNTER_TEST"));
    // Player one leads the dodge's target state, which makes the dodge one of his own and lets it
    // count as defence and as a counter technique.
    counter_target.SetLeadingJudokaIndex(0);
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_TRANSITION> dodge(new GAME_JUDOKA_PAIR_STATE_TRANSITION);
    dodge->SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION::IT_IS_DODGE_BIT, true);
    dodge->SetTargetState(&counter_target);
    State->SetStateType(7);
    State->SetLeadingJudokaIndex(0);

    Chart->ItHasChanged = false;
    Combat->GAME_COMBAT::CountTechniqueEntries();
    EXPECT_EQ(Combat->AggressivenessCount, 0);
    // The flag is not cleared by counting: the dodge below is counted without setting it again.
    // The caller has to limit the call to once per change.
    Chart->ItHasChanged = true;
    Combat->GAME_COMBAT::CountTechniqueEntries();
    EXPECT_EQ(Combat->AggressivenessCount, 1);
    Chart->CurrentTransition = dodge.Get();
    Combat->GAME_COMBAT::CountTechniqueEntries();
    EXPECT_EQ(Combat->DefensivenessCount, 1);
    EXPECT_EQ(Combat->CounterTechniqueCount, 1);
    EXPECT_EQ(Combat->AggressivenessCount, 1);
}

TEST_F(GameCombatTest, TheScoringLevelReachesTheManagerAndTheHud)
{
    Combat->SetScoringLevel(2);
    EXPECT_EQ(Hud->GetScoreLevel(), 2) << "the score bars";
    EXPECT_EQ(Hud->GetAnimatedScoreLevel(), 2);
    // The fixture's bout lasts 240 s and counts as limited, while the one of 86400 s, a full day,
    // made below does not.
    EXPECT_TRUE(Combat->HasLimitedDuration());
    EXPECT_EQ(Combat->GetParameterTable().GetProperty(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex).GetInteger(),
              -1);
    // A new bout prepares the HUD: bout time hidden, rolling-cue panel enabled, round texts
    // refreshed.
    Hud->SetTimeVisible(true);
    Hud->SetAdvisoryBarsActive(false);
    const INT32 refresh_count = Hud->GetRoundTextRefreshCount();
    COUNTED_REF_TO_<GAME_COMBAT> demonstration(
        new GAME_COMBAT(*Hud, *Hud, Dojo.Get(), Pair.Get(), PRIMITIVE_TIME(86400.0f)));
    EXPECT_FALSE(demonstration->HasLimitedDuration());
    EXPECT_FALSE(Hud->IsTimeVisible());
    EXPECT_TRUE(Hud->AreAdvisoryBarsActive());
    EXPECT_EQ(Hud->GetRoundTextRefreshCount(), refresh_count + 1);
}

TEST_F(GameCombatTest, AMatchSkipsTheCameraPathUnlessItsSequenceAsksForIt)
{
    // A match made through reflection and one made for a dojo and a pair alike.
    COUNTED_REF_TO_<GAME_COMBAT> reflected(new GAME_COMBAT);
    // The two constructors initialise the flag separately, so both are checked; a sequence has to
    // turn the camera path on explicitly.
    COUNTED_REF_TO_<GAME_COMBAT> bout(
        new GAME_COMBAT(*Hud, *Hud, Dojo.Get(), Pair.Get(), PRIMITIVE_TIME(60.0f)));
    EXPECT_TRUE(reflected->ItSkipsCameraPath);
    EXPECT_TRUE(bout->ItSkipsCameraPath);
}

// The chart and the pair answer the bout that started last, after its stop too; a bout made on
// the stack takes their links to it with it, a later bout's kept.
TEST_F(GameCombatTest, TheChartAndThePairAnswerTheirBoutUntilItGoes)
{
    {
        // On the stack the bout ends at the closing brace, not with a last reference. Its
        // destructor therefore has to clear the links to it, or the chart and the pair would point
        // to dead memory.
        GAME_COMBAT stacked(*Hud, *Hud, Dojo.Get(), Pair.Get(), PRIMITIVE_TIME(60.0f));
        stacked.SetPairStateChart(Chart);
        stacked.Start();
        stacked.Stop();
        EXPECT_EQ(Chart->GetCombat(), &stacked);
        EXPECT_EQ(Pair->GetCombat(), &stacked);
    }
    EXPECT_EQ(Chart->GetCombat(), nullptr);
    EXPECT_EQ(Pair->GetCombat(), nullptr);

    Combat->Start();
    {
        // This bout knows the chart and the pair but never became their current bout. Its
        // destructor must clear a link only if it points to itself, so the started bout stays
        // linked.
        GAME_COMBAT unstarted(*Hud, *Hud, Dojo.Get(), Pair.Get(), PRIMITIVE_TIME(60.0f));
        unstarted.SetPairStateChart(Chart);
    }
    EXPECT_EQ(Chart->GetCombat(), Combat.Get());
    EXPECT_EQ(Pair->GetCombat(), Combat.Get());
    Combat->Stop();
}

TEST_F(GameCombatTest, StartBuildsTheBoutsObjectsAndResetsTheBoutAndStopReleasesThem)
{
    // Start looks for the state named "HOLDING" and makes it current. The dodge hangs on it so
    // that the set-up of transitions can be checked as well.
    GAME_JUDOKA_PAIR_STATE &holding = Chart->FindOrAddState(PRIMITIVE_NAME("HOLDING"));
    GAME_JUDOKA_PAIR_STATE_TRANSITION &dodge = holding.AddTransition(State);
    dodge.SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION::IT_IS_DODGE_BIT, true);
    // Pose is where a bout begins and SetPose moves the pair away from it. After Start the
    // position has to be (1, 0, 2) again and not (4, 0, 4).
    Pair->Pose = MATH_POSE(MATH_VECTOR_3(1.0f, 0.0f, 2.0f), MATH_ROTATION());
    Pair->SetPose(MATH_POSE(MATH_VECTOR_3(4.0f, 0.0f, 4.0f), MATH_ROTATION()));
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_TRANSITION> transition(new GAME_JUDOKA_PAIR_STATE_TRANSITION);
    Chart->CurrentTransition = transition.Get();
    // From here on each value is set to the opposite of a fresh bout, so the checks after Start
    // prove a reset and not just a default.
    Chart->ItRequestsMiniGame = true;
    Combat->ItHasMiniGameRequest = true;
    Combat->PlayerPenalty[1] = GAME_COMBAT::PENALTY_OUTSIDE;
    Combat->DangerZoneTime[0] = Combat->NonCombativityCounter[1] = 3.0f;
    Combat->ItHasRunningClock = false;
    // Start puts the bout's camera on top of the render target's cameras. The index kept here
    // shows later that Stop takes it off again.
    const INT32 top_camera_index = RenderTarget.GetTopCameraIndex();
    Hud->SetDemoTextVisible(true);

    Combat->Start();
    EXPECT_FALSE(Hud->IsDemoTextVisible());
    EXPECT_EQ(std::string(Combat->GetStateName(Combat->GetCurrentState())), "GAME_COMBAT::BEGIN_STATE");
    ASSERT_NE(Combat->GetCamera(), nullptr);
    EXPECT_EQ(RenderTarget.GetTopCamera(), Combat->GetCamera()->GetPerspectiveCamera());
    ASSERT_NE(Combat->GetCameraController(), nullptr);
    EXPECT_EQ(Combat->GetCameraController()->GetCamera(), Combat->GetCamera());
    EXPECT_EQ(Combat->GetCameraController()->GetArea().Maximum, MATH_VECTOR_2(20.0f, 20.0f));
    EXPECT_EQ(Chart->TechniqueScoreManager.Get(), Combat->GetTechniqueScoreManager());
    EXPECT_EQ(Combat->GetTechniqueScoreManager()->JudokaPair.Get(), Pair.Get())
        << "its fatigue is the pair's";
    // The chart is set up for the pair: linked both ways, its transitions shown and allowed,
    // the dodges given their zone length.
    EXPECT_EQ(Chart->Pair.Get(), Pair.Get());
    EXPECT_EQ(Pair->ChartLink.Get(), Chart);
    EXPECT_TRUE(dodge.ItDisplayVisualCue());
    EXPECT_TRUE(dodge.ItIsAllowed());
    EXPECT_EQ(dodge.GetZoneLength(), 4);
    EXPECT_EQ(Chart->GetCurrentState(), &holding);
    EXPECT_TRUE(Chart->CurrentTransition.Get() == nullptr);
    EXPECT_FALSE(Chart->ItRequestsMiniGame);
    EXPECT_FALSE(Combat->ItHasMiniGameRequest);
    EXPECT_EQ(Combat->PlayerPenalty[1], GAME_COMBAT::NONE);
    EXPECT_EQ(Combat->DangerZoneTime[0], 0.0f);
    EXPECT_EQ(Combat->NonCombativityCounter[1], 0.0f);
    EXPECT_TRUE(Combat->ItHasRunningClock);
    EXPECT_EQ(Combat->PairMotionName, PRIMITIVE_NAME("judokas_engaging_main_motion"));
    EXPECT_EQ(Hud->GetFadeDuration().GetSecondCount(), 2.5f);
    EXPECT_EQ(Hud->GetFadeTarget(), 1.0f) << "fading in";
    const MATH_POSE pose = Pair->GetPose();
    EXPECT_EQ(pose.Position, MATH_VECTOR_3(1.0f, 0.0f, 2.0f));
    // The pair begins turned by half a circle about the vertical axis, although Pose holds no
    // turn.
    MATH_ROTATION half_turn;
    half_turn.SetYRotation(MATH_PI);
    EXPECT_EQ(pose.Orientation, half_turn);

    // A lesson's bout starts with the clock stopped.
    Level->SetSequenceCombatKind(2);
    Combat->ResetForNewBout();
    EXPECT_FALSE(Combat->ItHasRunningClock);

    // A running score animation is needed first, since an idle one would look finished whether or
    // not Stop ended it.
    Hud->GetAnimatedScore().Start(FOREIGN_TEXT(), 1.0f, 0.0f, -1, 0);
    ASSERT_FALSE(Hud->GetAnimatedScore().IsFinished());
    Combat->Stop();
    EXPECT_TRUE(Hud->GetAnimatedScore().IsFinished());
    // Level 3 is sent after Stop to see whether it still reaches the animated score. The 0 read
    // from the HUD shows that the connection is gone.
    Combat->SetScoringLevel(3);
    EXPECT_EQ(Hud->GetAnimatedScoreLevel(), 0) << "the animated score was dropped";
    EXPECT_EQ(Combat->GetCamera(), nullptr);
    EXPECT_EQ(Combat->GetCameraController(), nullptr);
    EXPECT_EQ(Combat->GetTechniqueScoreManager(), nullptr);
    EXPECT_TRUE(Chart->TechniqueScoreManager.Get() == nullptr);
    EXPECT_EQ(RenderTarget.GetTopCameraIndex(), top_camera_index);

    // The pair-state functions of scripts read the running combat's time.
    Combat->SetRemainingTime(PRIMITIVE_TIME(42.0f));
    // The bout is already stopped, so this also shows that the chart keeps its link to the bout
    // and can still read its time.
    EXPECT_EQ(Chart->GetRemainingTime(), 42.0f);
}

TEST_F(GameCombatTest, ThePairMovesByItsGroundVelocitiesAndItsMotionChannelFeedsTheTable)
{
    Pair->MotionBlender = new GAME_JUDOKA_PAIR_MOTION_BLENDER;
    GAME_JUDOKA_PAIR_MOTION_BLENDER *blender = Pair->MotionBlender.Get();
    VARIABLE_MOTION_CURVE_TABLE table;
    AddMotionTestCurve(table, "ground_position", {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}});
    VARIABLE_MOTION_REF motion = MakeMotionTestMotion("combat_test_waiting", table, false);
    VARIABLE_MOTION_CHANNEL &channel = blender->GetChannel(PRIMITIVE_NAME("judokas_waiting_main_motion"));
    channel.Binding->InitializeFromMotion(*motion, blender->FieldArray);
    Combat->PairMotionName = PRIMITIVE_NAME("judokas_waiting_main_motion");
    // The clock is stopped on purpose: the pair must move all the same, because its motion does
    // not depend on the bout's time.
    Combat->ItHasRunningClock = false;
    Pair->GroundTranslationVelocity.SetValue(MATH_VECTOR_3(1.0f, 0.0f, 0.0f));
    // The first three values are the axis and the fourth the speed. Over 0.5 s a speed of 0.5
    // turns the pair by 0.25 radians; the axis of length 2 must not double that.
    Pair->GroundRotationVelocity.SetValue(MATH_VECTOR_4(0.0f, 2.0f, 0.0f, 0.5f));

    // The velocity of 1 along x moves the pair by 0.5 in this step. The channel is found by
    // PairMotionName and faded in over 0.2 s, five frames of 0.04 s.
    Combat->GAME_COMBAT::UpdatePairMotion(PRIMITIVE_TIME(0.5f));
    EXPECT_EQ(Combat->GetPairChannel(), &channel);
    EXPECT_EQ(channel.Influence.Target, 1.0f) << "played over five frames";
    EXPECT_NEAR(channel.Influence.Duration.GetSecondCount(), 0.2f, 1e-6f);
    MATH_POSE pose = Pair->GetPose();
    EXPECT_NEAR(pose.Position.X, 0.5f, 1e-6f);
    MATH_ROTATION turned;
    turned.SetYRotation(0.25f);
    EXPECT_NEAR(pose.Orientation.Y, turned.Y, 1e-5f) << "the axis is normalised";
    EXPECT_EQ(Parameter(GAME_COMBAT_PARAMETER_MotionDuration).GetReal(), 0.04f);

    // Half of the motion's duration of 0.04 s, which is why the table's percentage is expected to
    // be 0.5 below.
    channel.Time = PRIMITIVE_TIME(0.02f);
    const struct
    {
        const char *Name;
        bool ItIsPaused;
        bool ItHasSaluteChannel;
        MATH_VECTOR_4 RotationVelocity;
        // A zero axis cannot be normalised, so that row must move without turning. In the other
        // two rows the axis is valid and the pair still has to keep both its place and its
        // heading.
        bool ItMoves;
    } cases[] = {{"moving, no turn about a zero axis", false, false, {0.0f, 0.0f, 0.0f, 1.0f}, true},
                 {"a salute channel holds it still", false, true, {0.0f, 1.0f, 0.0f, 1.0f}, false},
                 {"paused", true, false, {0.0f, 1.0f, 0.0f, 1.0f}, false}};
    for (const auto &test : cases)
    {
        Combat->SetPaused(test.ItIsPaused);
        Combat->SaluteChannels[0] = test.ItHasSaluteChannel ? &channel : nullptr;
        Pair->GroundRotationVelocity.SetValue(test.RotationVelocity);
        const MATH_POSE before = Pair->GetPose();
        const MATH_ROTATION &rotation = before.Orientation;
        Combat->GAME_COMBAT::UpdatePairMotion(PRIMITIVE_TIME(0.5f));
        pose = Pair->GetPose();
        // A moving row advances by about 0.5, so 0.4 leaves room for rounding. The next check
        // demands an exactly unchanged x in the rows that hold still.
        EXPECT_EQ(pose.Position.X > before.Position.X + 0.4f, test.ItMoves) << test.Name;
        EXPECT_EQ(pose.Position.X == before.Position.X, !test.ItMoves) << test.Name;
        EXPECT_EQ(pose.Orientation, rotation) << test.Name;
    }
    // Still 0.02 after updates of 0.5 s each: this step reports the channel's time and does not
    // advance it.
    EXPECT_NEAR(Parameter(GAME_COMBAT_PARAMETER_MotionTime).GetReal(), 0.02f, 1e-6f);
    EXPECT_NEAR(Parameter(GAME_COMBAT_PARAMETER_MotionTimePercentage).GetReal(), 0.5f, 1e-5f);

    // Released salute channels fade out over 0.24 s.
    Combat->SaluteChannels[1] = &channel;
    // Releasing drops the combat's link at once, while the channel itself lives on and fades from
    // its present influence to 0.
    Combat->ReleaseSaluteChannels();
    EXPECT_FALSE(Combat->SaluteChannels[1].IsValid());
    EXPECT_EQ(channel.Influence.Target, 0.0f);
    EXPECT_NEAR(channel.Influence.Duration.GetSecondCount(), 0.24f, 1e-6f);

    // A new bout gives the waiting motion full influence at once.
    Chart->FindOrAddState(PRIMITIVE_NAME("HOLDING"));
    Combat->ResetForNewBout();
    // Read without ageing the influence, so a fade over any length of time would fail here.
    EXPECT_EQ(channel.Influence.PeekValue(), 1.0f);
}

// Each row ties the name scripts use to the very static variable the code reads, by comparing
// addresses. The defaults are read from the live variables, so a test that changes one has to
// restore it.
TEST(GameCombatTypes, TheMatchAndTheCameraDirectorRegisterTheirSettingsForScripts)
{
    const struct
    {
        META_TYPE *Type;
        const char *Name;
        const REAL32 *Value;
        REAL32 Default;
    } cases[] = {
        {GAME_COMBAT::GetStaticMetaType(), "MaxSalutingTime", &GAME_COMBAT::MaxSalutingTime, 5.0f},
        {GAME_COMBAT::GetStaticMetaType(), "RedZoneTime", &GAME_COMBAT::RedZoneTime, 5.0f},
        {GAME_COMBAT::GetStaticMetaType(), "NonCombativityTime", &GAME_COMBAT::NonCombativityTime, 500.0f},
        {GAME_COMBAT::GetStaticMetaType(), "FadeOutTime", &GAME_COMBAT::FadeOutTime, 0.5f},
        {GAME_COMBAT::GetStaticMetaType(), "FadeInTime", &GAME_COMBAT::FadeInTime, 1.0f},
        {GAME_CAMERA_CONTROLLER::GetStaticMetaType(), "FightingJudokasCameraHeight",
         &GAME_CAMERA_CONTROLLER::FightingJudokasCameraHeight, 1.4f},
        {GAME_CAMERA_CONTROLLER::GetStaticMetaType(), "MiniGameCameraRotationSpeed",
         &GAME_CAMERA_CONTROLLER::MiniGameCameraRotationSpeed, 30.0f},
        {GAME_CAMERA_CONTROLLER::GetStaticMetaType(), "RefereeScoreCameraDistance",
         &GAME_CAMERA_CONTROLLER::RefereeScoreCameraDistance, 2.25f},
    };
    for (const auto &test : cases)
    {
        META_ATTRIBUTE_REF attribute;
        ASSERT_TRUE(test.Type->FindStaticAttribute(META_TEXT(test.Name), attribute)) << test.Name;
        // A null object is enough because the attribute is static and its address does not depend
        // on an instance.
        EXPECT_EQ(attribute->GetAddress(nullptr), test.Value) << test.Name;
        EXPECT_TRUE(attribute->ItIsPersistent()) << test.Name;
        EXPECT_EQ(*test.Value, test.Default) << test.Name;
    }
    // All five settings of the combat are in the table, but three of the camera controller's ten.
    // Registering another one means raising the count here.
    EXPECT_EQ(GAME_COMBAT::GetStaticMetaType()->GetStaticAttributeCount(), 5);
    EXPECT_EQ(GAME_CAMERA_CONTROLLER::GetStaticMetaType()->GetStaticAttributeCount(), 10);
}

TEST_F(GameCombatTest, TheRefereeGesturesScoresAndPenaltiesAndEveryRefereeCallIsSkippedWithoutHim)
{
    // Without a referee the score and the penalty are still booked.
    Combat->ScoreLevel = 0;
    Combat->ScoringPlayer = 1;
    Combat->AwardScore();
    EXPECT_EQ(Combat->GetScore().GetKokaCount(1), 1);
    Combat->GivePenalty(GAME_COMBAT::PENALTY_NO_SALUTE, 0);
    EXPECT_EQ(Combat->GetScore().GetPenaltyCount(0), 1);
    // Calls the real step with no referee set; it has to return without touching him.
    Combat->GAME_COMBAT::UpdateReferee(PRIMITIVE_TIME(0.04f));

    COUNTED_REF_TO_<RECORDING_REFEREE> referee(new RECORDING_REFEREE);
    Combat->SetReferee(referee.Get());
    Combat->ScoreLevel = 3;
    // Player two is still the scoring player, so level 3 gives him an ippon. The referee answers
    // it with both a sound and a state of its own.
    Combat->AwardScore();
    EXPECT_EQ(referee->Sounds, std::vector<std::string>{"ippon"});
    EXPECT_EQ(referee->GetCurrentStateName(), "GAME_REFEREE::IPPON_STATE");
    Combat->GivePenalty(GAME_COMBAT::PENALTY_DANGER_ZONE, 0);
    // The danger-zone penalty shares the gesture for leaving the contest area; there is no state
    // of its own for it in this expectation.
    EXPECT_EQ(referee->GetCurrentStateName(), "GAME_REFEREE::OUTSIDE_CONTEST_AREA_STATE");
    referee->ItShowsResult = true;
    Chart->FindOrAddState(PRIMITIVE_NAME("HOLDING"));
    Combat->ResetForNewBout();
    EXPECT_FALSE(referee->ItShowsResult);
}

TEST_F(GameCombatTest, TheTechniqueScoreGoesToTheLeaderOfTheLastTechniqueAtTheManagersLevel)
{
    GAME_JUDOKA_PAIR_STATE &technique = Chart->FindOrAddState(PRIMITIVE_NAME("P_TWO_O_GOSHI_TEST"));
    technique.SetLeadingJudokaIndex(1);
    Chart->LastTechniqueState = &technique;
    COUNTED_REF_TO_<GAME_TECHNIQUE_SCORE_MANAGER> manager(new GAME_TECHNIQUE_SCORE_MANAGER);
    manager->IpponQualityThreshold = 30.0f;
    // The qualities are 0 and 25, so player two leads by 25. That passes the thresholds of 10 and
    // 20 but not 30, which makes level 2.
    manager->WazaAriQualityThreshold = 20.0f;
    manager->YukoQualityThreshold = 10.0f;
    manager->Quality[0] = 0.0f;
    manager->Quality[1] = 25.0f;
    Combat->SetTechniqueScoreManager(manager.Get());

    Combat->ItHasMiniGameRequest = true;
    // A level that the manager would not choose, so an unchanged 1 proves that the call left
    // early.
    Combat->ScoreLevel = 1;
    Combat->ComputeTechniqueScore();
    EXPECT_EQ(Combat->ScoreLevel, 1) << "skipped with a mini-game request";
    EXPECT_EQ(Combat->ScoringPlayer, 0);

    Combat->ItHasMiniGameRequest = false;
    Combat->ComputeTechniqueScore();
    EXPECT_EQ(Combat->ScoringPlayer, 1);
    EXPECT_EQ(manager->WinnerIndex, 1);
    EXPECT_EQ(Combat->ScoreLevel, 2) << "a lead of 25 over a waza-ari threshold of 20";
}

namespace
{
// The pair's waiting motion and the five pair motions of the per-player motions, each moving
// player one's ground to (1, 0, 0) and player two's to (0, 0, 2) over one sample step, none
// cycling, in the motion table while the set lives.
class PER_PLAYER_MOTIONS
{
public:
    // Takes the identifiers of the two ground fields, which exist only after the pair's field
    // bindings are initialised, so the set has to be made after that.
    explicit PER_PLAYER_MOTIONS(const UINT16 (&ground_fields)[2])
    {
        for (const char *name :
             {"judokas_waiting_main_motion", "judokas_saluting_main_motion",
              "judokas_waiting_for_engaging_main_motion", "judokas_saluting_penalty_main_motion",
              "judokas_winning_main_motion", "judokas_losing_main_motion"})
        {
            VARIABLE_MOTION_CURVE_TABLE table;
            // The curve's name does not matter: the identifier is overwritten with that of a real
            // ground node, which is how the curve reaches the fighter.
            AddMotionTestCurve(table, "unused", {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}).FieldIdentifier =
                ground_fields[0];
            AddMotionTestCurve(table, "unused", {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}}).FieldIdentifier =
                ground_fields[1];
            VARIABLE_MOTION_TABLE::GetInstance()->AddMotion(*MakeMotionTestMotion(name, table, false));
        }
    }
    // The motion table is shared by the whole program, so the motions are purged when the set goes
    // out of scope and do not stay for later tests.
    ~PER_PLAYER_MOTIONS() { VARIABLE_MOTION_TABLE::GetInstance()->PurgeUnusedMotions(); }
};
} // namespace

TEST_F(GameCombatTest, PerPlayerMotionsMoveOneFighterAndReplaceHisSaluteChannelAtOnce)
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE *grounds[2];
    UINT16 ground_fields[2];
    for (INT32 index = 0; index < 2; ++index)
    {
        grounds[index] = new SPATIAL_DYNAMIC_HIERARCHY_NODE;
        grounds[index]->SetName(PRIMITIVE_NAME(index == 0 ? "player_1_ground" : "player_2_ground"));
        // The ground nodes must be in the model before InitializeFieldBindings, and their
        // identifiers are read after it.
        grounds[index]->SetParentNode(Pair->GetRootNode());
    }
    Pair->MotionBlender = new GAME_JUDOKA_PAIR_MOTION_BLENDER;
    Pair->InitializeFieldBindings();
    for (INT32 index = 0; index < 2; ++index)
        ground_fields[index] = grounds[index]->Translation.GetIdentifier();
    PER_PLAYER_MOTIONS motions(ground_fields);
    GAME_JUDOKA_PAIR_MOTION_BLENDER *blender = Pair->MotionBlender.Get();
    // The pair's motion holds both fighters at its start, under the per-player channels.
    blender->FieldArray = Pair->FieldBindingTable;
    VARIABLE_MOTION_CHANNEL &waiting_pair =
        blender->GetChannel(PRIMITIVE_NAME("judokas_waiting_main_motion"));
    // The 0 asks for no fade, so the influence counts in full at the next Evaluate and the results
    // can be compared exactly.
    Combat->PlayPairMotion(waiting_pair, 0);

    // Player one's salute moves his own fighter only, laid over the pair's motion in his group.
    VARIABLE_MOTION_CHANNEL *salute = Combat->StartSaluteMotion(0);
    ASSERT_NE(salute, nullptr);
    EXPECT_EQ(Combat->SaluteChannels[0].Get(), salute);
    EXPECT_EQ(salute->Group, 1);
    EXPECT_FALSE(salute->IsCycling());
    EXPECT_EQ(blender->GetMotionName(*salute), PRIMITIVE_NAME("judoka_1_saluting_main_motion"));
    EXPECT_EQ(Combat->StartSaluteMotion(0), salute) << "made once, found by its per-player name";
    Combat->PlayPairMotion(*salute, 0);
    // The end of the one-step motion, where player one's curve has reached (1, 0, 0). The source
    // motion also moves player two to (0, 0, 2), yet he stays at the origin because the channel is
    // limited to player one's nodes.
    salute->Time = PRIMITIVE_TIME(0.04f);
    blender->Evaluate();
    EXPECT_EQ(grounds[0]->Translation.GetValue(), MATH_VECTOR_3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(grounds[1]->Translation.GetValue(), MATH_VECTOR_3(0.0f, 0.0f, 0.0f));

    // Player two's channel drives his fighter in his own group.
    VARIABLE_MOTION_CHANNEL *other = Combat->StartSaluteMotion(1);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Group, 2);
    Combat->PlayPairMotion(*other, 0);
    other->Time = PRIMITIVE_TIME(0.04f);
    blender->Evaluate();
    EXPECT_EQ(grounds[1]->Translation.GetValue(), MATH_VECTOR_3(0.0f, 0.0f, 2.0f));

    // The waiting for the engagement cycles and silences the salute at once.
    VARIABLE_MOTION_CHANNEL *waiting = Combat->StartWaitingForEngagingMotion(0);
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->IsCycling());
    EXPECT_EQ(salute->Influence.PeekValue(), 0.0f);
    EXPECT_EQ(Combat->SaluteChannels[0].Get(), waiting);
    EXPECT_EQ(Combat->SaluteChannels[1].Get(), other) << "the other player's is kept";
    // This also replaces player two's remembered channel, so the first row of the winner cases
    // finds the penalty salute there.
    EXPECT_EQ(blender->GetMotionName(*Combat->StartSalutePenaltyMotion(1)),
              PRIMITIVE_NAME("judoka_2_saluting_penalty_main_motion"));

    // The winner's channels.
    const struct
    {
        INT32 WinnerIndex;
        const char *Names[2];
    } cases[] = {{0, {"judoka_1_winning_main_motion", "judoka_2_losing_main_motion"}},
                 {1, {"judoka_1_losing_main_motion", "judoka_2_winning_main_motion"}},
                 {-1, {nullptr, nullptr}}};
    // Each row starts from the channels the row before left. With no winner, index -1, both links
    // must end up empty and the old channels silent.
    for (const auto &test : cases)
    {
        VARIABLE_MOTION_CHANNEL *previous[2] = {Combat->SaluteChannels[0].Get(),
                                                Combat->SaluteChannels[1].Get()};
        // Restores full influence first, since some of these channels may already be silent; only
        // then does a 0 afterwards show that SetWinnerChannels silenced them.
        for (VARIABLE_MOTION_CHANNEL *channel : previous)
            if (channel != nullptr)
                channel->Influence.SetValue(1.0f);
        Combat->SetWinnerChannels(test.WinnerIndex);
        for (INT32 player = 0; player < 2; ++player)
        {
            const VARIABLE_MOTION_CHANNEL *kept = Combat->SaluteChannels[player].Get();
            if (test.Names[player] == nullptr)
            {
                EXPECT_EQ(kept, nullptr) << test.WinnerIndex;
            }
            else
            {
                ASSERT_NE(kept, nullptr) << test.WinnerIndex;
                EXPECT_EQ(blender->GetMotionName(*kept), PRIMITIVE_NAME(test.Names[player]));
            }
            if (previous[player] != nullptr)
            {
                EXPECT_EQ(previous[player]->Influence.PeekValue(), 0.0f) << "silenced at once";
            }
        }
    }

    // The winner's main state plays them for the score's winner, blended in from their start.
    Chart->FindOrAddState(PRIMITIVE_NAME("HOLDING"));
    // One koka makes player two the winner, index 1, so player one's channel has to be the losing
    // motion.
    Combat->GetScore().AddKoka(1);
    Combat->SetCurrentState(&GAME_COMBAT::DEFAULT_STATE);
    // Become is used so that the exit and entry actions run; entering this state is what starts
    // the winner's and the loser's channels.
    Combat->Become(&GAME_COMBAT::REFEREE_SHOWING_WINNER_MAIN_STATE);
    ASSERT_NE(Combat->SaluteChannels[0].Get(), nullptr);
    ASSERT_NE(Combat->SaluteChannels[1].Get(), nullptr);
    EXPECT_EQ(blender->GetMotionName(*Combat->SaluteChannels[0].Get()),
              PRIMITIVE_NAME("judoka_1_losing_main_motion"));
    EXPECT_EQ(blender->GetMotionName(*Combat->SaluteChannels[1].Get()),
              PRIMITIVE_NAME("judoka_2_winning_main_motion"));
    for (const COUNTED_LINK_TO_<VARIABLE_MOTION_CHANNEL> &channel : Combat->SaluteChannels)
    {
        EXPECT_EQ(channel->Time.GetSecondCount(), 0.0f);
        channel->Influence.Age(PRIMITIVE_TIME(0.24f));
        EXPECT_EQ(channel->Influence.PeekValue(), 1.0f) << "blended in over six frames";
    }
    Combat->Become(&GAME_COMBAT::END_STATE);
    EXPECT_EQ(Combat->SaluteChannels[0].Get(), nullptr) << "released when the winner states are left";
    // Stops the test if an earlier call has left an error, because the checks below could then
    // pass for the wrong reason.
    ASSERT_FALSE(IsErrorPending());

    // A motion or player out of range is an error; no pair blender, no channel.
    EXPECT_EQ(Combat->StartPlayerMotion(GAME_COMBAT::PLAYER_MOTION_Count, 0), nullptr);
    EXPECT_TRUE(IsErrorPending());
    // Cleared after each check, so the next pending error can only come from the next call.
    ClearPendingError();
    EXPECT_EQ(Combat->StartPlayerMotion(GAME_COMBAT::PLAYER_MOTION_Salute, 2), nullptr);
    EXPECT_TRUE(IsErrorPending());
    ClearPendingError();
    // Group 3 lies just past the groups 1 and 2 of the two fighters.
    EXPECT_EQ(blender->GetPartChannel(PRIMITIVE_NAME("judoka_3_test"),
                                      PRIMITIVE_NAME("judokas_winning_main_motion"), 3, false),
              nullptr);
    EXPECT_TRUE(IsErrorPending());
    ClearPendingError();
    Pair->MotionBlender = nullptr;
    // A pair without a blender is an accepted situation: the result is null as for a bad index,
    // but no error is raised.
    EXPECT_EQ(Combat->StartSaluteMotion(0), nullptr);
    EXPECT_FALSE(IsErrorPending());
}

TEST_F(GameCombatTest, InALessonThePairStaysInsideTheInnerArea)
{
    // The inner area is ±5; the pair at the origin looks 50 root-motion steps, or 25 seconds
    // of its velocity, ahead, keeping 1 from the border.
    const struct
    {
        const char *Name;
        INT32 CombatKind;
        bool ItFollowsRootMotion;
        REAL32 Speed;
        bool ItMoves;
    } cases[] = {{"root motion, far ahead", 2, true, 1.0f, false},
                 {"root motion, near", 2, true, 0.1f, true},
                 {"velocity, far ahead", 2, false, 1.0f, false},
                 {"velocity, near", 2, false, 0.1f, true},
                 {"velocity, not a lesson", 1, false, 1.0f, true},
                 {"root motion, not a lesson", GAME_LEVEL::NO_COMBAT_KIND, true, 1.0f, true}};
    Pair->MotionBlender = new GAME_JUDOKA_PAIR_MOTION_BLENDER;
    VARIABLE_MOTION_CHANNEL &walk = Pair->MotionBlender->GetChannel(PRIMITIVE_NAME("walk"));
    for (const auto &test : cases)
    {
        Level->SetSequenceCombatKind(test.CombatKind);
        // The influence of the walk channel decides the mode: at 1 the pair follows the root
        // motion, at 0 its velocity.
        walk.Influence.SetValue(test.ItFollowsRootMotion ? 1.0f : 0.0f);
        // Back to the origin for each row, so that earlier moves do not shorten the distance to
        // the border.
        Pair->SetPose(MATH_POSE());
        Pair->UpdateRootMotion(MATH_VECTOR_3(0.0f, 0.0f, test.Speed), MATH_VECTOR_4(0.0f, 1.0f, 0.0f, 0.0f),
                               0.1f);
        EXPECT_EQ(Pair->FollowsRootMotion(), test.ItFollowsRootMotion) << test.Name;
        // A held pair does not move at all, rather than going as far as the border. A free one
        // advances by speed times the 0.1 s step in either mode.
        EXPECT_NEAR(Pair->GetPose().Position.Z, test.ItMoves ? 0.1f * test.Speed : 0.0f, 1e-6f) << test.Name;
    }
}
