/*
 * Checks how a graph of judoka pair states behaves: when a transition is enabled and timed, how
 * technique values spread through it, which chains become paths, and what Lua scripts can read.
 * GRAPH builds small graphs by hand and owns their states, and AddClause gives a transition the
 * conditions it is enabled by. Zone durations and cue thresholds are static values shared by the
 * whole program, so two guard classes set them for one scope and put them back. The state chart
 * and the technique table are shared instances as well, and several tests remove them so that
 * nothing carries over to the next test.
 */
#include "COMMON/EXECUTION/game_combat_player_action.h"
#include "COMMON/EXECUTION/game_judoka_index.h"
#include "COMMON/EXECUTION/game_judoka_pair_belt.h"
#include "COMMON/EXECUTION/game_judoka_pair_medal.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart_state_type.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_path_container.h"
#include "COMMON/EXECUTION/game_rolling_cue_difficulty_level.h"
#include "COMMON/INFORMATION/game_button_code.h"
#include "COMMON/INFORMATION/game_combat_technique_index.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "COMMON/INFORMATION/game_transition_zone_length.h"
#include "COMMON/INFORMATION/game_transition_zone_length_configuration.h"
#include "KERNEL/COMMON/META/OBJECT/TEST/meta_lua_test_state.h"
#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"

#include "COMMON/EXECUTION/TEST/game_judoka_pair_state_test_graph.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Adds a clause of "parameter = true" conditions to the transition.
void AddClause(GAME_JUDOKA_PAIR_STATE_TRANSITION &transition, std::initializer_list<INT32> parameter_indices)
{
    // Each call makes one new clause, so conditions passed together must all hold, while
    // conditions passed in separate calls are alternatives.
    GAME_JUDOKA_PAIR_STATE_TRANSITION_CONDITION_ARRAY &clauses = transition.StateTransitionConditionTable;
    clauses.SetItemCount(clauses.GetItemCount() + 1);
    // The clause was added empty just above, so the last item is the new one and earlier clauses
    // keep their conditions.
    for (const INT32 parameter_index : parameter_indices)
        clauses.GetLastItem().ParameterConditionTable.AppendItem(IsTrueCondition(parameter_index));
}

// Sets a zone's duration for the test's life.
class ZONE_DURATION
{
public:
    // Members are initialized in the order they are declared, so the old value is read into Kept
    // before the body overwrites it.
    ZONE_DURATION(REAL32 &duration, REAL32 value) : Duration(duration), Kept(ReadFileFirst(duration))
    {
        Duration = value;
    }
    ~ZONE_DURATION() { Duration = Kept; }

private:
    // The configuration reads its file on first use: that happens before the test's value is set.
    static REAL32 ReadFileFirst(const REAL32 &duration)
    {
        GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::GetInstance();
        return duration;
    }

    // A reference to the configuration's own static, so the destructor writes to the very variable
    // the test changed.
    REAL32 &Duration;
    REAL32 Kept;
};

// Sets the transitions' rolling-cue thresholds for the test's life.
class CUE_THRESHOLDS
{
public:
    // Only the transition's three values are kept, and the destructor writes them to both classes.
    // The guard therefore relies on the path container holding the same values beforehand.
    CUE_THRESHOLDS(REAL32 easy, REAL32 medium, REAL32 hard)
        : Kept{GAME_JUDOKA_PAIR_STATE_TRANSITION::EasyPerformResistThreshold,
               GAME_JUDOKA_PAIR_STATE_TRANSITION::MediumPerformResistThreshold,
               GAME_JUDOKA_PAIR_STATE_TRANSITION::HardPerformResistThreshold}
    {
        Set(easy, medium, hard);
    }
    ~CUE_THRESHOLDS() { Set(Kept[0], Kept[1], Kept[2]); }

private:
    // Writes both classes together, so that the cue level of a transition and the choice of a path
    // are judged by the same bounds.
    static void Set(REAL32 easy, REAL32 medium, REAL32 hard)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION::EasyPerformResistThreshold = easy;
        GAME_JUDOKA_PAIR_STATE_TRANSITION::MediumPerformResistThreshold = medium;
        GAME_JUDOKA_PAIR_STATE_TRANSITION::HardPerformResistThreshold = hard;
        GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::EasyPerformResistThreshold = easy;
        GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::MediumPerformResistThreshold = medium;
        GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::HardPerformResistThreshold = hard;
    }
    REAL32 Kept[3];
};

// A graph of states built in the test and owned by it.
class GRAPH
{
public:
    // The returned pointer stays valid as long as the graph, which holds a counted reference. The
    // name is more than a label: SetName derives the player one flag and the leader from it, so a
    // name with P_ONE or P_TWO changes how the path walk treats the state.
    GAME_JUDOKA_PAIR_STATE *Add(const char *name, INT32 state_type)
    {
        GAME_JUDOKA_PAIR_STATE *state = new GAME_JUDOKA_PAIR_STATE;
        state->SetName(PRIMITIVE_NAME(name));
        state->StateType = state_type;
        Owners.emplace_back(state);
        return state;
    }
    // The transition between the two states, allowed and showing its cue.
    static GAME_JUDOKA_PAIR_STATE_TRANSITION &Link(GAME_JUDOKA_PAIR_STATE *from, GAME_JUDOKA_PAIR_STATE *to)
    {
        // Every call adds another transition, even between two states already linked, and
        // GetTransition counts them in the order of the calls. The new one has no clause, so
        // IsEnabled refuses it until AddClause is called, but the graph walks follow it all the
        // same.
        GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = from->AddTransition(to);
        transition.SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsAllowed, true);
        transition.SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItDisplayVisualCue, true);
        return transition;
    }

    // Keeps the states in the order they were added. Tests also go through it to hand every state
    // to a chart or to mark every transition.
    std::vector<GAME_JUDOKA_PAIR_STATE_REF> Owners;
};

// The "$" form of a 4-byte value through the type.
std::string EnumText(META_TYPE *type, INT32 value)
{
    // The characters are copied into the returned string before this local text is destroyed.
    META_TEXT text;
    type->ToText(&value, text, META_TEXT_CONVERSION_ToText);
    return text.GetCharacters();
}
} // namespace

TEST(GameJudokaPairState, AttributesAreRegisteredInOrderAsPersistent)
{
    // Names are compared as whole lists, so an attribute that is added, removed, renamed or moved
    // fails the test, not just a missing one.
    struct CASE
    {
        META_TYPE *Type;
        std::vector<std::string> Names;
    };
    const CASE cases[] = {
        {GAME_JUDOKA_PAIR_STATE::GetStaticMetaType(),
         {"Name", "ItIsPlayerOne", "TechniqueIndex", "LeadingJudokaIndex", "StateType",
          "StateTransitionTable", "FilteredStateTransitionTableTable", "SymetricState", "HasCounter",
          "IAForbidden"}},
        {GAME_JUDOKA_PAIR_STATE_TRANSITION::GetStaticMetaType(),
         {"StateTransitionConditionTable", "TargetState", "MotionName", "TransitionName",
          "InformationBitField", "Duration", "DifficultyLevel", "ZoneLength", "PlayerAction"}},
        {GAME_JUDOKA_PAIR_STATE_TRANSITION_CONDITION::GetStaticMetaType(), {"ParameterConditionTable"}},
    };
    for (const CASE &test_case : cases)
    {
        std::vector<std::string> names;
        for (INT32 index = 0; index < test_case.Type->GetAttributeCount(); ++index)
        {
            // The name is stored before the flags are checked, so that names.back() in the failure
            // message is the attribute at fault.
            names.push_back(test_case.Type->GetAttribute(index)->GetName().GetCharacters());
            EXPECT_EQ(test_case.Type->GetAttribute(index)->GetFlags(), 0x30u) << names.back();
        }
        EXPECT_EQ(names, test_case.Names) << test_case.Type->GetName().GetCharacters();
    }
}

TEST(GameJudokaPairState, EnumerationsAreFourByteTypesPrintedInHexadecimal)
{
    const char *const names[] = {"GAME_COMBAT_TECHNIQUE_INDEX",
                                 "GAME_JUDOKA_INDEX",
                                 "GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE",
                                 "GAME_ROLLING_CUE_DIFFICULTY_LEVEL",
                                 "GAME_TRANSITION_ZONE_LENGTH",
                                 "GAME_COMBAT_PLAYER_ACTION",
                                 "GAME_JUDOKA_PAIR_MEDAL",
                                 "GAME_JUDOKA_PAIR_BELT"};
    // Build each type here: the test may run before anything else has used them.
    GetCombatTechniqueIndexMetaType();
    GetStaticMetaTypeOf<GAME_JUDOKA_INDEX>();
    GetStaticMetaTypeOf<GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE>();
    GetStaticMetaTypeOf<GAME_ROLLING_CUE_DIFFICULTY_LEVEL>();
    GetStaticMetaTypeOf<GAME_TRANSITION_ZONE_LENGTH>();
    GetStaticMetaTypeOf<GAME_COMBAT_PLAYER_ACTION>();
    GetStaticMetaTypeOf<GAME_JUDOKA_PAIR_MEDAL>();
    GetStaticMetaTypeOf<GAME_JUDOKA_PAIR_BELT>();
    for (const char *name : names)
    {
        // Looks the type up by its text name, which works only once the type has been built and
        // registered. The assertion ends the test on null, since the next lines call through the
        // pointer.
        META_TYPE *type = META_TYPE_TABLE::GetInstance().GetType(META_TEXT(name));
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->GetByteCount(), 4) << name;
        EXPECT_TRUE(type->ItIsSimple()) << name;
    }
    META_TYPE *state_type =
        GAME_JUDOKA_PAIR_STATE::GetStaticMetaType()->GetAttributeByName("StateType")->GetType();
    // The digits are the value's four bytes in memory order, lowest byte first: 8 is stored as 08
    // 00 00 00, so it prints as $08000000 and not as $00000008.
    EXPECT_EQ(EnumText(state_type, 8), "$08000000");
    EXPECT_EQ(EnumText(state_type, -1), "$FFFFFFFF");
    INT32 read = 0;
    META_TEXT text("$0B000000");
    // With 0 as the last argument the same method works the other way and reads the text into the
    // value. The bytes 0B 00 00 00 give 11, and read starts at 0 so that the write shows.
    state_type->ToText(&read, text, 0);
    EXPECT_EQ(read, 11);
}

TEST(GameJudokaPairState, TheNameGivesThePlayerOneFlagAndTheLeader)
{
    struct CASE
    {
        const char *Name;
        bool ItIsPlayerOne;
        INT32 Leader;
    };
    // The flag follows P_ONE in the name, whether or not P_TWO is there too. The leader is 0 or 1
    // when just one player is named and -1 when both or neither are, so the clash state has the
    // flag but no leader.
    const CASE cases[] = {{"P_ONE_GRIP", true, 0},
                          {"P_TWO_GRIP", false, 1},
                          {"P_ONE_P_TWO_CLASH", true, -1},
                          {"GUARD", false, -1}};
    for (const CASE &test_case : cases)
    {
        GAME_JUDOKA_PAIR_STATE state;
        state.SetName(PRIMITIVE_NAME(test_case.Name));
        EXPECT_EQ(state.ItIsPlayerOne, test_case.ItIsPlayerOne) << test_case.Name;
        EXPECT_EQ(state.LeadingJudokaIndex, test_case.Leader) << test_case.Name;
    }
    // A state that was given no name or type starts as type 0 with -1 for its technique, the value
    // that means none.
    GAME_JUDOKA_PAIR_STATE fresh;
    EXPECT_EQ(fresh.StateType, 0);
    EXPECT_EQ(fresh.TechniqueIndex, -1);
}

TEST(GameJudokaPairStateTransition, ACopyLeavesTheAITimingAndThePathFlagOut)
{
    // Declared ahead of the transitions that point to it, so it is destroyed after them.
    GAME_JUDOKA_PAIR_STATE target;
    GAME_JUDOKA_PAIR_STATE_TRANSITION source;
    source.SetTargetState(&target);
    source.MotionName = PRIMITIVE_TEXT("motion_3");
    // The fields get different values, so a copy that takes one from the wrong member shows up
    // below.
    source.InformationBitField = 0x1234;
    source.DifficultyLevel = 2;
    source.ZoneLength = 3;
    source.PropagationStamp = 7;
    source.Properties.PerformResist[1] = 1.5f;
    source.Properties.TechniqueIndex = 4;
    source.PlayerAction[1] = GAME_COMBAT_PLAYER_ACTION_Leg;
    source.AIQualityTiming = 0.8f;
    source.ItIsOnTechniquePath = true;
    AddClause(source, {GAME_COMBAT_PARAMETER_PlayerOneArm});

    const GAME_JUDOKA_PAIR_STATE_TRANSITION copy(source);
    EXPECT_EQ(copy.GetTargetState(), &target);
    EXPECT_STREQ(copy.MotionName.GetCharacters(), "motion_3");
    EXPECT_EQ(copy.InformationBitField, 0x1234);
    EXPECT_EQ(copy.DifficultyLevel, 2);
    EXPECT_EQ(copy.ZoneLength, 3);
    EXPECT_EQ(copy.PropagationStamp, 7);
    EXPECT_EQ(copy.Properties.PerformResist[1], 1.5f);
    EXPECT_EQ(copy.Properties.TechniqueIndex, 4);
    EXPECT_EQ(copy.PlayerAction[1], GAME_COMBAT_PLAYER_ACTION_Leg);
    EXPECT_EQ(copy.StateTransitionConditionTable.GetItemCount(), 1);
    // The source holds 0.8 and true here, so these two checks show that the copy constructor
    // starts both fields afresh.
    EXPECT_EQ(copy.AIQualityTiming, 0.0f);
    EXPECT_FALSE(copy.ItIsOnTechniquePath);

    GAME_JUDOKA_PAIR_STATE_TRANSITION assigned;
    // Set to a value that is neither the source's 0.8 nor the fresh 0, which tells "kept" apart
    // from both "copied" and "reset".
    assigned.AIQualityTiming = 0.25f;
    assigned = source;
    EXPECT_EQ(assigned.AIQualityTiming, 0.25f) << "assignment keeps its own";
    EXPECT_FALSE(assigned.ItIsOnTechniquePath);
}

TEST(GameJudokaPairStateTransition, TheAITimingQualityFollowsTheCueLevel)
{
    struct CASE
    {
        INT32 Level;
        REAL32 Quality;
        REAL32 Expected;
    };
    // Each level from 0 to 3 maps the quality in its own way: 0.6 becomes 0.59 at level 0, 0.54 at
    // level 1 and 0.36 at level 2, and 0.5 becomes 0.25 at level 3. The far values 1000 and -100
    // come through unscaled. Levels -1 and 4 have no mapping, so the field keeps what it held.
    const CASE cases[] = {
        {0, 0.6f, 0.15f * 0.6f + 0.5f}, {1, 0.6f, 0.9f * 0.6f}, {2, 0.6f, 0.6f * 0.6f}, {3, 0.5f, 0.25f},
        {2, 1000.0f, 1000.0f},          {3, -100.0f, -100.0f},  {-1, 0.6f, 0.125f},     {4, 0.6f, 0.125f}};
    for (const CASE &test_case : cases)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION transition;
        transition.DifficultyLevel = test_case.Level;
        // A marker that no mapped case expects, so the cases with an unknown level can show that
        // the field was left alone.
        transition.AIQualityTiming = 0.125f;
        transition.SetAIQualityTiming(test_case.Quality);
        EXPECT_FLOAT_EQ(transition.AIQualityTiming, test_case.Expected)
            << "level " << test_case.Level << " quality " << test_case.Quality;
    }
}

TEST(GameJudokaPairStateTransition, EnablingNeedsTheAllowedBitAndOneClauseWhoseConditionsAllHold)
{
    // Player one's arm and player two's up hold, and player one's leg does not. The first clause
    // below therefore fails on its leg condition and the second one holds.
    GAME_COMBAT_PARAMETER_TABLE table;
    table.GetProperty(GAME_COMBAT_PARAMETER_PlayerOneArm).SetBoolean(true);
    table.GetProperty(GAME_COMBAT_PARAMETER_PlayerOneLeg).SetBoolean(false);
    table.GetProperty(GAME_COMBAT_PARAMETER_PlayerTwoUp).SetBoolean(true);

    GAME_JUDOKA_PAIR_STATE_TRANSITION transition;
    transition.SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsAllowed, true);
    EXPECT_FALSE(transition.IsEnabled(table)) << "no clause, never";
    AddClause(transition, {GAME_COMBAT_PARAMETER_PlayerOneArm, GAME_COMBAT_PARAMETER_PlayerOneLeg});
    EXPECT_FALSE(transition.IsEnabled(table)) << "conditions are ANDed";
    // Index 1 is player two. Both conditions belong to player one, so they are passed over, and a
    // clause with nothing left to fail counts as met.
    EXPECT_TRUE(transition.IsEnabledForPlayerInput(table, 1)) << "player two's filter sees none of them";
    AddClause(transition, {GAME_COMBAT_PARAMETER_PlayerOneArm, GAME_COMBAT_PARAMETER_PlayerTwoUp});
    EXPECT_TRUE(transition.IsEnabled(table)) << "clauses are ORed";
    transition.SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsAllowed, false);
    EXPECT_FALSE(transition.IsEnabled(table)) << "bit 16 clear";
    // For player one the second clause would hold, because the arm is set, so it is the cleared
    // bit that refuses it here.
    EXPECT_FALSE(transition.IsEnabledForPlayerInput(table, 0));
}

TEST(GameJudokaPairStateTransition, TheTimingRatioRunsAcrossTheZoneBeforeTheEnd)
{
    // Zone length 1 reads the short duration and 0 the very short one.
    const ZONE_DURATION short_zone(GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationShort, 0.5f);
    const ZONE_DURATION no_zone(GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationVeryShort, 0.0f);
    struct CASE
    {
        INT32 ZoneLength;
        REAL32 Time;
        REAL32 Expected;
    };
    // The zone ends 0.1 s before the motion does. For a motion of 2.0 s and a zone of 0.5 s it
    // runs from 1.4 to 1.9, so 1.65 gives (1.65 - 1.4) / 0.5 = 0.5. Before the zone the ratio is
    // -1 and after it 1. A zone of 0 s has no inside: the ratio goes straight from -1 to 1 at 1.9.
    const CASE cases[] = {{1, 1.3f, -1.0f}, {1, 1.4f, 0.0f},   {1, 1.65f, 0.5f}, {1, 1.9f, 1.0f},
                          {1, 2.5f, 1.0f},  {0, 1.85f, -1.0f}, {0, 1.9f, 1.0f},  {0, 2.0f, 1.0f}};
    for (const CASE &test_case : cases)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION transition;
        transition.ZoneLength = test_case.ZoneLength;
        EXPECT_NEAR(transition.GetTimingRatio(test_case.Time, 2.0f), test_case.Expected, 1e-5f)
            << "zone " << test_case.ZoneLength << " at " << test_case.Time;
    }
}

TEST(GameJudokaPairState, FindTransitionTakesTheFirstEnabledOneAndWaitsForTheWindowInTimedStates)
{
    // With a motion of 2.0 s the short zone opens at 1.4 and the long one at 0.9. The time of 1.2
    // set below therefore lies before the first and inside the second.
    const ZONE_DURATION short_zone(GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationShort, 0.5f);
    const ZONE_DURATION long_zone(GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationLong, 1.0f);
    GRAPH graph;
    GAME_JUDOKA_PAIR_STATE *state = graph.Add("TIMED", 0);
    GAME_JUDOKA_PAIR_STATE *first = graph.Add("FIRST", 0);
    GAME_JUDOKA_PAIR_STATE *second = graph.Add("SECOND", 0);
    GAME_JUDOKA_PAIR_STATE *third = graph.Add("THIRD", 0);
    // Comes first in order but asks for the leg, which the table is not given, so the search has
    // to pass over it.
    AddClause(GRAPH::Link(state, first), {GAME_COMBAT_PARAMETER_PlayerOneLeg});
    GAME_JUDOKA_PAIR_STATE_TRANSITION &short_transition = GRAPH::Link(state, second);
    AddClause(short_transition, {GAME_COMBAT_PARAMETER_PlayerOneArm});
    short_transition.ZoneLength = 1;
    GAME_JUDOKA_PAIR_STATE_TRANSITION &long_transition = GRAPH::Link(state, third);
    AddClause(long_transition, {GAME_COMBAT_PARAMETER_PlayerOneArm});
    long_transition.ZoneLength = 3;

    GAME_COMBAT_PARAMETER_TABLE table;
    table.GetProperty(GAME_COMBAT_PARAMETER_PlayerOneArm).SetBoolean(true);
    table.GetProperty(GAME_COMBAT_PARAMETER_MotionTime).SetReal(1.2f);
    table.GetProperty(GAME_COMBAT_PARAMETER_MotionDuration).SetReal(2.0f);
    struct CASE
    {
        INT32 StateType;
        GAME_JUDOKA_PAIR_STATE *Expected;
    };
    // Types 0 and 4 ignore the zones and take the first enabled transition, the short one. Types 5
    // and 7 also need its zone to be open: at 1.2 the short one is still closed, so the search
    // goes on to the long one.
    const CASE cases[] = {{0, second}, {4, second}, {5, third}, {7, third}};
    for (const CASE &test_case : cases)
    {
        state->StateType = test_case.StateType;
        GAME_JUDOKA_PAIR_STATE_LINK target;
        GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK transition;
        // The search must succeed before the next lines use the transition link, so a failure ends
        // the test here.
        ASSERT_TRUE(state->FindTransition(table, target, transition)) << test_case.StateType;
        EXPECT_EQ(target.Get(), test_case.Expected) << test_case.StateType;
        EXPECT_EQ(transition->GetTargetState(), test_case.Expected) << test_case.StateType;
    }
    // All three transitions now fail their conditions.
    table.GetProperty(GAME_COMBAT_PARAMETER_PlayerOneArm).SetBoolean(false);
    // Filled beforehand, so that a failed search which cleared or replaced the result would be
    // noticed.
    GAME_JUDOKA_PAIR_STATE_LINK target(first);
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK transition;
    EXPECT_FALSE(state->FindTransition(table, target, transition));
    EXPECT_EQ(target.Get(), first) << "nothing changes";
}

TEST(GameJudokaPairStateTransition, TheCueLevelIsThreeForADodgeElseTheBandOfPlayerTwosRatio)
{
    // These make the bands of the ratio: below 1 is level 0, from 1 up to but not including 2 is
    // level 1, and from 2 on is level 2.
    const CUE_THRESHOLDS thresholds(1.0f, 2.0f, 3.0f);
    struct CASE
    {
        bool ItIsDodge;
        REAL32 PlayerOneRatio;
        REAL32 PlayerTwoRatio;
        INT32 Expected;
    };
    // The lower bound belongs to its band, so exactly 1.0 gives 1 and exactly 2.0 gives 2. A ratio
    // of 9, far above the hard threshold of 3, still gives 2. The second case has a high ratio for
    // player one, which would give 2 if it were the one read.
    const CASE cases[] = {{true, 0.5f, 0.5f, 3},  {false, 2.5f, 0.5f, 0}, {false, 0.5f, 1.0f, 1},
                          {false, 0.5f, 1.9f, 1}, {false, 0.5f, 2.0f, 2}, {false, 0.5f, 9.0f, 2}};
    for (const CASE &test_case : cases)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION transition;
        transition.SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsDodge, test_case.ItIsDodge);
        transition.Properties.PerformResist[0] = test_case.PlayerOneRatio;
        transition.Properties.PerformResist[1] = test_case.PlayerTwoRatio;
        transition.UpdateDifficultyLevel();
        EXPECT_EQ(transition.DifficultyLevel, test_case.Expected) << test_case.PlayerTwoRatio;
    }
}

TEST(GameJudokaPairStateTransition, CueLettersNameEachPlayersInputsAndThePathCueTextSumsThem)
{
    InitializeButtonCodeTable(false);
    GRAPH graph;
    GAME_JUDOKA_PAIR_STATE *guard = graph.Add("GUARD", 0);
    GAME_JUDOKA_PAIR_STATE *grip = graph.Add("GRIP", 1);
    GAME_JUDOKA_PAIR_STATE *turn = graph.Add("TURN", 5);
    GAME_JUDOKA_PAIR_STATE *throw_state = graph.Add("THROW", 8);
    GAME_JUDOKA_PAIR_STATE_TRANSITION &to_grip = GRAPH::Link(guard, grip);
    // This transition has three conditions in two clauses: arm and pushing together, or up alone.
    AddClause(to_grip, {GAME_COMBAT_PARAMETER_PlayerOneArm, GAME_COMBAT_PARAMETER_PlayerTwoIsPushing});
    AddClause(to_grip, {GAME_COMBAT_PARAMETER_PlayerOneUp});
    GAME_JUDOKA_PAIR_STATE_TRANSITION &to_turn = GRAPH::Link(grip, turn);
    AddClause(to_turn, {GAME_COMBAT_PARAMETER_PlayerOneRotatingClockwise});
    GAME_JUDOKA_PAIR_STATE_TRANSITION &to_throw = GRAPH::Link(turn, throw_state);
    AddClause(to_throw, {GAME_COMBAT_PARAMETER_PlayerTwoLeg});

    PRIMITIVE_TEXT player_one_letters;
    PRIMITIVE_TEXT player_two_letters;
    // Each condition adds one letter to both texts, its own letter for the player it concerns and
    // N for the other. Arm, pushing and up thus give A, N, U for player one and N, l, N for player
    // two. The two texts stay equally long, and nothing marks where a clause ends.
    guard->GetTransition(0)->AppendCueLetters(player_one_letters, player_two_letters);
    EXPECT_STREQ(player_one_letters.GetCharacters(), "ANU");
    EXPECT_STREQ(player_two_letters.GetCharacters(), "NlN");

    GAME_JUDOKA_PAIR_STATE_PATH path;
    path.AppendTransition(guard->GetTransition(0));
    path.AppendTransition(grip->GetTransition(0));
    path.AppendTransition(turn->GetTransition(0));
    // A and U read as one press have no glyph (logged), then the glyph of u (11, turned up).
    FOREIGN_TEXT expected;
    for (const UINT16 character : {UINT16(0x0195), UINT16('+')})
        expected.AppendCharacter(character);
    // Collects what is logged from here on, so it has to exist before the cue text is asked for.
    const TEST_DIAGNOSTICS diagnostics;
    EXPECT_TRUE(path.GetCueText(false) == expected)
        << "no glyph for A with U, then u; player two's leg adds nothing";
    EXPECT_EQ(diagnostics.GetTexts(), std::vector<std::string>{"No glyph for the command : ANU"});
    FOREIGN_TEXT technique_part;
    for (const UINT16 character : {UINT16(0x0195), UINT16('+')})
        technique_part.AppendCharacter(character);
    EXPECT_TRUE(path.GetCueText(true) == technique_part) << "only the transition into a type-5 state";
    // Player one's letters for each transition, joined by spaces. The last transition depends on
    // player two alone, so it shows as N.
    EXPECT_STREQ(path.GetCommandLetters().GetCharacters(), "ANU u N");
}

TEST(GameJudokaPairState, TechniqueStatesAggregateTheJudokasValues)
{
    const INT32 technique = 3;
    GAME_JUDOKA_CONFIGURATION first;
    GAME_JUDOKA_CONFIGURATION second;
    first.SetFixedTechniqueWeights();
    second.SetFixedTechniqueWeights();
    // Just one weight is raised, for one judoka, so any difference between the two players' values
    // below comes from it.
    first.TechniqueWeightTable[technique] = 5;
    GAME_JUDOKA_CONFIGURATION *const judokas[2] = {&first, &second};

    GRAPH graph;
    GAME_JUDOKA_PAIR_STATE *throw_state = graph.Add("P_ONE_THROW", 8);
    // Set by hand, because the name gives the leader but not the technique.
    throw_state->TechniqueIndex = technique;
    GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES properties;
    // Besides filling the properties, the call records the values in the shared technique table,
    // which the checks further down read.
    EXPECT_EQ(throw_state->AggregateValues(judokas, 0, properties), technique);
    EXPECT_EQ(properties.Perform[0], 100.0f);
    EXPECT_EQ(properties.Resist[1], 10.0f) << "player two's resist to player one's attack";
    // Each ratio sets a player's perform against the other's resist, with 10 added to both: (100 +
    // 10) / (10 + 10) = 5.5 for player one.
    EXPECT_FLOAT_EQ(properties.PerformResist[0], 110.0f / 20.0f);
    EXPECT_EQ(properties.Perform[1], 10.0f);
    EXPECT_EQ(properties.Resist[0], 100.0f);
    // The same sum for player two: (10 + 10) / (100 + 10), about 0.18.
    EXPECT_FLOAT_EQ(properties.PerformResist[1], 20.0f / 110.0f);
    const GAME_COMBAT_TECHNIQUE_TABLE &table = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
    EXPECT_EQ(table.GetPerformForTechniqueForPlayer(technique, 0), 100.0f);
    // The table files resist under the attacking player. Player one's entry is the 10 that the
    // properties hold at index 1, the resist of player two.
    EXPECT_EQ(table.GetResistForTechniqueForPlayer(technique, 0), 10.0f);
    EXPECT_FLOAT_EQ(table.GetBonusForTechniqueForPlayer(technique, 0), 0.25f);
    EXPECT_EQ(table.GetBonusForTechniqueForPlayer(technique, 1), 0.0f);
    // Drops the values recorded above so that later tests do not meet them. The reference taken
    // from the instance must not be used after this.
    GAME_COMBAT_TECHNIQUE_TABLE::RemoveInstance();
}

TEST(GameJudokaPairStateChart, ConvergeStampsOnePropagationAndEndsOnCycles)
{
    const CUE_THRESHOLDS thresholds(1.0f, 2.0f, 3.0f);
    const INT32 technique = 7;
    GAME_JUDOKA_CONFIGURATION first;
    GAME_JUDOKA_CONFIGURATION second;
    first.SetFixedTechniqueWeights();
    second.SetFixedTechniqueWeights();
    first.TechniqueWeightTable[technique] = 1;
    for (INT32 index = 0; index < 6; ++index)
    {
        // The first judoka has all zeros and the second has 1 to 6, so the dodge resist checked
        // below shows which characteristics are counted.
        first.CharacteristicTable[index] = 0;
        second.CharacteristicTable[index] = UINT8(index + 1);
    }
    GAME_JUDOKA_CONFIGURATION *const judokas[2] = {&first, &second};

    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_CHART> chart(new GAME_JUDOKA_PAIR_STATE_CHART);
    GRAPH graph;
    GAME_JUDOKA_PAIR_STATE *guard = graph.Add("GUARD", 0);
    GAME_JUDOKA_PAIR_STATE *grip = graph.Add("P_ONE_GRIP", 1);
    GAME_JUDOKA_PAIR_STATE *throw_state = graph.Add("P_ONE_THROW", 8);
    GAME_JUDOKA_PAIR_STATE *loop_a = graph.Add("LOOP_A", 1);
    GAME_JUDOKA_PAIR_STATE *loop_b = graph.Add("LOOP_B", 1);
    throw_state->TechniqueIndex = technique;
    // Two separate parts: a line that ends in a technique state, and a pair of states that lead to
    // each other and reach no technique. No link has a clause, as the propagation follows the
    // shape of the graph and not what is enabled.
    GRAPH::Link(guard, grip);
    GRAPH::Link(grip, throw_state);
    GRAPH::Link(loop_a, loop_b);
    GRAPH::Link(loop_b, loop_a);
    for (GAME_JUDOKA_PAIR_STATE_REF &owner : graph.Owners)
        chart->AddState(owner.Get());

    chart->Converge(judokas);
    EXPECT_EQ(chart->GetPropagationCount(), 1);
    const GAME_COMBAT_TECHNIQUE_TABLE &table = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
    EXPECT_EQ(table.GetResistForTechniqueForPlayer(GAME_COMBAT_TECHNIQUE_INDEX_Dodge, 0), 1.0f);
    // The squares of 1 to 5 add up to 55, so the value is 1 + 2 * 55 = 111. Counting the sixth
    // characteristic as well would give 183.
    EXPECT_EQ(table.GetResistForTechniqueForPlayer(GAME_COMBAT_TECHNIQUE_INDEX_Dodge, 1),
              1.0f + 2.0f * (1 + 4 + 9 + 16 + 25))
        << "the first five characteristics only";

    const GAME_JUDOKA_PAIR_STATE_TRANSITION &to_throw = *grip->GetTransition(0);
    // The stamp is the propagation count as it was before the call raised it: the first run stamps
    // 0 and leaves the count at 1, the second stamps 1 and leaves 2.
    EXPECT_EQ(to_throw.PropagationStamp, 0);
    EXPECT_EQ(to_throw.Properties.TechniqueIndex, technique);
    EXPECT_FLOAT_EQ(to_throw.Properties.PerformResist[0], 110.0f / 20.0f);
    // The grip was given no technique, so this index came back to it from the throw state.
    EXPECT_EQ(grip->TechniqueIndex, technique);
    const GAME_JUDOKA_PAIR_STATE_TRANSITION &to_grip = *guard->GetTransition(0);
    EXPECT_EQ(to_grip.PropagationStamp, 0) << "the passes use the same stamp";
    EXPECT_EQ(to_grip.Properties.TechniqueIndex, technique) << "free states take the best value downstream";
    EXPECT_FLOAT_EQ(to_grip.Properties.PerformResist[0], 110.0f / 20.0f);
    EXPECT_EQ(to_grip.DifficultyLevel, 0) << "player two's ratio 20/110 lies below easy";
    // Both loop states lead back to each other. Getting here at all shows that the walk stops at
    // transitions it has already stamped.
    EXPECT_EQ(loop_a->GetTransition(0)->PropagationStamp, 0);

    chart->Converge(judokas);
    EXPECT_EQ(chart->GetPropagationCount(), 2);
    EXPECT_EQ(to_throw.PropagationStamp, 1);
    GAME_COMBAT_TECHNIQUE_TABLE::RemoveInstance();
}

TEST(GameJudokaPairState, CounterChainsFlagVisibleAllowedTransitionsToEightSteps)
{
    GRAPH graph;
    std::vector<GAME_JUDOKA_PAIR_STATE *> chain;
    // The chain has eleven states and ten links, more than the walk may follow, so the last link
    // shows where it ends.
    chain.push_back(graph.Add("HOLDING", 0));
    for (INT32 index = 1; index <= 10; ++index)
        chain.push_back(graph.Add(("STEP_" + std::to_string(index)).c_str(), 1));
    // These links are made before the others, so transition 0 of each state in the chain is the
    // one to the next step.
    for (size_t index = 0; index + 1 < chain.size(); ++index)
        GRAPH::Link(chain[index], chain[index + 1]);
    GAME_JUDOKA_PAIR_STATE *lower = graph.Add("LOWER", 0);
    // Type 6 is higher than the type 1 it is reached from, so the rule about lower types does not
    // explain why this link stays clear.
    GAME_JUDOKA_PAIR_STATE *never = graph.Add("NEVER", 6);
    GAME_JUDOKA_PAIR_STATE *throw_state = graph.Add("THROW", 8);
    // Also of a higher type than the state before it, so only the stop at technique states can
    // keep the link into it clear.
    GAME_JUDOKA_PAIR_STATE *after_throw = graph.Add("AFTER_THROW", 9);
    GRAPH::Link(chain[1], lower);
    GRAPH::Link(chain[1], never);
    GRAPH::Link(chain[1], chain[1]);
    GRAPH::Link(chain[1], chain[2]).SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsAllowed, false);
    GRAPH::Link(chain[1], throw_state);
    GRAPH::Link(throw_state, after_throw);
    // Leads back up to a higher type. It would be a candidate if the walk ever went on through the
    // lower state.
    GRAPH::Link(lower, chain[5]);

    // Must come before the call with true: the flags stay once set, so afterwards this check could
    // not tell which call had set them.
    chain[0]->MarkCounterChain(false, 0);
    EXPECT_FALSE(chain[0]->GetTransition(0)->ItIsOnTechniquePath) << "a free state needs the flag";
    chain[0]->MarkCounterChain(true, 0);
    // The walk starts at depth 0 and still marks at depth 8, which makes nine links, 0 to 8. The
    // tenth, index 9, stays clear.
    for (size_t index = 0; index + 1 < chain.size(); ++index)
        EXPECT_EQ(chain[index]->GetTransition(0)->ItIsOnTechniquePath, index <= 8) << "step " << index;
    EXPECT_FALSE(chain[1]->GetTransition(1)->ItIsOnTechniquePath) << "a lower type";
    EXPECT_FALSE(chain[1]->GetTransition(2)->ItIsOnTechniquePath) << "type 6";
    EXPECT_FALSE(chain[1]->GetTransition(3)->ItIsOnTechniquePath) << "itself";
    EXPECT_FALSE(chain[1]->GetTransition(4)->ItIsOnTechniquePath) << "not allowed";
    EXPECT_TRUE(chain[1]->GetTransition(5)->ItIsOnTechniquePath) << "into a technique state";
    EXPECT_FALSE(throw_state->GetTransition(0)->ItIsOnTechniquePath) << "technique states stop";
    EXPECT_FALSE(lower->GetTransition(0)->ItIsOnTechniquePath);
}

TEST(GameJudokaPairState, TechniquePathsKeepOneLeaderAndEndAtTechniqueStates)
{
    GRAPH graph;
    GAME_JUDOKA_PAIR_STATE *guard = graph.Add("GUARD", 0);
    GAME_JUDOKA_PAIR_STATE *grip = graph.Add("P_ONE_GRIP", 1);
    GAME_JUDOKA_PAIR_STATE *pull = graph.Add("P_ONE_PULL", 1);
    GAME_JUDOKA_PAIR_STATE *throw_state = graph.Add("P_ONE_THROW", 8);
    GAME_JUDOKA_PAIR_STATE *other = graph.Add("P_TWO_GRIP", 1);
    GAME_JUDOKA_PAIR_STATE *other_throw = graph.Add("P_TWO_THROW", 8);
    GAME_JUDOKA_PAIR_STATE *second_guard = graph.Add("GUARD_AGAIN", 0);
    throw_state->TechniqueIndex = 5;
    // Just one chain can become a path: guard, grip, pull, throw. The other links offer a change
    // of leader at the player two grip, or a second free state on the way to the same throw.
    GRAPH::Link(guard, grip);
    GRAPH::Link(grip, pull).Properties.PerformResist[0] = 1.0f;
    GRAPH::Link(pull, throw_state).Properties.PerformResist[0] = 1.75f;
    GRAPH::Link(grip, other);
    GRAPH::Link(other, other_throw);
    GRAPH::Link(grip, second_guard);
    GRAPH::Link(second_guard, throw_state);
    GRAPH::Link(guard, second_guard);
    // Marks everything by hand instead of calling MarkCounterChain, so that whatever is left out
    // below is left out by the path walk's own rules.
    for (GAME_JUDOKA_PAIR_STATE_REF &owner : graph.Owners)
        for (INT32 index = 0; index < owner->GetTransitionCount(); ++index)
            owner->GetTransition(index)->ItIsOnTechniquePath = true;

    GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER player_one;
    GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER player_two;
    GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER *const containers[2] = {&player_one, &player_two};
    GAME_JUDOKA_PAIR_STATE_PATH path;
    guard->EnumerateTechniquePaths(containers, path, true, false);
    ASSERT_EQ(player_one.GetPathCount(), 1) << "second free states and a change of leader end the walk";
    // Three links are counted, the one out of the free starting state included.
    EXPECT_EQ(player_one.GetPath(0).GetTransitionCount(), 3);
    EXPECT_EQ(player_one.GetPath(0).GetTransition(2)->GetTargetState(), throw_state);
    // The weight is not a sum, which would be 2.75. It matches the last link's ratio, which is
    // also the highest on the path.
    EXPECT_EQ(player_one.GetPath(0).GetWeight(), 1.75f);
    // The path is filed under the technique of the state it ends in.
    EXPECT_EQ(player_one.GetKey(0), 5);
    EXPECT_EQ(player_two.GetPathCount(), 0);
    EXPECT_EQ(path.GetTransitionCount(), 0) << "the walk leaves the path as it found it";

    GRAPH long_graph;
    std::vector<GAME_JUDOKA_PAIR_STATE *> chain;
    // Nine states joined by eight links, with the technique state last. All their names carry
    // P_ONE, so the leader does not change on the way and length alone decides.
    for (INT32 index = 0; index < 9; ++index)
        chain.push_back(long_graph.Add(("P_ONE_STEP_" + std::to_string(index)).c_str(), index == 8 ? 8 : 1));
    for (INT32 index = 0; index < 8; ++index)
        GRAPH::Link(chain[index], chain[index + 1]).ItIsOnTechniquePath = true;
    GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER long_paths;
    // Both entries name the same container, so the count does not depend on which player a path is
    // filed under.
    GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER *const long_containers[2] = {&long_paths, &long_paths};
    // Starting at the second state leaves seven links. The container keeps its paths between
    // calls, so the count of 1 after the next walk means that nothing was added.
    chain[1]->EnumerateTechniquePaths(long_containers, path, true, false);
    EXPECT_EQ(long_paths.GetPathCount(), 1) << "seven steps reach the technique state";
    chain[0]->EnumerateTechniquePaths(long_containers, path, true, false);
    EXPECT_EQ(long_paths.GetPathCount(), 1) << "eight steps are too many";
}

TEST(GameJudokaPairStatePathContainer, AddingPathsKeepsTheSpecialSlotAndRefusesASeventyFourth)
{
    GRAPH graph;
    GAME_JUDOKA_PAIR_STATE *from = graph.Add("FROM", 1);
    GAME_JUDOKA_PAIR_STATE *to = graph.Add("TO", 1);
    GAME_JUDOKA_PAIR_STATE_TRANSITION &dodge = GRAPH::Link(from, to);
    dodge.SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsDodge, true);
    GAME_JUDOKA_PAIR_STATE_PATH dodge_path;
    dodge_path.AppendTransition(&dodge);
    const GAME_JUDOKA_PAIR_STATE_PATH empty_path;

    GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER container;
    // The arguments are the path, its weight and a key for finding it later. Keys 10, 11 and 12 go
    // to slots 0, 1 and 2, and an empty path is accepted like any other.
    EXPECT_TRUE(container.AddPath(empty_path, 0.5f, 10));
    EXPECT_TRUE(container.AddPath(dodge_path, 0.5f, 11));
    EXPECT_TRUE(container.AddPath(empty_path, 0.5f, 12));
    // The special slot is the one whose path holds a dodge transition.
    EXPECT_EQ(container.GetSpecialPathIndex(), 1);
    // Despite its name the method searches by key. A hit also takes the slot: slot 2 is no longer
    // available afterwards, while slot 0, filled the same way but not looked up, still is.
    EXPECT_EQ(container.GetPathIndexAtTransition(12), 2);
    EXPECT_FALSE(container.IsPathAvailable(2));

    // Gives slot 0 a transition, so that the failed lookup below can be seen to empty it.
    container.GetPath(0) = dodge_path;
    {
        // Lives in its own block, so it collects the text of this one lookup and nothing logged
        // later.
        const TEST_DIAGNOSTICS diagnostics;
        // No slot holds key 99. The method then logs an error, empties slot 0 and returns 0.
        EXPECT_EQ(container.GetPathIndexAtTransition(99), 0);
        EXPECT_EQ(diagnostics.GetTexts(),
                  std::vector<std::string>{
                      "Error in GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::GetPathIndexAtTransition()\n"});
    }
    EXPECT_EQ(container.GetPath(0).GetTransitionCount(), 0) << "slot 0 emptied";
    EXPECT_TRUE(container.IsPathAvailable(0)) << "the key miss keeps its flag";

    // The assertion also ends the loop: if an addition failed, the count would stop growing and
    // the loop would run forever.
    while (container.GetPathCount() < GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::SLOT_COUNT)
        ASSERT_TRUE(container.AddPath(empty_path, 0.5f, 0));
    // The refused path is a dodge on purpose: the special slot must still be 1 afterwards, so a
    // refusal has to leave it alone.
    EXPECT_FALSE(container.AddPath(dodge_path, 0.5f, 0));
    EXPECT_NE(TakePendingErrorMessage(), "");
    EXPECT_EQ(container.GetPathCount(), GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::SLOT_COUNT);
    EXPECT_EQ(container.GetSpecialPathIndex(), 1);
}

TEST(GameJudokaPairStatePathContainer, ChoosingAPathTriesTheLevelsInTheirOrder)
{
    struct CASE
    {
        INT32 Level;
        std::vector<REAL32> Weights;
        bool ItIsChosen;
        INT32 FinalLevel;
        INT32 Slot;
    };
    // A weight below 1 belongs to level 0, from 1 to 2 to level 1, and from 2 to 3 to level 2.
    // Level 0 tries 0, 1, 2; level 1 tries 1, 2, 0; level 2 tries 2, 1, 0. So level 1 with weights
    // 0.5 and 2.5 ends at level 2, slot 1. Within a level the highest weight wins: of 0.2, 0.8 and
    // 0.5, slot 1. A weight of 3.5 fits no level, which gives slot -1.
    const CASE cases[] = {
        {0, {2.5f}, true, 2, 0},   {0, {1.5f, 2.5f}, true, 1, 0},       {1, {0.5f, 2.5f}, true, 2, 1},
        {1, {0.5f}, true, 0, 0},   {2, {0.5f, 1.5f}, true, 1, 1},       {2, {0.5f}, true, 0, 0},
        {2, {3.5f}, false, 0, -1}, {0, {0.2f, 0.8f, 0.5f}, true, 0, 1},
    };
    for (const CASE &test_case : cases)
    {
        GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER container;
        const CUE_THRESHOLDS thresholds(1.0f, 2.0f, 3.0f);
        const GAME_JUDOKA_PAIR_STATE_PATH empty_path;
        for (const REAL32 weight : test_case.Weights)
            container.AddPath(empty_path, weight, 0);
        // A copy, because the call replaces the level asked for with the one it ended at. When
        // nothing fits that is 0.
        INT32 level = test_case.Level;
        // Neither a slot nor the -1 of a failed choice, so the check can tell that the call wrote
        // its result.
        INT32 slot = -2;
        EXPECT_EQ(container.ChoosePath(0, level, slot), test_case.ItIsChosen) << test_case.Level;
        EXPECT_EQ(level, test_case.FinalLevel) << test_case.Level;
        EXPECT_EQ(slot, test_case.Slot) << test_case.Level;
    }
}

TEST(GameJudokaPairStatePath, RaisedZonesStepBackWhileThePreviousMotionLeavesNoRoom)
{
    const ZONE_DURATION short_zone(GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationShort, 0.2f);
    const ZONE_DURATION medium_zone(GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationMedium, 0.4f);
    const ZONE_DURATION long_zone(GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationLong, 0.8f);
    GRAPH graph;
    GAME_JUDOKA_PAIR_STATE *a = graph.Add("A", 1);
    GAME_JUDOKA_PAIR_STATE *b = graph.Add("B", 1);
    GAME_JUDOKA_PAIR_STATE *c = graph.Add("C", 1);
    GAME_JUDOKA_PAIR_STATE *d = graph.Add("D", 1);
    // What counts is the duration of the motion before a link. This one limits the second link,
    // and the next one limits the third. The last link limits nothing, so its duration is not set.
    GRAPH::Link(a, b).Duration = PRIMITIVE_TIME(0.8f);
    GRAPH::Link(b, c).Duration = PRIMITIVE_TIME(0.1f);
    GRAPH::Link(c, d);
    GAME_JUDOKA_PAIR_STATE_PATH path;
    path.AppendTransition(a->GetTransition(0));
    path.AppendTransition(b->GetTransition(0));
    path.AppendTransition(c->GetTransition(0));
    // Tries length 3 for each link and goes down while the zone plus 0.3 s is longer than the
    // previous motion. For the second link 0.8 + 0.3 = 1.1 does not fit in 0.8, but 0.4 + 0.3 =
    // 0.7 does, which gives 2. For the third even 0.2 + 0.3 is more than 0.1, so it ends at 0.
    path.RaiseZoneLengths(3);
    EXPECT_EQ(a->GetTransition(0)->ZoneLength, 3) << "the first keeps the minimum";
    EXPECT_EQ(b->GetTransition(0)->ZoneLength, 2) << "0.8 s leaves room for 0.4 s + 0.3 s, not 0.8 s";
    EXPECT_EQ(c->GetTransition(0)->ZoneLength, 0) << "0.1 s leaves room for no zone";
}

namespace
{
// Supplies the Lua state and the helpers used below. Run gives back an empty text when the script
// finished and the error otherwise, so expecting something other than "" means that the script
// must fail.
class GameJudokaPairStateLuaTest : public META_LUA_TEST_STATE
{
};
} // namespace

TEST_F(GameJudokaPairStateLuaTest, ScriptsReadTheStateAndItsTransitions)
{
    // Starts from a new chart instance, so no current state or advantage is left from an earlier
    // test.
    GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance();
    GRAPH graph;
    GAME_JUDOKA_PAIR_STATE *holding = graph.Add("HOLDING", 7);
    GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = GRAPH::Link(holding, holding);
    transition.SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsDodge, true);
    transition.DifficultyLevel = 2;
    transition.Properties.PerformResist[1] = 1.25f;
    // Has to follow the setting of the dodge bit, because the tables are filled from the
    // transitions' bits. The script then finds this one in table 12, the index that GetProperty
    // also answers for.
    holding->FillFilteredTables();
    // Scripts read through the chart: with this state of type 7 as the current one the transition
    // is not interruptible, and once the current state is cleared further down it is.
    GAME_JUDOKA_PAIR_STATE_CHART::GetInstance().SetCurrentState(holding);
    GAME_JUDOKA_PAIR_STATE_CHART::GetInstance().SetAdvantage(1, 0.75f);
    holding->PushToLua(State);
    SetGlobal("state");

    EXPECT_EQ(Run("assert(state:IsHolding()) assert(state:GetStateType() == 7)"
                  " assert(state:GetAdvantage(1) == 0.75)"),
              "");
    EXPECT_EQ(Run("t = state:GetFilteredTable(12):GetItemAtIndex(0):GetValue()"
                  " assert(t:IsDodge()) assert(t:GetProperty(12)) assert(not t:GetProperty(13))"
                  " assert(not t:IsInterruptible()) assert(t:GetCueLevel() == 2)"
                  " assert(t:GetPerformResist(1) == 1.25) assert(t:GetTechniqueBonus(0) == 0)"
                  " t:SetAIQualityTiming(1000)"),
              "");
    // The quality 1000 is stored unscaled even though level 2 scales ordinary values, so it can be
    // compared exactly.
    EXPECT_EQ(transition.AIQualityTiming, 1000.0f);
    // The target is the state's own object, so a script may compare it; none gives nil.
    EXPECT_EQ(Run("assert(rawequal(t:GetTargetState(), state))"
                  " assert(t:GetTargetState():GetStateType() == 7)"),
              "");
    transition.SetTargetState(nullptr);
    EXPECT_EQ(Run("assert(t:GetTargetState() == nil)"), "");
    // Put back after the nil check, so the transition has its target again for the rest of the
    // test.
    transition.SetTargetState(holding);
    // The state's own technique: the bonus of each player for it, 0 without a technique.
    GAME_COMBAT_TECHNIQUE_TABLE &techniques = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
    holding->TechniqueIndex = 40;
    techniques.SetBonusForTechniqueForPlayer(40, 1, 0.15f);
    // Compared with a tolerance because 0.15 has no exact binary form, and the 4-byte value
    // differs from the script's own 0.15. Values such as 0.75 and 1.25 are exact and need none.
    EXPECT_EQ(Run("assert(math.abs(state:GetTechniqueBonus(1) - 0.15) < 1e-6)"
                  " assert(state:GetTechniqueBonus(0) == 0)"),
              "");
    EXPECT_NE(Run("state:GetTechniqueBonus(2)"), "") << "two players";
    // The table still holds the bonus for technique 40, so the 0 that follows comes from the state
    // having no technique.
    holding->TechniqueIndex = -1;
    EXPECT_EQ(Run("assert(state:GetTechniqueBonus(1) == 0)"), "");
    // The technique table is not removed at the end of this test, so the bonus is cleared by hand.
    techniques.SetBonusForTechniqueForPlayer(40, 1, 0.0f);
    GAME_JUDOKA_PAIR_STATE_CHART::GetInstance().SetCurrentState(nullptr);
    EXPECT_EQ(Run("assert(t:IsInterruptible())"), "");
    // The tables are numbered 0 to 18, so 19 is the first index that must be refused.
    EXPECT_NE(Run("state:GetFilteredTable(19)"), "") << "19 tables";
    // The script's objects refer to the state and the transition. Dropping the globals and
    // collecting releases them while the graph still exists.
    EXPECT_EQ(Run("state, t = nil, nil"), "");
    Collect();
    GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance();
}

TEST_F(GameJudokaPairStateLuaTest, TheFilteredTransitionsAreTheLiveOnesInTableOrderWithTheValuesOfTheCall)
{
    // Three transitions out of the hold, the first and the third in the arm table (bit 7).
    GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance();
    GRAPH graph;
    GAME_JUDOKA_PAIR_STATE *holding = graph.Add("HOLDING", 0);
    GAME_JUDOKA_PAIR_STATE *target = graph.Add("P_ONE_ARM", 7);
    // All three lead to the same state, so they can be told apart by identity and values but not
    // by target.
    for (INT32 index = 0; index < 3; ++index)
        GRAPH::Link(holding, target);
    GAME_JUDOKA_PAIR_STATE_TRANSITION &first = *holding->GetTransition(0);
    GAME_JUDOKA_PAIR_STATE_TRANSITION &third = *holding->GetTransition(2);
    // The second transition is left without the bit, so position in the table differs from
    // position in the state: item 1 of table 7 is the third transition.
    first.SetBit(7, true);
    third.SetBit(7, true);
    // Four different values, one for each transition and player, so a mix-up of either index gives
    // a wrong number.
    first.Properties.PerformResist[0] = 0.5f;
    first.Properties.PerformResist[1] = 1.5f;
    third.Properties.PerformResist[0] = 2.5f;
    third.Properties.PerformResist[1] = 3.5f;
    holding->FillFilteredTables();
    holding->PushToLua(State);
    SetGlobal("state");
    // Link(i): the transition of item i of the arm table, as its link gives it.
    ASSERT_EQ(Run("function Link(i) return state:GetFilteredTable(7):GetItemAtIndex(i):GetValue() end"), "");

    struct STEP
    {
        const char *Name;
        std::function<void()> Change;
        const char *Check;
    };
    // The steps run in this order on the same state, and each builds on the changes of those
    // before it. Items of the engine's table count from 0 and entries of the view from 1, so
    // view[1] is compared with Link(0).
    const STEP steps[] = {
        {"the table's transitions in order, the objects its links give, with player one's values", [] {},
         "local view, count = state:GetFilteredTransitions(7, 0)"
         " assert(count == 2 and #view == 2)"
         " assert(rawequal(view[1], Link(0)) and rawequal(view[2], Link(1)))"
         " assert(view.PerformResist[1] == 0.5 and view.PerformResist[2] == 2.5)"},
        {"player two's values", [] {},
         "local view = state:GetFilteredTransitions(7, 1)"
         " assert(view.PerformResist[1] == 1.5 and view.PerformResist[2] == 3.5)"},
        {"a value the engine changed shows at the next call",
         [&first] { first.Properties.PerformResist[0] = 4.0f; },
         "local view = state:GetFilteredTransitions(7, 0) assert(view.PerformResist[1] == 4)"},
        {"a transition that left the table leaves the view, and the entries past it go",
         [&first, holding]
         {
             first.SetBit(7, false);
             // Fills the tables again from the changed bits. Table 7 now holds the third
             // transition alone, so its 2.5 moves up to the first entry.
             holding->FillFilteredTables();
         },
         "local view, count = state:GetFilteredTransitions(7, 0)"
         " assert(count == 1 and #view == 1 and rawequal(view[1], Link(0)))"
         " assert(view.PerformResist[1] == 2.5 and view.PerformResist[2] == nil)"},
        {"an empty link is left out",
         [holding]
         {
             GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY &links = holding->GetFilteredTable(7);
             links.SetItemCount(2);
             // The link is copied to item 1 before item 0 is emptied, or the third transition
             // would be lost. The view must then close the gap: its entry 1 is item 1 of the
             // table.
             links[1] = links[0];
             links[0] = nullptr;
         },
         "local view, count = state:GetFilteredTransitions(7, 0)"
         " assert(count == 1 and rawequal(view[1], Link(1)) and view[2] == nil)"},
        {"a table the script replaced is made again", [] {},
         "local view = state:GetFilteredTransitions(7, 0) view.PerformResist = false"
         " view = state:GetFilteredTransitions(7, 1) assert(view.PerformResist[1] == 3.5)"},
    };
    for (const STEP &step : steps)
    {
        // Changes made by the engine side come before the script runs, which shows that the values
        // are read at the call and not when the tables were filled.
        step.Change();
        EXPECT_EQ(Run(step.Check), "") << step.Name;
    }
    EXPECT_NE(Run("state:GetFilteredTransitions(19, 0)"), "") << "19 tables";
    EXPECT_NE(Run("state:GetFilteredTransitions(7, 2)"), "") << "two players";
    EXPECT_NE(Run("state:GetFilteredTransitions(7)"), "") << "a player is given";

    // Once no script holds a view, nothing keeps the transitions.
    EXPECT_EQ(Run("state, Link = nil, nil"), "");
    // The count can drop only after the script's objects have been collected, so this has to come
    // before the two checks.
    Collect();
    // Table 7 still links this transition and its state still has it, so neither of them is
    // counted. A count above 0 would mean that a script object remains.
    EXPECT_EQ(third.GetReferenceCount(), 0);
    EXPECT_EQ(holding->GetReferenceCount(), 1) << "the graph's own";
}
