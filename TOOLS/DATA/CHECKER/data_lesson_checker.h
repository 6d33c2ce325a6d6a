#pragma once

#include <string>

class DATA_PACK_LIST;
class DATA_REPORT;

// Checks the lessons that the mounted file system serves, through the game's readers, each
// fault reported at its line of DATA/LESSON/: each lesson file the game finds loads with
// GAME_LESSON::Load without a fault and with steps, a number written without its decimal point
// where a real is read named as such; every label that a Text, Continue or Technique step shows
// is in the lesson dictionary or the language dictionary of each of the six languages; every
// Audio step's resource has its voice "<resource>.wav" in tutorial_streams.pak and, in every
// language, as many subtitle lines as in French, at least one; every PlayStateChartTechnique
// name is a transition of the pair-state graph, every PauseAtAnimationPercentage name a state;
// every Technique "Name" is a lesson technique number (0 to 40) and every State number 0 to 7;
// every InterfaceControl names a control of the HUD's layout, or "ALL".
class DATA_LESSON_CHECKER
{
public:
    // The archive of the lessons' voices, below PC.
    static constexpr const char *VOICE_ARCHIVE = "AUDIO\\tutorial_streams.pak";

    // Reports every fault; false when there was any. Nothing is checked when the game finds no
    // lesson file. Leaves the chart singleton released, so that its next use reads the files
    // again.
    static bool Check(DATA_REPORT &report, const DATA_PACK_LIST &packs);
    // Returns why the unread rest of a lesson text that the grammar stops at fails, when its
    // first line writes a number without a decimal point where a rule reads a real ("Duration 2"
    // gives "Duration 2 is no real: write 2.0"); "" otherwise.
    static std::string FindIntegerForReal(const std::string &rest);
};
