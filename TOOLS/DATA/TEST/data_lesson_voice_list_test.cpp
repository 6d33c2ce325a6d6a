/*
 * Checks how spoken voices are gathered from lesson scripts and turned into sound files. A helper
 * fills a test folder with a tutorial table, numbered lessons and a sounds source, then reads
 * labels, sounds and voices in that order, because the voices are read against the other two. Two
 * tests compare the voices found and the exact error text of refused lessons. The last one writes
 * the voices, opens one through the host's decoder and measures its length, peak level and pauses.
 */
#include "HOST/SOUND/host_sound_decoder.h"
#include "HOST/SOUND/host_sound_file.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/READER/data_label_table.h"
#include "TOOLS/DATA/READER/data_motion_list.h"
#include "TOOLS/DATA/SOUND/data_lesson_voice_list.h"
#include "TOOLS/DATA/SOUND/data_sound_list.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// A small lesson: a subtitled voice, a second voice inside a sequence, the first again inside a
// group.
const char *const LESSON = "Lesson\n"
                           "-- the bow\n"
                           "Audio Name lesson_bow ItIsSubtitled true\n"
                           "Sequence\n"
                           "    Text Label lesson_hint Duration 2.0\n"
                           "    Audio Name lesson_grip\n"
                           "End\n"
                           "Group FinishedIfAny true\n"
                           "    Audio Name lesson_bow\n"
                           "    Wait Duration 1.0\n"
                           "End\n";

// The subtitle rows of the lesson's voices.
const char *const TUTORIAL_ROWS =
    "lesson_bow_0\tSaluez votre partenaire\\navant le combat.\tBow to your partner\\nbefore the "
    "bout.\t\t\t\t\n"
    "lesson_bow_1\tPuis saisissez sa veste.\tThen take hold of his jacket.\t\t\t\t\n"
    "lesson_hint\tRegardez bien.\tWatch closely.\t\t\t\t\n"
    "lesson_grip_0\tUne main au revers, l'autre \xC3\xA0 la manche.\tOne hand on the lapel, the other on "
    "the sleeve.\t\t\t\t\n";

// Writes the texts, the tutorial table with the rows, the lesson files (by number from 1) and
// the sounds, then reads the labels, the sounds and the voices; the report holds the errors.
bool ReadVoices(DATA_LESSON_VOICE_LIST &voices, DATA_REPORT &report, const DATA_TEST_FOLDER &folder,
                const std::string &rows, const std::vector<std::string> &lessons,
                const std::string &sounds = "")
{
    folder.WriteTexts();
    folder.WriteData(DATA_LABEL_TABLE::TUTORIAL_FILE_PATH,
                     "label\tfrench\tenglish\tdutch\tgerman\titalian\tspanish\n" + rows);
    // Lessons are numbered from 1 with a fixed "0" before the number, so index 0 becomes
    // lesson_01.txt; the expected errors name the files this way.
    for (size_t index = 0; index < lessons.size(); ++index)
        folder.WriteData("LESSON/lesson_0" + std::to_string(index + 1) + ".txt", lessons[index]);
    folder.WriteData(DATA_SOUND_LIST::FILE_PATH, sounds);
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    DATA_LABEL_TABLE labels;
    DATA_SOUND_LIST sound_list;
    // The && stops at the first failed read, so the voices are never read against labels or sounds
    // that failed. The report then holds the errors of that step and of those before it.
    return labels.Read(report, data_folder) && sound_list.Read(report, data_folder, DATA_MOTION_LIST()) &&
           voices.Read(report, data_folder, labels, sound_list);
}
} // namespace

TEST(DataLessonVoiceList, EachAudioResourceSpeaksItsFrenchSubtitleRowsOnce)
{
    DATA_TEST_FOLDER folder;
    DATA_LESSON_VOICE_LIST voices;
    DATA_REPORT report;
    // The read fails because of lesson_end alone. The check is an EXPECT so that the test goes on
    // to look at the voices kept in spite of the error.
    EXPECT_FALSE(ReadVoices(voices, report, folder, TUTORIAL_ROWS,
                            {LESSON, "Lesson\nAudio Name lesson_grip\nAudio Name lesson_end\n"},
                            "sound click 0.05 -3\n    tone 0 0.05 1 sine 1000\n"));
    // The second lesson names a voice without rows; the first lesson's voices are read all the same.
    EXPECT_EQ(GetErrorText(report),
              "DATA/LESSON/lesson_02.txt:3: the Audio step's resource lesson_end has no subtitle row "
              "lesson_end_0 in DATA/TEXT/tutorial.tsv, so its voice would say nothing\n");
    ASSERT_EQ(voices.GetVoices().size(), 2u);
    const DATA_LESSON_VOICE &bow = voices.GetVoices()[0];
    EXPECT_EQ(bow.Speech.Name, "lesson_bow");
    EXPECT_EQ(bow.Speech.File, "LESSON/lesson_01.txt");
    EXPECT_EQ(bow.Speech.Line, 3);
    EXPECT_EQ(bow.Speech.Language, "fr");
    // The rows _0 and _1 are joined by a space into one text. The backslash and n written inside
    // row _0 are a line break of the subtitle, which must become a space here or it would be
    // spoken or glue two words together.
    EXPECT_EQ(bow.Speech.Text, "Saluez votre partenaire avant le combat. Puis saisissez sa veste.");
    EXPECT_EQ(bow.LineCount, 2);
    const DATA_LESSON_VOICE &grip = voices.GetVoices()[1];
    EXPECT_EQ(grip.Speech.Name, "lesson_grip");
    EXPECT_EQ(grip.Speech.Line, 6);
    EXPECT_EQ(grip.Speech.Text, "Une main au revers, l'autre \xC3\xA0 la manche.");
    EXPECT_EQ(grip.LineCount, 1);
    // Addresses are compared, so the search must hand out the list's own entry and not an equal
    // copy.
    EXPECT_EQ(voices.FindVoice("lesson_grip"), &grip);
    // lesson_hint has a subtitle row, but a Text step names it and no Audio step does, so it is
    // not a voice.
    EXPECT_EQ(voices.FindVoice("lesson_hint"), nullptr);
}

TEST(DataLessonVoiceList, RefusesALessonItCannotReadAndAVoiceWithoutWords)
{
    struct CASE
    {
        const char *Name;
        std::string Lesson;
        std::string Sounds;
        std::string Error;
    };
    const CASE cases[] = {
        {"a duration without a decimal point",
         "Lesson\nText Label lesson_hint Duration 2\nAudio Name lesson_bow\n", "",
         "DATA/LESSON/lesson_01.txt:2: the lesson grammar reads no further (\"invalid script line\"): "
         "Duration 2 is no real: write 2.0"},
        {"a subtitle row missing its _0", "Lesson\n\nAudio Name lesson_bow_1\n", "",
         "DATA/LESSON/lesson_01.txt:3: the Audio step's resource lesson_bow_1 has no subtitle row "
         "lesson_bow_1_0 in DATA/TEXT/tutorial.tsv, so its voice would say nothing"},
        {"a voice sounds.txt makes too", "Lesson\nAudio Name lesson_bow\n", "speech lesson_bow Bonjour\n",
         "DATA/LESSON/lesson_01.txt:2: the voice lesson_bow.wav is also made by DATA/AUDIO/sounds.txt"},
    };
    // Each case gets its own folder, list and report, so no file or error of one case can reach
    // the next. The single lesson is written as lesson_01.txt, the name all the expected errors
    // carry.
    for (const CASE &test_case : cases)
    {
        DATA_TEST_FOLDER folder;
        DATA_LESSON_VOICE_LIST voices;
        DATA_REPORT report;
        EXPECT_FALSE(ReadVoices(voices, report, folder, TUTORIAL_ROWS, {test_case.Lesson}, test_case.Sounds))
            << test_case.Name;
        EXPECT_EQ(GetErrorText(report), test_case.Error + "\n") << test_case.Name;
        // Refusals belong in the report; an error left pending in the program's error state would
        // fail the case even when the text is right.
        EXPECT_FALSE(IsErrorPending()) << test_case.Name;
    }
}

TEST(DataLessonVoiceList, AVoiceReadsBackThroughTheHostReaderAndLastsItsLines)
{
    DATA_TEST_FOLDER folder;
    DATA_LESSON_VOICE_LIST voices;
    DATA_REPORT report;
    ASSERT_TRUE(ReadVoices(voices, report, folder, TUTORIAL_ROWS, {LESSON})) << GetErrorText(report);
    DATA_GENERATED_FILE_TABLE files;
    ASSERT_TRUE(voices.WriteFiles(report, files)) << GetErrorText(report);
    ASSERT_EQ(files.size(), 2u);
    const PRIMITIVE_UINT8_ARRAY &bytes = files.at("lesson_bow.wav");
    // The string is built from a pair of pointers, not from a terminated text, so zero bytes in
    // the sound data do not cut it short.
    folder.WriteFile("lesson_bow.wav",
                     std::string(bytes.GetItemArray(), bytes.GetItemArray() + bytes.GetItemCount()));

    HOST_SOUND_FILE file;
    ASSERT_TRUE(file.Open(GetDefaultHostSoundFileCallbacks(),
                          folder.GetPhysicalPath("lesson_bow.wav").GetCharacters()));
    std::string reason;
    const std::unique_ptr<HOST_SOUND_DECODER> decoder = OpenHostSoundDecoder(file, reason);
    ASSERT_NE(decoder, nullptr) << reason;
    EXPECT_EQ(decoder->GetFrequency(), DATA_SOUND_LIST::FREQUENCY);
    EXPECT_EQ(decoder->GetChannelCount(), 1);
    EXPECT_EQ(decoder->GetSampleByteCount(), 2);
    // One channel of two bytes makes one INT16 a frame. The 16 spare frames leave room for a
    // decoder that delivers more than it announces, which the comparison of the counts below would
    // then show.
    std::vector<INT16> frames(decoder->GetFrameCount() + 16, 0);
    std::uint32_t read_count = 0;
    ASSERT_TRUE(decoder->Read(frames.data(), std::uint32_t(frames.size()), read_count))
        << decoder->GetFailure();
    frames.resize(read_count);
    ASSERT_EQ(read_count, decoder->GetFrameCount());

    // Two lines of about ten syllables, said at a speaking pace: two to six seconds.
    const REAL64 seconds = REAL64(frames.size()) / DATA_SOUND_LIST::FREQUENCY;
    EXPECT_GT(seconds, 2.0);
    EXPECT_LT(seconds, 6.0);
    INT32 peak = 0;
    for (const INT16 frame : frames)
        peak = std::max(peak, std::abs(INT32(frame)));
    // The level is in decibels below full scale: a level of -6 would give 32767 x 10^(-6/20),
    // about 16422. The loudest frame must match the rounded value exactly, so the speech is scaled
    // to its peak. The frames are widened to INT32 first, where the absolute value of -32768 fits.
    EXPECT_EQ(peak, INT32(std::lround(32767.0 * std::pow(10.0, DATA_SOUND_LIST::SPEECH_LEVEL / 20.0))));
    // The pauses between the words: a tenth of a second or more of near silence, several times.
    INT32 pause_count = 0;
    INT32 quiet_run = 0;
    for (const INT16 frame : frames)
    {
        quiet_run = std::abs(INT32(frame)) < 300 ? quiet_run + 1 : 0;
        // Equality counts a pause once, at the frame where the run reaches a tenth of a second;
        // with >= a pause of 0.3 s would be counted again at every later frame. One louder frame
        // sets the run back to 0.
        if (quiet_run == DATA_SOUND_LIST::FREQUENCY / 10)
            ++pause_count;
    }
    EXPECT_GE(pause_count, 1) << "the sentence break is heard";
}
