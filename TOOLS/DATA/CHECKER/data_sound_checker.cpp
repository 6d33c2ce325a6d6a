/*
 * Loads the game's sound banks into the live audio system and checks that the sounds named by the
 * banks, the code, the career and the lessons can be found and loaded. DATA_SOUND_CHECKER::Check
 * sets up the game's mounts and hands over to SOUND_CHECK, whose Run mounts the sound archives,
 * reads the bank files and then runs the single checks. New banks are appended to the pool, so an
 * index from FormerBankCount on marks a bank of this check, and BankFiles runs parallel to those.
 * The checks that look up a bank therefore depend on LoadBankFiles having run. Restore puts the
 * pool, the root directory and the mounts back at the end.
 */
#include "TOOLS/DATA/CHECKER/data_sound_checker.h"

#include "COMMON/EXECUTION/game_combat_sequence.h"
#include "COMMON/INFORMATION/game_dojo_kind.h"
#include "COMMON/PRESENTATION/PANEL/game_championship_selection_menu_panel.h"
#include "COMMON/PRESENTATION/presentation_archive_mounts.h"
#include "HOST/SOUND/host_sound_device.h"
#include "HOST/SOUND/host_sound_sample.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/AUDIO/SAMPLE/audio_persistent_sample.h"
#include "MEDIA/COMMON/AUDIO/audio_sound_bank.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"
#include "TOOLS/DATA/READER/data_pack_list.h"
#include "TOOLS/DATA/SOUND/data_lesson_voice_list.h"
#include "TOOLS/DATA/SOUND/data_sound_list.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_game_mount_scope.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>
#include <map>

namespace
{
// The banks the game activates besides the arenas': always, on every screen, in the lessons.
constexpr const char *DEFAULT_BANK = "default";
constexpr const char *SCREEN_BANKS[] = {"interface", "tutorial"};
// Where the whole samples and the streams of the banks loaded at start lie, of the archives the
// game mounts at start.
const char *const START_SAMPLE_ARCHIVE = GAME_SOUND_ARCHIVE_NAMES[0];
// CheckDanAnnouncements names the first of these in its message, so their order shows in the
// report.
const char *const START_STREAM_ARCHIVES[] = {GAME_SOUND_ARCHIVE_NAMES[2], GAME_SOUND_ARCHIVE_NAMES[1]};
// The bank of the lessons, whose samples lie in the tutorial's streams beside the voices.
constexpr const char *TUTORIAL_BANK = "tutorial";
// This is the same archive as the second of START_STREAM_ARCHIVES.
const char *const TUTORIAL_SAMPLE_ARCHIVE = GAME_SOUND_ARCHIVE_NAMES[1];
// The folder of the sound archives below PC.
constexpr const char *SOUND_FOLDER = "AUDIO\\";

// The bank of each arena the game loads, by the arena's sound archive, in the order of the dojo
// kinds ("random" left out: it picks one of them).
std::map<std::string, std::string> GetArenaBanks()
{
    // The loop stops one short of the count, so "random" has to stay the last dojo kind. The map
    // is keyed by archive, so two kinds that share an archive give one entry, while two archives
    // may still name the same bank.
    std::map<std::string, std::string> banks;
    for (INT32 kind = 0; kind < DOJO_KIND_COUNT - 1; ++kind)
    {
        const PRIMITIVE_TEXT name(GetDojoKindName(kind));
        banks.emplace(GAME_COMBAT_SEQUENCE::GetDojoSoundArchiveName(name).GetCharacters(),
                      GAME_COMBAT_SEQUENCE::GetDojoSoundBankName(name).GetCharacters());
    }
    return banks;
}

// One run of the check, from the game's mounts to the code's sounds.
class SOUND_CHECK
{
public:
    // The bank count and the root directory are noted here, so the object must be built before
    // anything is loaded. Restore goes back to exactly this state.
    SOUND_CHECK(DATA_REPORT &report, const DATA_SOUND_LIST &sounds,
                const DATA_LESSON_VOICE_LIST &lesson_voices, const DATA_PACK_LIST &packs, AUDIO_SYSTEM &audio)
        : Report(report), Sounds(sounds), LessonVoices(lesson_voices), Packs(packs), Audio(audio),
          Pool(audio.SoundPool), FormerBankCount(audio.SoundPool.Banks.GetItemCount()),
          FormerRootDirectory(audio.RootDirectory), ArenaBanks(GetArenaBanks())
    {
    }

    // Tells whether the game finds a definition file or the data makes or plays a sound.
    bool HasSounds() const;
    // Checks everything, then puts the audio system and the mounts back.
    void Run();

private:
    // Reads the definition files as the game loads them at start.
    void LoadBankFiles();
    // Reports a bank that is defined a second time and a bank whose name the game does not
    // activate.
    void CheckBankNames();
    // Checks that an archive the bank reads from holds the WAV file of each sample, going by the
    // pack list.
    void CheckSamplePlaces();
    // Checks that the default bank is active with every sample loaded, as at start.
    void CheckDefaultBank();
    // Activates each other bank as the game does, checking its samples load.
    void CheckActivations();
    // Checks that each sound the code plays is defined in the bank it is played from.
    void CheckCodeSounds();
    // Checks that each Dan the career announces finds its stream.
    void CheckDanAnnouncements();
    // Checks that each lesson voice opens as a stream and lasts what its subtitles need.
    void CheckLessonVoices();
    // Checks that the bank "tutorial" defines each failure sound of the lessons.
    void CheckLessonFailureSounds();
    // Checks the WAV entries of the sound archive (its name below AUDIO), which is mounted.
    void CheckWaves(const std::string &archive_name);
    // Checks that every sample of the bank is loaded; `when` ends the message.
    void CheckLoadedSamples(INT32 bank_index, const std::string &when);
    // Puts the banks, the root directory and the mounts back.
    void Restore();

    // The index of the bank of the name read by this check; AUDIO_NO_INDEX when none.
    INT32 FindBank(const std::string &name) const;
    // Tells whether the archive below AUDIO holds the sample's WAV file.
    bool HasWave(const std::string &archive_name, const std::string &sample_name) const;
    // Adds the error at the definition file of the bank.
    void AddBankError(INT32 bank_index, const std::string &what);
    // The sounds of the bank, by name.
    static std::map<std::string, const AUDIO_SOUND_FACTORY *> GetFactories(const AUDIO_SOUND_BANK &bank);

    DATA_REPORT &Report;
    const DATA_SOUND_LIST &Sounds;
    const DATA_LESSON_VOICE_LIST &LessonVoices;
    const DATA_PACK_LIST &Packs;
    // The running audio system, not a copy. The check changes its banks and root directory, so
    // Restore has to run before it is used for anything else.
    AUDIO_SYSTEM &Audio;
    AUDIO_SOUND_POOL &Pool;
    // The number of banks in the pool before the check. Banks below this index are not looked at,
    // and Restore cuts the pool back to it.
    const INT32 FormerBankCount;
    const PRIMITIVE_TEXT FormerRootDirectory;
    // The arenas' banks by their sound archives.
    const std::map<std::string, std::string> ArenaBanks;
    // The source of each bank read, from FormerBankCount on: the file below DATA, or the
    // file's name when no archive entry comes from DATA.
    std::vector<std::string> BankFiles;
    // The arena archives mounted by the check.
    std::vector<std::string> MountedArchives;
};

// Needs the game's mounts, since it looks for the bank files through them. One sound, speech, code
// sound, voice or bank file is enough to make the whole check run, and a folder with none of them
// passes without an error.
bool SOUND_CHECK::HasSounds() const
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    return !Sounds.GetSounds().empty() || !Sounds.GetSpeeches().empty() || !Sounds.GetCodeSounds().empty() ||
           !LessonVoices.GetVoices().empty() ||
           std::any_of(std::begin(GAME_SOUND_BANK_FILE_NAMES), std::end(GAME_SOUND_BANK_FILE_NAMES),
                       [&](const char *name) { return system.HasInputFile(PRIMITIVE_TEXT(name)); });
}

void SOUND_CHECK::Run()
{
    MountGameSoundArchives();
    // A failed mount ends the run, but Restore is still called, because some of the archives may
    // have been mounted before the failure.
    if (IsErrorPending())
    {
        Report.AddError("mounting the sound archives as the game does: " + TakeError());
        Restore();
        return;
    }
    // The archives' WAV files are tried directly on the sound device first, which needs no bank.
    for (const char *name : GAME_SOUND_ARCHIVE_NAMES)
        CheckWaves(name);
    // Fills the pool and BankFiles, on which the bank lookups and the error messages of the later
    // steps rest.
    LoadBankFiles();
    // Must come before CheckActivations, which changes the active banks, because this step judges
    // the state that loading alone leaves.
    CheckDefaultBank();
    CheckBankNames();
    CheckSamplePlaces();
    CheckActivations();
    CheckCodeSounds();
    CheckDanAnnouncements();
    // By now CheckActivations has unmounted each arena's archive again, so a voice has to open
    // from the archives mounted at start.
    CheckLessonVoices();
    CheckLessonFailureSounds();
    Restore();
}

void SOUND_CHECK::CheckDanAnnouncements()
{
    // Both ends of the range are announced, so the last Dan is checked as well.
    for (INT32 dan = GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::FIRST_ANNOUNCED_DAN;
         dan <= GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::LAST_ANNOUNCED_DAN; ++dan)
    {
        const PRIMITIVE_TEXT name = GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::GetDanAnnouncementSampleName(dan);
        COUNTED_REF_TO_<AUDIO_PERSISTENT_SAMPLE> sample(new AUDIO_PERSISTENT_SAMPLE);
        // The name must be set before Load, since it is what tells the sample which stream to
        // open.
        sample->Name = PRIMITIVE_NAME(name.GetCharacters());
        sample->Load();
        // Success is judged by the stream handle, where 0 means that nothing was opened, and not
        // by a pending error.
        if (sample->StreamHandle == 0)
            Report.AddError("the career announces the Dan " + std::to_string(dan) + " with the stream " +
                            name.GetCharacters() + ", which no archive the game mounts at start holds (" +
                            START_STREAM_ARCHIVES[0] + ")");
        // A failed load may leave an error pending, and it must not be charged to the next sample.
        ClearPendingError();
    }
}

void SOUND_CHECK::CheckLessonVoices()
{
    for (const DATA_LESSON_VOICE &voice : LessonVoices.GetVoices())
    {
        COUNTED_REF_TO_<AUDIO_PERSISTENT_SAMPLE> sample(new AUDIO_PERSISTENT_SAMPLE);
        sample->Name = PRIMITIVE_NAME(voice.Speech.Name.c_str());
        sample->Load();
        const REAL64 seconds = REAL64(sample->GetLength().GetSecondCount());
        // The least length grows with the number of subtitle lines. At the one second per line
        // that the message states, a voice with 3 lines is reported at 2.5 s and passes at exactly
        // 3 s.
        const REAL64 least = DATA_SOUND_CHECKER::LEAST_SECONDS_PER_SUBTITLE_LINE * voice.LineCount;
        // The handle is tested before the length, so a voice that does not open is reported for
        // that and not also as too short.
        if (sample->StreamHandle == 0)
            Report.AddSourceError(voice.Speech.File, voice.Speech.Line,
                                  "the voice " + voice.Speech.Name +
                                      " does not open as a stream from the archives the game mounts");
        else if (seconds < least)
            Report.AddSourceError(voice.Speech.File, voice.Speech.Line,
                                  "the voice " + voice.Speech.Name + " lasts " + std::to_string(seconds) +
                                      " s, less than a second for each of its " +
                                      std::to_string(voice.LineCount) + " subtitle lines");
        ClearPendingError();
    }
}

// When no bank file defines the bank "tutorial", each failure sound is reported at its own line.
// The test for the missing index comes first and keeps it from being used on the pool.
void SOUND_CHECK::CheckLessonFailureSounds()
{
    const INT32 bank = FindBank(TUTORIAL_BANK);
    for (const DATA_LESSON_FAILURE_SOUND &sound : LessonVoices.GetFailureSounds())
        if (bank == AUDIO_NO_INDEX ||
            Pool.Banks[bank]->FindSoundFactory(PRIMITIVE_NAME(sound.Name.c_str())) == nullptr)
            Report.AddSourceError(sound.File, sound.Line,
                                  "the failure sound " + sound.Name + " is not in the bank " + TUTORIAL_BANK +
                                      ", the lessons' only bank besides the arena's");
}

void SOUND_CHECK::LoadBankFiles()
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    for (const char *name : GAME_SOUND_BANK_FILE_NAMES)
    {
        std::string source = Packs.FindEntrySource(name);
        // A file with no source under DATA, or a generated one, is reported under its own name.
        // The 10 has to equal the length of GENERATED_PREFIX, or the comparison can never match.
        if (source.empty() || source.compare(0, 10, DATA_PACK_LIST::GENERATED_PREFIX) == 0)
            source = name;
        // A missing file adds no bank, so BankFiles needs no new items and the loop can go on to
        // the next name.
        if (!system.HasInputFile(PRIMITIVE_TEXT(name)))
        {
            Report.AddError(std::string("the game loads the sound banks of ") + name +
                            " at start and finds no such file");
            continue;
        }
        Audio.LoadSoundBankFile(PRIMITIVE_TEXT(name), PRIMITIVE_TEXT(""));
        if (IsErrorPending())
            Report.AddSourceError(source, 0, "the audio system's bank reader refuses it: " + TakeError());
        // Gives this file's name to the banks it has just added and leaves the earlier items
        // alone. If the first file adds 3 banks and the second adds 1, items 0 to 2 name the first
        // and item 3 names the second. It also runs after a refused file, so that banks read
        // before the refusal have a source.
        BankFiles.resize(size_t(Pool.Banks.GetItemCount() - FormerBankCount), source);
    }
}

// Activates nothing itself. The bank must already be active, with its samples loaded, from the
// loading of the files alone.
void SOUND_CHECK::CheckDefaultBank()
{
    const INT32 index = FindBank(DEFAULT_BANK);
    if (index == AUDIO_NO_INDEX)
    {
        Report.AddError(
            "no sound-bank file defines the bank default, whose sounds play in the menus and the bouts");
        return;
    }
    // An inactive bank does not end the check, so its samples are still examined and may add
    // further errors.
    if (!Pool.Banks[index]->ItIsActive)
        AddBankError(index, "the bank default is not active once loaded");
    CheckLoadedSamples(index, "at start");
}

void SOUND_CHECK::CheckBankNames()
{
    for (INT32 index = FormerBankCount; index < Pool.Banks.GetItemCount(); ++index)
    {
        const std::string name = Pool.Banks[index]->Name.GetNameCharacters();
        // FindBank gives the lowest index with the name. With two banks of one name at 4 and 7 it
        // gives 4 both times, so only the one at 7 is reported.
        if (FindBank(name) != index)
            AddBankError(index,
                         "the bank " + name + " is defined again; the game finds only its first definition");
        // A name counts as activated when it is the default bank, one of the screen banks or the
        // bank of an arena. A second definition goes through this test too.
        const bool it_is_activated =
            name == DEFAULT_BANK ||
            std::find(std::begin(SCREEN_BANKS), std::end(SCREEN_BANKS), name) != std::end(SCREEN_BANKS) ||
            std::any_of(ArenaBanks.begin(), ArenaBanks.end(),
                        [&](const auto &arena) { return arena.second == name; });
        if (!it_is_activated)
            AddBankError(index, "the game never activates a bank named " + name);
    }
}

// Works out for each sample which archives it may come from and looks for its WAV file in the pack
// list, without loading anything.
void SOUND_CHECK::CheckSamplePlaces()
{
    for (INT32 index = FormerBankCount; index < Pool.Banks.GetItemCount(); ++index)
    {
        const AUDIO_SOUND_BANK &bank = *Pool.Banks[index];
        const std::string bank_name = bank.Name.GetNameCharacters();
        // Several arenas may use one bank, so all their archives are collected. For a bank that is
        // no arena's the list stays empty, which the choice below relies on.
        std::vector<std::string> arena_archives;
        for (const auto &[archive, arena_bank] : ArenaBanks)
            if (arena_bank == bank_name)
                arena_archives.push_back(archive);
        for (const auto &[sound_name, factory] : GetFactories(bank))
        {
            for (INT32 sample = 0; sample < factory->Samples.GetItemCount(); ++sample)
            {
                const std::string sample_name = factory->Samples[sample]->Name.GetNameCharacters();
                // The first rule that fits decides: an arena bank uses its arenas' archives, the
                // tutorial bank the tutorial's streams, a persistent sound the start streams, and
                // anything else the archive of whole samples.
                std::vector<std::string> archives = arena_archives;
                if (archives.empty() && bank_name == TUTORIAL_BANK)
                    archives.push_back(TUTORIAL_SAMPLE_ARCHIVE);
                else if (archives.empty() && factory->Persistent)
                    archives.assign(std::begin(START_STREAM_ARCHIVES), std::end(START_STREAM_ARCHIVES));
                else if (archives.empty())
                    archives.push_back(START_SAMPLE_ARCHIVE);
                // One archive with the file is enough, and an error arises only when none of the
                // candidates has it.
                if (std::none_of(archives.begin(), archives.end(),
                                 [&](const std::string &archive) { return HasWave(archive, sample_name); }))
                {
                    // Joins the candidates for the message, as in "PC/AUDIO/a.pak or
                    // PC/AUDIO/b.pak".
                    std::string places;
                    for (const std::string &archive : archives)
                        places += (places.empty() ? "" : " or ") + std::string("PC/AUDIO/") + archive;
                    AddBankError(index, "the sound " + sound_name + " of the bank " + bank_name + ": " +
                                            sample_name + ".wav is not in " + places +
                                            ", which the bank's samples are read from");
                }
            }
        }
    }
}

// Goes through the screen banks first, with only the start archives mounted, and then through the
// arenas, mounting one arena archive at a time.
void SOUND_CHECK::CheckActivations()
{
    for (const char *name : SCREEN_BANKS)
    {
        const INT32 index = FindBank(name);
        // An undefined screen bank is no error here. CheckCodeSounds reports it if the code plays
        // a sound from it.
        if (index == AUDIO_NO_INDEX)
            continue;
        Pool.ActivateBankExclusively(index);
        CheckLoadedSamples(index, std::string("when the ") + name + " bank is activated");
    }
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    for (const auto &[archive, bank_name] : ArenaBanks)
    {
        const INT32 index = FindBank(bank_name);
        if (!system.HasInputFile(PRIMITIVE_TEXT(archive.c_str())))
        {
            // A missing arena archive matters only when its bank is defined, since only then are
            // there samples that would be read from it.
            if (index != AUDIO_NO_INDEX)
                AddBankError(index, "the bank " + bank_name + " reads its samples from " + archive +
                                        ", which the game does not find");
            continue;
        }
        system.MountFirstEnabledInputArchive(PERSISTENT_FILE_PATH(archive.c_str()), false);
        if (IsErrorPending())
        {
            // A failed mount is not noted in MountedArchives, so neither this loop nor Restore
            // tries to unmount it.
            Report.AddRunError("PC/AUDIO/" + archive,
                               "cannot be mounted as an arena mounts it: " + TakeError());
            continue;
        }
        MountedArchives.push_back(archive);
        // The archive's WAV files are checked even when no bank uses it, and this has to happen
        // while it is mounted.
        CheckWaves(archive);
        if (index != AUDIO_NO_INDEX)
        {
            Pool.ActivateBankExclusively(index);
            CheckLoadedSamples(index, "while its arena is loaded");
        }
        // The bank is switched off before its archive goes, so that no arena bank stays active
        // without the archive its samples come from. The next arena then starts from the same
        // state.
        Pool.ActivateBankExclusively(AUDIO_NO_INDEX);
        system.UnmountArchive(PERSISTENT_FILE_PATH(archive.c_str()));
        // The list holds one arena at a time, and taking the name off keeps Restore from
        // unmounting the archive again.
        MountedArchives.pop_back();
        ClearPendingError();
    }
}

void SOUND_CHECK::CheckCodeSounds()
{
    for (const DATA_CODE_SOUND &sound : Sounds.GetCodeSounds())
    {
        std::vector<std::string> banks;
        // ARENA_BANKS stands for the bank of each arena, so the sound must be defined in all of
        // them. A bank that several arenas share is entered once, which avoids repeated errors.
        if (sound.Bank == DATA_SOUND_LIST::ARENA_BANKS)
        {
            for (const auto &[archive, bank] : ArenaBanks)
                if (std::find(banks.begin(), banks.end(), bank) == banks.end())
                    banks.push_back(bank);
        }
        else
            banks.push_back(sound.Bank);
        for (const std::string &bank : banks)
        {
            const INT32 index = FindBank(bank);
            // The missing bank has to be ruled out first, because the next test uses the index on
            // the pool.
            if (index == AUDIO_NO_INDEX)
                Report.AddSourceError(sound.File, sound.Line,
                                      "the sound " + sound.Name + " is played from the bank " + bank +
                                          ", which no sound-bank file defines");
            else if (Pool.Banks[index]->FindSoundFactory(PRIMITIVE_NAME(sound.Name.c_str())) == nullptr)
                Report.AddSourceError(sound.File, sound.Line,
                                      "the sound " + sound.Name + " is played from the bank " + bank +
                                          ", which does not define it (" +
                                          BankFiles[size_t(index - FormerBankCount)] + ")");
        }
    }
}

void SOUND_CHECK::CheckWaves(const std::string &archive_name)
{
    const std::string path = SOUND_FOLDER + archive_name;
    // The entries come from the pack list, so an archive that packs.txt does not make is passed
    // over without an error.
    if (const DATA_PACK *pack = Packs.FindPack(path))
    {
        for (const PAK_ARCHIVE_ENTRY &entry : pack->Entries)
        {
            const std::string file_name = entry.LogicalFileName.GetCharacters();
            // Skips entries that are not WAV files. The length test comes first, because on a
            // shorter name size() - 4 would wrap round, and it also drops an entry named just
            // ".wav".
            if (file_name.size() <= 4 || file_name.compare(file_name.size() - 4, 4, ".wav") != 0)
                continue;
            // Loads by file name alone, through the mounted file system, so the archive must be
            // mounted by the time this method is called.
            const int sample = LoadHostSoundSample(HOST_SOUND_UNMANAGED, file_name.c_str(),
                                                   HOST_SOUND_LOOP_OFF | HOST_SOUND_MONO | HOST_SOUND_PLANE);
            if (sample == 0)
            {
                Report.AddRunError("PC/" + GetSlashPath(path),
                                   "entry " + file_name +
                                       " does not load through the sound device: " + GetHostSoundErrorText());
                continue;
            }
            // A recipe is looked up by the name without its extension, so "hit.wav" asks for
            // "hit". A file without a recipe only has to load, and its rate and length are not
            // compared.
            const DATA_SOUND_RECIPE *sound =
                Sounds.FindSampleSound(file_name.substr(0, file_name.size() - 4));
            int frequency = 0;
            GetHostSoundSampleDefaults(sample, &frequency, nullptr, nullptr, nullptr);
            const unsigned frame_count = GetHostSoundSampleLength(sample);
            // Both the rate and the frame count must agree exactly with the recipe, and a single
            // frame more or less is reported at the recipe's line.
            if (sound != nullptr &&
                (frequency != DATA_SOUND_LIST::FREQUENCY || frame_count != unsigned(sound->GetFrameCount())))
                Report.AddSourceError(DATA_SOUND_LIST::FILE_PATH, sound->Line,
                                      file_name + " loads through the sound device at " +
                                          std::to_string(frequency) + " Hz with " +
                                          std::to_string(frame_count) + " frames, not at " +
                                          std::to_string(DATA_SOUND_LIST::FREQUENCY) + " Hz with " +
                                          std::to_string(sound->GetFrameCount()));
            // The sample is freed whether or not it matched the recipe. The failed load above has
            // no handle to free and leaves the loop early.
            FreeHostSoundSample(sample);
        }
    }
}

// The caller must pass the index of an existing bank that is meant to be active already, because
// this only looks at the handles and loads nothing. A handle of 0 means that the sample is not
// loaded.
void SOUND_CHECK::CheckLoadedSamples(INT32 bank_index, const std::string &when)
{
    const AUDIO_SOUND_BANK &bank = *Pool.Banks[bank_index];
    for (const auto &[sound_name, factory] : GetFactories(bank))
    {
        for (INT32 sample = 0; sample < factory->Samples.GetItemCount(); ++sample)
        {
            if (factory->Samples[sample]->SampleHandle == 0)
                AddBankError(bank_index, "the sound " + sound_name + " of the bank " +
                                             bank.Name.GetNameCharacters() + ": the sample " +
                                             factory->Samples[sample]->Name.GetNameCharacters() +
                                             " does not load " + when);
        }
    }
}

// Also called when mounting failed, so it must work with no bank added, in which case the pool
// keeps its length.
void SOUND_CHECK::Restore()
{
    // The banks are switched off before they are removed from the pool and before the archives
    // that their samples come from are unmounted.
    Pool.ActivateBankExclusively(AUDIO_NO_INDEX);
    Pool.Banks.SetItemCount(FormerBankCount);
    Audio.RootDirectory = FormerRootDirectory;
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    for (const std::string &archive : MountedArchives)
        system.UnmountArchive(PERSISTENT_FILE_PATH(archive.c_str()));
    for (const char *name : GAME_SOUND_ARCHIVE_NAMES)
        system.UnmountArchive(PERSISTENT_FILE_PATH(name));
    ClearPendingError();
}

INT32 SOUND_CHECK::FindBank(const std::string &name) const
{
    // Starting at FormerBankCount hides banks that were in the pool before the check. The first
    // match wins and the case of the name counts.
    for (INT32 index = FormerBankCount; index < Pool.Banks.GetItemCount(); ++index)
        if (name == Pool.Banks[index]->Name.GetNameCharacters())
            return index;
    return AUDIO_NO_INDEX;
}

bool SOUND_CHECK::HasWave(const std::string &archive_name, const std::string &sample_name) const
{
    const DATA_PACK *pack = Packs.FindPack(SOUND_FOLDER + archive_name);
    // Only the sample's name is lowered here, so the pack's entries must already be in lower case
    // to match: "Hit" looks for "hit.wav". An archive without a pack counts as not holding the
    // file.
    const std::string file_name = GetLowercaseText(sample_name + ".wav");
    return pack != nullptr && std::any_of(pack->Entries.begin(), pack->Entries.end(),
                                          [&](const PAK_ARCHIVE_ENTRY &entry)
                                          { return file_name == entry.LogicalFileName.GetCharacters(); });
}

void SOUND_CHECK::AddBankError(INT32 bank_index, const std::string &what)
{
    // Works only for an index from FormerBankCount on, once LoadBankFiles has entered the bank's
    // source. The line is 0 because the bank's place within the file is not known here.
    Report.AddSourceError(BankFiles[size_t(bank_index - FormerBankCount)], 0, what);
}

// Walks the buckets of the bank's hash table and puts the sounds into a sorted map, so errors come
// in order of name and not of hash. The pointers still belong to the bank and hold only while it
// stays in the pool.
std::map<std::string, const AUDIO_SOUND_FACTORY *> SOUND_CHECK::GetFactories(const AUDIO_SOUND_BANK &bank)
{
    std::map<std::string, const AUDIO_SOUND_FACTORY *> factories;
    for (INT32 bucket = 0; bucket < bank.SoundFactories.GetBucketCount(); ++bucket)
        for (auto *node = bank.SoundFactories.GetBucketHead(bucket); node != nullptr;
             node = node->GetNextNode().Get())
            factories.emplace(node->GetKey().GetNameCharacters(), node->Value.Get());
    return factories;
}
} // namespace

bool DATA_SOUND_CHECKER::Check(DATA_REPORT &report, const PRIMITIVE_TEXT &run_folder_path,
                               const DATA_SOUND_LIST &sounds, const DATA_LESSON_VOICE_LIST &lesson_voices,
                               const DATA_PACK_LIST &packs)
{
    const INT32 error_count = report.GetErrorCount();
    // Declared before the SOUND_CHECK object and so destroyed after it, which keeps the game's
    // mounts standing until Restore has run.
    const DATA_GAME_MOUNT_SCOPE mounts(run_folder_path);
    if (!mounts.IsMounted())
    {
        report.AddError(mounts.GetError());
        return false;
    }
    AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance();
    // Without an audio system nothing can be checked, so this counts as a failure and not as a
    // pass.
    if (audio == nullptr)
    {
        report.AddError("the audio system cannot be had to check the sounds");
        return false;
    }
    SOUND_CHECK check(report, sounds, lesson_voices, packs, *audio);
    // HasSounds asks the mounts set up above, so it cannot be moved before them. When it says no,
    // the result is true unless something else was reported meanwhile.
    if (check.HasSounds())
        check.Run();
    return report.GetErrorCount() == error_count;
}
