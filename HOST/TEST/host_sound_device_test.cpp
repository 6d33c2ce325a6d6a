/*
 * Checks the life of the sound device and what belongs to it as a whole: its settings, file
 * callbacks, master volume and listener. Output and driver are chosen while the device is closed,
 * then it is initialized, and closing it ends its channels, samples and OpenAL context. Where a
 * setter should reach OpenAL, the tests ask OpenAL itself and not the getter. The counts of opened
 * and closed files show whether a file was left open.
 */
#include "HOST/SOUND/host_sound_mixer.h"
#include "HOST/TEST/host_sound_test.h"
#include "HOST/TEST/host_test_folder.h"

#include <AL/alc.h>

#include <cstdlib>
#include <string>

namespace
{
using HostSoundDeviceTest = HOST_SOUND_TEST;

TEST_F(HostSoundDeviceTest, StartsWithTheLibraryNumbersAndClosesEverything)
{
    // The fixture hands over an open device, and the output can be chosen only while it is closed:
    // the same call is refused further down, once the device runs.
    CloseHostSound();
    EXPECT_GE(GetHostSoundVersion(), 3.73f);
    EXPECT_TRUE(SetHostSoundOutput(-1));
    EXPECT_EQ(GetHostSoundError(), 0);
    EXPECT_TRUE(SetHostSoundDriver(0));
    EXPECT_EQ(GetHostSoundError(), 0);
    EXPECT_FALSE(SetHostSoundDriver(3));
    EXPECT_EQ(GetHostSoundError(), HOST_SOUND_ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(IsHostSoundAudible()) << "closed";
    ASSERT_TRUE(InitializeHostSound(44100, 16, 0));
    EXPECT_EQ(GetHostSoundError(), 0);
    EXPECT_EQ(GetHostSoundMaxChannels(), 16);
    // The tests play on OpenAL Soft's null output, which no one hears.
    const char *drivers = std::getenv("ALSOFT_DRIVERS");
    // The variable may be unset, and building a string from a null pointer is undefined, so the
    // pointer is tested first.
    if (drivers != nullptr && std::string(drivers) == "null")
    {
        EXPECT_FALSE(IsHostSoundAudible());
    }
    // A second start without a close is refused as busy and must leave the running device usable,
    // since the rest of the test goes on with it.
    EXPECT_FALSE(InitializeHostSound(44100, 16, 0));
    EXPECT_EQ(GetHostSoundError(), HOST_SOUND_ERROR_BUSY);
    EXPECT_FALSE(SetHostSoundOutput(-1));
    ASSERT_TRUE(SetHostSoundFileCallbacks(HOST_SOUND_TEST_FILES::Open, HOST_SOUND_TEST_FILES::Close,
                                          HOST_SOUND_TEST_FILES::Read, HOST_SOUND_TEST_FILES::Seek,
                                          HOST_SOUND_TEST_FILES::Tell));
    EXPECT_EQ(GetHostSoundError(), 0);
    ALCcontext *context = alcGetCurrentContext();
    ASSERT_NE(context, nullptr);
    ALCint frequency = 0;
    // The rate is asked of the OpenAL device behind the current context, to see that the 44100
    // given above got there.
    alcGetIntegerv(alcGetContextsDevice(context), ALC_FREQUENCY, 1, &frequency);
    EXPECT_EQ(frequency, 44100);
    ALint model = 0;
    model = alGetInteger(AL_DISTANCE_MODEL);
    EXPECT_EQ(model, AL_INVERSE_DISTANCE_CLAMPED);

    const int sample = Load("tone.wav", MakeTestWave(22050, 1, 16, 2205), HOST_SOUND_LOOP_NORMAL);
    ASSERT_NE(sample, 0);
    // The looping sound is left playing on purpose, so that the close below meets a live channel
    // and a loaded sample.
    const int channel = PlayHostSound(HOST_SOUND_FREE, sample, false);
    ASSERT_NE(channel, -1);
    EXPECT_TRUE(IsHostSoundPlaying(channel));

    CloseHostSound();
    EXPECT_EQ(GetHostSoundError(), 0);
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    // The getter answers 0 on a closed device and sets the error as well, which replaces the 0
    // that the close left.
    EXPECT_EQ(GetHostSoundMaxChannels(), 0);
    EXPECT_EQ(GetHostSoundError(), HOST_SOUND_ERROR_UNINITIALIZED);
    EXPECT_EQ(LoadHostSoundSample(HOST_SOUND_UNMANAGED, "tone.wav", 0), 0);
    EXPECT_EQ(GetHostSoundError(), HOST_SOUND_ERROR_UNINITIALIZED);
    EXPECT_FALSE(IsHostSoundPlaying(channel));
    EXPECT_EQ(HOST_SOUND_TEST_FILES::GetCounts().Open, HOST_SOUND_TEST_FILES::GetCounts().Close);

    // Nothing of the old device survives a new start.
    ASSERT_TRUE(InitializeHostSound(44100, 16, 0));
    // The handles come from before the close. Nothing has been loaded or played since the new
    // start, so they must match nothing.
    EXPECT_EQ(GetHostSoundSampleLength(sample), 0u);
    EXPECT_FALSE(IsHostSoundPlaying(channel));
}

TEST_F(HostSoundDeviceTest, RefusesBadSettings)
{
    CloseHostSound();
    EXPECT_FALSE(SetHostSoundOutput(7));
    EXPECT_EQ(GetHostSoundError(), HOST_SOUND_ERROR_INVALID_PARAMETER);
    // Each of these four calls has one wrong value: no channels, too many channels, a rate of 0,
    // and a last argument other than 0.
    EXPECT_FALSE(InitializeHostSound(44100, 0, 0));
    EXPECT_FALSE(InitializeHostSound(44100, 4096, 0));
    EXPECT_FALSE(InitializeHostSound(0, 16, 0));
    EXPECT_FALSE(InitializeHostSound(44100, 16, 1));
    EXPECT_EQ(GetHostSoundError(), HOST_SOUND_ERROR_INVALID_PARAMETER);
    // A partial set is refused; the callbacks come all five together, or all null as in the test
    // of the default ones.
    EXPECT_FALSE(SetHostSoundFileCallbacks(HOST_SOUND_TEST_FILES::Open, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(GetHostSoundError(), HOST_SOUND_ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(RenderHostSound(100));
    EXPECT_EQ(GetHostSoundError(), HOST_SOUND_ERROR_UNINITIALIZED);
}

TEST_F(HostSoundDeviceTest, FileCallbacksCarryEveryFileAccess)
{
    // None of these names exists on the disk: only the callbacks can find them.
    HOST_SOUND_TEST_FILES::GetFiles()["MEMORY:\\a.wav"] = MakeTestWave(22050, 1, 16, 2205);
    HOST_SOUND_TEST_FILES::GetFiles()["MEMORY:\\b.wav"] = MakeTestWave(44100, 2, 16, 44100);
    const int sample = LoadHostSoundSample(HOST_SOUND_UNMANAGED, "MEMORY:\\a.wav", HOST_SOUND_LOOP_OFF);
    ASSERT_NE(sample, 0) << GetHostSoundErrorText();
    const int stream = OpenHostSoundStream("MEMORY:\\b.wav", HOST_SOUND_LOOP_OFF | HOST_SOUND_PLANE);
    ASSERT_NE(stream, 0) << GetHostSoundErrorText();
    ASSERT_NE(PlayHostSoundStream(HOST_SOUND_FREE, stream, true), -1);
    EXPECT_EQ(LoadHostSoundSample(HOST_SOUND_UNMANAGED, "MEMORY:\\missing.wav", 0), 0);
    EXPECT_EQ(GetHostSoundError(), HOST_SOUND_ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(OpenHostSoundStream("MEMORY:\\missing.wav", 0), 0);
    EXPECT_EQ(GetHostSoundError(), HOST_SOUND_ERROR_FILE_NOT_FOUND);

    // A reference, so the checks after the stream closes see the counts move on: Close goes from 1
    // to 2.
    const HOST_SOUND_TEST_FILES::COUNTS &counts = HOST_SOUND_TEST_FILES::GetCounts();
    // Two files found and two missing make four: an open that fails is counted too, but has
    // nothing to close.
    EXPECT_EQ(counts.Open, 4);
    // The sample's file is closed again once it is loaded.
    EXPECT_EQ(counts.Close, 1); // the stream keeps its file open
    EXPECT_GT(counts.Read, 2);
    EXPECT_GT(counts.Seek, 0);
    EXPECT_GT(counts.Tell, 0);
    EXPECT_TRUE(CloseHostSoundStream(stream));
    EXPECT_EQ(counts.Close, 2);
    EXPECT_TRUE(FreeHostSoundSample(sample));
}

TEST_F(HostSoundDeviceTest, DefaultCallbacksOpenPhysicalPaths)
{
    HOST_TEST_FOLDER folder("sound");
    folder.WriteFile("tone.wav", MakeTestWave(8000, 1, 8, 800));
    const std::string path = folder.Get("tone.wav");
    // Five nulls together bring back the callbacks that read from the disk, which this test needs
    // because its file lies in a real folder and not in the test set.
    ASSERT_TRUE(SetHostSoundFileCallbacks(nullptr, nullptr, nullptr, nullptr, nullptr));
    const int sample = LoadHostSoundSample(HOST_SOUND_UNMANAGED, path.c_str(), 0);
    EXPECT_NE(sample, 0) << GetHostSoundErrorText();
    EXPECT_EQ(GetHostSoundSampleLength(sample), 800u);
}

TEST_F(HostSoundDeviceTest, MasterVolumeAndListenerReachOpenAL)
{
    // The order matters: 255 comes last, and the refused 256 after the loop must leave that value
    // standing.
    for (const int volume : {0, 127, 255})
    {
        EXPECT_TRUE(SetHostSoundMasterVolume(volume));
        EXPECT_EQ(GetHostSoundMasterVolume(), volume);
        ALfloat gain = -1.0f;
        alGetListenerf(AL_GAIN, &gain);
        EXPECT_FLOAT_EQ(gain, volume / 255.0f);
    }
    EXPECT_FALSE(SetHostSoundMasterVolume(256));
    EXPECT_EQ(GetHostSoundMasterVolume(), 255);

    const float position[3] = {1.0f, 2.0f, 3.0f};
    const float velocity[3] = {-4.0f, 5.0f, 6.0f};
    // The six numbers are the forward vector (0, 0, 1) and the up vector (0, 1, 0).
    ASSERT_TRUE(SetHostSoundListenerAttributes(position, velocity, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_EQ(GetHostSoundError(), 0);
    ALfloat value[6] = {};
    alGetListener3f(AL_POSITION, &value[0], &value[1], &value[2]);
    EXPECT_EQ(value[0], 1.0f);
    EXPECT_EQ(value[1], 2.0f);
    // Z changes its sign for the listener as it does for the channels: 3 becomes -3, and the
    // velocity's 6 becomes -6. Turning only one of the two would mirror the sound in space.
    EXPECT_EQ(value[2], -3.0f);
    alGetListener3f(AL_VELOCITY, &value[0], &value[1], &value[2]);
    EXPECT_EQ(value[0], -4.0f);
    EXPECT_EQ(value[2], -6.0f);
    alGetListenerfv(AL_ORIENTATION, value);
    // OpenAL answers forward in the first three values and up in the last three, so index 2 is
    // forward's Z, turned from 1 to -1, and index 4 is up's Y.
    EXPECT_EQ(value[2], -1.0f);
    EXPECT_EQ(value[4], 1.0f);

    // Null keeps the old place.
    ASSERT_TRUE(SetHostSoundListenerAttributes(nullptr, nullptr, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f));
    alGetListener3f(AL_POSITION, &value[0], &value[1], &value[2]);
    EXPECT_EQ(value[2], -3.0f);
}
} // namespace
