#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <string>
#include <vector>

class GAME_JUDOKA_PAIR_STATE_CHART;

// A screen name the pair-state graph makes the turn-based explanations ask for: a neutral state
// (type 0 or 4), or a transition ("<STATE>_TO_<TARGET>") into a state that is neither neutral
// nor of type 3 or 8, with its kind, the identifier of its technique ("" for none) and the
// fighter who leads it (0, 1, or -1 for neither).
struct DATA_TURN_BASED_NAME
{
    std::string Name;
    std::string Kind;
    std::string Technique;
    INT32 Leader = -1;

    bool operator==(const DATA_TURN_BASED_NAME &other) const = default;
};

// The turn-based screen list, "turn_based_graph.lua": made from the loaded graph (the mirrored
// copies included) once the run folder is staged, a Lua table that the layout script includes
// and builds a screen for each row of. The kinds, the first that applies:
// - "move": a neutral state;
// - "exit": a way out of a ground state (type 9), of the ground state's technique;
// - "ground": a way into a ground state, of its technique;
// - "dodge": a dodge, or a way into a state of type 6, of the dodge's technique (41);
// - "answer": a counter, or a way from a state led by one fighter into one led by the other;
// - "finish": a way out of an attempt (type 5 or 7);
// - "entry": any other way, into an attempt after a move or a dodge.
// The technique of a way is its target's when the target is a technique state (8 or 9), else
// that of the first technique state the target leads to for its own leader.
class DATA_TURN_BASED_GRAPH
{
public:
    // The file's name, and the Lua table it defines.
    static constexpr const char *FILE_NAME = "turn_based_graph.lua";
    static constexpr const char *TABLE_NAME = "TURN_BASED_GRAPH";

    // The names of the chart, in name order, each once.
    static std::vector<DATA_TURN_BASED_NAME> GetNames(const GAME_JUDOKA_PAIR_STATE_CHART &chart);
    // The file's text for the names.
    static std::string MakeScript(const std::vector<DATA_TURN_BASED_NAME> &names);
    // The names of the graph the mounted file system serves, read into a fresh chart whose
    // faults are left to the graph check; none when the game finds no "state_chart.txt".
    static std::vector<DATA_TURN_BASED_NAME> ReadMountedNames();
};
