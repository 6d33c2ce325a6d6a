#pragma once

class DATA_LABEL_TABLE;
class DATA_REPORT;

// Checks the dictionaries that the mounted file system serves, through the engine's language
// system: with each button dictionary in turn as the shared dictionary, each language loads
// with exactly the labels of the two tables, each translating to its text of the table with
// every button reference replaced by that dictionary's name of the button, each text with
// exactly the markers of the arguments the code passes. When the game finds
// keyboard_configuration.txt, each button's gameplay name is the caption (key_caps.tsv) of the
// key that "PlayerAlone" gives it. With tutorial.tsv, each language's lesson dictionary loads
// alone, as the lessons load it, with exactly its rows and their texts.
class DATA_DICTIONARY_CHECKER
{
public:
    // Reports every fault, naming the language, the button dictionary and the label; false
    // when there was any. Leaves the language singleton as it was.
    static bool Check(DATA_REPORT &report, const DATA_LABEL_TABLE &labels);
};
