#pragma once

#include "HOST/SOUND/host_sound_channel.h"
#include "HOST/SOUND/host_sound_sample.h"
#include "HOST/TEST/host_sound_test_file.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/TEST/persistent_system_test_support.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "MEDIA/COMMON/AUDIO/audio_sound_bank.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"

#include <cstdlib>
#include <string>
#include <vector>

// The audio system on OpenAL's null driver over an emptied file system; every test leaves
// the system's list, volumes and factor as it found them.
class AUDIO_TEST : public PERSISTENT_SYSTEM_TEST
{
protected:
    void SetUp() override
    {
        setenv("ALSOFT_DRIVERS", "null", 0);
        PERSISTENT_SYSTEM_TEST::SetUp();
        Audio = AUDIO_SYSTEM::GetInstance();
        ASSERT_NE(Audio, nullptr);
        Diagnostics.Clear();
    }

    void TearDown() override
    {
        Audio->RemoveAllSounds();
        Audio->SoundPool.RemoveAllBanks();
        Audio->RootDirectory = "";
        Audio->SetSoundEffectsVolume(1.0f);
        Audio->Listener.Node.Reset();
        Audio->Listener.PreviousPosition = Audio->Listener.Position = Audio->Listener.Velocity =
            MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
        Audio->Listener.Forward = MATH_VECTOR_3(0.0f, 0.0f, -1.0f);
        Audio->Listener.Up = MATH_VECTOR_3(0.0f, 1.0f, 0.0f);
        Audio->Listener.HasPreviousPosition = false;
        AudioVolumeFactor = 1.0f;
        for (const int sample : Samples)
            FreeHostSoundSample(sample);
        PERSISTENT_SYSTEM_TEST::TearDown();
    }

    // Writes a WAV file in the test folder's "audio" folder, mounted under "AUDIO\".
    void WriteWave(const std::string &name, const std::string &bytes)
    {
        Folder.WriteFile("audio/" + name, bytes);
        MountFolders();
    }

    // Writes a definition file in the test folder's "banks" folder, mounted under "BANKS\", and
    // loads it with the root.
    void LoadDefinition(const std::string &name, const std::string &text, const char *root = "")
    {
        Folder.WriteFile("banks/" + name, text);
        MountFolders();
        Audio->LoadSoundBankFile(PRIMITIVE_TEXT(("BANKS\\" + name).c_str()), PRIMITIVE_TEXT(root));
    }

    // Mounts the "audio" and "banks" folders anew, so that the files written since are seen.
    void MountFolders()
    {
        PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
        system.UnmountAll();
        Folder.WriteFile("audio/.keep", "");
        Folder.WriteFile("banks/.keep", "");
        system.MountInputDirectory("AUDIO\\", Folder.GetPhysicalPath("audio\\"), false, true, false, true,
                                   false);
        system.MountInputDirectory("BANKS\\", Folder.GetPhysicalPath("banks\\"), false, true, false, true,
                                   false);
    }

    // A paused channel of a looping 44.1 kHz tone of a second.
    int PlayTone()
    {
        if (Samples.empty())
        {
            WriteWave("tone.wav", MakeTestWave(44100, 1, 16, 44100));
            Samples.push_back(
                LoadHostSoundSample(HOST_SOUND_UNMANAGED, "AUDIO\\tone.wav", HOST_SOUND_LOOP_NORMAL));
        }
        return PlayHostSound(HOST_SOUND_FREE, Samples.front(), true);
    }

    // The diagnostic texts of the test so far.
    std::string GetLog() const { return Diagnostics.GetJoinedTexts(""); }

    AUDIO_SYSTEM *Audio = nullptr;
    std::vector<int> Samples;
    TEST_DIAGNOSTICS Diagnostics;
};
