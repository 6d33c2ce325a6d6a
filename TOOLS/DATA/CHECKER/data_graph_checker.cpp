/*
 * Loads the game's pair-state graph from its text files and tests the rules the game relies on
 * when it plays, mirrors and teaches the graph. Check drives everything in a fixed order: it
 * collects the motions' durations, builds a fresh chart, checks its states, answers and hold-down
 * duel, then parses the state files again for how winner conditions are written, and at last reads
 * and checks the training paths. The chart and the technique table are process-wide instances,
 * removed before the checks so that they are read anew and removed again afterwards. The helpers
 * pass along the chart, the map of durations by motion name and the report, and none of them stops
 * the run on a fault. On request the graph's states are also handed out as plain junctions of
 * incoming and outgoing transitions.
 */
#include "TOOLS/DATA/CHECKER/data_graph_checker.h"

#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart_grammar.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart_state_type.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_path.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_table.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_information_configuration.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_table.h"
#include "TOOLS/DATA/CHECKER/data_motion_judo_checker.h"
#include "TOOLS/DATA/READER/data_training_path_list.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_problem_collector.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace
{
constexpr const char *LIST_FILE_NAME = "state_chart.txt";
constexpr const char *COMPILED_FILE_NAME = "state_chart.bin";
// Where a fault of the graph is reported.
constexpr const char *GRAPH_PLACE = "PC/diza.pak";
// The ground state that the rolling mini-game links by its name.
constexpr const char *GROUND_STATE_NAME = "P_ONE_ADAKA_JIME_PLAYING";
// The parameter the match sets to the duel's winner, and the two ways the mirror exchanges it.
constexpr const char *WINNER_PARAMETER = "MiniGameWinnerIndex";
// Indexed by the winner's value: CheckDuel prints the entry of the winner it tries, so entry 0
// must stay the condition for 0.
const char *const WINNER_CONDITIONS[2] = {"MiniGameWinnerIndex = 0", "MiniGameWinnerIndex = 1"};
// The rules value of the duel's length, which a motion into the duel holds the struggle for.
constexpr const char *DUEL_DURATION_KEY = "ROLLING_MINIGAMES_Timing\\Duration";
// The messages below call these types by number: throw 8, attempt 7, duel 9, score 3 and dodge 6.
// CheckStates also compares with literal numbers, so a change of the enumeration must be carried
// into both.
constexpr INT32 THROW_STATE_TYPE = GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Throw;
constexpr INT32 ATTEMPT_STATE_TYPE = GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_TimedFinishing;
constexpr INT32 DUEL_STATE_TYPE = GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_MiniGame;
constexpr INT32 SCORE_STATE_TYPE = GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Score;
constexpr INT32 DODGE_STATE_TYPE = GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_NeverMarked;
// The most transitions of a command, set-up, entry and finish or answer included.
constexpr size_t MAXIMUM_COMMAND_TRANSITION_COUNT = 4;
// The advisory bars' sets of the training paths, whose command the menus show: perform, resist.
constexpr INT32 SHOWN_PERFORM_SET = 1;
// CheckTrainingPaths takes sets 0 and 1 as the perform paths and 2 and 3 as the resist paths; the
// shown one is the second of each two.
constexpr INT32 SHOWN_RESIST_SET = 3;

// Reports each problem the collector took, after the text.
void ReportProblems(DATA_REPORT &report, DATA_PROBLEM_COLLECTOR &collector, const std::string &what)
{
    // Taking the problems empties the collector, so a later call reports just what came up since
    // this one.
    for (const std::string &problem : collector.TakeProblems())
        report.AddRunError(GRAPH_PLACE, what + ": " + problem);
}

// Keeps empty tokens, so joining with underscores gives the name back: "player_1_" becomes
// "player", "1" and "". A name without an underscore, even an empty one, gives one token.
std::vector<std::string> SplitAtUnderscores(const std::string &name)
{
    std::vector<std::string> tokens(1);
    for (const char character : name)
    {
        if (character == '_')
            tokens.emplace_back();
        else
            tokens.back() += character;
    }
    return tokens;
}

// The name with only its whole mirror tokens exchanged: P_ONE/P_TWO, player_1_/player_2_.
std::string SwapMirrorTokens(const std::string &name)
{
    std::vector<std::string> tokens = SplitAtUnderscores(name);
    // Only whole tokens count: "P_ONE_X" becomes "P_TWO_X", while "UP_ONE_X" stays as it is
    // because its first token is "UP". A swapped token is never swapped back, since it is neither
    // "P" nor "player" when the loop reaches it.
    for (size_t index = 0; index + 1 < tokens.size(); ++index)
    {
        std::string &next = tokens[index + 1];
        // P_ONE may end the name, but player_1 needs another token after it, as the mirror word
        // includes the closing underscore: "player_1_x" is exchanged and "player_1" is not.
        if (tokens[index] == "P" && (next == "ONE" || next == "TWO"))
            next = next == "ONE" ? "TWO" : "ONE";
        else if (tokens[index] == "player" && index + 2 < tokens.size() && (next == "1" || next == "2"))
            next = next == "1" ? "2" : "1";
    }
    std::string swapped;
    for (size_t index = 0; index < tokens.size(); ++index)
        swapped += (index == 0 ? "" : "_") + tokens[index];
    return swapped;
}

std::string GetStateText(const GAME_JUDOKA_PAIR_STATE &state)
{
    return std::string("state ") + state.GetName().GetNameCharacters();
}

// Serves state names and motion names alike; the owner tells where in the graph the name stands.
void CheckName(DATA_REPORT &report, const std::string &name, const std::string &owner)
{
    const std::string fault = DATA_GRAPH_CHECKER::FindMirrorWordFault(name);
    if (!fault.empty())
        report.AddRunError(GRAPH_PLACE, owner + ": " + fault);
}

// The inputs the transition asks for, as the cue letters of each fighter in order, sorted:
// "B/N" for player one's hip alone; "" when it asks for none.
std::string GetInputText(const GAME_JUDOKA_PAIR_STATE_TRANSITION &transition)
{
    PRIMITIVE_TEXT player_one_letters;
    PRIMITIVE_TEXT player_two_letters;
    transition.AppendCueLetters(player_one_letters, player_two_letters);
    std::string one = player_one_letters.GetCharacters();
    std::string two = player_two_letters.GetCharacters();
    // Player one's letters alone decide whether there is an input to compare.
    if (one.empty())
        return "";
    // Sorting makes the same inputs equal whatever order their conditions were written in: "BA"
    // and "AB" both read "AB". The slash keeps the fighters apart, so "A/BC" and "AB/C" stay
    // different.
    std::sort(one.begin(), one.end());
    std::sort(two.begin(), two.end());
    return one + "/" + two;
}

// Reports every pair of transitions of the state on one input, of which only the first is ever
// taken, so that a command would lead to one throw or another by the files' order.
void CheckInputs(DATA_REPORT &report, const GAME_JUDOKA_PAIR_STATE &state)
{
    // Maps each input to the first transition that asks for it. Later ones are all held against
    // that first one: if transitions 1, 3 and 4 share an input, the report names 1 with 3 and 1
    // with 4.
    std::map<std::string, INT32> first_transitions;
    for (INT32 index = 0; index < state.StateTransitionTable.GetItemCount(); ++index)
    {
        const GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = state.StateTransitionTable[index];
        const std::string input = GetInputText(transition);
        // Transitions without an input, such as those that follow by themselves, may stand side by
        // side and are not compared.
        if (input.empty())
            continue;
        const auto inserted = first_transitions.emplace(input, index);
        if (inserted.second)
            continue;
        const GAME_JUDOKA_PAIR_STATE *first =
            state.StateTransitionTable[inserted.first->second].GetTargetState();
        const GAME_JUDOKA_PAIR_STATE *second = transition.GetTargetState();
        report.AddRunError(
            GRAPH_PLACE, GetStateText(state) + ": transitions " + std::to_string(inserted.first->second + 1) +
                             " to " + (first != nullptr ? first->GetName().GetNameCharacters() : "nothing") +
                             " and " + std::to_string(index + 1) + " to " +
                             (second != nullptr ? second->GetName().GetNameCharacters() : "nothing") +
                             " are taken on the same input " + input + ", so the second is never taken");
    }
}

// Reports a throw state whose name is not "P_ONE_" or "P_TWO_" and its technique's identifier,
// the name the statistics and the menus find the technique by.
void CheckThrowStateName(DATA_REPORT &report, const GAME_JUDOKA_PAIR_STATE &state)
{
    // A throw without a technique has no identifier to compare with; CheckStates reports it on its
    // own.
    if (state.StateType != THROW_STATE_TYPE || state.TechniqueIndex < 0)
        return;
    const std::string name = state.GetName().GetNameCharacters();
    const std::string identifier = GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIdentifier(state.TechniqueIndex);
    // The whole name is compared, so a suffix after the identifier is a fault as well.
    if (name != "P_ONE_" + identifier && name != "P_TWO_" + identifier)
        report.AddRunError(GRAPH_PLACE, GetStateText(state) +
                                            ": a state of type 8 is named P_ONE_ or P_TWO_ and " +
                                            "its technique's identifier alone, here " + identifier);
}

// Checks the states and transitions of the loaded chart against the motions' durations.
void CheckStates(DATA_REPORT &report, const GAME_JUDOKA_PAIR_STATE_CHART &chart,
                 const std::map<std::string, REAL32> &motion_durations)
{
    // The count is tested first so that state 0 is not asked of an empty chart.
    if (chart.GetStateCount() == 0 ||
        std::string(chart.GetState(0)->GetName().GetNameCharacters()) != "HOLDING")
        report.AddRunError(GRAPH_PLACE, "state 0 of the pair-state graph is not HOLDING");
    for (INT32 index = 0; index < chart.GetStateCount(); ++index)
    {
        const GAME_JUDOKA_PAIR_STATE &state = *chart.GetState(index);
        const std::string owner = GetStateText(state);
        CheckName(report, state.GetName().GetNameCharacters(), owner);
        if (state.GetSymetricState() == nullptr)
            report.AddRunError(GRAPH_PLACE, owner + ": no state has its mirrored name");
        const INT32 type = state.StateType;
        // These types need a leader, 0 for player one or 1 for player two, because the checks of
        // answers, duels and training paths compare leaders.
        const bool it_is_led = type == 7 || type == 8 || type == 9 || type == 11;
        if (it_is_led && state.LeadingJudokaIndex != 0 && state.LeadingJudokaIndex != 1)
            report.AddRunError(GRAPH_PLACE, owner + ": a state of type " + std::to_string(type) +
                                                " names its leading fighter with P_ONE or P_TWO");
        // Holds for throws and duels, whose technique IsOfTechnique later compares with that of a
        // training path.
        if ((type == 8 || type == 9) && state.TechniqueIndex < 0)
            report.AddRunError(GRAPH_PLACE, owner + ": a state of type " + std::to_string(type) +
                                                " names a technique after P_ONE_ or P_TWO_");
        CheckThrowStateName(report, state);
        CheckInputs(report, state);
        for (INT32 transition_index = 0; transition_index < state.StateTransitionTable.GetItemCount();
             ++transition_index)
        {
            const GAME_JUDOKA_PAIR_STATE_TRANSITION &transition =
                state.StateTransitionTable[transition_index];
            const GAME_JUDOKA_PAIR_STATE *target = transition.GetTargetState();
            const std::string transition_text =
                owner + ", transition " + std::to_string(transition_index + 1) + " to " +
                (target != nullptr ? target->GetName().GetNameCharacters() : "nothing");
            if (transition.StateTransitionConditionTable.GetItemCount() == 0)
                report.AddRunError(GRAPH_PLACE, transition_text + ": no if clause, so it is never taken");
            const std::string motion = transition.MotionName.GetCharacters();
            if (motion.empty())
                report.AddRunError(GRAPH_PLACE, transition_text + ": no motion_0");
            else
            {
                // A motion's name is put through the same mirror test as a state's, since a
                // transition's mirrored copy must name a real motion too.
                CheckName(report, motion, transition_text);
                // The map is empty when the motion list could not be loaded; each motion named in
                // the graph is then reported here.
                if (motion_durations.count(motion) == 0)
                    report.AddRunError(GRAPH_PLACE,
                                       transition_text + ": the motion list holds no motion " + motion);
            }
        }
    }
}

// Tells whether the state is a throw's attempt: of type 7, with a way to a throw its own leader
// leads.
bool IsThrowAttempt(const GAME_JUDOKA_PAIR_STATE &state)
{
    if (state.StateType != ATTEMPT_STATE_TYPE)
        return false;
    for (INT32 index = 0; index < state.StateTransitionTable.GetItemCount(); ++index)
    {
        const GAME_JUDOKA_PAIR_STATE *target = state.StateTransitionTable[index].GetTargetState();
        // The same leader must carry the attempt through: a throw led by the other fighter is a
        // counter, which does not make the state a throw's attempt.
        if (target != nullptr && target->StateType == THROW_STATE_TYPE &&
            target->LeadingJudokaIndex == state.LeadingJudokaIndex)
            return true;
    }
    return false;
}

// Tells whether a transition of the state is a counter into a throw led by the leader of the
// answer's target.
bool HasCounterOf(const GAME_JUDOKA_PAIR_STATE &state, const GAME_JUDOKA_PAIR_STATE *answer_target)
{
    for (INT32 index = 0; index < state.StateTransitionTable.GetItemCount(); ++index)
    {
        const GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = state.StateTransitionTable[index];
        const GAME_JUDOKA_PAIR_STATE *target = transition.GetTargetState();
        // An answer without a target has no leader to compare, so the result is then false.
        if (transition.HasBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsCounter) && target != nullptr &&
            answer_target != nullptr && target->LeadingJudokaIndex == answer_target->LeadingJudokaIndex)
            return true;
    }
    return false;
}

// Checks the answers: a counter leads out of an attempt to a throw of the other fighter, a dodge
// to a state of type 6, and each throw's attempt declares its counter and has an answer for the
// technique table to find.
void CheckAnswers(DATA_REPORT &report, const GAME_JUDOKA_PAIR_STATE_CHART &chart)
{
    for (INT32 index = 0; index < chart.GetStateCount(); ++index)
    {
        GAME_JUDOKA_PAIR_STATE &state = *chart.GetState(index);
        const std::string owner = GetStateText(state);
        for (INT32 transition_index = 0; transition_index < state.StateTransitionTable.GetItemCount();
             ++transition_index)
        {
            const GAME_JUDOKA_PAIR_STATE_TRANSITION &transition =
                state.StateTransitionTable[transition_index];
            const GAME_JUDOKA_PAIR_STATE *target = transition.GetTargetState();
            // A lesson sees a dodged attempt by its type-6 state, which counter chains never enter.
            if (transition.ItIsDodge() && target != nullptr && target->StateType != DODGE_STATE_TYPE)
                report.AddRunError(GRAPH_PLACE, owner + ", transition " +
                                                    std::to_string(transition_index + 1) + " to " +
                                                    target->GetName().GetNameCharacters() +
                                                    ": a dodge leads to a state of type 6, not of type " +
                                                    std::to_string(target->StateType));
            if (!transition.HasBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsCounter) || target == nullptr)
                continue;
            // A sacrifice counter may open its own attempt, which the partner can still escape.
            const bool it_is_throw_or_attempt =
                target->StateType == THROW_STATE_TYPE || (target != &state && IsThrowAttempt(*target));
            // Example: out of an attempt led by fighter 0, a counter passes when it leads to a
            // throw, or a throw's attempt, led by fighter 1; with leader 0 again it is reported.
            if (state.StateType != ATTEMPT_STATE_TYPE || !it_is_throw_or_attempt ||
                target->LeadingJudokaIndex == state.LeadingJudokaIndex)
                report.AddRunError(GRAPH_PLACE, owner + ", transition " +
                                                    std::to_string(transition_index + 1) + " to " +
                                                    target->GetName().GetNameCharacters() +
                                                    ": a counter leads out of an attempt (type 7) to a "
                                                    "throw (type 8), or to a throw's attempt, that the "
                                                    "other fighter leads");
        }
        // Attempts that lead to no throw of their own leader need no answer, so the rest applies
        // to throws' attempts alone.
        if (!IsThrowAttempt(state))
            continue;
        const GAME_JUDOKA_PAIR_STATE_TRANSITION *answer = state.FindCounterAnswer(state.LeadingJudokaIndex);
        // The has_counter flag is looked at only once an answer is found, so an attempt lacking
        // both gives a single error.
        if (answer == nullptr)
            report.AddRunError(GRAPH_PLACE, owner + ": the throw's attempt has no counter answer, a counter "
                                                    "or a dodge of the other fighter out of it");
        else if (!state.HasCounter)
            report.AddRunError(GRAPH_PLACE, owner + ": the throw's attempt has a counter answer but no "
                                                    "has_counter yes");
        // The training's answer is the first one: a counter, where there is one, comes first.
        if (answer != nullptr && answer->ItIsDodge() && HasCounterOf(state, answer->GetTargetState()))
            report.AddRunError(GRAPH_PLACE, owner + ": the dodge comes before the counter, so the training "
                                                    "answers the attempt with the dodge");
    }
}

// Returns the state that the transitions of the state lead to once the duel's winner is set,
// null when none of them holds then.
const GAME_JUDOKA_PAIR_STATE *FindWinnerTarget(const GAME_JUDOKA_PAIR_STATE &state, INT32 winner)
{
    // A fresh table in which just the winner is set: conditions on other parameters are judged by
    // the values the table starts with.
    GAME_COMBAT_PARAMETER_TABLE table;
    table.GetProperty(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex).SetInteger(winner);
    for (INT32 index = 0; index < state.StateTransitionTable.GetItemCount(); ++index)
    {
        const GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = state.StateTransitionTable[index];
        const GAME_JUDOKA_PAIR_STATE_TRANSITION_CONDITION_ARRAY &clauses =
            transition.StateTransitionConditionTable;
        for (INT32 clause = 0; clause < clauses.GetItemCount(); ++clause)
        {
            // The clauses of a transition are alternatives, so one true clause is enough, and the
            // first transition in list order wins. With "= 0" leading to A and "= 1" to B, winner
            // 1 gives B.
            if (clauses[clause].IsTrue(table))
                return transition.GetTargetState();
        }
    }
    return nullptr;
}

// Checks the hold-down: the mini-game's ground state is there with its mirror, both of type 9,
// and every type-9 state leaves for a type-3 state, whose score flag ends the duel, once either
// fighter has won it.
void CheckDuel(DATA_REPORT &report, const GAME_JUDOKA_PAIR_STATE_CHART &chart,
               const std::map<std::string, REAL32> &motion_durations, REAL32 duel_duration)
{
    const GAME_JUDOKA_PAIR_STATE *ground_state = chart.FindState(PRIMITIVE_NAME(GROUND_STATE_NAME));
    // Without the ground state there is no mirror to ask for; the first branch below then reports
    // the absent state alone.
    const GAME_JUDOKA_PAIR_STATE *mirror =
        ground_state != nullptr ? ground_state->GetSymetricState() : nullptr;
    if (ground_state == nullptr)
        report.AddRunError(GRAPH_PLACE, std::string("no state ") + GROUND_STATE_NAME +
                                            ", which the rolling mini-game links by its name");
    else if (ground_state->StateType != DUEL_STATE_TYPE || mirror == nullptr ||
             mirror->StateType != DUEL_STATE_TYPE)
        report.AddRunError(GRAPH_PLACE, std::string("state ") + GROUND_STATE_NAME +
                                            ": the mini-game's ground state and its mirror are of type 9");
    for (INT32 index = 0; index < chart.GetStateCount(); ++index)
    {
        const GAME_JUDOKA_PAIR_STATE &state = *chart.GetState(index);
        // A motion into the duel holds the struggle until the duel ends.
        for (INT32 transition_index = 0; transition_index < state.StateTransitionTable.GetItemCount();
             ++transition_index)
        {
            const GAME_JUDOKA_PAIR_STATE_TRANSITION &transition =
                state.StateTransitionTable[transition_index];
            const GAME_JUDOKA_PAIR_STATE *target = transition.GetTargetState();
            // A motion that is not in the map has no duration to compare and is skipped here;
            // CheckStates reports it.
            const auto found = motion_durations.find(transition.MotionName.GetCharacters());
            // The millisecond allows for rounding. For a duel of 6 s, a motion of 5.9995 s passes
            // because 6.0005 reaches 6, while one of 5.9 s is reported.
            if (target == nullptr || target->StateType != DUEL_STATE_TYPE ||
                found == motion_durations.end() || found->second + 0.001f >= duel_duration)
                continue;
            report.AddRunError(GRAPH_PLACE, GetStateText(state) + ", transition " +
                                                std::to_string(transition_index + 1) + " to " +
                                                target->GetName().GetNameCharacters() + ": its motion " +
                                                found->first + " lasts " + std::to_string(found->second) +
                                                " s, shorter than the duel's " +
                                                std::to_string(duel_duration) + " s (" + DUEL_DURATION_KEY +
                                                "), so the pair stands still before "
                                                "the duel ends");
        }
        // The motion test above looks at the ways into a duel from any state; from here on the
        // state must be a duel itself.
        if (state.StateType != DUEL_STATE_TYPE)
            continue;
        // Both outcomes are tried because either fighter may win, whichever of them leads the
        // hold.
        for (INT32 winner = 0; winner < 2; ++winner)
        {
            const GAME_JUDOKA_PAIR_STATE *target = FindWinnerTarget(state, winner);
            if (target == nullptr || target->StateType != SCORE_STATE_TYPE)
                report.AddRunError(GRAPH_PLACE, GetStateText(state) + ": on " + WINNER_CONDITIONS[winner] +
                                                    " no transition leads to a state of type 3, so the "
                                                    "duel's end scores nothing");
        }
    }
}

// Returns the line (from 1) of the position in the text.
INT32 GetLine(const char *text, const char *position)
{
    // Counts the line breaks before the position, so the first line is 1 and a position just after
    // the first break gives 2. Both pointers must lie in the same text.
    return INT32(std::count(text, position, '\n')) + 1;
}

// Reports every condition of the parsed node and below that names the winner parameter unless
// it is written as one of the two conditions the mirrored copy exchanges.
void CheckWinnerConditions(DATA_REPORT &report, const PARSED_NODE &node,
                           const GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR &grammar, const std::string &path,
                           const char *text)
{
    // The recursion ends at a condition node, whose text is judged as a whole; other nodes are
    // just walked through. The text must be the one the tree was built from, as the node's span
    // points into it.
    if (grammar.IsNodeOfRule(node, "ParameterCondition"))
    {
        // The node ends with the blanks and comment that follow it.
        std::string condition = node.GetText().GetCharacters();
        // When there is no comment, find gives npos and the minimum makes the erase start at the
        // end, which removes nothing. "MiniGameWinnerIndex = 0  -- won" is cut to
        // "MiniGameWinnerIndex = 0" by this line and the next.
        condition.erase(std::min(condition.find("--"), condition.size()));
        condition.erase(condition.find_last_not_of(" \t\r\n") + 1);
        // The comparison is by characters, so "MiniGameWinnerIndex=0" is reported although it
        // means the same. Conditions on other parameters pass untouched.
        if (condition.find(WINNER_PARAMETER) != std::string::npos && condition != WINNER_CONDITIONS[0] &&
            condition != WINNER_CONDITIONS[1])
            report.AddRunError(GRAPH_PLACE, path + ":" + std::to_string(GetLine(text, node.GetSpan().Begin)) +
                                                ": the winner condition \"" + condition +
                                                "\" is not written \"" + WINNER_CONDITIONS[0] + "\" or \"" +
                                                WINNER_CONDITIONS[1] +
                                                "\" with single blanks, which the mirrored copy exchanges");
        return;
    }
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        CheckWinnerConditions(report, *child, grammar, path, text);
}

// Reads every state file of the list as the chart does and checks how its winner conditions are
// written.
void CheckWinnerConditionTexts(DATA_REPORT &report)
{
    PRIMITIVE_TEXT list_text;
    // A list that cannot be read ends this check quietly, because Check has already reported what
    // went wrong when the chart was read.
    if (!PERSISTENT_SYSTEM::GetInstance().ReadTextFile(list_text, PRIMITIVE_TEXT(LIST_FILE_NAME)))
    {
        ClearPendingError();
        return;
    }
    const GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR grammar;
    std::istringstream lines(list_text.GetCharacters());
    std::string line;
    while (std::getline(lines, line))
    {
        // Also strips the carriage return that getline leaves on Windows line ends. On a blank
        // line the search gives npos, and adding 1 wraps to 0, which empties the line.
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (line.empty() || line.compare(0, 2, "--") == 0)
            continue;
        // Each file gets its own preprocessor, so nothing defined in one file reaches the next.
        // The comments are kept, which is why CheckWinnerConditions cuts them off itself.
        SCRIPT_PREPROCESSOR preprocessor;
        preprocessor.SetItRemovesComments(false);
        PRIMITIVE_TEXT text;
        COUNTED_REF_TO_<PARSED_NODE> tree;
        const char *error_position = nullptr;
        // A file that cannot be preprocessed or parsed is passed over, and its error is cleared
        // below so that it does not weigh on the next file.
        if (preprocessor.PreprocessFileToText(text, PRIMITIVE_TEXT(line.c_str())) &&
            grammar.BuildTree(tree, error_position, text.GetCharacters()) && !tree.IsNull())
            CheckWinnerConditions(report, *tree, grammar, line, text.GetCharacters());
        ClearPendingError();
    }
}

// Tells whether the throw or duel state is one of the technique: its own, or for a duel, the
// technique its holder's win is named after (a training of the winning technique practises the
// duel that leads to it).
bool IsOfTechnique(const GAME_JUDOKA_PAIR_STATE &state, GAME_COMBAT_TECHNIQUE_INDEX technique)
{
    if (state.TechniqueIndex == technique)
        return true;
    // The leader is used below both as the winner and for the name's prefix, so it must be 0 or 1,
    // and the technique must be a real one for its identifier to be asked.
    if (state.StateType != DUEL_STATE_TYPE || technique < 0 ||
        (state.LeadingJudokaIndex != 0 && state.LeadingJudokaIndex != 1))
        return false;
    // Plays the duel's end with its own leader as winner. For leader 0 and a technique identified
    // as X, the score state reached must be named "P_ONE_X".
    const GAME_JUDOKA_PAIR_STATE *won = FindWinnerTarget(state, state.LeadingJudokaIndex);
    if (won == nullptr || won->StateType != SCORE_STATE_TYPE)
        return false;
    const std::string prefix = state.LeadingJudokaIndex == 0 ? "P_ONE_" : "P_TWO_";
    return won->GetName().GetNameCharacters() ==
           prefix + GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIdentifier(technique);
}

// Checks what the path leads to: it starts in the hold, ends in a technique state of its own
// technique led by the performer (player one) or, for a resist path, by player two after an
// attempt of his that has an answer; it takes at most four transitions and shows a command.
void CheckPathEnds(DATA_REPORT &report, const DATA_TRAINING_PATH &path,
                   GAME_COMBAT_TRAINING_TECHNIQUE_INDEX training_index,
                   const GAME_JUDOKA_PAIR_STATE_CHART &chart)
{
    // These faults lie in the path list, so they are reported at the path's line there and not
    // under the graph's archive.
    const auto add_error = [&](const std::string &text)
    { report.AddSourceError(DATA_TRAINING_PATH_LIST::FILE_PATH, path.Line, path.Identifier + ": " + text); };
    // The path must hold at least one state: front, back and the subtraction below rely on it.
    if (path.States.front() != "HOLDING")
        add_error("the path starts at " + path.States.front() + ", not at HOLDING");
    // A path of five states has four transitions and passes; one of six has five and is reported.
    if (path.States.size() - 1 > MAXIMUM_COMMAND_TRANSITION_COUNT)
        add_error("the path takes " + std::to_string(path.States.size() - 1) + " transitions, more than " +
                  std::to_string(MAXIMUM_COMMAND_TRANSITION_COUNT));
    // Player one is the one being taught: he leads the end of a perform path, while in a resist
    // path player two attacks and leads it.
    const INT32 leader = path.ItIsResist ? 1 : 0;
    const GAME_COMBAT_TECHNIQUE_INDEX technique =
        GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIndexOfTrainingTechnique(training_index);
    const GAME_JUDOKA_PAIR_STATE *end = chart.FindState(PRIMITIVE_NAME(path.States.back().c_str()));
    // An end state the chart does not know is passed over here; the test of the path's links in
    // CheckTrainingPaths covers it.
    if (end != nullptr && ((end->StateType != THROW_STATE_TYPE && end->StateType != DUEL_STATE_TYPE) ||
                           !IsOfTechnique(*end, technique) || end->LeadingJudokaIndex != leader))
        add_error("the path ends in " + path.States.back() + ", not in a state of type 8 or 9 of " +
                  GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIdentifier(technique) + " that player " +
                  (path.ItIsResist ? "two" : "one") + " leads");
    if (path.ItIsResist)
    {
        bool it_has_answered_attempt = false;
        // Looks at the states between the first and the last, since the path starts in the hold
        // and ends in the throw or duel itself.
        for (size_t index = 1; index + 1 < path.States.size(); ++index)
        {
            GAME_JUDOKA_PAIR_STATE *state = chart.FindState(PRIMITIVE_NAME(path.States[index].c_str()));
            // One attempt led by player two with an answer is enough, wherever on the way it lies.
            it_has_answered_attempt =
                it_has_answered_attempt ||
                (state != nullptr && state->StateType == ATTEMPT_STATE_TYPE &&
                 state->LeadingJudokaIndex == 1 && state->FindCounterAnswer(1) != nullptr);
        }
        if (!it_has_answered_attempt)
            add_error("the resist path passes no attempt of player two that has an answer");
    }
    const GAME_JUDOKA_PAIR_STATE_PATH &shown =
        chart.GetTrainingPath(path.ItIsResist ? SHOWN_RESIST_SET : SHOWN_PERFORM_SET, training_index);
    // An empty loaded path is left to the comparison in CheckTrainingPaths, so that it is not
    // reported as an empty command too.
    if (shown.GetTransitionCount() != 0 && shown.GetCueText(false).GetCharacterCount() == 0)
        add_error("the path's command is empty: no transition of it asks player one for an input");
}

// Checks each listed path against the graph and the chart's loaded copy; the zones of the
// perform paths against the motions before them.
void CheckTrainingPaths(DATA_REPORT &report, const DATA_TRAINING_PATH_LIST &training_paths,
                        const GAME_JUDOKA_PAIR_STATE_CHART &chart, const GAME_COMBAT_TECHNIQUE_TABLE &table,
                        const std::map<std::string, REAL32> &motion_durations)
{
    for (const DATA_TRAINING_PATH &path : training_paths.GetPaths())
    {
        // The game addresses training paths by index, so the identifier is looked up among the
        // training techniques.
        GAME_COMBAT_TRAINING_TECHNIQUE_INDEX training_index = -1;
        for (GAME_COMBAT_TRAINING_TECHNIQUE_INDEX index = 0; index < GAME_COMBAT_TRAINING_TECHNIQUE_COUNT;
             ++index)
        {
            if (path.Identifier == GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueIdentifier(index))
                training_index = index;
        }
        // Without an index there is no loaded path or technique to compare with, so a path with an
        // unknown identifier gets none of the checks below.
        if (training_index < 0)
            continue;
        // Entry n leads from state n to state n + 1. A null is kept for a link that is not found,
        // so that the positions still match the path's states.
        std::vector<const GAME_JUDOKA_PAIR_STATE_TRANSITION *> links;
        for (size_t index = 0; index + 1 < path.States.size(); ++index)
        {
            const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = chart.FindTransitionBetween(
                PRIMITIVE_NAME(path.States[index].c_str()), PRIMITIVE_NAME(path.States[index + 1].c_str()));
            if (transition == nullptr)
                report.AddSourceError(DATA_TRAINING_PATH_LIST::FILE_PATH, path.Line,
                                      "no transition of the pair-state graph leads from " +
                                          path.States[index] + " to " + path.States[index + 1]);
            links.push_back(transition);
        }
        CheckPathEnds(report, path, training_index, chart);
        // Each path is looked for in two sets, 0 and 1 for a perform path, 2 and 3 for a resist
        // path.
        const INT32 first_set = path.ItIsResist ? 2 : 0;
        for (INT32 set_index = first_set; set_index < first_set + 2; ++set_index)
        {
            const GAME_JUDOKA_PAIR_STATE_PATH &loaded = chart.GetTrainingPath(set_index, training_index);
            // The loaded path may be longer: with three links, a loaded path of four transitions
            // passes if its first three are the same. The transitions are compared by address, so
            // both sides must come from this one chart.
            bool it_is_same = loaded.GetTransitionCount() >= INT32(links.size());
            for (size_t index = 0; it_is_same && index < links.size(); ++index)
                it_is_same = loaded.GetTransition(INT32(index)) == links[index];
            if (!it_is_same)
                report.AddRunError(GRAPH_PLACE, std::string(DATA_TRAINING_PATH_LIST::FILE_NAMES[set_index]) +
                                                    ": the game reads another path for " + path.Identifier);
        }
        // Zones are checked for perform paths alone.
        if (path.ItIsResist)
            continue;
        const INT32 zone_length = table.GetTechniqueZoneLength(
            GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIndexOfTrainingTechnique(training_index));
        // The probe belongs to no state; it carries the technique's zone length so that the game's
        // own rule decides whether the zone fits.
        GAME_JUDOKA_PAIR_STATE_TRANSITION probe;
        probe.SetZoneLength(zone_length);
        // Starts at 1 because the zone of a transition follows the motion of the one before it. On
        // a path HOLDING, A, B, the motion from HOLDING to A must outlast the zone of the
        // transition from A to B.
        for (size_t index = 1; index < links.size(); ++index)
        {
            // A link that was not found is already reported above and has no motion to measure.
            if (links[index - 1] == nullptr || links[index] == nullptr)
                continue;
            const auto found = motion_durations.find(links[index - 1]->MotionName.GetCharacters());
            if (found != motion_durations.end() && !probe.DoesZoneFitAfter(found->second))
                report.AddSourceError(DATA_TRAINING_PATH_LIST::FILE_PATH, path.Line,
                                      std::string("the motion ") + found->first + " (" +
                                          std::to_string(found->second) + " s) before " + path.States[index] +
                                          " -> " + path.States[index + 1] + " does not outlast the zone of " +
                                          path.Identifier +
                                          " by more than 0.3 s, so the zone would be lowered");
        }
    }
}

// Every state of the chart with the transitions into it and out of it.
std::vector<DATA_GRAPH_JUNCTION> GetJunctions(const GAME_JUDOKA_PAIR_STATE_CHART &chart)
{
    // Filled in two rounds: names and positions first, then the transitions, because a transition
    // may lead to a state further on in the chart.
    std::vector<DATA_GRAPH_JUNCTION> junctions(size_t(chart.GetStateCount()));
    std::map<const GAME_JUDOKA_PAIR_STATE *, size_t> indexes;
    for (INT32 index = 0; index < chart.GetStateCount(); ++index)
    {
        indexes[chart.GetState(index)] = size_t(index);
        junctions[size_t(index)].StateName = chart.GetState(index)->GetName().GetNameCharacters();
    }
    for (INT32 index = 0; index < chart.GetStateCount(); ++index)
    {
        const GAME_JUDOKA_PAIR_STATE &state = *chart.GetState(index);
        for (INT32 transition_index = 0; transition_index < state.StateTransitionTable.GetItemCount();
             ++transition_index)
        {
            const GAME_JUDOKA_PAIR_STATE_TRANSITION &transition =
                state.StateTransitionTable[transition_index];
            const auto target = indexes.find(transition.GetTargetState());
            // A transition without a target matches no state of the chart and appears in no
            // junction.
            if (target == indexes.end())
                continue;
            const DATA_GRAPH_JUNCTION::TRANSITION link = {junctions[size_t(index)].StateName + " -> " +
                                                              junctions[target->second].StateName,
                                                          transition.MotionName.GetCharacters()};
            // The same link is entered at both its ends; a transition from a state to itself thus
            // stands in both lists of one junction.
            junctions[size_t(index)].Outgoing.push_back(link);
            junctions[target->second].Incoming.push_back(link);
        }
    }
    return junctions;
}
} // namespace

std::string DATA_GRAPH_CHECKER::FindMirrorWordFault(const std::string &name)
{
    const std::string mirrored =
        GAME_JUDOKA_PAIR_STATE_CHART::MirrorStateText(PRIMITIVE_TEXT(name.c_str())).GetCharacters();
    // The game's mirror and the token-wise swap must agree on the whole name. "P_ONE_X" gives
    // "P_TWO_X" both ways and is no fault; a difference means the game's mirror changed something
    // that is not a whole token.
    if (mirrored == SwapMirrorTokens(name))
        return "";
    return name + " holds a mirror word inside a word: its mirrored copy reads " + mirrored;
}

bool DATA_GRAPH_CHECKER::Check(DATA_REPORT &report, const DATA_TRAINING_PATH_LIST &training_paths,
                               std::vector<DATA_GRAPH_JUNCTION> *junctions)
{
    // The report may already hold errors from other checks, so the result rests on whether the
    // count has grown.
    const INT32 error_count = report.GetErrorCount();
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    if (system.HasInputFile(PRIMITIVE_TEXT(COMPILED_FILE_NAME)))
        report.AddRunError(GRAPH_PLACE, std::string("the game finds ") + COMPILED_FILE_NAME +
                                            ", which it reads instead of the graph's text files");
    // Clears what the search for the compiled file may have left pending, so that it is not taken
    // for an error of a later step.
    ClearPendingError();

    std::map<std::string, REAL32> motion_durations;
    {
        // The motion table lives for this block alone; what the checks need, the seconds by motion
        // name, is copied into the map.
        VARIABLE_MOTION_TABLE motions;
        // A list that fails to load is not reported at this point; the empty map shows it through
        // the motion checks of CheckStates.
        if (motions.LoadMotionList(PRIMITIVE_TEXT("anim_pak")))
        {
            for (INT32 index = 0; index < motions.GetMotionCount(); ++index)
                motion_durations[motions.GetMotionAt(index)->Name.GetText().GetCharacters()] =
                    motions.GetMotionAt(index)->GetDuration().GetSecondCount();
        }
        ClearPendingError();
    }

    // Must exist before the chart is read, so that the problems raised while reading reach it.
    DATA_PROBLEM_COLLECTOR collector;
    // Instances left from earlier use may have been read from other files; once they are removed,
    // GetInstance builds the chart anew from what is mounted now.
    GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance();
    GAME_COMBAT_TECHNIQUE_TABLE::RemoveInstance();
    GAME_JUDOKA_PAIR_STATE_CHART &chart = GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
    // An error in reading does not end the run: the checks go on with whatever states the chart
    // holds.
    if (IsErrorPending())
        report.AddRunError(GRAPH_PLACE, std::string("reading ") + LIST_FILE_NAME + ": " + TakeError());
    ReportProblems(report, collector, std::string("reading ") + LIST_FILE_NAME);
    CheckStates(report, chart, motion_durations);
    CheckAnswers(report, chart);
    // Released on both sides of the read: before, so that the duration comes from a freshly read
    // configuration, and after, so that this one does not stay behind for later users.
    ReleaseGameInformationConfiguration();
    const REAL32 duel_duration = GetGameInformationConfiguration().GetRealValue(DUEL_DURATION_KEY);
    ReleaseGameInformationConfiguration();
    ClearPendingError();
    CheckDuel(report, chart, motion_durations, duel_duration);
    CheckWinnerConditionTexts(report);
    // The junctions are taken while the chart still exists, as it is removed at the end of this
    // method.
    if (junctions != nullptr)
        *junctions = GetJunctions(chart);

    GAME_COMBAT_TECHNIQUE_TABLE &table = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
    // Drops the errors and problems that arose in between, so that those reported below belong to
    // the reading of the training files.
    ClearPendingError();
    collector.TakeProblems();
    // Must come before CheckTrainingPaths, which compares the listed paths with the ones read into
    // the chart here.
    chart.ReadTrainingPaths();
    if (IsErrorPending())
        report.AddRunError(GRAPH_PLACE, std::string("reading the training files: ") + TakeError());
    ReportProblems(report, collector, "reading the training files");
    CheckTrainingPaths(report, training_paths, chart, table, motion_durations);

    // From here on the references to the table and the chart must not be used; the next
    // GetInstance starts with fresh ones.
    GAME_COMBAT_TECHNIQUE_TABLE::RemoveInstance();
    GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance();
    ClearPendingError();
    return report.GetErrorCount() == error_count;
}
