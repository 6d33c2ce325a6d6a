/*
 * Exercises the audio system's single instance, its file callbacks and playback from a mounted
 * archive. The fixture fetches the instance into Audio before a test and resets its state
 * afterwards, but does not create or destroy it. A test that destroys the instance must therefore
 * bring one back and refresh Audio, because TearDown goes through that pointer.
 */
#include "HOST/SOUND/host_sound_device.h"
#include "MEDIA/COMMON/AUDIO/TEST/audio_test.h"
#include "MEDIA/COMMON/AUDIO/audio_update_persistent_stream_callback.h"

namespace
{
using AudioSystemTest = AUDIO_TEST;

TEST_F(AudioSystemTest, StartsTheDeviceOnceAndFillsTheExtensionsOnce)
{
    EXPECT_EQ(GetHostSoundMaxChannels(), 16);
    EXPECT_EQ(AUDIO_SYSTEM::GetInstance(), Audio);
    // Creating again while an instance exists must leave that same instance in place.
    AUDIO_SYSTEM::CreateInstance();
    EXPECT_EQ(AUDIO_SYSTEM::GetInstance(), Audio);
    EXPECT_EQ(AudioVolumeFactor, 1.0f);
    Audio->InitializeFileExtensions();
    // The second call must add nothing, so the list still holds six entries in the same order.
    Audio->InitializeFileExtensions();
    ASSERT_EQ(Audio->FileExtensions.GetItemCount(), 6);
    const char *expected[] = {".wav", ".ogg", ".fsb", ".vag", ".adp", ".mp3"};
    for (INT32 index = 0; index < 6; ++index)
        EXPECT_STREQ(Audio->FileExtensions[index].GetCharacters(), expected[index]);
    EXPECT_EQ(Audio->Listener.Forward.Z, -1.0f);
    EXPECT_EQ(Audio->Listener.Up.Y, 1.0f);
}

TEST_F(AudioSystemTest, ShutDownInstanceIsNeverMadeAgain)
{
    AUDIO_SYSTEM::DestroyInstance();
    EXPECT_EQ(AUDIO_SYSTEM::GetInstance(), nullptr);
    AUDIO_SYSTEM::CreateInstance();
    EXPECT_EQ(AUDIO_SYSTEM::GetInstance(), nullptr);
    EXPECT_EQ(GetHostSoundMaxChannels(), 0) << "the sound library is closed";
    // The seam lets the other tests have a system again.
    AUDIO_SYSTEM::RestartInstance();
    // Audio still points at the destroyed instance, and TearDown dereferences it, so the new
    // pointer has to be stored here.
    Audio = AUDIO_SYSTEM::GetInstance();
    ASSERT_NE(Audio, nullptr);
    EXPECT_GT(GetHostSoundMaxChannels(), 0);
}

TEST_F(AudioSystemTest, FileCallbacksReadThroughTheFileSystem)
{
    WriteWave("data.bin", "0123456789");
    EXPECT_EQ(AUDIO_SYSTEM::OpenAudioFile("AUDIO\\missing.bin"), nullptr);
    void *handle = AUDIO_SYSTEM::OpenAudioFile("AUDIO\\data.bin");
    ASSERT_NE(handle, nullptr);
    char buffer[16] = {};
    EXPECT_EQ(AUDIO_SYSTEM::ReadAudioFile(buffer, 4, handle), 4);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(AUDIO_SYSTEM::TellAudioFile(handle), 4);
    // Origin 1 counts from the current position: 4 + 2 = 6.
    EXPECT_EQ(AUDIO_SYSTEM::SeekAudioFile(handle, 2, 1), 0);
    EXPECT_EQ(AUDIO_SYSTEM::TellAudioFile(handle), 6);
    // Origin 3 moves nothing yet returns 0, so the position stays at 6.
    EXPECT_EQ(AUDIO_SYSTEM::SeekAudioFile(handle, 5, 3), 0);
    EXPECT_EQ(AUDIO_SYSTEM::TellAudioFile(handle), 6);
    // From position 6 of 10 bytes only 4 are left, so a request for 16 returns the short count 4,
    // and the next read returns 0.
    EXPECT_EQ(AUDIO_SYSTEM::ReadAudioFile(buffer, 16, handle), 4);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(AUDIO_SYSTEM::ReadAudioFile(buffer, 16, handle), 0);
    // Origin 2 counts from the end: 10 - 3 = 7.
    EXPECT_EQ(AUDIO_SYSTEM::SeekAudioFile(handle, -3, 2), 0);
    EXPECT_EQ(AUDIO_SYSTEM::TellAudioFile(handle), 7);
    EXPECT_EQ(AUDIO_SYSTEM::SeekAudioFile(handle, 1, 0), 0);
    EXPECT_EQ(AUDIO_SYSTEM::TellAudioFile(handle), 1);
    // Targets before the start or past the 10 bytes are refused with -1 and leave the position at
    // 1.
    EXPECT_EQ(AUDIO_SYSTEM::SeekAudioFile(handle, -1, 0), -1);
    EXPECT_EQ(AUDIO_SYSTEM::SeekAudioFile(handle, 11, 0), -1);
    EXPECT_EQ(AUDIO_SYSTEM::TellAudioFile(handle), 1);
    AUDIO_SYSTEM::CloseAudioFile(handle);
    EXPECT_FALSE(IsErrorPending());
}

TEST_F(AudioSystemTest, WaveInsideAMountedArchivePlays)
{
    WriteTestArchive(Folder.GetPhysicalPath("sounds.pak"),
                     {{"SOUNDS\\", "beep.wav", MakeTestWave(22050, 1, 16, 2205)}});
    System().MountInputArchive(Folder.GetPhysicalPath("sounds.pak"), true, true, false, false, "");
    ASSERT_FALSE(IsErrorPending());
    const int sample = LoadHostSoundSample(HOST_SOUND_UNMANAGED, "SOUNDS\\beep.wav", HOST_SOUND_LOOP_OFF);
    ASSERT_NE(sample, 0) << GetHostSoundErrorText();
    // TearDown frees the samples in this list, so the sample goes in before the remaining checks.
    Samples.push_back(sample);
    EXPECT_EQ(GetHostSoundSampleLength(sample), 2205u);
    const int channel = PlayHostSound(HOST_SOUND_FREE, sample, false);
    EXPECT_TRUE(IsHostSoundPlaying(channel));
}
} // namespace
