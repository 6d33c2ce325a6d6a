#pragma once

#include "HOST/SOUND/host_sound_channel.h"
#include "HOST/SOUND/host_sound_device.h"
#include "HOST/SOUND/host_sound_mixer.h"
#include "HOST/SOUND/host_sound_sample.h"
#include "HOST/SOUND/host_sound_stream.h"
#include "HOST/TEST/host_sound_test_file.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

// The sound device started on OpenAL's null driver (or on the non-real-time output), reading
// from the in-memory test files; OpenAL's error state is checked when the test ends.
class HOST_SOUND_TEST : public ::testing::Test
{
protected:
    void SetUp() override { Start(HOST_SOUND_OUTPUT_AUTOMATIC); }

    void TearDown() override
    {
        if (alcGetCurrentContext() != nullptr)
        {
            EXPECT_EQ(alGetError(), AL_NO_ERROR);
        }
        CloseHostSound();
        HoldHostSoundOutput(false);
        SetHostSoundOutput(HOST_SOUND_OUTPUT_AUTOMATIC);
        SetHostSoundFileCallbacks(nullptr, nullptr, nullptr, nullptr, nullptr);
        HOST_SOUND_TEST_FILES::GetFiles().clear();
    }

    // (Re)starts the device on the output with 16 channels.
    void Start(int output)
    {
        setenv("ALSOFT_DRIVERS", "null", 0);
        CloseHostSound();
        ASSERT_TRUE(SetHostSoundOutput(output));
        ASSERT_TRUE(InitializeHostSound(44100, 16, 0)) << GetHostSoundErrorText();
        ASSERT_TRUE(SetHostSoundFileCallbacks(HOST_SOUND_TEST_FILES::Open, HOST_SOUND_TEST_FILES::Close,
                                              HOST_SOUND_TEST_FILES::Read, HOST_SOUND_TEST_FILES::Seek,
                                              HOST_SOUND_TEST_FILES::Tell));
        HOST_SOUND_TEST_FILES::GetCounts() = {};
    }

    // Puts the file in the test set and loads it as a sample.
    static int Load(const std::string &name, const std::string &bytes, unsigned mode)
    {
        HOST_SOUND_TEST_FILES::GetFiles()[name] = bytes;
        return LoadHostSoundSample(HOST_SOUND_UNMANAGED, name.c_str(), mode);
    }

public:
    // The OpenAL source of a channel.
    static ALuint GetSource(int channel)
    {
        const HOST_SOUND_CHANNEL_STATE *state = BeginHostSoundCall()->FindChannel(channel);
        return state == nullptr ? 0 : state->Source;
    }

    // Updates the device until the channel has finished or the seconds have passed; true
    // when it finished.
    static bool WaitForEnd(int channel, double seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end)
        {
            UpdateHostSound();
            if (!IsHostSoundPlaying(channel))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};
