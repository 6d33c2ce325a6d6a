/*
 * Runs the sound checker on small run folders made from text, and compares the errors it reports.
 * SOUND_DATA holds the starting texts, and a test changes fields before anything is written. Write
 * then takes the data from source files to generated WAVs and on to archives, filling the sound,
 * voice and pack lists that the checker receives beside the folder. The first test expects no
 * error and an unchanged audio system, the second makes one change per case and looks for its
 * message, and the third goes through the whole build instead of Write.
 */
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"
#include "TOOLS/DATA/CHECKER/data_sound_checker.h"
#include "TOOLS/DATA/READER/data_label_table.h"
#include "TOOLS/DATA/READER/data_motion_list.h"
#include "TOOLS/DATA/READER/data_pack_list.h"
#include "TOOLS/DATA/SOUND/data_lesson_voice_list.h"
#include "TOOLS/DATA/SOUND/data_sound_list.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_commands.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The three arenas' banks, with the definition file of each.
const char *const ARENA_BANKS[][2] = {{"dojo", "combat_traditional"},
                                      {"championship", "combat_championship"},
                                      {"stadium", "combat_world_championship"}};

// The eight Dan announcements, each a word.
const char *const DAN_SPEECHES = "speech d01 deux\nspeech d02 trois\nspeech d03 quatre\nspeech d04 cinq\n"
                                 "speech d05 six\nspeech d06 sept\nspeech d07 huit\nspeech d08 neuf\n";

// A small set of sounds: a click in the default bank, the music streamed in the interface bank, a
// call copied into each arena's archive, the tutorial's empty bank, the Dan announcements
// streamed beside the music, and, when a lesson is given, its voices; each part replaceable.
struct SOUND_DATA
{
    std::string Sounds = std::string("sound click 0.05 -3\n    tone 0 0.05 1 sine 1000\n"
                                     "sound music 0.2 -12 loop\n    tone 0 0.2 1 triangle 220\n"
                                     "sound call 0.15 -3 copies combat_traditional combat_championship "
                                     "combat_world_championship\n"
                                     "    formant 0 0.15 1 150 120 ha\n") +
                         DAN_SPEECHES;
    // The lesson file lesson_01.txt and the rows of tutorial.tsv; none when empty.
    std::string Lesson;
    // Rows only, since WriteSources puts the header in front. A row is the label, the French and
    // the English text, then four tabs for the languages left empty. The label is the voice's name
    // and a line number, as in lesson_bow_0.
    std::string TutorialRows;
    // The sounds the check is given, when they are not the ones the run folder was made from.
    std::string CheckedSounds;
    // The decimal point counts: the bank reader takes volume 0.5 here, while a case that writes
    // volume 1 expects an invalid script line.
    std::string Common = "-- both\nbank default\nsound click volume 0.5 sample \"click\"\n";
    // The music must be found in an archive of streams. The case that packs it among the whole
    // samples of interface_sounds.pak expects an error.
    std::string Interface = "bank interface\npersistent looping sound music sample \"music\"\n";
    // In the order of ARENA_BANKS, because WriteSources picks the file name by the same index.
    // Each bank names the copy that lies in its own archive; naming another arena's copy is one of
    // the faults tested.
    std::string Arena[3] = {
        "bank combat_traditional\nsound call sample \"combat_traditional_call\"\n",
        "bank combat_championship\nsound call sample \"combat_championship_call\"\n",
        "bank combat_world_championship\nsound call sample \"combat_world_championship_call\"\n"};
    // A bank without sounds is valid. Tests append to this text, so a sound line added at its end
    // falls into the bank tutorial.
    std::string Tutorial = "bank tutorial\n";
    // When false, the tutorial's definition file is still written to the data folder but no line
    // packs it, so the run folder lacks it.
    bool ItPacksTutorial = true;
    std::string CodeSounds = "click default\nmusic interface\ncall arena\n";
    // Kept apart from DanArchive so that a case can move the music or the announcements to a wrong
    // archive while the other stays in place.
    std::string MusicArchive = "AUDIO\\interface_streams.pak";
    std::string DanArchive = "AUDIO\\interface_streams.pak";
    std::string ExtraPackLines;

    // Writes the sounds' sources into the data folder, and a WAV file that does not decode.
    void WriteSources(const DATA_TEST_FOLDER &folder) const
    {
        folder.WriteData(DATA_SOUND_LIST::FILE_PATH, Sounds);
        folder.WriteData(DATA_SOUND_LIST::CODE_SOUND_FILE_PATH, CodeSounds);
        folder.WriteData("AUDIO/audio_configuration_common.txt", Common);
        folder.WriteData("AUDIO/audio_configuration_interface.txt", Interface);
        for (INT32 arena = 0; arena < 3; ++arena)
            folder.WriteData(std::string("AUDIO/audio_configuration_combat_") + ARENA_BANKS[arena][0] +
                                 ".txt",
                             Arena[arena]);
        folder.WriteData("AUDIO/audio_configuration_tutorial.txt", Tutorial);
        // Written each time but harmless until a pack line names it; only the case of the WAV that
        // does not decode does so, through ExtraPackLines.
        folder.WriteData("AUDIO/broken.wav", "RIFF....WAVEdata");
        // An empty Lesson leaves out both the lesson and the tutorial table, so TutorialRows has
        // no effect without it.
        if (!Lesson.empty())
        {
            folder.WriteData(DATA_LABEL_TABLE::TUTORIAL_FILE_PATH,
                             "label\tfrench\tenglish\tdutch\tgerman\titalian\tspanish\n" + TutorialRows);
            folder.WriteData("LESSON/lesson_01.txt", Lesson);
        }
    }
    // The lines of packs.txt that declare the two arena archives the game does not install and
    // pack the sounds' files, then the extra lines.
    std::string GetPackLines() const
    {
        // Write declares the other archives itself. These two stand here because the build test
        // passes these lines to WritePacks and needs them declared there too.
        std::string lines = "archive AUDIO\\combat_championship_sounds.pak\n"
                            "archive AUDIO\\combat_world_championship_sounds.pak\n";
        for (const char *file :
             {"common", "interface", "combat_dojo", "combat_stadium", "combat_championship"})
            lines += std::string("AUDIO/audio_configuration_") + file + ".txt diza.pak AUDIO\\\n";
        // Apart from the loop above so that a case can leave out this one file.
        if (ItPacksTutorial)
            lines += "AUDIO/audio_configuration_tutorial.txt diza.pak AUDIO\\\n";
        lines += "generated\\click.wav AUDIO\\interface_sounds.pak \\\n";
        lines += "generated\\music.wav " + MusicArchive + " \\\n";
        // The pattern takes d01.wav to d08.wav. The file's number is one less than the Dan it
        // announces: d01 is Dan 2 and d08 is Dan 9. Removing only d08 keeps this line, since the
        // other seven still match the search.
        if (Sounds.find("speech d0") != std::string::npos)
            lines += "generated\\d0*.wav " + DanArchive + " \\\n";
        // The copies' names begin with their bank, so one pattern sorts them:
        // combat_championship_*.wav takes combat_championship_call.wav but not
        // combat_world_championship_call.wav, which begins differently.
        for (const auto &[file, bank] : ARENA_BANKS)
            lines += std::string("generated\\") + bank + "_*.wav AUDIO\\" + bank + "_sounds.pak \\\n";
        return lines + ExtraPackLines;
    }
    // Writes the data folder and the PC folder of the run folder "run" made from it, and reads
    // the sounds the check is given; the report holds what went wrong.
    bool Write(DATA_REPORT &report, const DATA_TEST_FOLDER &folder, DATA_SOUND_LIST &sounds,
               DATA_LESSON_VOICE_LIST &voices, DATA_PACK_LIST &packs) const
    {
        // The sources come first, since the lists below are read back from the data folder and not
        // from the fields.
        WriteSources(folder);
        std::string packs_text = "archive diza.pak compressed\narchive user_interface.pak\n";
        for (const char *archive :
             {"combat_traditional_sounds", "interface_sounds", "interface_streams", "tutorial_streams"})
            packs_text += std::string("archive AUDIO\\") + archive + ".pak\n";
        folder.WriteData(DATA_PACK_LIST::FILE_PATH, packs_text + GetPackLines());

        const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
        DATA_GENERATED_FILE_TABLE generated;
        if (!sounds.Read(report, data_folder, DATA_MOTION_LIST()) || !sounds.WriteFiles(report, generated) ||
            !packs.Read(report, data_folder, generated))
            return false;
        if (!Lesson.empty())
        {
            // The voices need the labels for their words and the sounds read above. Their files
            // reach the archive through AddRootEntries and not through a line of packs.txt, so
            // this must be done before packs.Write.
            folder.WriteTexts();
            DATA_LABEL_TABLE labels;
            DATA_GENERATED_FILE_TABLE voice_files;
            if (!labels.Read(report, data_folder) || !voices.Read(report, data_folder, labels, sounds) ||
                !voices.WriteFiles(report, voice_files) ||
                !packs.AddRootEntries("AUDIO\\tutorial_streams.pak", voice_files))
                return false;
        }
        // The empty .keep files are there to make the two folders under run/PC.
        folder.WriteFile("run/PC/DOJO_PAK/.keep", "");
        folder.WriteFile("run/PC/HEAD_PAK/.keep", "");
        if (!packs.Write(report, DATA_FOLDER(folder.GetPhysicalPath("run/PC")).GetPhysicalPath()))
            return false;
        // The archives are finished at this point. With CheckedSounds given, sounds.txt is
        // replaced and read again, so the list describes other sounds than those packed. The new
        // files go into a table that is dropped, and the archives keep the first ones.
        if (CheckedSounds.empty())
            return true;
        folder.WriteData(DATA_SOUND_LIST::FILE_PATH, CheckedSounds);
        DATA_GENERATED_FILE_TABLE checked;
        return sounds.Read(report, data_folder, DATA_MOTION_LIST()) && sounds.WriteFiles(report, checked);
    }
};

// Makes the run folder of the data and checks it; the report holds the errors.
bool Check(DATA_REPORT &report, const SOUND_DATA &data)
{
    DATA_TEST_FOLDER folder;
    DATA_SOUND_LIST sounds;
    DATA_LESSON_VOICE_LIST voices;
    DATA_PACK_LIST packs;
    // A failure to make the data is recorded with ADD_FAILURE, because the ASSERT macros return
    // without a value and cannot be used in a function returning bool.
    if (!data.Write(report, folder, sounds, voices, packs))
    {
        ADD_FAILURE() << "the data is not made: " << GetErrorText(report);
        return false;
    }
    return DATA_SOUND_CHECKER::Check(report, folder.GetPhysicalPath("run"), sounds, voices, packs);
}
} // namespace

TEST(DataSoundChecker, AcceptsTheMenusAndTheArenasSoundsAndLeavesTheAudioSystemAsItWas)
{
    AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance();
    ASSERT_NE(audio, nullptr);
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    // The counts are taken before the check and compared after it. The audio and file systems are
    // shared by the whole program, so a bank or a descriptor left open would still be there for
    // the tests that follow.
    const INT32 bank_count = audio->SoundPool.Banks.GetItemCount();
    const INT32 file_count = system.GetFileDescriptorCount();
    const INT32 directory_count = system.GetDirectoryDescriptorCount();
    DATA_REPORT report;
    SOUND_DATA data;
    // The voice lesson_bow finds its words in the row lesson_bow_0 added below.
    data.Lesson = "Lesson\nAudio Name lesson_bow ItIsSubtitled true\n";
    data.TutorialRows = "lesson_bow_0\tSaluez votre partenaire avant le combat.\tBow.\t\t\t\t\n";
    // The lessons' failure sound, in their bank and streamed beside their voices.
    data.Sounds += "sound tutorial_failure 0.1 -3\n    tone 0 0.1 1 sine 440\n";
    data.Tutorial += "sound tutorial_failure sample \"tutorial_failure\"\n";
    // The third part the failure sound needs: sounds.txt makes tutorial_failure.wav, the bank
    // names it as its sample, and this line packs it beside the voices. The other archives'
    // patterns do not match it.
    data.ExtraPackLines = "generated\\tutorial_*.wav AUDIO\\tutorial_streams.pak \\\n";
    EXPECT_TRUE(Check(report, data)) << GetErrorText(report);
    EXPECT_EQ(audio->SoundPool.Banks.GetItemCount(), bank_count);
    EXPECT_EQ(system.GetFileDescriptorCount(), file_count);
    EXPECT_EQ(system.GetDirectoryDescriptorCount(), directory_count);
    EXPECT_STREQ(audio->RootDirectory.GetCharacters(), "");
    EXPECT_FALSE(IsErrorPending());
}

TEST(DataSoundChecker, ReportsEachFaultWhereItLies)
{
    struct CASE
    {
        const char *Name;
        // Applied to a new SOUND_DATA, so a case states only what differs from the starting texts.
        std::function<void(SOUND_DATA &)> Change;
        // A part of the report, not the whole of it: a fault may cause further errors, and a text
        // can stop before a value that is not fixed here, as "lasts " does before the voice's
        // length.
        std::string Error;
    };
    // Two cases make the same change, the championship bank naming the dojo's copy, and expect two
    // different messages: the file is not in the bank's archive, and the sample does not load
    // while that arena is loaded.
    const CASE cases[] = {
        {"a file the bank grammar does not read",
         [](SOUND_DATA &data) { data.Common = "bank default\nsound click volume 1 sample \"click\"\n"; },
         "DATA/AUDIO/audio_configuration_common.txt: the audio system's bank reader refuses it: invalid "
         "script line"},
        {"a sound without sample", [](SOUND_DATA &data) { data.Interface += "sound mute volume 0.5\n"; },
         "DATA/AUDIO/audio_configuration_interface.txt: the audio system's bank reader refuses it: sound "
         "without sample : mute"},
        {"a random history as long as the samples",
         [](SOUND_DATA &data) { data.Interface += "sound pick random history 1 sample \"click\"\n"; },
         "DATA/AUDIO/audio_configuration_interface.txt: the audio system's bank reader refuses it: history "
         "too long : pick"},
        {"a persistent spatial sound",
         [](SOUND_DATA &data) { data.Interface += "persistent spatial sound far sample \"music\"\n"; },
         "DATA/AUDIO/audio_configuration_interface.txt: the audio system's bank reader refuses it: "
         "persistent spatial sound : far"},
        {"a listed sound its bank lacks",
         [](SOUND_DATA &data) { data.Arena[1] = "bank combat_championship\n"; },
         "DATA/AUDIO/code_sounds.txt:3: the sound call is played from the bank combat_championship, which "
         "does not define it (AUDIO/audio_configuration_combat_championship.txt)"},
        {"a listed bank no file defines", [](SOUND_DATA &data) { data.CodeSounds += "pause menus\n"; },
         "DATA/AUDIO/code_sounds.txt:4: the sound pause is played from the bank menus, which no sound-bank "
         "file defines"},
        {"an arena's sample from another arena's archive",
         [](SOUND_DATA &data)
         { data.Arena[1] = "bank combat_championship\nsound call sample \"combat_traditional_call\"\n"; },
         "DATA/AUDIO/audio_configuration_combat_championship.txt: the sound call of the bank "
         "combat_championship: combat_traditional_call.wav is not in "
         "PC/AUDIO/combat_championship_sounds.pak, which the bank's samples are read from"},
        {"an arena's sample that does not load while its arena is loaded",
         [](SOUND_DATA &data)
         { data.Arena[1] = "bank combat_championship\nsound call sample \"combat_traditional_call\"\n"; },
         "DATA/AUDIO/audio_configuration_combat_championship.txt: the sound call of the bank "
         "combat_championship: the sample combat_traditional_call does not load while its arena is loaded"},
        {"a stream among the whole samples",
         [](SOUND_DATA &data) { data.MusicArchive = "AUDIO\\interface_sounds.pak"; },
         "DATA/AUDIO/audio_configuration_interface.txt: the sound music of the bank interface: music.wav is "
         "not in PC/AUDIO/interface_streams.pak or PC/AUDIO/tutorial_streams.pak"},
        {"a default sample that does not load at start",
         [](SOUND_DATA &data) { data.Common += "sound gone sample \"gone\"\n"; },
         "DATA/AUDIO/audio_configuration_common.txt: the sound gone of the bank default: the sample gone "
         "does not load at start"},
        {"a bank the game never activates",
         [](SOUND_DATA &data) { data.Tutorial += "bank combat_stadium\n"; },
         "DATA/AUDIO/audio_configuration_tutorial.txt: the game never activates a bank named combat_stadium"},
        {"a bank defined twice", [](SOUND_DATA &data) { data.Tutorial += "bank interface\n"; },
         "DATA/AUDIO/audio_configuration_tutorial.txt: the bank interface is defined again; the game finds "
         "only its first definition"},
        {"no default bank",
         [](SOUND_DATA &data)
         {
             // The list of code sounds changes too. Its line for click names the bank default and
             // would add an error of its own, as a line naming an unknown bank does in a case
             // above.
             data.Common = "-- nothing\n";
             data.CodeSounds = "music interface\n";
         },
         "no sound-bank file defines the bank default, whose sounds play in the menus and the bouts"},
        {"a definition file the game does not find", [](SOUND_DATA &data) { data.ItPacksTutorial = false; },
         "the game loads the sound banks of audio_configuration_tutorial.txt at start and finds no such "
         "file"},
        {"a WAV of another length than its sound's",
         [](SOUND_DATA &data)
         {
             // The archive keeps the click of 0.05 seconds while the checked list says 0.06. At
             // 22050 Hz the first is 1102.5 frames, rounded up to 1103, and the second is 1323.
             // The replaced text is 10 characters long, as is the new one.
             data.CheckedSounds = data.Sounds;
             data.CheckedSounds.replace(data.CheckedSounds.find("click 0.05"), 10, "click 0.06");
         },
         "DATA/AUDIO/sounds.txt:1: click.wav loads through the sound device at 22050 Hz with 1103 frames, "
         "not at 22050 Hz with 1323"},
        {"a Dan announcement missing",
         [](SOUND_DATA &data) { data.Sounds.erase(data.Sounds.find("speech d08")); },
         "the career announces the Dan 9 with the stream d08, which no archive the game mounts at start "
         "holds (interface_streams.pak)"},
        {"the Dan announcements in an arena's archive",
         [](SOUND_DATA &data) { data.DanArchive = "AUDIO\\combat_traditional_sounds.pak"; },
         "the career announces the Dan 2 with the stream d01, which no archive the game mounts at start"},
        {"a lesson voice too short for its subtitle lines",
         [](SOUND_DATA &data)
         {
             data.Lesson = "Lesson\nWait Duration 1.0\nAudio Name lesson_bow ItIsSubtitled true\n";
             data.TutorialRows = "lesson_bow_0\tOui.\tYes.\t\t\t\t\nlesson_bow_1\tNon.\tNo.\t\t\t\t\n"
                                 "lesson_bow_2\tSi.\tSo.\t\t\t\t\n";
         },
         "DATA/LESSON/lesson_01.txt:3: the voice lesson_bow lasts "},
        {"a lesson's failure sound among the menus' samples",
         [](SOUND_DATA &data) { data.Tutorial = "bank tutorial\nsound failure sample \"click\"\n"; },
         "DATA/AUDIO/audio_configuration_tutorial.txt: the sound failure of the bank tutorial: click.wav is "
         "not in PC/AUDIO/tutorial_streams.pak, which the bank's samples are read from"},
        {"a lesson's failure sound its bank lacks",
         [](SOUND_DATA &data)
         {
             data.Lesson = "Lesson\n-- a try\nTechnique 1 Name 6 FailureSound thud\n";
             data.TutorialRows = "lesson_bow_0\tOui.\tYes.\t\t\t\t\n";
         },
         "DATA/LESSON/lesson_01.txt:3: the failure sound thud is not in the bank tutorial"},
        {"a WAV that does not decode",
         [](SOUND_DATA &data) { data.ExtraPackLines = "AUDIO/broken.wav AUDIO\\interface_sounds.pak \\\n"; },
         "RUN/PC/AUDIO/interface_sounds.pak: entry broken.wav does not load through the sound device: bad "
         "sound file : broken.wav"},
    };
    for (const CASE &test_case : cases)
    {
        SOUND_DATA data;
        test_case.Change(data);
        // A new folder and new lists for each case, so nothing read or written for one fault can
        // reach the next.
        DATA_TEST_FOLDER folder;
        DATA_SOUND_LIST sounds;
        DATA_LESSON_VOICE_LIST voices;
        DATA_PACK_LIST packs;
        DATA_REPORT report;
        // The data must be made without error even in a faulty case. Stopping here means that the
        // false expected below comes from the checker and not from a step before it.
        ASSERT_TRUE(data.Write(report, folder, sounds, voices, packs))
            << test_case.Name << ": " << GetErrorText(report);
        EXPECT_FALSE(DATA_SOUND_CHECKER::Check(report, folder.GetPhysicalPath("run"), sounds, voices, packs))
            << test_case.Name;
        const std::string errors = GetErrorText(report);
        // The whole report is printed on failure, which shows whether the message changed or
        // another fault came first.
        EXPECT_NE(errors.find(test_case.Error), std::string::npos) << test_case.Name << ":\n" << errors;
        // The pending error is shared state, so it is checked after each case to name the one that
        // left it set.
        EXPECT_FALSE(IsErrorPending()) << test_case.Name;
    }
}

TEST(DataSoundChecker, TheBuildMakesTheSoundsAlikeTwiceAndChecksTheMotionsSoundsToo)
{
    DATA_TEST_FOLDER folder;
    SOUND_DATA data;
    // A sound for a motion event to play. Like call it has one copy for each arena, and the loop
    // below defines it in the three banks, for example with the sample combat_championship_step.
    data.Sounds += "sound step 0.1 -3 copies combat_traditional combat_championship "
                   "combat_world_championship\n    drum 0 0.1 1 100 50\n";
    for (INT32 arena = 0; arena < 3; ++arena)
        data.Arena[arena] += std::string("sound step sample \"") + ARENA_BANKS[arena][1] + "_step\"\n";
    data.Lesson = "Lesson\nAudio Name lesson_bow ItIsSubtitled true\n";
    data.TutorialRows = "lesson_bow_0\tSaluez votre partenaire avant le combat.\tBow.\t\t\t\t\n";
    // The whole build also makes files of this pattern, which Write does not; the line packs them
    // in the TEXT folder of diza.pak.
    data.ExtraPackLines = "generated\\*_tutorial_dictionary.txt diza.pak TEXT\\\n";
    // Only the sources are written here. The build makes the WAVs, the voices and the archives
    // itself, from these files and the ones the folder adds below.
    data.WriteSources(folder);
    folder.WritePacks(data.GetPackLines());
    folder.WritePending();
    folder.WriteTexts();
    folder.WriteTechniques();
    folder.WriteMotions();
    folder.WriteConfiguration();
    // The sound's name follows SOUND_, so this event plays step. The build reads it from the data
    // folder, and the arenas' banks must define it.
    folder.WriteData("MOTION/EVENTS/judokas_engaging_main_motion_events.txt", "4 SOUND_step\n");
    DATA_REPORT report;
    const PRIMITIVE_TEXT data_folder = folder.GetPhysicalPath("DATA");
    // The same data is built into two folders, so a difference between them can only come from the
    // build itself.
    ASSERT_TRUE(BuildRunFolder(report, data_folder, folder.GetPhysicalPath("run_a"))) << GetErrorText(report);
    ASSERT_TRUE(BuildRunFolder(report, data_folder, folder.GetPhysicalPath("run_b"))) << GetErrorText(report);
    // Maps each path to the file's bytes, so the comparison below covers the set of files as well
    // as their contents.
    const std::map<std::string, std::string> files = folder.ReadTree("run_a");
    EXPECT_EQ(files, folder.ReadTree("run_b"));
    EXPECT_EQ(files.count("PC/AUDIO/combat_world_championship_sounds.pak"), 1u);
    EXPECT_NE(files.at("PC/AUDIO/tutorial_streams.pak").find("lesson_bow.wav"), std::string::npos)
        << "the lesson's voice, spoken alike at both builds";

    // The sounds alone with the lessons' voices, as the build made them.
    ASSERT_TRUE(WriteSoundFiles(report, data_folder, folder.GetPhysicalPath("sounds")))
        << GetErrorText(report);
    const std::map<std::string, std::string> sounds = folder.ReadTree("sounds");
    // The names come out of a std::map and are already sorted, which is why the expected list is
    // alphabetical. It has 17 files: click, music, the lesson's voice, eight announcements, and
    // three copies each of call and step.
    std::vector<std::string> names;
    for (const auto &[name, bytes] : sounds)
        names.push_back(name);
    EXPECT_EQ(names, std::vector<std::string>(
                         {"click.wav", "combat_championship_call.wav", "combat_championship_step.wav",
                          "combat_traditional_call.wav", "combat_traditional_step.wav",
                          "combat_world_championship_call.wav", "combat_world_championship_step.wav",
                          "d01.wav", "d02.wav", "d03.wav", "d04.wav", "d05.wav", "d06.wav", "d07.wav",
                          "d08.wav", "lesson_bow.wav", "music.wav"}));
    // Searching the archive for the WAV's complete bytes works because the voice is stored there
    // uncompressed. It also shows that WriteSoundFiles and the build give the same voice.
    EXPECT_NE(files.at("PC/AUDIO/tutorial_streams.pak").find(sounds.at("lesson_bow.wav")), std::string::npos)
        << "the voice as the build packed it";

    // A motion whose event plays a sound that no arena's bank defines.
    folder.WriteData("MOTION/EVENTS/judokas_engaging_main_motion_events.txt", "4 SOUND_slide\n");
    // A new report, so that the error found is from this check. Only the data folder changed since
    // the build: run_a still holds the banks with step, and slide is in none of them.
    DATA_REPORT check_report;
    EXPECT_FALSE(CheckRunFolder(check_report, data_folder, folder.GetPhysicalPath("run_a")));
    EXPECT_NE(GetErrorText(check_report)
                  .find("DATA/MOTION/EVENTS/judokas_engaging_main_motion_events.txt: the sound slide is "
                        "played from the bank combat_championship, which does not define it"),
              std::string::npos)
        << GetErrorText(check_report);
}
