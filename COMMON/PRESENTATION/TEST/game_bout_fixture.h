#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"

#include <string>

// The small data set of a headless bout, written into a test folder with the engine's own
// writers: the pair-state graph (the hold and o goshi), the motions of the pair, the combat and
// the referee, the rules, stamina and zone files, o goshi's technique lines, the roster with
// the level profiles, delay files and scripts of judokas 1 (who throws with o goshi at the end
// of its window) and 2 (who waits), the empty regions of the "traditional" dojo, lesson 1 and
// the pictures the pair is dressed with.
struct GAME_BOUT_FIXTURE
{
    // Keys of the roster judokas 1 and 2, whose scripts the bouts run.
    static constexpr const char *ATTACKER_KEY = "tori";
    static constexpr const char *WAITER_KEY = "uke";
    // The keyboard device code of player one's hip button (H).
    static constexpr unsigned char HIPS_KEY = 35;

    // Adds a state file with a syntax error on its third line to the graph.
    bool ItHasBadStateFile = false;
    // Gives judoka 2 a script that does not compile (on its second line).
    bool ItHasBadScript = false;

    // Writes the files into the folder.
    void Write(TEST_FOLDER &folder) const;
};
