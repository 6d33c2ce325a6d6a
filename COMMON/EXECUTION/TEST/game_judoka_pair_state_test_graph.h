/*
 * Builds a small, fixed graph of pair states in the chart singleton, so that tests can look states
 * and transitions up by name and compare paths as readable text. Constructing the graph object
 * removes the existing chart instance, enters the states, links the mirrors and then adds the
 * transitions; destroying it removes the instance again. The object therefore has to outlive the
 * states, transitions and paths a test takes from it. The lookups are static and read the
 * singleton, so they need a living graph object although none is passed.
 */
#pragma once

#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_path.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_condition.h"

#include <gtest/gtest.h>

#include <string>

// A condition "parameter = true".
inline GAME_COMBAT_PARAMETER_CONDITION IsTrueCondition(INT32 parameter_index)
{
    // Both sides are built from the same value type: the left one carries a parameter index, the
    // right one the code of a Boolean literal with 1 as its value.
    return GAME_COMBAT_PARAMETER_CONDITION(
        GAME_COMBAT_PARAMETER_COMPUTATION(GAME_COMBAT_PARAMETER_VALUE(parameter_index, 0)),
        GAME_COMBAT_OPERATOR_Equal,
        GAME_COMBAT_PARAMETER_COMPUTATION(
            GAME_COMBAT_PARAMETER_VALUE(GAME_COMBAT_VALUE_CODE_BooleanLiteral, 1)),
        GAME_COMBAT_PARAMETER_VALUE(GAME_COMBAT_VALUE_CODE_BooleanLiteral, 0));
}

// A small pair-state graph entered in the chart singleton, which is released afterwards:
//
//   GUARD (type 0)  -> P_ONE_GRIP, P_TWO_GRIP, HOLDING
//   P_ONE_GRIP (type 4, led by 0) -> P_ONE_O_GOSHI (type 8, led by 0), DODGED (dodge),
//                                    DODGED_AGAIN (dodge), GUARD
//   P_TWO_GRIP (type 4, led by 1) -> P_TWO_O_GOSHI (type 8, led by 1), P_ONE_O_GOSHI
//   HOLDING (type 0, its own mirror) -> P_ONE_ARM_LOCK, P_TWO_ARM_LOCK (type 9, mirrors)
//
// The P_ONE_ and P_TWO_ states mirror each other.
class GAME_JUDOKA_PAIR_STATE_TEST_GRAPH
{
public:
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH()
    {
        // States left in the chart by an earlier test would mix with the ones entered here, so the
        // old instance goes before the first AddState.
        GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance();
        GAME_JUDOKA_PAIR_STATE *guard = AddState("GUARD", 0, -1);
        GAME_JUDOKA_PAIR_STATE *one_grip = AddState("P_ONE_GRIP", 4, 0);
        GAME_JUDOKA_PAIR_STATE *two_grip = AddState("P_TWO_GRIP", 4, 1);
        GAME_JUDOKA_PAIR_STATE *one_throw = AddState("P_ONE_O_GOSHI", 8, 0);
        GAME_JUDOKA_PAIR_STATE *two_throw = AddState("P_TWO_O_GOSHI", 8, 1);
        GAME_JUDOKA_PAIR_STATE *dodged = AddState("DODGED", 1, -1);
        GAME_JUDOKA_PAIR_STATE *dodged_again = AddState("DODGED_AGAIN", 1, -1);
        GAME_JUDOKA_PAIR_STATE *holding = AddState("HOLDING", 0, -1);
        GAME_JUDOKA_PAIR_STATE *one_lock = AddState("P_ONE_ARM_LOCK", 9, 0);
        GAME_JUDOKA_PAIR_STATE *two_lock = AddState("P_TWO_ARM_LOCK", 9, 1);
        Mirror(one_grip, two_grip);
        Mirror(one_throw, two_throw);
        Mirror(one_lock, two_lock);
        // A state that is its own mirror needs one call instead of Mirror. The two dodged states
        // are given no mirror.
        guard->SetSymetricState(guard);
        holding->SetSymetricState(holding);

        guard->AddTransition(one_grip);
        guard->AddTransition(two_grip);
        guard->AddTransition(holding);
        one_grip->AddTransition(one_throw);
        // The field takes a mask, not a bit number, hence the shift.
        one_grip->AddTransition(dodged).SetInformationBitField(
            1 << GAME_JUDOKA_PAIR_STATE_TRANSITION::IT_IS_DODGE_BIT);
        one_grip->AddTransition(dodged_again)
            .SetInformationBitField(1 << GAME_JUDOKA_PAIR_STATE_TRANSITION::IT_IS_DODGE_BIT);
        one_grip->AddTransition(guard);
        two_grip->AddTransition(two_throw);
        two_grip->AddTransition(one_throw);
        holding->AddTransition(one_lock);
        // This is the one transition given a zone length, so the two mirrored arm locks differ in
        // how they are reached.
        holding->AddTransition(two_lock).SetZoneLength(1);
    }
    ~GAME_JUDOKA_PAIR_STATE_TEST_GRAPH() { GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance(); }
    // Destroying a copy would remove the chart while the first object still counts on it.
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH(const GAME_JUDOKA_PAIR_STATE_TEST_GRAPH &) = delete;
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH &operator=(const GAME_JUDOKA_PAIR_STATE_TEST_GRAPH &) = delete;

    // The state of the name.
    static GAME_JUDOKA_PAIR_STATE &State(const char *name)
    {
        // The name has to be one the chart holds; the message repeats it so that a misspelt name
        // shows in the test output.
        GAME_JUDOKA_PAIR_STATE *state =
            GAME_JUDOKA_PAIR_STATE_CHART::GetInstance().FindState(PRIMITIVE_NAME(name));
        EXPECT_NE(state, nullptr) << name;
        return *state;
    }
    // The transition between the two named states.
    static GAME_JUDOKA_PAIR_STATE_TRANSITION *Transition(const char *from, const char *to)
    {
        // Direction matters: GUARD to HOLDING is found, HOLDING to GUARD is not, as HOLDING leads
        // to the two arm locks only.
        return State(from).FindTransitionToStateNamed(PRIMITIVE_NAME(to));
    }
    // The "FROM>TO" names of the path's transitions, separated by blanks; "-" for an empty link.
    static std::string Describe(const GAME_JUDOKA_PAIR_STATE_PATH &path)
    {
        // A path of GUARD to P_ONE_GRIP followed by an empty link gives "GUARD>P_ONE_GRIP -".
        std::string text;
        for (INT32 index = 0; index < path.GetTransitionCount(); ++index)
        {
            if (!text.empty())
                text += " ";
            const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = path.GetTransition(index);
            text += transition != nullptr ? FindSourceName(*transition) + ">" +
                                                transition->GetTargetState()->GetName().GetNameCharacters()
                                          : "-";
        }
        return text;
    }

private:
    static GAME_JUDOKA_PAIR_STATE *AddState(const char *name, INT32 state_type, INT32 leader)
    {
        GAME_JUDOKA_PAIR_STATE *state = new GAME_JUDOKA_PAIR_STATE;
        // The state gets its name, type and leader before the chart receives it; a leader of -1
        // means that neither fighter leads.
        state->SetName(PRIMITIVE_NAME(name));
        state->SetStateType(state_type);
        state->SetLeadingJudokaIndex(leader);
        GAME_JUDOKA_PAIR_STATE_CHART::GetInstance().AddState(state);
        return state;
    }
    static void Mirror(GAME_JUDOKA_PAIR_STATE *first, GAME_JUDOKA_PAIR_STATE *second)
    {
        first->SetSymetricState(second);
        second->SetSymetricState(first);
    }
    // The name of the state that owns the transition.
    static std::string FindSourceName(const GAME_JUDOKA_PAIR_STATE_TRANSITION &transition)
    {
        // The owner is found by comparing addresses over the states of the current chart, so a
        // copy of a transition, or one from another chart, gives "?".
        const GAME_JUDOKA_PAIR_STATE_CHART &chart = GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
        for (INT32 state_index = 0; state_index < chart.GetStateCount(); ++state_index)
            for (INT32 index = 0; index < chart.GetState(state_index)->GetTransitionCount(); ++index)
                if (chart.GetState(state_index)->GetTransition(index) == &transition)
                    return chart.GetState(state_index)->GetName().GetNameCharacters();
        return "?";
    }
};
