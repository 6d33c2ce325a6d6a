/*
 * Builds a small state chart in memory, has DATA_TURN_BASED_GRAPH turn it into the list of
 * turn-based screen names, and compares that list with rows written out by hand. States go in
 * first, then the links between them, and the names are taken last, from the finished chart. A
 * second test skips the chart and hands two rows straight to MakeScript, to fix the exact Lua text
 * they become.
 */
#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "TOOLS/DATA/READER/data_turn_based_graph.h"

#include <gtest/gtest.h>

namespace
{
// A chart of the states (name and type), each type-8 or type-9 state of the technique given.
struct CHART_SAMPLE
{
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_CHART> Chart{new GAME_JUDOKA_PAIR_STATE_CHART("no_such_list.txt")};

    // A name given twice reaches the same state again and overwrites its type and technique.
    GAME_JUDOKA_PAIR_STATE &Add(const char *name, INT32 type, INT32 technique = -1)
    {
        GAME_JUDOKA_PAIR_STATE &state = Chart->FindOrAddState(PRIMITIVE_NAME(name));
        state.SetStateType(type);
        state.SetName(PRIMITIVE_NAME(name));
        state.TechniqueIndex = technique;
        return state;
    }
    // Both ends are looked up by name and made when missing, so a misspelt name adds a state whose
    // type was never set here instead of failing. A negative bit leaves the transition's bits as
    // they are.
    GAME_JUDOKA_PAIR_STATE_TRANSITION &Link(const char *from, const char *to, INT32 bit = -1)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION &transition =
            Chart->FindOrAddState(PRIMITIVE_NAME(from))
                .AddTransition(&Chart->FindOrAddState(PRIMITIVE_NAME(to)));
        if (bit >= 0)
            transition.SetBit(bit, true);
        return transition;
    }
    // Transitions get their names over the whole chart first, because rows such as
    // HOLDING_TO_P_ONE_HIP_ENTRY are named after a transition. Call it after the last Link.
    std::vector<DATA_TURN_BASED_NAME> GetNames()
    {
        for (INT32 index = 0; index < Chart->GetStateCount(); ++index)
            Chart->GetState(index)->SetTransitionNames();
        return DATA_TURN_BASED_GRAPH::GetNames(*Chart);
    }
};
} // namespace

TEST(DataTurnBasedGraph, ListsTheNeutralStatesAndTheWaysIntoTheStatesTheBoutStopsInByKind)
{
    CHART_SAMPLE sample;
    // Techniques 6 (O_GOSHI), 25 (TANI_OTOSHI), 38 (ADAKA_JIME_PLAYING).
    sample.Add("HOLDING", 0);
    sample.Add("P_ONE_PUSHING", 4);
    sample.Add("P_ONE_HIP_ENTRY", 7);
    sample.Add("P_ONE_O_GOSHI", 8, 6);
    sample.Add("P_TWO_HIP_ENTRY", 7);
    sample.Add("P_TWO_O_GOSHI", 8, 6);
    sample.Add("P_ONE_TANI_OTOSHI", 8, 25);
    sample.Add("P_ONE_DODGING_HIP", 6);
    sample.Add("P_ONE_HIP_ENTRY_AFTER_DODGE", 7);
    sample.Add("P_TWO_HIP_CHASE", 5);
    sample.Add("P_ONE_HIP_COUNTER_ATTEMPT", 7);
    sample.Add("P_ONE_ADAKA_JIME_PLAYING", 9, 38);
    sample.Add("P_ONE_ADAKA_JIME_WINNING", 3);
    sample.Add("P_ONE_ADAKA_JIME_HELD", 11);
    sample.Link("HOLDING", "P_ONE_PUSHING");
    sample.Link("HOLDING", "P_ONE_HIP_ENTRY");
    sample.Link("P_ONE_PUSHING", "P_ONE_HIP_ENTRY");
    sample.Link("P_ONE_HIP_ENTRY", "P_ONE_O_GOSHI");
    sample.Link("P_ONE_HIP_ENTRY", "HOLDING");
    sample.Link("HOLDING", "P_TWO_HIP_ENTRY");
    sample.Link("P_TWO_HIP_ENTRY", "P_TWO_O_GOSHI");
    // This entry now leads to two throws, yet the row HOLDING_TO_P_TWO_HIP_ENTRY still expects
    // O_GOSHI, and the counter link gets no row of its own.
    sample.Link("P_TWO_HIP_ENTRY", "P_ONE_TANI_OTOSHI", GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsCounter);
    sample.Link("P_TWO_HIP_ENTRY", "P_ONE_DODGING_HIP", GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsDodge);
    sample.Link("P_ONE_DODGING_HIP", "P_ONE_HIP_ENTRY_AFTER_DODGE");
    sample.Link("P_ONE_HIP_ENTRY_AFTER_DODGE", "P_ONE_O_GOSHI");
    sample.Link("P_TWO_HIP_ENTRY", "P_TWO_HIP_CHASE");
    sample.Link("P_TWO_HIP_CHASE", "P_ONE_HIP_COUNTER_ATTEMPT");
    sample.Link("P_ONE_HIP_COUNTER_ATTEMPT", "P_ONE_TANI_OTOSHI");
    sample.Link("HOLDING", "P_ONE_ADAKA_JIME_PLAYING");
    sample.Link("P_ONE_ADAKA_JIME_PLAYING", "P_ONE_ADAKA_JIME_WINNING");
    // Both links leave the same type-9 state, but only this one, to the type-11 state, is expected
    // as an exit row.
    sample.Link("P_ONE_ADAKA_JIME_PLAYING", "P_ONE_ADAKA_JIME_HELD");

    // Rows stand in order of name, not in the order the links were made. Of the 17 links nine have
    // a row; the others lead into a throw, the winning state or a neutral state. Leader follows
    // the state reached: 0 for P_ONE, 1 for P_TWO, -1 for HOLDING.
    const std::vector<DATA_TURN_BASED_NAME> expected = {
        {"HOLDING", "move", "", -1},
        {"HOLDING_TO_P_ONE_ADAKA_JIME_PLAYING", "ground", "ADAKA_JIME_PLAYING", 0},
        {"HOLDING_TO_P_ONE_HIP_ENTRY", "entry", "O_GOSHI", 0},
        {"HOLDING_TO_P_TWO_HIP_ENTRY", "entry", "O_GOSHI", 1},
        {"P_ONE_ADAKA_JIME_PLAYING_TO_P_ONE_ADAKA_JIME_HELD", "exit", "ADAKA_JIME_PLAYING", 0},
        {"P_ONE_DODGING_HIP_TO_P_ONE_HIP_ENTRY_AFTER_DODGE", "entry", "O_GOSHI", 0},
        {"P_ONE_PUSHING", "move", "", 0},
        {"P_ONE_PUSHING_TO_P_ONE_HIP_ENTRY", "entry", "O_GOSHI", 0},
        {"P_TWO_HIP_CHASE_TO_P_ONE_HIP_COUNTER_ATTEMPT", "answer", "TANI_OTOSHI", 0},
        {"P_TWO_HIP_ENTRY_TO_P_ONE_DODGING_HIP", "dodge", "DODGE", 0},
        {"P_TWO_HIP_ENTRY_TO_P_TWO_HIP_CHASE", "finish", "", 1},
    };
    const std::vector<DATA_TURN_BASED_NAME> names = sample.GetNames();
    ASSERT_EQ(names.size(), expected.size());
    for (size_t index = 0; index < expected.size(); ++index)
    {
        SCOPED_TRACE(expected[index].Name);
        EXPECT_EQ(names[index].Name, expected[index].Name);
        EXPECT_EQ(names[index].Kind, expected[index].Kind);
        EXPECT_EQ(names[index].Technique, expected[index].Technique);
        EXPECT_EQ(names[index].Leader, expected[index].Leader);
    }
}

TEST(DataTurnBasedGraph, WritesOneLuaRowPerNameInTheOrderGiven)
{
    const std::string text = DATA_TURN_BASED_GRAPH::MakeScript(
        {{"HOLDING", "move", "", -1}, {"HOLDING_TO_P_TWO_HIP_ENTRY", "entry", "O_GOSHI", 1}});
    const size_t table = text.find("TURN_BASED_GRAPH = {\n");
    ASSERT_NE(table, std::string::npos) << text;
    // The comparison runs to the end of the text, so nothing may follow the closing brace; what
    // stands ahead of the table is left open.
    EXPECT_EQ(text.substr(table),
              "TURN_BASED_GRAPH = {\n"
              "    {Name = \"HOLDING\", Kind = \"move\", Technique = \"\", Leader = -1},\n"
              "    {Name = \"HOLDING_TO_P_TWO_HIP_ENTRY\", Kind = \"entry\", Technique = \"O_GOSHI\", Leader "
              "= 1},\n"
              "}\n");
}
