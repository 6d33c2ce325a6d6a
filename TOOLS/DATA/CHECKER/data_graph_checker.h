#pragma once

#include <string>
#include <vector>

class DATA_REPORT;
struct DATA_GRAPH_JUNCTION;
class DATA_TRAINING_PATH_LIST;

// Checks the pair-state graph and the training paths that the mounted file system serves,
// through the game's readers: a fresh chart reads "state_chart.txt" with every file's mirrored
// copy, reporting nothing; state 0 is "HOLDING"; every state declares its type and has its
// mirror; states of types 7, 8, 9 and 11 have a leading fighter, types 8 and 9 a technique;
// every transition has a target and a clause, and a motion_0 that the motion list holds; state
// and motion names hold a mirror word only as the tokens P_ONE/P_TWO and player_1_/player_2_;
// no compiled "state_chart.bin" is found. A counter leads out of an attempt (type 7) to a throw
// (type 8) of the other fighter or to his throw's attempt; a dodge leads to a state of type 6; each throw's
// attempt has an answer (a counter or a dodge), a counter listed before a dodge, and declares has_counter
// yes; "P_ONE_ADAKA_JIME_PLAYING" and its mirror are of type 9; every type-9 state leaves for a type-3 state
// whichever fighter wins the duel, every motion into one lasts at least the duel
// ("ROLLING_MINIGAMES_Timing\Duration" of the rules), and each winner condition of the state
// files is written "MiniGameWinnerIndex = 0" or "= 1" with single blanks, as the mirrored copy
// exchanges them. A fresh technique table then reads the training
// files as the list gives them, every link of a path a transition of the graph, and the motion
// before each later transition of a perform path outlasts its technique's zone by more than
// 0.3 s, so that raising the zone lengths keeps them. The command grammar: no state has two
// transitions on one input; a type-8 state is named "P_ONE_" or "P_TWO_" and its technique's
// identifier alone; every path starts at HOLDING, takes at most four transitions, shows a command
// that is not empty and ends in a technique state of its own technique (or a duel whose holder's
// win is named after it), led by player one for a perform path, by player two for a resist path
// that passes an answered attempt of his.
class DATA_GRAPH_CHECKER
{
public:
    // Reports every fault; false when there was any. Leaves the chart and technique table
    // singletons released, so that their next use reads the files again.
    // Gives every state of the loaded chart with the transitions into and out of it, when asked.
    static bool Check(DATA_REPORT &report, const DATA_TRAINING_PATH_LIST &training_paths,
                      std::vector<DATA_GRAPH_JUNCTION> *junctions = nullptr);
    // Returns why the state or motion name holds a mirror word inside a word, "" when it does
    // not.
    static std::string FindMirrorWordFault(const std::string &name);
};
