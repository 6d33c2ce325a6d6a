#include "COMMON/EXECUTION/game_tutorial.h"
#include "COMMON/PRESENTATION/PANEL/game_music_manager.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_audience_manager.h"
#include "COMMON/PRESENTATION/presentation_archive_mounts.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SAVED/saved_system.h"
#include "MEDIA/COMMON/AUDIO/audio_sound_bank.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace
{
// Plays the sound by name as the game does and answers it as the audio system's list keeps
// it; null when nothing was added.
AUDIO_SOUND_REF Play(AUDIO_SYSTEM &audio, const char *name)
{
    const INT32 count = audio.Sounds.GetItemCount();
    audio.PlaySound(PRIMITIVE_NAME(name));
    if (audio.Sounds.GetItemCount() != count + 1)
        return AUDIO_SOUND_REF();
    // The list is a ring: the last node is the one before the first.
    return audio.Sounds.GetFirstNode()->PreviousNode->Item;
}

// The name of the sample that made the sound.
std::string GetSampleName(const AUDIO_SOUND_REF &sound)
{
    return sound.IsNull() || sound->Sample.Get() == nullptr ? "" : sound->Sample->Name.GetNameCharacters();
}

// Updates the audio system as the game's steps do until the sound has finished, for at most
// far longer than any sound of the bout; true when it finished.
bool PlayToTheEnd(AUDIO_SYSTEM &audio, const AUDIO_SOUND &sound)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end)
    {
        audio.Update(PRIMITIVE_TIME(0.02f), false);
        if (sound.IsFinished())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
} // namespace

// The run folder mounted and the game's audio loaded as at start, with an application that
// activates the arenas' banks; everything is put back afterwards. The game's tests run in the
// run folder that the data tool builds, on OpenAL's null driver.
class GameAudio : public testing::Test
{
protected:
    GameAudio()
        : Audio(*AUDIO_SYSTEM::GetInstance()), Pool(Audio.SoundPool), BankCount(Pool.Banks.GetItemCount()),
          FileCount(PERSISTENT_SYSTEM::GetInstance().GetFileDescriptorCount()),
          SaveDirectory(SAVED_SYSTEM::GetInstance().GetOutputDirectoryPath()),
          ProcessApplication(VIRTUAL_APPLICATION::ExchangeInstance(nullptr))
    {
        // Made before the mounts, so that it loads no motions; it lives in the fixture, as the
        // process's application slot holds a reference of its own to it.
        Application.emplace();
        PreviousApplication = GAME_APPLICATION::SetInstance(&*Application);
        MountGameArchives();
        LoadGameAudio();
    }
    // The bank reader's grammar is built of the ready-made rules.
    static void SetUpTestSuite() { PARSED_GRAMMAR::DefineReadyMadeRules(); }
    ~GameAudio() override
    {
        Audio.RemoveAllSounds();
        Pool.Banks.SetItemCount(BankCount);
        GAME_APPLICATION::SetInstance(PreviousApplication);
        Application.reset();
        VIRTUAL_APPLICATION::ExchangeInstance(ProcessApplication);
        PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
        for (const char *name : GAME_SOUND_ARCHIVE_NAMES)
            system.UnmountArchive(PERSISTENT_FILE_PATH(name));
        system.UnmountArchive(PERSISTENT_FILE_PATH("user_interface.pak"));
        system.UnmountArchive(PERSISTENT_FILE_PATH("diza.pak"));
        system.UnmountDirectories(PERSISTENT_DIRECTORY_PATH("PC\\"));
        EXPECT_EQ(system.GetFileDescriptorCount(), FileCount);
        SAVED_SYSTEM::GetInstance().SetOutputDirectoryPath(
            PERSISTENT_DIRECTORY_PATH(SaveDirectory.GetCharacters()));
        ClearPendingError();
    }

    AUDIO_SYSTEM &Audio;
    AUDIO_SOUND_POOL &Pool;
    const INT32 BankCount;
    const INT32 FileCount;
    const PRIMITIVE_TEXT SaveDirectory;
    VIRTUAL_APPLICATION *ProcessApplication;
    std::optional<GAME_APPLICATION> Application;
    GAME_APPLICATION *PreviousApplication = nullptr;
};

TEST_F(GameAudio, TheMenusBankPlaysThenAnArenasBesideTheDefaultOne)
{
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    ASSERT_EQ(Pool.Banks.GetItemCount(), BankCount + 6) << "one bank a file";

    // A screen activates the interface bank exclusively: its click plays and ends.
    Application->ActivateSoundBank(PRIMITIVE_NAME("interface"));
    const AUDIO_SOUND_REF validate = Play(Audio, "interface_validate");
    ASSERT_FALSE(validate.IsNull());
    EXPECT_TRUE(validate->HasChannel());
    EXPECT_FALSE(validate->IsPaused());
    EXPECT_EQ(GetSampleName(validate), "interface_validate");
    EXPECT_TRUE(PlayToTheEnd(Audio, *validate));
    EXPECT_TRUE(Play(Audio, "hajime").IsNull()) << "no arena is loaded yet";

    // A traditional arena mounts its archive and activates its bank; the default bank stays.
    GAME_TUTORIAL mode;
    GAME_APPLICATION::GiveScreen(mode);
    mode.LoadDojoSounds(PRIMITIVE_TEXT("traditional"), true);
    EXPECT_FALSE(Pool.Banks[Pool.GetBankIndex(PRIMITIVE_NAME("interface"))]->ItIsActive);
    const AUDIO_SOUND_REF hajime = Play(Audio, "hajime");
    ASSERT_FALSE(hajime.IsNull());
    EXPECT_TRUE(hajime->HasChannel());
    EXPECT_EQ(GetSampleName(hajime), "combat_traditional_hajime");
    const AUDIO_SOUND_REF pause = Play(Audio, "interface_pause_start");
    ASSERT_FALSE(pause.IsNull());
    EXPECT_TRUE(pause->HasChannel());
    EXPECT_EQ(GetSampleName(pause), "interface_pause_start");
    EXPECT_TRUE(Play(Audio, "interface_option_change").IsNull()) << "the menus' bank is inactive";
    EXPECT_TRUE(PlayToTheEnd(Audio, *hajime));
    EXPECT_TRUE(PlayToTheEnd(Audio, *pause));
    mode.LoadDojoSounds(PRIMITIVE_TEXT("traditional"), false);
}

TEST_F(GameAudio, TheMainMenuMusicStartsOnceFromTheInterfaceBank)
{
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    Application->ActivateSoundBank(PRIMITIVE_NAME("interface"));
    GAME_MUSIC_MANAGER &music = GAME_MUSIC_MANAGER::GetInstance();
    // A main menu loaded by an earlier test of the process leaves its music's name behind, kept
    // even without a sound: another name first, so the main menu's is asked for again.
    music.PlayMusic(PRIMITIVE_NAME("no_such_music"));
    music.StopMusic();
    music.PlayMainMenuMusic();
    const AUDIO_SOUND_REF first(music.GetMusic());
    ASSERT_FALSE(first.IsNull());
    EXPECT_TRUE(first->HasChannel());
    EXPECT_EQ(GetSampleName(first), "main_menu_music");
    // The main menu shown again asks for the same music: it goes on, not started again.
    music.PlayMainMenuMusic();
    EXPECT_EQ(music.GetMusic(), first.Get());
    EXPECT_TRUE(first->HasChannel());
    music.StopMusic();
    EXPECT_EQ(music.GetMusic(), nullptr);
    EXPECT_TRUE(music.GetMusicName() == PRIMITIVE_NAME());
}

TEST_F(GameAudio, TheAudienceIdleSoundFollowsTheExcitementAndDiesAwayWhenItGoes)
{
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    COUNTED_REF_TO_<GAME_AUDIENCE_MANAGER> audience(new GAME_AUDIENCE_MANAGER);
    audience->Load(PRIMITIVE_TEXT("stadium"));
    const AUDIO_SOUND_REF idle(audience->GetIdleSound());
    ASSERT_FALSE(idle.IsNull()) << "the default bank's idle sound";
    EXPECT_EQ(GetSampleName(idle), "audience_idle");
    EXPECT_TRUE(idle->HasChannel());
    EXPECT_EQ(idle->GetVolume(), 0.0f);
    const REAL32 volumes[3] = {0.2f, 0.5f, 0.8f};
    for (INT32 level = 0; level < 3; ++level)
        audience->SetCrowdVolume(level, volumes[level]);

    // Halfway between the two higher levels: the mean of their volumes.
    audience->SetExcitement(2, PRIMITIVE_TIME(1.0f));
    audience->Update(PRIMITIVE_TIME(0.0f));
    // The channel keeps the volume in steps of 1 / 255.
    EXPECT_NEAR(idle->GetVolume(), 0.2f, 1.0f / 255.0f);
    for (INT32 step = 0; step < 3; ++step)
        audience->Update(PRIMITIVE_TIME(0.5f));
    EXPECT_NEAR(idle->GetVolume(), 0.65f, 1.0f / 255.0f);
    EXPECT_EQ(audience->GetCrowd().GetAnimationValue(), 3);

    // Gone, the audience leaves its sound fading out over five seconds, then stopped.
    audience.Reset();
    ASSERT_EQ(idle->Effects.GetItemCount(), 1);
    INT32 step_count = 0;
    while (step_count < 100 && !idle->IsFinished())
    {
        Audio.Update(PRIMITIVE_TIME(0.1f), false);
        ++step_count;
    }
    EXPECT_TRUE(idle->IsFinished());
    EXPECT_GE(step_count, 30) << "a fade, not a stop";
    EXPECT_LE(step_count, 51);
}
