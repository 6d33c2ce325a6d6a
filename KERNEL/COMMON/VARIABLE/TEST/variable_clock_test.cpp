/*
 * Drives a clock through its three ways of running: free on the platform clock, in fixed steps
 * that wait for real time, and under the replay system. Each test sets the clock's times by hand
 * or keeps them from construction, calls Update or Reset, and compares the current time, the old
 * time and the step. The frame rate settings and the replay system are shared by the whole
 * process, so a test that changes them has to leave them as it found them. The last two tests pin
 * down the stream record and the registration.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PLATFORM/TIME/platform_clock_pc_xbox.h"
#include "KERNEL/COMMON/REPLAYING/replaying_system.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>

namespace
{
// The clock's process-wide settings, put back after each test.
class VariableClock : public testing::Test
{
protected:
    void SetUp() override
    {
        // A clock reads the platform time as it is constructed, so this has to come before a test
        // makes one.
        PLATFORM_CLOCK::Initialize();
        // A recording or replay still running from an earlier test would change what Update and
        // Reset do.
        ASSERT_EQ(REPLAYING_SYSTEM::GetInstance()->GetMode(), REPLAYING_SYSTEM::IDLE_MODE);
    }
    void TearDown() override
    {
        // The recording test counts on the switch being off, and the registration test on the rate
        // being 25.
        VARIABLE_CLOCK::FixedFrameRateEnabled = false;
        VARIABLE_CLOCK::FixedFrameRate = 25.0f;
    }

    // Seconds of real time since the start.
    static double GetSeconds(std::chrono::steady_clock::time_point start)
    {
        // The steady clock never runs backwards, so a change of the system time cannot spoil a
        // measured wait.
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};
} // namespace

TEST_F(VariableClock, FreeRunningFollowsThePlatformClock)
{
    PRIMITIVE_TIME before;
    PLATFORM_CLOCK::GetTime(before);
    VARIABLE_CLOCK clock;
    // Not strictly greater: both readings may fall on the same REAL32 value.
    EXPECT_GE(clock.Time.GetSecondCount(), before.GetSecondCount());
    EXPECT_EQ(clock.OldTime.GetSecondCount(), clock.Time.GetSecondCount());
    EXPECT_EQ(clock.TimeStep.GetSecondCount(), 0.0f);
    // Kept aside because Update moves the current time into OldTime.
    const REAL32 start = clock.Time.GetSecondCount();
    clock.Update();
    EXPECT_EQ(clock.OldTime.GetSecondCount(), start);
    EXPECT_GE(clock.Time.GetSecondCount(), start);
    EXPECT_EQ(clock.TimeStep.GetSecondCount(), clock.Time.GetSecondCount() - start);
}

TEST_F(VariableClock, FixedStepsWaitForRealTime)
{
    VARIABLE_CLOCK::FixedFrameRateEnabled = true;
    // The first fixed step of a clock does not wait: of a few fresh clocks, one at least (the
    // others may lose the processor) steps in less than the 40 ms a wait takes.
    double shortest_first_step = 1.0;
    // The start value of 1.0 lets the loop run at least once; it ends at the first clock that
    // steps in under 0.03 s, or after five.
    for (INT32 clock_index = 0; clock_index < 5 && shortest_first_step >= 0.03; ++clock_index)
    {
        VARIABLE_CLOCK fresh_clock;
        const auto fresh_start = std::chrono::steady_clock::now();
        fresh_clock.Update();
        shortest_first_step = std::min(shortest_first_step, GetSeconds(fresh_start));
    }
    // 0.03 lies between a step without a wait and the 0.04 s of one frame at 25 frames per second.
    EXPECT_LT(shortest_first_step, 0.03);
    // The second step waits one step of real time.
    VARIABLE_CLOCK clock;
    // Fixed steps add to the held time instead of reading the platform clock, so from 2.0 the
    // results are known: 2.0 + 1/25 = 2.04, then 2.08.
    clock.Time = PRIMITIVE_TIME(2.0f);
    auto start = std::chrono::steady_clock::now();
    clock.Update();
    EXPECT_FLOAT_EQ(clock.Time.GetSecondCount(), 2.04f);
    EXPECT_NEAR(clock.TimeStep.GetSecondCount(), 0.04f, 1e-6f);
    start = std::chrono::steady_clock::now();
    clock.Update();
    // Just a lower bound, one millisecond short of the step, since a busy machine can make the
    // wait longer.
    EXPECT_GE(GetSeconds(start), 0.039);
    EXPECT_FLOAT_EQ(clock.Time.GetSecondCount(), 2.08f);
    EXPECT_NEAR(clock.TimeStep.GetSecondCount(), 0.04f, 1e-6f);

    // The new rate holds from the next Update on: 1/50 = 0.02, and 2.08 + 0.02 = 2.10.
    VARIABLE_CLOCK::FixedFrameRate = 50.0f;
    clock.Update();
    EXPECT_NEAR(clock.TimeStep.GetSecondCount(), 0.02f, 1e-6f);
    EXPECT_FLOAT_EQ(clock.Time.GetSecondCount(), 2.10f);
}

TEST_F(VariableClock, TheReplaySystemTakesItOver)
{
    REPLAYING_SYSTEM &system = *REPLAYING_SYSTEM::GetInstance();
    VARIABLE_CLOCK clock;
    clock.Time = PRIMITIVE_TIME(3.0f);
    clock.OldTime = PRIMITIVE_TIME(2.5f);
    clock.TimeStep = PRIMITIVE_TIME(0.5f);

    // Recording: Reset does nothing and the clock runs in fixed steps from where it was.
    system.StartRecording();
    clock.Reset();
    EXPECT_EQ(clock.Time.GetSecondCount(), 3.0f);
    // The fixed rate switch is still off here, so the recording alone brings the fixed step: 3.0 +
    // 1/25 = 3.04.
    clock.Update();
    EXPECT_FLOAT_EQ(clock.Time.GetSecondCount(), 3.04f);
    EXPECT_FLOAT_EQ(clock.OldTime.GetSecondCount(), 3.0f);
    system.StopRecording();

    // Replaying without the switch: neither Update nor Reset changes anything, and a clock
    // made meanwhile keeps its zeros.
    system.StartReplaying();
    clock.Update();
    clock.Reset();
    EXPECT_FLOAT_EQ(clock.Time.GetSecondCount(), 3.04f);
    EXPECT_FLOAT_EQ(clock.OldTime.GetSecondCount(), 3.0f);
    // Outside a replay the constructor would have taken the platform time.
    const VARIABLE_CLOCK replayed_clock;
    EXPECT_EQ(replayed_clock.Time.GetSecondCount(), 0.0f);
    system.StopReplaying();

    // Idle again, Reset works: the step falls to zero and both times become the same.
    clock.Reset();
    EXPECT_EQ(clock.TimeStep.GetSecondCount(), 0.0f);
    EXPECT_EQ(clock.OldTime.GetSecondCount(), clock.Time.GetSecondCount());
}

TEST_F(VariableClock, ItsFrameRecordIsInMilliseconds)
{
    VARIABLE_CLOCK clock;
    clock.Time = PRIMITIVE_TIME(1.5f);
    clock.OldTime = PRIMITIVE_TIME(1.25f);
    clock.TimeStep = PRIMITIVE_TIME(0.25f);
    TEST_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    clock.Replay(stream);
    stream.Close();
    // Three REAL32 of four bytes each, with nothing before or between them.
    ASSERT_EQ(stream.Bytes.size(), 12u);
    // Seconds times 1000, in the order Time, OldTime, TimeStep. The chosen seconds are exact
    // binary fractions, so the comparison needs no tolerance.
    const REAL32 expected[] = {1500.0f, 1250.0f, 250.0f};
    for (INT32 index = 0; index < 3; ++index)
    {
        // Puts the number together from its lowest byte up, whatever the byte order of the
        // machine; bytes 4 to 7 give OldTime.
        UINT32 word = 0;
        for (INT32 byte = 0; byte < 4; ++byte)
            word |= UINT32(stream.Bytes[size_t(4 * index + byte)]) << (8 * byte);
        EXPECT_EQ(std::bit_cast<REAL32>(word), expected[index]) << index;
    }

    VARIABLE_CLOCK read;
    stream.OpenBinaryInput();
    // The same Replay call reads instead of writes, because the stream is now open for input.
    read.Replay(stream);
    stream.Close();
    EXPECT_FLOAT_EQ(read.Time.GetSecondCount(), 1.5f);
    EXPECT_FLOAT_EQ(read.TimeStep.GetSecondCount(), 0.25f);
}

TEST_F(VariableClock, IsRegisteredWithItsTimesAndSettings)
{
    META_TYPE &type = *VARIABLE_CLOCK::GetStaticMetaType();
    EXPECT_EQ(
        DescribeRegistration(type, META_TEST_REGISTRATION_FORM_Long),
        std::to_string(sizeof(VARIABLE_CLOCK)) + " bytes object : REPLAYING_OBJECT Time:PRIMITIVE_TIME@" +
            std::to_string(META_FIELD_OFFSET(VARIABLE_CLOCK, Time)) + "/0x30 OldTime:PRIMITIVE_TIME@" +
            std::to_string(META_FIELD_OFFSET(VARIABLE_CLOCK, OldTime)) + "/0x30 TimeStep:PRIMITIVE_TIME@" +
            std::to_string(META_FIELD_OFFSET(VARIABLE_CLOCK, TimeStep)) + "/0x30");
    ASSERT_EQ(type.GetStaticAttributeCount(), 2);
    EXPECT_STREQ(type.GetStaticAttribute(0)->GetName().GetCharacters(), "FixedFrameRateEnabled");
    EXPECT_EQ(type.GetStaticAttribute(0)->GetFlags(), 0x28u);
    EXPECT_STREQ(type.GetStaticAttribute(1)->GetName().GetCharacters(), "FixedFrameRate");
    void *address = nullptr;
    META_TYPE *attribute_type = nullptr;
    // The lookup by name has to give the address of the static itself, not of a copy, so that a
    // write through it reaches the clock.
    ASSERT_TRUE(type.GetStaticAttributeAddress(META_TEXT("FixedFrameRate"), address, attribute_type));
    EXPECT_EQ(address, &VARIABLE_CLOCK::FixedFrameRate);
    EXPECT_EQ(*static_cast<REAL32 *>(address), 25.0f);
}
