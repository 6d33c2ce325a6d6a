/*
 * Runs the lesson voice reader on arbitrary bytes, with small fixed label and sound files around
 * them. ReadDataLessonVoices writes the two halves of an input as a lesson and as tutorial rows,
 * then reads labels, sounds and voices in turn, each stage needing the one before. The speeches of
 * short enough voices are then made into files in a table. GetFolder writes the fixed files once
 * per process; the two that depend on the input are rewritten on every run.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "TOOLS/DATA/READER/data_label_table.h"
#include "TOOLS/DATA/READER/data_motion_list.h"
#include "TOOLS/DATA/SOUND/data_lesson_voice_list.h"
#include "TOOLS/DATA/SOUND/data_sound_list.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>
#include <string>

namespace
{
// The separator of the two files in an input.
constexpr char FILE_SEPARATOR = '\f';
// Voices of longer texts are read but not spoken.
constexpr size_t LONGEST_SPOKEN_TEXT = 64;

const TEST_FOLDER &GetFolder()
{
    static const TEST_FOLDER folder("fuzz_data_lesson_voices");
    // A static initializer runs once, so the lambda writes these files on the first call only. It
    // must stay below folder, which it uses. ReadDataLessonVoices does not write to these paths,
    // so they keep their content between runs.
    static const bool it_is_written = [&]()
    {
        folder.WriteFile("DATA/TEXT/labels.tsv", "label\tfrench\tenglish\tdutch\tgerman\titalian\tspanish\n");
        folder.WriteFile("DATA/TEXT/buttons.tsv", "label\tgameplay\tplatform\tkey\n");
        folder.WriteFile("DATA/TEXT/code_labels.txt", "");
        folder.WriteFile("DATA/TEXT/key_caps.tsv", "code\tcaption\n");
        folder.WriteFile("DATA/AUDIO/sounds.txt", "speech taken Bonjour\n");
        return true;
    }();
    (void)it_is_written;
    return folder;
}

// The input is "LESSON/lesson_01.txt" and the rows of "TEXT/tutorial.tsv" after its header,
// separated by a form feed: reads the labels and the lesson's voices and speaks the short ones.
void ReadDataLessonVoices(const UINT8 *bytes, size_t byte_count)
{
    const char *characters = reinterpret_cast<const char *>(bytes);
    const char *end = characters + byte_count;
    // Only the first form feed divides the input; later ones stay in the tutorial rows. Without
    // one, the whole input is the lesson and the tutorial file holds just its header.
    const char *separator = std::find(characters, end, FILE_SEPARATOR);
    const TEST_FOLDER &folder = GetFolder();
    folder.WriteFile("DATA/LESSON/lesson_01.txt", std::string(characters, separator));
    folder.WriteFile(std::string("DATA/") + DATA_LABEL_TABLE::TUTORIAL_FILE_PATH,
                     "label\tfrench\tenglish\tdutch\tgerman\titalian\tspanish\n" +
                         std::string(separator == end ? end : separator + 1, end));
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    DATA_REPORT report;
    DATA_LABEL_TABLE labels;
    DATA_SOUND_LIST sounds;
    DATA_LESSON_VOICE_LIST voices;
    // The order matters: voices.Read takes the labels and sounds read before it, and && stops at
    // the first failure. The sounds get an empty motion list.
    if (labels.Read(report, data_folder) && sounds.Read(report, data_folder, DATA_MOTION_LIST()) &&
        voices.Read(report, data_folder, labels, sounds))
    {
        std::vector<DATA_SPEECH_RECIPE> short_speeches;
        for (const DATA_LESSON_VOICE &voice : voices.GetVoices())
            if (voice.Speech.Text.size() <= LONGEST_SPOKEN_TEXT)
                short_speeches.push_back(voice.Speech);
        DATA_GENERATED_FILE_TABLE files;
        DATA_SOUND_LIST::WriteSpeechFiles(report, short_speeches, files);
    }
    ClearPendingError();
}

void WriteDataLessonVoicesSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedText(seed_array,
                   "Lesson\n-- a voice\nAudio Name bow ItIsSubtitled true SubtitleDuration 2.0\n"
                   "Sequence\n    Text Label hint Duration 1.0\n    Audio Name grip\nEnd\n"
                   "Group FinishedIfAny true\n    Audio Name bow\n    Wait Duration 1.0\nEnd\n"
                   "\fbow_0\tSaluez.\tBow.\t\t\t\t\nbow_1\tEncore.\tAgain.\t\t\t\t\n"
                   "hint\tRegardez.\tWatch.\t\t\t\t\ngrip\tx\ty\t\t\t\t\ngrip_0\t=[grip]\tz\t\t\t\t\n");
    // The lesson's audio name is that of the speech which GetFolder puts in sounds.txt.
    AppendSeedText(seed_array,
                   "Lesson\nAudio Name taken\nText Label x Duration 2\n\ftaken_0\ta\tb\t\t\t\t\n");
    // The audio name is missing here, and the tutorial label is a bare "_0".
    AppendSeedText(seed_array, "Lesson\nLoop 2 Audio Name\n\f_0\t\xC3\xA9t\xC3\xA9\ta\t\t\t\t\n");
    AppendSeedText(seed_array, "Lesson\nTechnique 1 Name 6 FailureSound thud FailureMessage M\n"
                               "SetStamina Player 0 Level 50 -- no real\n\fM\ta\tb\t\t\t\t\n");
}
} // namespace

FUZZ_TARGET(data_lesson_voices, ReadDataLessonVoices, WriteDataLessonVoicesSeeds);
