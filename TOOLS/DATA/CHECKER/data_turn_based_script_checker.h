#pragma once

class DATA_LABEL_TABLE;
class DATA_REPORT;

// Checks the turn-based layout script that the mounted file system serves, loaded as the game's
// panel loads it (read, preprocessed, compiled under its chunk name, run, "Initialize" called)
// without a script failure. It defines "Initialize", "MessageForNextPanel",
// "MessageToRestartGame" and a screen for every name the explanations may ask for: the 27 events
// and, when the game finds the pair-state graph, every name of its turn-based screen list
// (DATA_TURN_BASED_GRAPH), as well as every name of the list's table once the script has run in
// the engine's Lua. Each screen, built with its messages and a restart offered, fails nowhere,
// stays within the panel's pools and shows only labels that TEXT/labels.tsv has with a text of
// their own in each of the six languages, none left to the English fallback; so does every label
// the script writes out in quotes ("TB_..."); each text a screen shows, in every language, keeps
// its box (fitted to the text above its point) on the 640 x 480 screen.
class DATA_TURN_BASED_SCRIPT_CHECKER
{
public:
    // Reports every fault at the script; false when there was any. Leaves the pair-state chart
    // unread.
    static bool Check(DATA_REPORT &report, const DATA_LABEL_TABLE &labels);
};
