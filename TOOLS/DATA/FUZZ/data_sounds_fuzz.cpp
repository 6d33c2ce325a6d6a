#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "TOOLS/DATA/READER/data_motion_list.h"
#include "TOOLS/DATA/SOUND/data_sound_list.h"
#include "TOOLS/DATA/SOUND/data_sound_synthesizer.h"
#include "TOOLS/DATA/SOUND/data_speech_synthesizer.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>
#include <string>

namespace
{
// Sounds beyond this many frames times voices are read but not rendered, so that a run stays
// quick.
constexpr INT64 LARGEST_RENDERED_WORK = 22050 * 4;
// Longer texts are read but not spoken.
constexpr size_t LONGEST_SPOKEN_TEXT = 64;

// The separator of the two files in an input.
constexpr char FILE_SEPARATOR = '\f';

const TEST_FOLDER &GetFolder()
{
    static const TEST_FOLDER folder("fuzz_data_sounds");
    return folder;
}

// The input is "AUDIO/sounds.txt" and "AUDIO/code_sounds.txt" separated by a form feed (a
// missing part is an empty file): reads both and, when they read, renders the small sounds and
// writes their WAV bytes, and speaks the short texts.
void ReadDataSounds(const UINT8 *bytes, size_t byte_count)
{
    const char *characters = reinterpret_cast<const char *>(bytes);
    const char *end = characters + byte_count;
    const char *separator = std::find(characters, end, FILE_SEPARATOR);
    const TEST_FOLDER &folder = GetFolder();
    folder.WriteFile(std::string("DATA/") + DATA_SOUND_LIST::FILE_PATH, std::string(characters, separator));
    folder.WriteFile(std::string("DATA/") + DATA_SOUND_LIST::CODE_SOUND_FILE_PATH,
                     std::string(separator == end ? end : separator + 1, end));
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    DATA_REPORT report;
    DATA_SOUND_LIST list;
    if (list.Read(report, data_folder, DATA_MOTION_LIST()))
    {
        for (const DATA_SOUND_RECIPE &sound : list.GetSounds())
        {
            if (INT64(sound.GetFrameCount()) * INT64(sound.Voices.size()) > LARGEST_RENDERED_WORK)
                continue;
            std::vector<INT16> frames;
            std::string error;
            if (DATA_SOUND_SYNTHESIZER::Render(frames, error, sound))
                DATA_SOUND_SYNTHESIZER::GetWaveBytes(frames, DATA_SOUND_LIST::FREQUENCY);
        }
        for (const DATA_SPEECH_RECIPE &speech : list.GetSpeeches())
        {
            std::vector<INT16> frames;
            std::string error;
            if (speech.Text.size() <= LONGEST_SPOKEN_TEXT)
                DATA_SPEECH_SYNTHESIZER::Speak(frames, error, speech.Language, speech.Text,
                                               DATA_SOUND_LIST::SPEECH_LEVEL);
        }
    }
    ClearPendingError();
}

void WriteDataSoundsSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    FUZZ_INPUT input = ReadFuzzSourceFile("DATA/AUDIO/sounds.txt");
    input.push_back(UINT8(FILE_SEPARATOR));
    const FUZZ_INPUT code_sounds = ReadFuzzSourceFile("DATA/AUDIO/code_sounds.txt");
    input.insert(input.end(), code_sounds.begin(), code_sounds.end());
    seed_array.push_back(input);
    AppendSeedText(seed_array, "sound chime 0.3 -3 copies hall\n"
                               "    melody 0 0.05 0.5 bell c6 e6+g6 = - 880 adsr 0.002 0.02 0.5 0.01\n"
                               "    formant 0 0.2 1 150 120 sha tremolo 4 0.5 lowpass 3000\n"
                               "sound loop 0.2 -12 loop\n    noise 0.1 0.2 1 highpass 200\n"
                               "    drum 0 0.1 1 200 80\n    sweep 0 0.1 1 saw 200 c5\n"
                               "\fchime default\nloop arena\n");
    AppendSeedText(seed_array, "speech d01 language ja \xE3\x81\xAB\xE3\x81\xA0\xE3\x82\x93\n"
                               "speech hello Bonjour, \xC3\xA0 vous !\nspeech language language\n"
                               "speech d02 language zz mot\n\f");
}
} // namespace

FUZZ_TARGET(data_sounds, ReadDataSounds, WriteDataSoundsSeeds);
