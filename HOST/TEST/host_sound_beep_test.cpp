/*
 * Plays tones through the sound layer and checks what each call leaves behind: a handle that
 * plays, a sample of the asked length, or -1 with an error code. A second beep ends the first and
 * frees its sample, so the sample's number has to be read while its tone still holds the channel.
 */
#include "HOST/SOUND/host_sound_beep.h"
#include "HOST/TEST/host_sound_test.h"

namespace
{
using HostSoundBeepTest = HOST_SOUND_TEST;

TEST_F(HostSoundBeepTest, PlaysAToneOfTheDurationAndReplacesThePreviousOne)
{
    const int first = PlayHostSoundBeep(440, 50);
    ASSERT_NE(first, -1) << GetHostSoundErrorText();
    EXPECT_EQ(GetHostSoundError(), 0);
    EXPECT_TRUE(IsHostSoundPlaying(first));
    // The low 12 bits of a handle are its channel index, which is enough to ask for the sample.
    const int first_sample = GetHostSoundChannelSample(first & 0xFFF);
    ASSERT_NE(first_sample, 0);
    // 50 ms at the tone's rate of 88200 frames per second.
    EXPECT_EQ(GetHostSoundSampleLength(first_sample), 4410u);

    const int second = PlayHostSoundBeep(880, 1000);
    ASSERT_NE(second, -1);
    EXPECT_FALSE(IsHostSoundPlaying(first));
    EXPECT_EQ(GetHostSoundSampleLength(first_sample), 0u);
    const int second_sample = GetHostSoundChannelSample(second & 0xFFF);
    EXPECT_EQ(GetHostSoundSampleLength(second_sample), 88200u);

    // A tone freed by someone else is not freed twice.
    ASSERT_TRUE(FreeHostSoundSample(second_sample));
    EXPECT_NE(PlayHostSoundBeep(37, 1), -1);
}

TEST_F(HostSoundBeepTest, RefusesValuesOutOfRangeAndAClosedDevice)
{
    const struct
    {
        int Frequency;
        int Duration;
    } case_array[] = {{36, 100}, {32768, 100}, {440, 0}, {440, -5}, {440, 10001}};
    for (const auto &test_case : case_array)
    {
        EXPECT_EQ(PlayHostSoundBeep(test_case.Frequency, test_case.Duration), -1)
            << test_case.Frequency << " Hz " << test_case.Duration << " ms";
        EXPECT_EQ(GetHostSoundError(), HOST_SOUND_ERROR_INVALID_PARAMETER);
    }
    // Both upper limits pass together, one step below the refused 32768 Hz and 10001 ms. The lower
    // limits, 37 Hz and 1 ms, pass in the test above.
    EXPECT_NE(PlayHostSoundBeep(32767, 10000), -1);
    CloseHostSound();
    EXPECT_EQ(PlayHostSoundBeep(440, 100), -1);
    EXPECT_EQ(GetHostSoundError(), HOST_SOUND_ERROR_UNINITIALIZED);
}
} // namespace
