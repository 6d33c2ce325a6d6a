/*
 * Drives the shared replaying system through recording, replaying, saving and loading, and checks
 * both the raw bytes of the record and the values it gives back. A probe joins the system by being
 * constructed and leaves it by being destroyed, so its scope decides which frames hold its bytes.
 * One Update call writes or reads one frame, depending on the mode. Because the system outlives a
 * test, the fixture saves the states of the objects already registered and reads them back
 * afterwards.
 */
#include "KERNEL/COMMON/FOREIGN/TEST/foreign_test_diagnostics.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PLATFORM/TIME/platform_clock_pc_xbox.h"
#include "KERNEL/COMMON/REPLAYING/replaying_system.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// A replaying object whose state is a 16-bit value; it counts its calls.
class TEST_PROBE : public REPLAYING_OBJECT
{
public:
    void StartRecording(META_STREAM &) override { Log += "start recording;"; }
    void StopRecording(META_STREAM &) override { Log += "stop recording;"; }
    void StartReplaying(META_STREAM &) override { Log += "start replaying;"; }
    void StopReplaying(META_STREAM &) override { Log += "stop replaying;"; }
    // The same call writes Value to an output stream and fills it from an input stream. A test
    // therefore sets Value before an Update that records and reads it after an Update that
    // replays.
    void Replay(META_STREAM &stream) override
    {
        ++ReplayCount;
        stream.SerializeBytes(&Value, 2);
    }

    UINT16 Value = 0;
    INT32 ReplayCount = 0;
    std::string Log;
};

// Kept at namespace scope so that the captureless lambdas given to the system can append to it;
// SetUp clears it for the next test.
std::string CallbackLog;

// The system's record, and the states of the objects registered before the test, which the
// test puts back as it found them.
class ReplayingRecord : public testing::Test
{
protected:
    void SetUp() override
    {
        PLATFORM_CLOCK::Initialize();
        System = REPLAYING_SYSTEM::GetInstance();
        ASSERT_NE(System, nullptr);
        ASSERT_EQ(System->GetMode(), REPLAYING_SYSTEM::IDLE_MODE);
        // Taken before the test body builds its own objects, so the indices below this count
        // belong to the former ones.
        FormerObjectCount = System->GetObjectCount();
        FormerStates.OpenBinaryOutput();
        ReplayFormerObjects();
        FormerStates.Close();
        CallbackLog.clear();
    }
    void TearDown() override
    {
        // A test that stopped at a failed assertion may leave the system recording or replaying,
        // so it is brought to idle before the former states are read back.
        if (System->GetMode() == REPLAYING_SYSTEM::RECORDING_MODE)
            System->StopRecording();
        if (System->GetMode() == REPLAYING_SYSTEM::REPLAYING_MODE)
            System->StopReplaying();
        System->SetRecordingStartedCallback(nullptr);
        System->SetRecordingStoppedCallback(nullptr);
        System->SetReplayingStartedCallback(nullptr);
        System->SetReplayingStoppedCallback(nullptr);
        // The same walk now reads from the stream it wrote to, so it must visit the same objects
        // in the same order.
        FormerStates.OpenBinaryInput();
        ReplayFormerObjects();
        FormerStates.Close();
        // An error that a test provoked and did not take itself fails the test here.
        EXPECT_EQ(TakePendingErrorMessage(), "");
    }

    void ReplayFormerObjects()
    {
        for (INT32 index = 0; index < FormerObjectCount; ++index)
        {
            if (System->GetObject(index) != nullptr)
                System->GetObject(index)->Replay(FormerStates);
        }
    }

    // The record's bytes.
    std::vector<UINT8> GetRecord()
    {
        // The bytes are copied out, so the result stays valid when the system later records or
        // loads something else.
        const PRIMITIVE_ROPE_OF_<UINT8> &rope = System->GetStream().GetByteRope();
        std::vector<UINT8> bytes(size_t(rope.GetItemCount()));
        for (INT32 index = 0; index < rope.GetItemCount(); ++index)
            bytes[size_t(index)] = *rope.GetItem(index);
        return bytes;
    }

    REPLAYING_SYSTEM *System = nullptr;
    INT32 FormerObjectCount = 0;
    TEST_MEMORY_STREAM FormerStates;
};

INT32 ReadInt32(const std::vector<UINT8> &bytes, size_t position)
{
    // The lowest byte comes first: bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513. Widening to unsigned
    // before the shift keeps a high top byte from overflowing a signed integer.
    return INT32(UINT32(bytes[position]) | UINT32(bytes[position + 1]) << 8 |
                 UINT32(bytes[position + 2]) << 16 | UINT32(bytes[position + 3]) << 24);
}
} // namespace

TEST_F(ReplayingRecord, FramesAreNumberedFromZeroAndReplayedUntilTheRecordEnds)
{
    TEST_PROBE probe;
    System->SetRecordingStartedCallback([](META_STREAM &) { CallbackLog += "recording started;"; });
    System->SetRecordingStoppedCallback([]() { CallbackLog += "recording stopped;"; });
    System->SetReplayingStartedCallback([](META_STREAM &) { CallbackLog += "replay started;"; });
    System->SetReplayingStoppedCallback([]() { CallbackLog += "replay stopped;"; });
    EXPECT_EQ(System->GetFrameIndex(), NO_INDEX);
    // An update in idle mode must not call the objects.
    System->Update();
    EXPECT_EQ(probe.ReplayCount, 0);

    constexpr INT32 FRAME_COUNT = 5;
    System->StartRecording();
    EXPECT_TRUE(REPLAYING_SYSTEM::IsRecording());
    EXPECT_EQ(System->GetFrameIndex(), 0);
    for (INT32 frame = 0; frame < FRAME_COUNT; ++frame)
    {
        probe.Value = UINT16(100 + frame);
        System->Update();
    }
    System->StopRecording();
    EXPECT_EQ(System->GetFrameIndex(), NO_INDEX);
    // One call per frame: starting and stopping the recording replay no object.
    EXPECT_EQ(probe.ReplayCount, FRAME_COUNT);

    // Raw frames: the index, then each object's bytes; nothing before or after.
    const std::vector<UINT8> record = GetRecord();
    // The same objects write every frame, so the frames are equally long and the record divides
    // evenly by their count.
    ASSERT_EQ(record.size() % FRAME_COUNT, 0u);
    const size_t frame_byte_count = record.size() / FRAME_COUNT;
    for (INT32 frame = 0; frame < FRAME_COUNT; ++frame)
    {
        EXPECT_EQ(ReadInt32(record, size_t(frame) * frame_byte_count), frame);
        // The probe registered last writes last.
        EXPECT_EQ(record[(size_t(frame) + 1) * frame_byte_count - 2], UINT8(100 + frame));
    }

    // Cleared so that the values checked below can only come from the record.
    probe.Value = 0;
    probe.ReplayCount = 0;
    System->StartReplaying();
    EXPECT_TRUE(REPLAYING_SYSTEM::IsReplaying());
    EXPECT_EQ(System->GetFrameIndex(), 0);
    for (INT32 frame = 0; frame < FRAME_COUNT; ++frame)
    {
        System->Update();
        EXPECT_EQ(probe.Value, 100 + frame);
    }
    // Reading the fifth frame does not end the replay. Only the next update finds no bytes left
    // and stops, without calling the probe, so its count stays at 5.
    EXPECT_EQ(System->GetMode(), REPLAYING_SYSTEM::REPLAYING_MODE);
    System->Update();
    EXPECT_EQ(System->GetMode(), REPLAYING_SYSTEM::IDLE_MODE);
    EXPECT_EQ(System->GetFrameIndex(), NO_INDEX);
    EXPECT_EQ(probe.ReplayCount, FRAME_COUNT);
    EXPECT_EQ(probe.Log, "start recording;stop recording;start replaying;stop replaying;");
    EXPECT_EQ(CallbackLog, "recording started;recording stopped;replay started;replay stopped;");
}

TEST_F(ReplayingRecord, AnEmptyRecordStopsAtTheFirstUpdate)
{
    TEST_PROBE probe;
    System->StartRecording();
    System->StopRecording();
    // Starting and stopping write no bytes of their own, so the first replaying update already
    // meets the end.
    EXPECT_TRUE(GetRecord().empty());
    System->StartReplaying();
    System->Update();
    EXPECT_EQ(System->GetMode(), REPLAYING_SYSTEM::IDLE_MODE);
    EXPECT_EQ(probe.ReplayCount, 0);
}

TEST_F(ReplayingRecord, ObjectsJoinAndLeaveBetweenFrames)
{
    TEST_PROBE probe;
    System->StartRecording();
    System->Update();
    // The size of a frame with only the outer probe, the measure for the two later frames.
    const size_t first_frame_byte_count = GetRecord().size();
    {
        TEST_PROBE joined;
        System->Update();
        EXPECT_EQ(joined.ReplayCount, 1);
    }
    System->Update();
    System->StopRecording();
    // The middle frame also holds the 2 bytes of the joined probe. With a first frame of n bytes
    // the record is n + (n + 2) + n.
    EXPECT_EQ(GetRecord().size(), 3 * first_frame_byte_count + 2);
    EXPECT_EQ(probe.ReplayCount, 3);
}

TEST_F(ReplayingRecord, RecordsGoThroughFilesAndBadFramesAreReported)
{
    PERSISTENT_TEST_FOLDER folder;
    TEST_PROBE probe;
    System->StartRecording();
    for (INT32 frame = 0; frame < 3; ++frame)
    {
        probe.Value = UINT16(7 * frame);
        System->Update();
    }
    System->StopRecording();
    System->SaveRecording(folder.GetPhysicalPath("recording.rec"));
    ASSERT_EQ(TakePendingErrorMessage(), "");
    std::string file = folder.ReadFile("recording.rec");
    const std::vector<UINT8> record = GetRecord();
    ASSERT_EQ(file, std::string(record.begin(), record.end()));

    // A frame index that does not match is reported, and the replay goes on.
    const size_t frame_byte_count = record.size() / 3;
    // Overwrites the low byte of the second frame's index, which turns 1 into 9 and leaves the
    // object bytes as they were.
    file[frame_byte_count] = 9;
    folder.WriteFile("renumbered.rec", file);
    System->LoadRecording(folder.GetPhysicalPath("renumbered.rec"));
    ASSERT_EQ(TakePendingErrorMessage(), "");
    {
        TEST_DIAGNOSTICS diagnostics;
        System->StartReplaying();
        System->Update();
        System->Update();
        // The second frame's value, 7 * 1, is still read after the mismatch, and the third frame
        // then gives 7 * 2 = 14.
        EXPECT_EQ(probe.Value, 7);
        ASSERT_EQ(GetDiagnosticLines(diagnostics).size(), 1u);
        EXPECT_EQ(GetDiagnosticLines(diagnostics)[0],
                  "KERNEL/COMMON/REPLAYING/replaying_system.cpp: can't validate frame_index == FrameIndex");
        System->Update();
        EXPECT_EQ(probe.Value, 14);
        System->Update();
        EXPECT_EQ(System->GetMode(), REPLAYING_SYSTEM::IDLE_MODE);
    }

    // A record cut inside a frame ends the replay with an error.
    folder.WriteFile("cut.rec", std::string(record.begin(), record.end() - 1));
    // With its last byte gone, the third frame has 1 byte left for the probe's 2, while the first
    // two frames are whole.
    System->LoadRecording(folder.GetPhysicalPath("cut.rec"));
    System->StartReplaying();
    System->Update();
    System->Update();
    EXPECT_EQ(TakePendingErrorMessage(), "");
    System->Update();
    EXPECT_EQ(TakePendingErrorMessage(), "bad byte count");
    EXPECT_EQ(System->GetMode(), REPLAYING_SYSTEM::IDLE_MODE);
    // The failed read leaves the probe with the value of the second frame.
    EXPECT_EQ(probe.Value, 7);

    // A missing file leaves an error and an empty record.
    System->LoadRecording(folder.GetPhysicalPath("missing.rec"));
    EXPECT_NE(TakePendingErrorMessage(), "");
    EXPECT_TRUE(GetRecord().empty());
}

TEST_F(ReplayingRecord, TheRandomGeneratorAndTheClockReplayTheirRun)
{
    MATH_RANDOMIZER randomizer;
    randomizer.SetSeed(1234);
    VARIABLE_CLOCK clock;
    struct FRAME
    {
        REAL32 Time, OldTime, TimeStep;
        UINT32 Draw[3];
    };
    std::vector<FRAME> recorded;
    System->StartRecording();
    for (INT32 frame = 0; frame < 4; ++frame)
    {
        // The update comes before the clock is read and the numbers are drawn, so the frame holds
        // the state they start from. The replay loop must keep this order to get the same draws.
        System->Update();
        // A braced list is evaluated from left to right, so the three draws are stored in the
        // order they were made.
        recorded.push_back(
            {clock.Time.GetSecondCount(),
             clock.OldTime.GetSecondCount(),
             clock.TimeStep.GetSecondCount(),
             {randomizer.GetRandomNatural(), randomizer.GetRandomNatural(), randomizer.GetRandomNatural()}});
        clock.Update();
        // While recording, the clock is expected to advance by a fixed 0.04 seconds, not by the
        // time the loop took.
        EXPECT_NEAR(clock.TimeStep.GetSecondCount(), 0.04f, 1e-5f);
    }
    System->StopRecording();

    // The seed and the time are disturbed, so a match below proves that the record restored them.
    randomizer.SetSeed(99);
    clock.Time = PRIMITIVE_TIME(-5.0f);
    System->StartReplaying();
    for (const FRAME &frame : recorded)
    {
        System->Update();
        // The clock travels in single-precision milliseconds: the rounding grows with the time
        // the process has run.
        const REAL32 tolerance = 1e-5f + std::fabs(frame.Time) * 4e-7f;
        // For a frame at 100 seconds the tolerance is 0.00001 + 100 * 0.0000004 = 0.00005 seconds.
        EXPECT_NEAR(clock.Time.GetSecondCount(), frame.Time, tolerance);
        EXPECT_NEAR(clock.OldTime.GetSecondCount(), frame.OldTime, tolerance);
        EXPECT_NEAR(clock.TimeStep.GetSecondCount(), frame.TimeStep, 1e-6f);
        for (UINT32 draw : frame.Draw)
            EXPECT_EQ(randomizer.GetRandomNatural(), draw);
        const REAL32 time = clock.Time.GetSecondCount();
        clock.Update();
        // During a replay the clock's own update must leave the restored time alone, hence the
        // exact comparison.
        EXPECT_EQ(clock.Time.GetSecondCount(), time);
    }
    // All four frames are used up, so this fifth update ends the replay.
    System->Update();
    EXPECT_EQ(System->GetMode(), REPLAYING_SYSTEM::IDLE_MODE);
}

TEST(ReplayingTypes, BuildReplayingBuildsTheObjectAndTheSystem)
{
    const MODULE_ENTRY *entry = FindModuleEntry("BUILD_REPLAYING");
    // Fatal, because the entry is dereferenced next.
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->DependencyList, "MEMORY META");
    EXPECT_STREQ(entry->LibraryName, "QOR_KERNEL");
    // The expected text takes the byte count from sizeof, so adding a field does not break the
    // check, while a changed ancestor does.
    EXPECT_EQ(DescribeRegistration(*REPLAYING_OBJECT::GetStaticMetaType()),
              std::to_string(sizeof(REPLAYING_OBJECT)) + " object : META_OBJECT");
    EXPECT_EQ(DescribeRegistration(*REPLAYING_SYSTEM::GetStaticMetaType()),
              std::to_string(sizeof(REPLAYING_SYSTEM)) + " object : META_OBJECT");
}
