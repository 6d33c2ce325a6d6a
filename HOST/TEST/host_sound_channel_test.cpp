/*
 * Checks how sounds get, keep and lose their channels. A handle joins a channel index in its low
 * 12 bits with something that tells one use of the channel from the next, so a handle goes stale
 * when its sound ends, is stopped, is replaced or loses its sample. The tests start most sounds
 * paused, which holds the channel without letting time pass, and read OpenAL's source directly
 * where the value that reaches the library matters.
 */
#include "HOST/TEST/host_sound_test.h"

#include <set>

namespace
{
using HostSoundChannelTest = HOST_SOUND_TEST;

TEST_F(HostSoundChannelTest, PlaysOnFreeChannelsThenReplacesTheLowestPriorityOldestFirst)
{
    // The sounds loop and start paused, so no channel comes free by itself while the test fills
    // all 16.
    const int sample = Load("a.wav", MakeTestWave(22050, 1, 16, 2205), HOST_SOUND_LOOP_NORMAL);
    ASSERT_NE(sample, 0);
    std::vector<int> channels;
    std::set<int> indices;
    for (int count = 0; count < 16; ++count)
    {
        channels.push_back(PlayHostSound(HOST_SOUND_FREE, sample, true));
        ASSERT_NE(channels.back(), -1);
        EXPECT_EQ(GetHostSoundError(), 0);
        indices.insert(channels.back() & 0xFFF);
        EXPECT_EQ(GetHostSoundChannelSample(channels.back() & 0xFFF), sample);
    }
    EXPECT_EQ(indices.size(), 16u);
    // Sixteen distinct indices with 15 as the highest can only be 0 to 15.
    EXPECT_EQ(*indices.rbegin(), 15);
    for (int count = 0; count < 16; ++count)
        ASSERT_TRUE(SetHostSoundPriority(channels[size_t(count)], count == 5 || count == 9 ? 10 : 200));

    // No channel is free: the oldest of the two lowest goes first, then the other.
    const int first = PlayHostSound(HOST_SOUND_FREE, sample, true);
    EXPECT_EQ(first & 0xFFF, channels[5] & 0xFFF);
    // The channel index is in use again by the new sound, yet the old handle must not answer for
    // it. A check of the index alone would let an old owner change a stranger's sound.
    EXPECT_FALSE(IsHostSoundPlaying(channels[5]));
    EXPECT_FALSE(SetHostSoundVolume(channels[5], 10)); // the old handle is stale
    EXPECT_EQ(GetHostSoundError(), HOST_SOUND_ERROR_INVALID_PARAMETER);
    const int second = PlayHostSound(HOST_SOUND_FREE, sample, true);
    EXPECT_EQ(second & 0xFFF, channels[9] & 0xFFF);
    // A new sound starts at the default priority, below 200: the first replacement goes next.
    EXPECT_EQ(PlayHostSound(HOST_SOUND_FREE, sample, true) & 0xFFF, first & 0xFFF);

    // Once stopped, a channel is free again and is taken before any is replaced.
    ASSERT_TRUE(StopHostSound(channels[0]));
    EXPECT_FALSE(IsHostSoundPlaying(channels[0]));
    EXPECT_EQ(GetHostSoundChannelSample(channels[0] & 0xFFF), 0);
    EXPECT_EQ(PlayHostSound(HOST_SOUND_FREE, sample, true) & 0xFFF, channels[0] & 0xFFF);

    EXPECT_EQ(PlayHostSound(HOST_SOUND_FREE, 0, true), -1);
    EXPECT_EQ(GetHostSoundError(), HOST_SOUND_ERROR_INVALID_PARAMETER);
    // Indices end at 15, so 16 names no channel and is refused.
    EXPECT_EQ(PlayHostSound(16, sample, true), -1);
    // A plain index takes that channel.
    EXPECT_EQ(PlayHostSound(3, sample, true) & 0xFFF, 3);
}

TEST_F(HostSoundChannelTest, ChannelValuesReadBackAsSet)
{
    // One second of sound: 44100 frames at 44100 Hz, so position 22050 below is its middle.
    const int sample = Load("a.wav", MakeTestWave(44100, 1, 16, 44100), HOST_SOUND_LOOP_OFF);
    const int channel = PlayHostSound(HOST_SOUND_FREE, sample, true);
    ASSERT_NE(channel, -1);
    EXPECT_TRUE(GetHostSoundPaused(channel));
    EXPECT_TRUE(IsHostSoundPlaying(channel)); // paused still holds its channel
    EXPECT_EQ(GetHostSoundVolume(channel), 255);
    EXPECT_EQ(GetHostSoundPriority(channel), 128);
    EXPECT_EQ(GetHostSoundFrequency(channel), 44100);
    for (const int volume : {0, 1, 127, 254, 255})
    {
        ASSERT_TRUE(SetHostSoundVolume(channel, volume));
        EXPECT_EQ(GetHostSoundVolume(channel), volume);
        ALfloat gain = -1.0f;
        alGetSourcef(GetSource(channel), AL_GAIN, &gain);
        // The 0 to 255 scale maps linearly to OpenAL's gain: 127 gives 127 / 255, about 0.498, and
        // 255 gives 1.
        EXPECT_FLOAT_EQ(gain, volume / 255.0f);
    }
    EXPECT_FALSE(SetHostSoundVolume(channel, 256));
    EXPECT_FALSE(SetHostSoundVolume(channel, -1));
    // The loop ended on 255, and the two refused values must leave it in place.
    EXPECT_EQ(GetHostSoundVolume(channel), 255);
    ASSERT_TRUE(SetHostSoundPriority(channel, 7));
    EXPECT_EQ(GetHostSoundPriority(channel), 7);

    // Position before and after the sound starts.
    ASSERT_TRUE(SetHostSoundPosition(channel, 22050));
    EXPECT_EQ(GetHostSoundPosition(channel), 22050u);
    // Positions count from 0, so the last valid one is 44099 and the length itself is refused.
    EXPECT_FALSE(SetHostSoundPosition(channel, 44100));
    ASSERT_TRUE(SetHostSoundPaused(channel, false));
    EXPECT_FALSE(GetHostSoundPaused(channel));
    // The sound is running now and may move between two calls, so only a lower bound holds here.
    // After the pause below the position can be compared exactly again.
    EXPECT_GE(GetHostSoundPosition(channel), 22050u);
    ASSERT_TRUE(SetHostSoundPaused(channel, true));
    ASSERT_TRUE(SetHostSoundPosition(channel, 1000));
    EXPECT_EQ(GetHostSoundPosition(channel), 1000u);
    EXPECT_TRUE(GetHostSoundPaused(channel));
}

TEST_F(HostSoundChannelTest, ShortSoundFinishesAndLoopingOneKeepsPlaying)
{
    // 2205 frames at 22050 Hz last 0.1 s. The 5 s given to the wait below is only a limit for a
    // slow machine.
    const int short_sample = Load("short.wav", MakeTestWave(22050, 1, 16, 2205), HOST_SOUND_LOOP_OFF);
    const int looping_sample = Load("loop.wav", MakeTestWave(22050, 1, 16, 2205), HOST_SOUND_LOOP_NORMAL);
    const int bidirectional_sample =
        Load("both.wav", MakeTestWave(22050, 1, 16, 2205), HOST_SOUND_LOOP_BIDIRECTIONAL);
    const int short_channel = PlayHostSound(HOST_SOUND_FREE, short_sample, false);
    const int looping_channel = PlayHostSound(HOST_SOUND_FREE, looping_sample, false);
    const int bidirectional_channel = PlayHostSound(HOST_SOUND_FREE, bidirectional_sample, false);
    const int paused_channel = PlayHostSound(HOST_SOUND_FREE, short_sample, true);
    EXPECT_TRUE(IsHostSoundPlaying(short_channel));
    EXPECT_TRUE(WaitForEnd(short_channel, 5.0));
    // The handle went stale when the sound ended, so the getter answers 0 and not the 255 the
    // channel started with.
    EXPECT_EQ(GetHostSoundVolume(short_channel), 0);
    // Three times the length of the loop: a sound that did not repeat would have ended by then.
    EXPECT_FALSE(WaitForEnd(looping_channel, 0.3));
    EXPECT_TRUE(IsHostSoundPlaying(bidirectional_channel));
    // The position stays within the file's 2205 frames although the buffer of a sound looping both
    // ways holds twice as many.
    EXPECT_LT(GetHostSoundPosition(bidirectional_channel), 2205u);
    // This channel shares its sample with the one that finished, and the end of one must not touch
    // the other.
    EXPECT_TRUE(IsHostSoundPlaying(paused_channel));
    EXPECT_EQ(GetHostSoundPosition(paused_channel), 0u);
}

TEST_F(HostSoundChannelTest, FreeingASampleStopsItsChannels)
{
    const int sample = Load("a.wav", MakeTestWave(22050, 1, 16, 2205), HOST_SOUND_LOOP_NORMAL);
    // One channel runs and the other is paused, as freeing the sample has to stop both kinds.
    const int first = PlayHostSound(HOST_SOUND_FREE, sample, false);
    const int second = PlayHostSound(HOST_SOUND_FREE, sample, true);
    ASSERT_TRUE(FreeHostSoundSample(sample));
    EXPECT_FALSE(IsHostSoundPlaying(first));
    EXPECT_FALSE(IsHostSoundPlaying(second));
    EXPECT_EQ(PlayHostSound(HOST_SOUND_FREE, sample, false), -1);
}

TEST_F(HostSoundChannelTest, SpatialChannelsTakeTheirPlaceAndDistances)
{
    const int spatial =
        Load("a.wav", MakeTestWave(22050, 1, 16, 2205), HOST_SOUND_SPATIAL | HOST_SOUND_LOOP_NORMAL);
    const int plane =
        Load("b.wav", MakeTestWave(22050, 1, 16, 2205), HOST_SOUND_PLANE | HOST_SOUND_LOOP_NORMAL);
    // The distances are set on the sample before it is played, and its channel's source is
    // expected to carry them. The pair 5 and 2 has its minimum above its maximum; it is refused
    // and must leave 4 and 1000 as they were.
    ASSERT_TRUE(SetHostSoundSampleMinMaxDistance(spatial, 4.0f, 1000.0f));
    EXPECT_FALSE(SetHostSoundSampleMinMaxDistance(spatial, 5.0f, 2.0f));
    const int spatial_channel = PlayHostSound(HOST_SOUND_FREE, spatial, true);
    const int plane_channel = PlayHostSound(HOST_SOUND_FREE, plane, true);
    const float position[3] = {1.0f, 2.0f, 3.0f};
    const float velocity[3] = {0.5f, 0.0f, -2.0f};
    ASSERT_TRUE(SetHostSound3DAttributes(spatial_channel, position, velocity));
    ASSERT_TRUE(SetHostSound3DAttributes(plane_channel, position, velocity));
    EXPECT_EQ(GetHostSoundError(), 0);

    const ALuint source = GetSource(spatial_channel);
    ALfloat value[3] = {};
    alGetSource3f(source, AL_POSITION, &value[0], &value[1], &value[2]);
    EXPECT_EQ(value[0], 1.0f);
    EXPECT_EQ(value[1], 2.0f);
    // The Z axis points the other way in OpenAL, so Z changes its sign for places and speeds
    // alike: 3 becomes -3 here, and the velocity's -2 becomes 2 below. X and Y pass unchanged.
    EXPECT_EQ(value[2], -3.0f);
    alGetSource3f(source, AL_VELOCITY, &value[0], &value[1], &value[2]);
    EXPECT_EQ(value[2], 2.0f);
    // Starts at the value the check does not want, so a query that wrote nothing would fail the
    // test.
    ALint relative = AL_TRUE;
    alGetSourcei(source, AL_SOURCE_RELATIVE, &relative);
    EXPECT_EQ(relative, AL_FALSE);
    alGetSourcef(source, AL_REFERENCE_DISTANCE, &value[0]);
    alGetSourcef(source, AL_MAX_DISTANCE, &value[1]);
    EXPECT_EQ(value[0], 4.0f);
    EXPECT_EQ(value[1], 1000.0f);

    // A plane channel stays at the listener.
    const ALuint plane_source = GetSource(plane_channel);
    alGetSource3f(plane_source, AL_POSITION, &value[0], &value[1], &value[2]);
    EXPECT_EQ(value[2], 0.0f);
    alGetSourcei(plane_source, AL_SOURCE_RELATIVE, &relative);
    EXPECT_EQ(relative, AL_TRUE);
}
} // namespace
