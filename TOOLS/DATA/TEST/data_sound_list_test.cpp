/*
 * Checks the path from sound recipe text to samples: reading and refusing lines, rendering 16-bit
 * frames, writing WAV bytes, and speaking text. Each test writes small recipe files into a
 * temporary folder, lets DATA_SOUND_LIST read them, and passes the recipes it holds to the
 * synthesizers. Rendered sound is judged by measurement, with zero crossings standing for pitch or
 * noisiness and the largest absolute sample for level. Frame positions in the tests are seconds
 * times 22050, so 0.2 s is 4410 frames.
 */
#include "HOST/SOUND/host_sound_decoder.h"
#include "HOST/SOUND/host_sound_file.h"
#include "TOOLS/DATA/READER/data_motion_list.h"
#include "TOOLS/DATA/SOUND/data_sound_list.h"
#include "TOOLS/DATA/SOUND/data_sound_synthesizer.h"
#include "TOOLS/DATA/SOUND/data_speech_synthesizer.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// Reads the sounds of the file text and, when given, the code's list; the report holds the
// errors.
bool ReadSounds(DATA_SOUND_LIST &list, DATA_REPORT &report, const std::string &text,
                const std::string &code_sounds = "")
{
    // The folder lives only for this call, so whatever the callers render or look up afterwards
    // comes from what Read has taken into the list.
    DATA_TEST_FOLDER folder;
    folder.WriteData(DATA_SOUND_LIST::FILE_PATH, text);
    // With no code list the file is not written at all, and the tests that leave it out still
    // expect the read to succeed.
    if (!code_sounds.empty())
        folder.WriteData(DATA_SOUND_LIST::CODE_SOUND_FILE_PATH, code_sounds);
    // The motion list is empty here, so no sound events join; the test of the joined events calls
    // Read itself with a filled one.
    return list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")), DATA_MOTION_LIST());
}

// The frames of the one sound of the file text.
std::vector<INT16> Render(const std::string &text)
{
    // EXPECT rather than ASSERT is used in this helper because a fatal assertion can only return
    // from a void function. After a failed read or render the frames still go back to the caller,
    // whose own size check then stops the test.
    DATA_SOUND_LIST list;
    DATA_REPORT report;
    EXPECT_TRUE(ReadSounds(list, report, text)) << GetErrorText(report);
    std::vector<INT16> frames;
    std::string error;
    // Guards the index below: a refused text may leave no sound, and the result is then an empty
    // vector.
    if (!list.GetSounds().empty())
    {
        EXPECT_TRUE(DATA_SOUND_SYNTHESIZER::Render(frames, error, list.GetSounds()[0])) << error;
    }
    return frames;
}

// The number of sign changes among the frames from the first to the end.
INT32 CountZeroCrossings(const std::vector<INT16> &frames, size_t first, size_t end)
{
    // Zero counts as positive, so a run of silence adds nothing. A plain wave crosses twice a
    // period: one second of 440 Hz gives about 880. The loop starts one past the first frame
    // because each frame is compared with the one before it, and a range of fewer than two frames
    // gives 0.
    INT32 count = 0;
    for (size_t frame = first + 1; frame < end; ++frame)
        if ((frames[frame - 1] < 0) != (frames[frame] < 0))
            ++count;
    return count;
}

INT32 GetPeak(const std::vector<INT16> &frames, size_t first, size_t end)
{
    // Samples are widened to 32 bits before the absolute value, so -32768 counts as 32768. An
    // empty range gives 0, the same as silence.
    INT32 peak = 0;
    for (size_t frame = first; frame < end; ++frame)
        peak = std::max(peak, std::abs(INT32(frames[frame])));
    return peak;
}
} // namespace

// Runs a table of faulty texts, each through a fresh list and report, and compares the whole error
// text. The exact comparison also proves that one fault gives one message: a sound line refused
// for its length, for instance, does not also complain that it has no voice.
TEST(DataSoundList, RefusesEachBadLineWithItsFileLineAndWhatIsWrong)
{
    // Name only labels a failure. Message is the expected text without the file and line in front,
    // which the loop adds.
    struct CASE
    {
        const char *Name;
        // Recipe lines joined by newlines with none at the end; the line to be reported must be
        // the last, since the loop works out the expected number from that.
        std::string Lines;
        std::string Message;
    };
    // Some cases sit right on a limit. A looping sound of 1 s refuses a voice that starts at 1 s,
    // so a start must lie before the end. A melody's length is its step times its notes: 0.3 s
    // times the four notes "a4 = = =" is 1.2 s, too long for 1 s. When a sample is made twice, the
    // later line is at fault and its message names the earlier one.
    const CASE cases[] = {
        {"a voice before any sound", "tone 0 0.1 1 sine 440",
         "a voice belongs to the sound line above it, and none is"},
        {"an unknown kind", "sound s 1 -3\nnoise 0 1 1\nbuzz 0 0.1 1",
         "expected sound, speech or a voice (tone, sweep, chord, noise, "
         "drum, formant, melody): buzz"},
        {"an upper-case name", "sound Click 1 -3",
         "a sound name holds lower-case letters, digits and '_': Click"},
        {"a sound too long", "sound s 61 -3", "expected a length from 0.01 to 60 seconds: 61"},
        {"a level above full scale", "sound s 1 3", "expected a peak level from -60 to 0 dBFS: 3"},
        {"copies without prefix", "sound s 1 -3 copies", "copies takes one prefix at least"},
        {"a prefix twice", "sound s 1 -3 copies a a", "the prefix a is given twice"},
        {"a word after the copies' place", "sound s 1 -3 loud",
         "expected loop, then copies and its prefixes: loud"},
        {"a sample made twice", "sound a_s 1 -3\nnoise 0 1 1\nsound s 1 -3 copies a",
         "the sample a_s is also made at line 2"},
        {"a sound without voice", "sound s 1 -3", "the sound s has no voice"},
        {"a voice without gain", "sound s 1 -3\ntone 0 0.5",
         "a voice gives its kind, its start and length in "
         "seconds and its gain: tone START LENGTH GAIN WAVE PITCH"},
        {"a voice of no length", "sound s 1 -3\ntone 0 0 1 sine 440",
         "expected a start of 0 s or more, a length above 0 s and a gain above 0: 0 0 1"},
        {"a tone without pitch", "sound s 1 -3\ntone 0 1 1 sine", "tone takes WAVE PITCH"},
        {"a word past a tone's pitch", "sound s 1 -3\ntone 0 1 1 sine 440 loud",
         "unknown option (adsr, tremolo, lowpass, highpass): loud"},
        {"a chord of one pitch", "sound s 1 -3\nchord 0 1 1 sine c4", "chord takes WAVE PITCH PITCH..."},
        {"an unknown wave", "sound s 1 -3\ntone 0 1 1 pulse 440",
         "unknown wave (sine, triangle, square, saw, bell): pulse"},
        {"a pitch above the range", "sound s 1 -3\ntone 0 1 1 sine 12000",
         "a pitch is Hz from 20 to 10000 or a note name (a4, cs5, bb3): 12000"},
        {"a note name out of the scale", "sound s 1 -3\ntone 0 1 1 sine h4",
         "a pitch is Hz from 20 to 10000 or a note name (a4, cs5, bb3): h4"},
        {"a melody held before its first note", "sound s 1 -3\nmelody 0 0.1 1 sine = a4",
         "\"=\" holds the note before it, and the melody begins with it"},
        {"a bad note of a chord", "sound s 1 -3\nmelody 0 0.1 1 sine a4+x",
         "a note is pitches joined by '+', \"-\" or \"=\"; a pitch is Hz from 20 to 10000 or a note name "
         "(a4, "
         "cs5, bb3): a4+x"},
        {"a syllable of an unknown sign", "sound s 1 -3\nformant 0 0.5 1 150 120 qa",
         "a syllable is consonants (h s sh z j k t p g d b m n w y r) and vowels (a e i o u), one vowel at "
         "least: qa"},
        {"a syllable without vowel", "sound s 1 -3\nformant 0 0.5 1 150 120 sh",
         "a syllable is consonants (h s sh z j k t p g d b m n w y r) and vowels (a e i o u), one vowel at "
         "least: sh"},
        {"a syllable too short for its consonants", "sound s 1 -3\nformant 0 0.1 1 150 120 sha",
         "the syllable sha lasts 0.140000 s at least"},
        {"an unknown option", "sound s 1 -3\nnoise 0 1 1 reverb 2",
         "unknown option (adsr, tremolo, lowpass, highpass): reverb"},
        {"an option twice", "sound s 1 -3\nnoise 0 1 1 lowpass 500 lowpass 600",
         "the option lowpass is given twice"},
        {"an envelope short of a value", "sound s 1 -3\nnoise 0 1 1 adsr 0 0 1", "adsr takes 4 values"},
        {"a sustain above full", "sound s 1 -3\nnoise 0 1 1 adsr 0 0 2 0",
         "adsr takes an attack, a decay, a sustain level from 0 to 1 and a release, the times in seconds"},
        {"a tremolo of no rate", "sound s 1 -3\nnoise 0 1 1 tremolo 0 0.5",
         "tremolo takes a rate in Hz above 0 and a depth from 0 to 1"},
        {"a filter corner out of range", "sound s 1 -3\nnoise 0 1 1 highpass 10",
         "highpass takes a corner in Hz from 20 to 10000"},
        {"a voice past its sound", "sound s 1 -3\nnoise 0.5 0.6 1",
         "the voice ends at 1.100000 s, after its sound's 1.000000 s"},
        {"a melody past its sound", "sound s 1 -3\nmelody 0 0.3 1 sine a4 = = =",
         "the voice ends at 1.200000 s, after its sound's 1.000000 s"},
        {"a voice starting after its looping sound", "sound s 1 -3 loop\nnoise 1 0.5 1",
         "the voice starts after its sound's 1.000000 s"},
        {"a voice longer than its loop", "sound s 1 -3 loop\nnoise 0.5 1.5 1",
         "the voice lasts longer than its looping sound's 1.000000 s"},
        {"a speech without text", "speech d01 language ja",
         "expected speech NAME [language LANGUAGE] TEXT..."},
        {"a speech in a language no voice speaks", "speech d01 language xx hello",
         "no voice of libespeak-ng speaks the language xx"},
        {"a voice after a speech", "speech d01 un\nnoise 0 1 1",
         "a voice belongs to the sound line above it, and none is"},
        {"a speech made twice", "speech d01 un\nspeech d01 deux", "the sample d01 is also made at line 2"},
    };
    for (const CASE &test_case : cases)
    {
        DATA_SOUND_LIST list;
        DATA_REPORT report;
        EXPECT_FALSE(ReadSounds(list, report, "# sounds\n" + test_case.Lines + "\n")) << test_case.Name;
        const INT32 line = INT32(std::count(test_case.Lines.begin(), test_case.Lines.end(), '\n')) + 2;
        EXPECT_EQ(GetErrorText(report),
                  "DATA/AUDIO/sounds.txt:" + std::to_string(line) + ": " + test_case.Message + "\n")
            << test_case.Name;
    }
}

// Covers the list of sounds that the code plays, first with bad lines and then joined with the
// sound events of the motions. The first part shows that reading goes on after an error, as three
// bad lines give three messages, and that an empty sounds file is no error in itself.
TEST(DataSoundList, ReadsTheCodesSoundsAndJoinsTheMotionsSoundEvents)
{
    DATA_SOUND_LIST list;
    DATA_REPORT report;
    // The second hajime names another bank and is still refused: a name may be listed once,
    // whatever its bank.
    EXPECT_FALSE(ReadSounds(list, report, "", "hajime arena\nclick\nhajime default\nClick default\n"));
    EXPECT_EQ(
        GetErrorText(report),
        "DATA/AUDIO/code_sounds.txt:2: expected a sound name and its bank (or arena), each of lower-case "
        "letters, digits and '_'\n"
        "DATA/AUDIO/code_sounds.txt:3: the sound hajime is also listed at line 1\n"
        "DATA/AUDIO/code_sounds.txt:4: expected a sound name and its bank (or arena), each of lower-case "
        "letters, digits and '_'\n");

    // The engine reads the events: the sound events' names join, the custom ones do not.
    DATA_TEST_FOLDER folder;
    folder.WriteMotions();
    // The file has one event of each kind that matters: a new sound, a custom event, and a sound
    // the code's list already holds.
    folder.WriteData("MOTION/EVENTS/judokas_engaging_main_motion_events.txt",
                     "-- steps\n2 SOUND_step_left\n3 grip_left\n4 SOUND_hajime\n");
    folder.WriteData(DATA_SOUND_LIST::CODE_SOUND_FILE_PATH, "# the bout\nhajime arena\nclick default\n");
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    DATA_MOTION_LIST motions;
    DATA_GENERATED_FILE_TABLE generated;
    DATA_REPORT motion_report;
    // The motions must be read and their files written before the list reads them below. The &&
    // keeps WriteFiles from running on motions that failed to read.
    ASSERT_TRUE(motions.Read(motion_report, data_folder) &&
                motions.WriteFiles(motion_report, data_folder, generated))
        << GetErrorText(motion_report);
    DATA_SOUND_LIST joined;
    ASSERT_TRUE(joined.Read(motion_report, data_folder, motions)) << GetErrorText(motion_report);
    std::vector<std::string> sounds;
    for (const DATA_CODE_SOUND &sound : joined.GetCodeSounds())
        sounds.push_back(sound.Name + " " + sound.Bank + " " + sound.File + ":" + std::to_string(sound.Line));
    // The code's entries come first, in file order. The event SOUND_step_left joins without its
    // SOUND_ prefix, in the bank arena, with its event file as the source and 0 for the line.
    // SOUND_hajime adds no second entry, so hajime keeps its place from code_sounds.txt.
    EXPECT_EQ(sounds, std::vector<std::string>(
                          {"hajime arena AUDIO/code_sounds.txt:2", "click default AUDIO/code_sounds.txt:3",
                           "step_left arena MOTION/EVENTS/judokas_engaging_main_motion_events.txt:0"}));
}

// The envelope "adsr 0 0 1 0" has no attack, decay or release and a full sustain, so the wave
// keeps one level from its first frame to its last and the crossings can be counted over the whole
// second.
TEST(DataSoundSynthesizer, AToneHasItsPitchAndThePeakItsLevel)
{
    // One second of a4 (the note name) and one of 220 Hz, at -6 dBFS.
    const std::vector<INT16> frames = Render("sound s 2 -6\n"
                                             "    tone 0 1 1 sine a4 adsr 0 0 1 0\n"
                                             "    tone 1 1 1 triangle 220 adsr 0 0 1 0\n");
    ASSERT_EQ(frames.size(), 44100u);
    // 440 Hz for one second crosses zero 880 times and 220 Hz 440 times; the margin of 2 allows
    // for the crossings at the edges of the range.
    EXPECT_NEAR(CountZeroCrossings(frames, 0, 22050), 880, 2);
    EXPECT_NEAR(CountZeroCrossings(frames, 22050, 44100), 440, 2);
    // The level belongs to the finished sound, not to a voice: -6 dBFS is 0.5012 of 32767, so the
    // largest sample is exactly 16422.
    EXPECT_EQ(GetPeak(frames, 0, frames.size()), std::lround(std::pow(10.0, -6.0 / 20.0) * 32767.0));
}

// Each step is 0.2 s or 4410 frames, so the four steps end at frame 17640 and leave the last 0.2 s
// of the sound empty.
TEST(DataSoundSynthesizer, AMelodyPlaysItsNotesInTurnAndHoldsAndRests)
{
    // a4 held two steps of 0.2 s, a rest, then a5 and e5 together.
    const std::vector<INT16> frames = Render("sound s 1 -3\n"
                                             "    melody 0 0.2 1 sine a4 = - a5+e5 adsr 0 0 1 0\n");
    ASSERT_EQ(frames.size(), 22050u);
    // The held note lasts 0.4 s, and 0.4 times 880 crossings is 352. A hold that dropped out or
    // changed pitch would miss this count.
    EXPECT_NEAR(CountZeroCrossings(frames, 0, 8820), 352, 2);
    EXPECT_EQ(GetPeak(frames, 8820, 13230), 0) << "the rest is silent";
    EXPECT_GT(GetPeak(frames, 13230, 17640), 10000) << "the chord sounds";
    // A single a4 would cross about 176 times in these 0.2 s, so more than 200 shows that higher
    // notes are playing.
    EXPECT_GT(CountZeroCrossings(frames, 13230, 17640), 200) << "a5 with e5 crosses more often than a4";
    EXPECT_EQ(GetPeak(frames, 17640, 22050), 0) << "the melody has ended";
}

TEST(DataSoundSynthesizer, WhatPassesTheEndOfALoopComesRoundAtItsStart)
{
    // The tone runs from 0.8 s to 1.2 s in a sound of 1 s, so 0.2 s of it pass the end.
    const std::string voice = "    tone 0.8 0.4 1 sine 441 adsr 0 0 1 0\n";
    const std::vector<INT16> looped = Render("sound s 1 -3 loop\n" + voice);
    ASSERT_EQ(looped.size(), 22050u);
    // The first 0.1 s are measured, well inside the part that comes round. At -3 dBFS the peak of
    // the sound is about 23197, so 20000 asks for nearly the full level there.
    EXPECT_GT(GetPeak(looped, 0, 2205), 20000) << "the tone's last 0.2 s play at the start";
    // From 0.2 s, where the wrapped part ends, to 0.8 s, where the tone begins, nothing may sound.
    EXPECT_EQ(GetPeak(looped, 4410, 17640), 0);
    DATA_SOUND_LIST list;
    DATA_REPORT report;
    // The same voice without the word loop is refused when the text is read, before any rendering,
    // because it would end at 1.2 s.
    EXPECT_FALSE(ReadSounds(list, report, "sound s 1 -3\n" + voice))
        << "a sound that does not loop cuts nothing";
}

// Rendering must be repeatable, so that the same recipe gives the same frames on each run.
// Renaming a sound therefore changes its noise even when its voices stay the same.
TEST(DataSoundSynthesizer, NoiseIsSeededByTheSoundsNameAndEveryRenderIsTheSame)
{
    const std::string voices = "    noise 0 0.2 1 lowpass 4000\n    formant 0.2 0.3 1 150 120 sha\n";
    const std::vector<INT16> first = Render("sound crowd 0.5 -3\n" + voices);
    EXPECT_EQ(first, Render("sound crowd 0.5 -3\n" + voices));
    EXPECT_NE(first, Render("sound murmur 0.5 -3\n" + voices));

    // The copies of a sound are one file under each prefix.
    DATA_SOUND_LIST list;
    DATA_REPORT report;
    ASSERT_TRUE(ReadSounds(list, report, "sound crowd 0.5 -3 copies hall stand\n" + voices))
        << GetErrorText(report);
    DATA_GENERATED_FILE_TABLE generated;
    ASSERT_TRUE(list.WriteFiles(report, generated)) << GetErrorText(report);
    // Two prefixes make two files and no third one under the plain name, so begin and rbegin below
    // reach both.
    ASSERT_EQ(generated.size(), 2u);
    EXPECT_EQ(generated.begin()->first, "hall_crowd.wav");
    EXPECT_EQ(generated.rbegin()->first, "stand_crowd.wav");
    const PRIMITIVE_UINT8_ARRAY &hall = generated.begin()->second;
    const PRIMITIVE_UINT8_ARRAY &stand = generated.rbegin()->second;
    EXPECT_TRUE(std::equal(hall.GetItemArray(), hall.GetItemArray() + hall.GetItemCount(),
                           stand.GetItemArray(), stand.GetItemArray() + stand.GetItemCount()));
    // The address is compared, not the content: a sample name leads to the list's own recipe, so
    // the pointer must not outlive the list. With copies, only the prefixed names are samples, and
    // the plain name finds nothing.
    EXPECT_EQ(list.FindSampleSound("stand_crowd"), &list.GetSounds()[0]);
    EXPECT_EQ(list.FindSampleSound("crowd"), nullptr);
}

TEST(DataSoundSynthesizer, ASyllableHissesBeforeItsVowelBuzzes)
{
    // "sha": 0.1 s of hiss, then the vowel at 150 Hz; the hiss crosses zero far more often.
    const std::vector<INT16> frames = Render("sound s 0.5 -3\n    formant 0 0.5 1 150 150 sha\n");
    // Both windows are 1760 frames long, so their counts compare directly. The first spans 0.01 to
    // 0.09 s, inside the hiss and clear of its edges; the second begins at 0.2 s, when the vowel
    // is well under way.
    const INT32 hiss = CountZeroCrossings(frames, 220, 1980);
    const INT32 vowel = CountZeroCrossings(frames, 4410, 6170);
    EXPECT_GT(hiss, 2 * vowel) << hiss << " against " << vowel;
    EXPECT_GT(GetPeak(frames, 4410, 6170), GetPeak(frames, 220, 1980)) << "the vowel is the loud part";

    std::vector<INT16> silent;
    std::string error;
    // The recipe is built by hand because reading refuses a sound without a voice, so a text could
    // not bring this case to Render.
    DATA_SOUND_RECIPE recipe;
    recipe.Name = "nothing";
    recipe.Length = 0.1;
    // Silence has no peak that could be brought to a level, and Render reports it as an error.
    EXPECT_FALSE(DATA_SOUND_SYNTHESIZER::Render(silent, error, recipe));
    EXPECT_EQ(error, "is silent");
}

// Takes the written bytes through a real file and the host's decoder, then compares them with a
// second render of the same recipe. This relies on renders being repeatable.
TEST(DataSoundSynthesizer, TheWaveFileReadsBackSampleForSampleThroughTheHostReader)
{
    DATA_SOUND_LIST list;
    DATA_REPORT report;
    ASSERT_TRUE(ReadSounds(list, report,
                           "sound chime 0.3 -3\n    tone 0 0.25 1 bell e6 adsr 0.002 0.2 0 0.05\n"
                           "    noise 0 0.05 0.3 highpass 3000\n"))
        << GetErrorText(report);
    DATA_GENERATED_FILE_TABLE generated;
    ASSERT_TRUE(list.WriteFiles(report, generated)) << GetErrorText(report);
    // A sound without copies is filed under its own name. The reference points into the table,
    // which must stay alive while the bytes are used.
    const PRIMITIVE_UINT8_ARRAY &bytes = generated.at("chime.wav");
    DATA_TEST_FOLDER folder;
    // The string is built from a begin and an end, so zero bytes within the wave data do not cut
    // it short.
    folder.WriteFile("chime.wav",
                     std::string(bytes.GetItemArray(), bytes.GetItemArray() + bytes.GetItemCount()));

    HOST_SOUND_FILE file;
    ASSERT_TRUE(
        file.Open(GetDefaultHostSoundFileCallbacks(), folder.GetPhysicalPath("chime.wav").GetCharacters()));
    std::string reason;
    const std::unique_ptr<HOST_SOUND_DECODER> decoder = OpenHostSoundDecoder(file, reason);
    ASSERT_NE(decoder, nullptr) << reason;
    EXPECT_EQ(decoder->GetFrequency(), 22050);
    EXPECT_EQ(decoder->GetChannelCount(), 1);
    EXPECT_EQ(decoder->GetSampleByteCount(), 2);
    std::vector<INT16> expected;
    std::string error;
    ASSERT_TRUE(DATA_SOUND_SYNTHESIZER::Render(expected, error, list.GetSounds()[0]));
    ASSERT_EQ(decoder->GetFrameCount(), expected.size());
    // The buffer has room for 16 frames more than expected, so a decoder that returned too many
    // would show it in the count instead of being cut off at the right number.
    std::vector<INT16> read(expected.size() + 16, 0);
    std::uint32_t read_count = 0;
    ASSERT_TRUE(decoder->Read(read.data(), std::uint32_t(read.size()), read_count)) << decoder->GetFailure();
    ASSERT_EQ(read_count, expected.size());
    read.resize(read_count);
    EXPECT_EQ(read, expected);
}

// Speaks a short text, a long one and the short one again. If the speech engine carried anything
// over from the long text, the two short results would differ.
TEST(DataSpeechSynthesizer, ATextSoundsTheSameWhateverWasSpokenBeforeAndPeaksAtItsLevel)
{
    DATA_SOUND_LIST list;
    DATA_REPORT report;
    ASSERT_TRUE(ReadSounds(list, report,
                           "speech d01 language ja \xE3\x81\xAB\xE3\x81\xA0\xE3\x82\x93\n"
                           "speech d02 Bonjour à tous, et bienvenue au dojo.\n"))
        << GetErrorText(report);
    ASSERT_EQ(list.GetSpeeches().size(), 2u);
    EXPECT_EQ(list.GetSpeeches()[0].Language, "ja");
    EXPECT_EQ(list.GetSpeeches()[1].Language, "fr") << "French when no language is given";
    // The text must come through as the same UTF-8 bytes, with its spaces and comma kept:
    // everything after the name is text unless a language is given.
    EXPECT_EQ(list.GetSpeeches()[1].Text, "Bonjour \xC3\xA0 tous, et bienvenue au dojo.");

    std::vector<INT16> first, long_text, again;
    std::string error;
    const DATA_SPEECH_RECIPE &name = list.GetSpeeches()[0];
    ASSERT_TRUE(DATA_SPEECH_SYNTHESIZER::Speak(first, error, name.Language, name.Text, -3.0)) << error;
    ASSERT_TRUE(DATA_SPEECH_SYNTHESIZER::Speak(long_text, error, "fr", list.GetSpeeches()[1].Text, -6.0))
        << error;
    ASSERT_TRUE(DATA_SPEECH_SYNTHESIZER::Speak(again, error, name.Language, name.Text, -3.0)) << error;
    EXPECT_EQ(first, again) << "the voice keeps no state from one text to the next";
    EXPECT_NE(first.front(), 0) << "the silence before the text is cut";
    EXPECT_NE(first.back(), 0) << "the silence after the text is cut";
    // The peak must meet the level exactly: 23197 for -3 dBFS here and 16422 for -6 dBFS below.
    EXPECT_EQ(GetPeak(first, 0, first.size()), INT32(std::lround(32767.0 * std::pow(10.0, -3.0 / 20.0))));
    EXPECT_EQ(GetPeak(long_text, 0, long_text.size()),
              INT32(std::lround(32767.0 * std::pow(10.0, -6.0 / 20.0))));
    EXPECT_GT(long_text.size(), first.size() * 4) << "a sentence lasts longer than one word";
    // Speech buzzes at a man's pitch and hisses in its consonants: many crossings a second.
    const REAL64 crossings_per_second = REAL64(CountZeroCrossings(long_text, 0, long_text.size())) *
                                        DATA_SOUND_LIST::FREQUENCY / long_text.size();
    EXPECT_GT(crossings_per_second, 150.0);

    // The vector still holds the earlier speech when it is passed in, so the check for empty below
    // proves that a failed call clears old frames.
    EXPECT_FALSE(DATA_SPEECH_SYNTHESIZER::Speak(first, error, "fr", "", -3.0));
    EXPECT_EQ(error, "gives no sound");
    EXPECT_TRUE(first.empty());
}
