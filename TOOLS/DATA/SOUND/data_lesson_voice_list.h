#pragma once

#include "TOOLS/DATA/SOUND/data_sound_list.h"
#include "TOOLS/DATA/data_generated_file_table.h"

#include <string>
#include <vector>

class DATA_FOLDER;
class DATA_LABEL_TABLE;
class DATA_REPORT;

// One voice of the lessons: the resource an Audio step plays and the subtitle lines it speaks.
struct DATA_LESSON_VOICE
{
    // The spoken text: the French subtitle lines joined by blanks, the resource as its name.
    DATA_SPEECH_RECIPE Speech;
    // The number of subtitle lines.
    INT32 LineCount = 0;
};

// A failure sound that a lesson's Technique step plays, where the lesson names it.
struct DATA_LESSON_FAILURE_SOUND
{
    std::string Name;
    std::string File;
    INT32 Line = 0;
};

// The voices of the lessons, from the lesson files "LESSON/lesson_01.txt" to "lesson_08.txt"
// that the data folder holds, read with the game's lesson grammar: each resource an Audio step
// names, once, in file order, speaks the French texts of its subtitle rows "<resource>_0",
// "<resource>_1"... of tutorial.tsv up to the first label the table lacks, in the default
// language of the spoken sounds, into "<resource>.wav". It keeps the failure sounds the lessons
// name too, which the bank "tutorial" must define.
class DATA_LESSON_VOICE_LIST
{
public:
    // The folder of the lesson files below the data folder.
    static constexpr const char *FOLDER_PATH = "LESSON/";

    // Reads the lesson files; reports a file the grammar does not read whole, a resource without
    // its "_0" row and a resource whose voice a sound of sounds.txt also makes; false when there
    // was any.
    bool Read(DATA_REPORT &report, const DATA_FOLDER &data_folder, const DATA_LABEL_TABLE &labels,
              const DATA_SOUND_LIST &sounds);
    // Adds "<resource>.wav" of each voice to the files; false with the errors reported.
    bool WriteFiles(DATA_REPORT &report, DATA_GENERATED_FILE_TABLE &files) const;

    // The voices, in the order of the lessons and of their Audio steps.
    const std::vector<DATA_LESSON_VOICE> &GetVoices() const { return Voices; }
    // The failure sounds the Technique steps name, each where it is named, in file order.
    const std::vector<DATA_LESSON_FAILURE_SOUND> &GetFailureSounds() const { return FailureSounds; }
    // The voice of the sample name; null when none.
    const DATA_LESSON_VOICE *FindVoice(const std::string &sample_name) const;

private:
    std::vector<DATA_LESSON_VOICE> Voices;
    std::vector<DATA_LESSON_FAILURE_SOUND> FailureSounds;
};
