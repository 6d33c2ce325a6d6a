/*
 * Derives from the pair-state chart the list of names the turn-based explanations may ask for, and
 * writes it as a Lua table. The chart is walked state by state: a neutral state gives a row of its
 * own, and each transition into an explained target gives another, with a kind, a leader and a
 * technique. The rows are then sorted and reduced to one per name. The list can be taken from a
 * chart the caller holds or from one loaded for the purpose and released again.
 */
#include "TOOLS/DATA/READER/data_turn_based_graph.h"

#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart_state_type.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/data_problem_collector.h"

#include <algorithm>

namespace
{
bool IsNeutral(const GAME_JUDOKA_PAIR_STATE &state)
{
    return state.GetStateType() == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Free ||
           state.GetStateType() == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_FreeMovement;
}

bool IsAttempt(const GAME_JUDOKA_PAIR_STATE &state)
{
    return state.GetStateType() == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Finishing ||
           state.GetStateType() == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_TimedFinishing;
}

// Any other leader value means that neither fighter leads.
bool IsLedByOneFighter(const GAME_JUDOKA_PAIR_STATE &state)
{
    return state.GetLeadingJudokaIndex() == 0 || state.GetLeadingJudokaIndex() == 1;
}

// The explanations never stop in a neutral state's way out to it, a score or a throw.
bool IsExplainedTarget(const GAME_JUDOKA_PAIR_STATE &target)
{
    return !IsNeutral(target) && target.GetStateType() != GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Score &&
           target.GetStateType() != GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Throw;
}

// The order of the tests is the rule, since several can hold at once: a counter into a ground
// state is "ground", not "answer", and a dodge out of an attempt is "dodge", not "finish".
std::string GetKind(const GAME_JUDOKA_PAIR_STATE &source, const GAME_JUDOKA_PAIR_STATE_TRANSITION &transition,
                    const GAME_JUDOKA_PAIR_STATE &target)
{
    // Comes before the test of the target, so a way from one ground state to another is an "exit".
    if (source.GetStateType() == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_MiniGame)
        return "exit";
    if (target.GetStateType() == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_MiniGame)
        return "ground";
    if (transition.ItIsDodge() ||
        target.GetStateType() == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_NeverMarked)
        return "dodge";
    // Both states need a leader for a change of side: from leader 0 to leader 1 is an answer, but
    // from -1 to 1 is not, unless the transition is marked as a counter.
    if (transition.HasBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsCounter) ||
        (IsLedByOneFighter(source) && IsLedByOneFighter(target) &&
         source.GetLeadingJudokaIndex() != target.GetLeadingJudokaIndex()))
        return "answer";
    if (IsAttempt(source))
        return "finish";
    return "entry";
}

// The technique the state stands for: its own, or the first one it leads to for its leader.
GAME_COMBAT_TECHNIQUE_INDEX GetLeadingTechnique(const GAME_JUDOKA_PAIR_STATE &state)
{
    if (state.IsTechniqueState())
        return state.TechniqueIndex;
    // Looks one transition ahead and no further. The first match in transition order wins, so
    // reordering a state's transitions can change its technique.
    for (INT32 index = 0; index < state.GetTransitionCount(); ++index)
    {
        const GAME_JUDOKA_PAIR_STATE *target = state.GetTransition(index)->GetTargetState();
        if (target != nullptr && target->IsTechniqueState() &&
            target->GetLeadingJudokaIndex() == state.GetLeadingJudokaIndex())
            return target->TechniqueIndex;
    }
    return GAME_COMBAT_TECHNIQUE_INDEX_None;
}

std::string GetIdentifier(GAME_COMBAT_TECHNIQUE_INDEX technique)
{
    // Keeps indices outside the technique table from reaching the look-up; they give the empty
    // identifier.
    if (technique < 0 || technique >= GAME_COMBAT_TECHNIQUE_COUNT)
        return "";
    return GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIdentifier(technique);
}
} // namespace

std::vector<DATA_TURN_BASED_NAME> DATA_TURN_BASED_GRAPH::GetNames(const GAME_JUDOKA_PAIR_STATE_CHART &chart)
{
    std::vector<DATA_TURN_BASED_NAME> names;
    for (INT32 index = 0; index < chart.GetStateCount(); ++index)
    {
        const GAME_JUDOKA_PAIR_STATE &state = *chart.GetState(index);
        // The state's own row does not end its turn: its transitions are still gone through below.
        if (IsNeutral(state))
            names.push_back({state.GetName().GetNameCharacters(), "move", "", state.GetLeadingJudokaIndex()});
        for (INT32 transition_index = 0; transition_index < state.GetTransitionCount(); ++transition_index)
        {
            const GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = *state.GetTransition(transition_index);
            const GAME_JUDOKA_PAIR_STATE *target = transition.GetTargetState();
            if (target == nullptr || !IsExplainedTarget(*target))
                continue;
            DATA_TURN_BASED_NAME name;
            name.Name = transition.TransitionName.GetCharacters();
            name.Kind = GetKind(state, transition, *target);
            // A way out of a ground state is described by the state it leaves; every other way by
            // the one it enters.
            const GAME_JUDOKA_PAIR_STATE &led = name.Kind == "exit" ? state : *target;
            name.Leader = led.GetLeadingJudokaIndex();
            // A dodge takes the fixed dodge technique, whatever its target leads to.
            name.Technique = GetIdentifier(name.Kind == "dodge" ? GAME_COMBAT_TECHNIQUE_INDEX_Dodge
                                                                : GetLeadingTechnique(led));
            names.push_back(name);
        }
    }
    // Removing repeats works only on neighbours, so equal names must first be brought together.
    // The sort is stable, so the row that stays is the first met in chart order, with its kind,
    // technique and leader; a plain sort could keep a different one.
    std::stable_sort(names.begin(), names.end(),
                     [](const DATA_TURN_BASED_NAME &left, const DATA_TURN_BASED_NAME &right)
                     { return left.Name < right.Name; });
    names.erase(std::unique(names.begin(), names.end(),
                            [](const DATA_TURN_BASED_NAME &left, const DATA_TURN_BASED_NAME &right)
                            { return left.Name == right.Name; }),
                names.end());
    return names;
}

// Writes one table row per name in the order given. Lua accepts the comma after the last row, and
// an empty list still gives a valid, empty table.
std::string DATA_TURN_BASED_GRAPH::MakeScript(const std::vector<DATA_TURN_BASED_NAME> &names)
{
    std::string text =
        "-- Made by the data tool from the pair-state graph: every name the turn-based explanations\n"
        "-- may ask for, with its kind, its technique (\"\" for none) and the fighter who leads it\n"
        "-- (0, 1, or -1 for neither).\n";
    text += std::string(TABLE_NAME) + " = {\n";
    for (const DATA_TURN_BASED_NAME &name : names)
        text += "    {Name = \"" + name.Name + "\", Kind = \"" + name.Kind + "\", Technique = \"" +
                name.Technique + "\", Leader = " + std::to_string(name.Leader) + "},\n";
    text += "}\n";
    return text;
}

std::vector<DATA_TURN_BASED_NAME> DATA_TURN_BASED_GRAPH::ReadMountedNames()
{
    // Without the file no chart is made at all, and the caller gets an empty list, not an error.
    if (!PERSISTENT_SYSTEM::GetInstance().HasInputFile(PRIMITIVE_TEXT("state_chart.txt")))
        return {};
    std::vector<DATA_TURN_BASED_NAME> names;
    {
        // Declared before the chart, so it is destroyed after it and is in place while the chart
        // is built, read and released. The names are copied into strings of their own and outlive
        // the chart.
        const DATA_PROBLEM_COLLECTOR quiet;
        const COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_CHART> chart(new GAME_JUDOKA_PAIR_STATE_CHART);
        names = GetNames(*chart);
    }
    // An error left pending by the chart would otherwise be taken by a later check for its own.
    ClearPendingError();
    return names;
}
