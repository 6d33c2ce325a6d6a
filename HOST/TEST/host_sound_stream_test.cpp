/*
 * Checks sounds played in pieces from an open file. A stream owns a sample that describes it,
 * takes a channel when played, and needs regular updates to refill its queue. Most tests use the
 * non-real-time output, where the mix moves on only as frames are rendered, so times follow from
 * counting steps: 882 frames are 20 ms at 44100 Hz. Times read during play are compared within 30
 * ms, and times after a seek or at the end exactly. The last test renders the same sounds through
 * mapped and copied buffers and compares them sample by sample.
 */
#include "HOST/SOUND/host_sound_buffer_map.h"
#include "HOST/TEST/host_sound_test.h"
#include "HOST/TEST/host_sound_test_encoder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using HostSoundStreamTest = HOST_SOUND_TEST;

// Opens the file of the test set as a stream.
int Open(const std::string &name, const std::string &bytes, unsigned mode)
{
    // A second file of the same name replaces the first in the set, so streams that are open
    // together need names of their own.
    HOST_SOUND_TEST_FILES::GetFiles()[name] = bytes;
    return OpenHostSoundStream(name.c_str(), mode);
}

TEST_F(HostSoundStreamTest, OpensWithItsSampleLengthAndTime)
{
    // 88200 frames at 44100 Hz are 2 s, the 2000 ms expected below.
    const int stream =
        Open("music.wav", MakeTestWave(44100, 2, 16, 88200), HOST_SOUND_LOOP_OFF | HOST_SOUND_PLANE);
    ASSERT_NE(stream, 0) << GetHostSoundErrorText();
    EXPECT_EQ(GetHostSoundError(), 0);
    const int sample = GetHostSoundStreamSample(stream);
    ASSERT_NE(sample, 0);
    int frequency = 0;
    ASSERT_TRUE(GetHostSoundSampleDefaults(sample, &frequency, nullptr, nullptr, nullptr));
    EXPECT_EQ(frequency, 44100);
    EXPECT_EQ(GetHostSoundSampleLength(sample), 88200u);
    EXPECT_EQ(GetHostSoundStreamLengthMs(stream), 2000);
    EXPECT_EQ(GetHostSoundStreamTime(stream), 0);
    EXPECT_FALSE(FreeHostSoundSample(sample)); // it belongs to the stream
    // The stream's sample only describes it and cannot be played like a loaded one.
    EXPECT_EQ(PlayHostSound(HOST_SOUND_FREE, sample, true), -1);

    // The time can be set before the stream has a channel, and the start below must keep it.
    ASSERT_TRUE(SetHostSoundStreamTime(stream, 1500));
    EXPECT_EQ(GetHostSoundStreamTime(stream), 1500);
    const int channel = PlayHostSoundStream(HOST_SOUND_FREE, stream, true);
    ASSERT_NE(channel, -1);
    EXPECT_EQ(GetHostSoundStreamTime(stream), 1500);
    EXPECT_EQ(GetHostSoundChannelSample(channel), sample);
    EXPECT_EQ(GetHostSoundFrequency(channel), 44100);
    ASSERT_TRUE(SetHostSoundStreamPosition(stream, 0));
    EXPECT_EQ(GetHostSoundStreamTime(stream), 0);
    ASSERT_TRUE(SetHostSoundStreamTime(stream, 1500));
    // 1500 ms at 44100 frames per second are 66150 frames. The channel's position follows the
    // stream's time, and the seek leaves the channel paused.
    EXPECT_EQ(GetHostSoundPosition(channel), 66150u);
    EXPECT_TRUE(GetHostSoundPaused(channel));
    // The end itself is 2000 ms; one past it and one below 0 are refused.
    EXPECT_FALSE(SetHostSoundStreamTime(stream, 2001));
    EXPECT_FALSE(SetHostSoundStreamTime(stream, -1));

    // Playing again restarts the stream on a new channel and frees the old one.
    ASSERT_TRUE(SetHostSoundStreamPosition(stream, 0));
    const int again = PlayHostSoundStream(HOST_SOUND_FREE, stream, true);
    ASSERT_NE(again, -1);
    EXPECT_FALSE(IsHostSoundPlaying(channel));
    EXPECT_TRUE(IsHostSoundPlaying(again));

    ASSERT_TRUE(CloseHostSoundStream(stream));
    EXPECT_FALSE(IsHostSoundPlaying(again));
    EXPECT_EQ(GetHostSoundStreamSample(stream), 0);
    EXPECT_EQ(GetHostSoundSampleLength(sample), 0u);
    EXPECT_EQ(HOST_SOUND_TEST_FILES::GetCounts().Open, HOST_SOUND_TEST_FILES::GetCounts().Close);
}

TEST_F(HostSoundStreamTest, PlaysToItsEndWithUpdates)
{
    // 13230 frames at 22050 Hz are 0.6 s.
    const int stream =
        Open("voice.wav", MakeTestWave(22050, 1, 16, 13230), HOST_SOUND_LOOP_OFF | HOST_SOUND_PLANE);
    const int channel = PlayHostSoundStream(HOST_SOUND_FREE, stream, false);
    ASSERT_NE(channel, -1);
    EXPECT_TRUE(IsHostSoundPlaying(channel));
    EXPECT_TRUE(WaitForEnd(channel, 5.0));
    // A finished stream has lost its channel but goes on answering its full length as its time,
    // and does not fall back to 0.
    EXPECT_EQ(GetHostSoundStreamTime(stream), 600);
}

// On the non-real-time output the mix advances only when the test renders it.
class HostSoundStreamRenderTest : public HOST_SOUND_TEST
{
protected:
    // Takes the place of the fixture's own start, as the output has to be chosen before the device
    // opens.
    void SetUp() override { Start(HOST_SOUND_OUTPUT_NON_REAL_TIME); }

    // Renders the seconds of sound in steps of 20 ms, updating after each when asked.
    static void Run(double seconds, bool it_updates)
    {
        // Fifty steps make a second. Adding 0.5 rounds to the nearest step, where a product that
        // came out just under a whole number would lose one: 0.2 s gives 10.5, cut to 10.
        for (int step = 0; step < int(seconds * 50.0 + 0.5); ++step)
        {
            // 882 frames are 20 ms only at a mixing rate of 44100. A failed assertion leaves this
            // function but not the test that called it.
            ASSERT_TRUE(RenderHostSound(882));
            if (it_updates)
                UpdateHostSound();
        }
    }
};

TEST_F(HostSoundStreamRenderTest, StreamsRunToTheirEndOnlyWithUpdates)
{
    const int stream =
        Open("long.wav", MakeTestWave(44100, 2, 16, 88200), HOST_SOUND_LOOP_OFF | HOST_SOUND_PLANE);
    const int channel = PlayHostSoundStream(HOST_SOUND_FREE, stream, false);
    Run(0.5, true);
    EXPECT_NEAR(GetHostSoundStreamTime(stream), 500, 30);
    // Without updates the queued second runs dry; the stream waits where it stopped.
    Run(1.5, false);
    EXPECT_TRUE(IsHostSoundPlaying(channel));
    // Two seconds have been rendered, enough for the whole file, but the stream had only the
    // second queued after 500 ms to live on and so stops near 1500.
    const int starved_time = GetHostSoundStreamTime(stream);
    EXPECT_NEAR(starved_time, 1500, 30);
    // One update refills the queue and sets the dry source going again; without it the next frames
    // would be rendered as silence too.
    UpdateHostSound();
    Run(0.2, true);
    EXPECT_NEAR(GetHostSoundStreamTime(stream), starved_time + 200, 30);
    // From about 1500 the steps lead to 1700, then 1900 with the channel still held, then past the
    // end at 2000, where the channel is freed.
    Run(0.2, true);
    EXPECT_TRUE(IsHostSoundPlaying(channel));
    Run(0.2, true);
    EXPECT_FALSE(IsHostSoundPlaying(channel));
    EXPECT_EQ(GetHostSoundStreamTime(stream), 2000);
}

TEST_F(HostSoundStreamRenderTest, PauseHoldsTheTimeAndLoopingStreamsWrap)
{
    // 6615 frames at 22050 Hz are 0.3 s, so the loop is shorter than the second a stream queues
    // and the queue holds several rounds of it.
    const int stream =
        Open("loop.wav", MakeTestWave(22050, 2, 16, 6615), HOST_SOUND_LOOP_NORMAL | HOST_SOUND_MONO);
    const int channel = PlayHostSoundStream(HOST_SOUND_FREE, stream, true);
    Run(0.2, true);
    EXPECT_EQ(GetHostSoundStreamTime(stream), 0);
    ASSERT_TRUE(SetHostSoundPaused(channel, false));
    Run(0.2, true);
    EXPECT_NEAR(GetHostSoundStreamTime(stream), 200, 30);
    // The stereo file plays mixed down: two bytes a frame.
    ALint byte_offset = 0;
    ALint sample_offset = 0;
    alGetSourcei(GetSource(channel), AL_BYTE_OFFSET, &byte_offset);
    alGetSourcei(GetSource(channel), AL_SAMPLE_OFFSET, &sample_offset);
    EXPECT_GT(sample_offset, 0);
    // Stereo that had not been mixed down would give 4 bytes a frame.
    EXPECT_EQ(byte_offset, 2 * sample_offset);
    ASSERT_TRUE(SetHostSoundPaused(channel, true));
    // Half a second is rendered with the channel paused, longer than the loop itself, and must not
    // move the time.
    Run(0.5, true);
    EXPECT_NEAR(GetHostSoundStreamTime(stream), 200, 30);
    ASSERT_TRUE(SetHostSoundPaused(channel, false));
    // 0.3 s of sound, played for 1.2 s in all: it wrapped around four times.
    Run(1.0, true);
    EXPECT_TRUE(IsHostSoundPlaying(channel));
    // 0.2 s before the pause and 1.0 s after it are four rounds of 0.3 s, which puts the time back
    // at the start. Other lengths above would need another number here.
    EXPECT_NEAR(GetHostSoundStreamTime(stream), 0, 30);
}

TEST_F(HostSoundStreamRenderTest, FinishedSoundsFreeTheirChannel)
{
    const int sample = Load("a.wav", MakeTestWave(44100, 1, 16, 4410), HOST_SOUND_LOOP_OFF);
    const int channel = PlayHostSound(HOST_SOUND_FREE, sample, false);
    ASSERT_TRUE(RenderHostSound(4000));
    EXPECT_TRUE(IsHostSoundPlaying(channel));
    // 4000 of the 4410 frames have been rendered; the bound of 3000 leaves room for what the mixer
    // may hold back.
    EXPECT_GE(GetHostSoundPosition(channel), 3000u);
    // 5000 frames in all pass the end at 4410. No update is called: a plain sound gives up its
    // channel without one.
    ASSERT_TRUE(RenderHostSound(1000));
    EXPECT_FALSE(IsHostSoundPlaying(channel));
}

TEST_F(HostSoundStreamRenderTest, VorbisAndMpegStreamsSeekWithinAChunk)
{
    // Both streams are 2 s long. The MPEG length may differ a little because of the encoder's
    // padding, so the lengths are compared within 30 ms.
    const int vorbis = Open("a.ogg", MakeTestVorbis(44100, 2, 88200), HOST_SOUND_LOOP_OFF);
    const int mpeg = Open("a.mp3", MakeTestMpeg(44100, 1, 88200), HOST_SOUND_LOOP_OFF);
    ASSERT_NE(vorbis, 0) << GetHostSoundErrorText();
    ASSERT_NE(mpeg, 0) << GetHostSoundErrorText();
    for (const int stream : {vorbis, mpeg})
    {
        EXPECT_NEAR(GetHostSoundStreamLengthMs(stream), 2000, 30);
        const int channel = PlayHostSoundStream(HOST_SOUND_FREE, stream, false);
        ASSERT_NE(channel, -1);
        // The seek comes while the stream plays, so what was already queued from the start of the
        // file has to be dropped. 1500 is also not a whole second, so a seek that only found the
        // start of a one-second piece would answer 1000.
        ASSERT_TRUE(SetHostSoundStreamTime(stream, 1500));
        EXPECT_EQ(GetHostSoundStreamTime(stream), 1500);
        Run(0.2, true);
        EXPECT_NEAR(GetHostSoundStreamTime(stream), 1700, 30);
        // 200 ms and 600 ms after 1500 pass the end at 2000.
        Run(0.6, true);
        EXPECT_FALSE(IsHostSoundPlaying(channel));
    }
}

TEST_F(HostSoundStreamRenderTest, StolenStreamChannelLetsTheStreamGo)
{
    const int stream = Open("long.wav", MakeTestWave(44100, 1, 16, 44100), HOST_SOUND_LOOP_OFF);
    const int channel = PlayHostSoundStream(5, stream, false);
    EXPECT_EQ(channel & 0xFFF, 5);
    Run(0.1, true);
    const int sample = Load("a.wav", MakeTestWave(44100, 1, 16, 4410), HOST_SOUND_LOOP_OFF);
    // Asking for channel 5 by its index takes it from the stream, whatever is playing there.
    EXPECT_EQ(PlayHostSound(5, sample, true) & 0xFFF, 5);
    EXPECT_FALSE(IsHostSoundPlaying(channel));
    // The stream keeps its time without a channel. The 100 ms rendered next must not move it, and
    // playing it again goes on near 100 and not near 200.
    EXPECT_NEAR(GetHostSoundStreamTime(stream), 100, 30);
    Run(0.1, true);
    const int again = PlayHostSoundStream(HOST_SOUND_FREE, stream, false);
    ASSERT_NE(again, -1);
    EXPECT_NEAR(GetHostSoundStreamTime(stream), 100, 30);
}
} // namespace

namespace
{
TEST_F(HostSoundStreamRenderTest, AnErrorLeftByAnotherCallDoesNotCostTheStreamItsSound)
{
    const int stream = Open("long.wav", MakeTestWave(44100, 1, 16, 88200), HOST_SOUND_LOOP_OFF);
    const int channel = PlayHostSoundStream(HOST_SOUND_FREE, stream, false);
    ASSERT_NE(channel, -1);
    // 95 steps of 20 ms are 1900 ms, just short of the 2000 ms of the file. Step 49 is the
    // fiftieth, so the time there is 1000 ms.
    for (int step = 0; step < 95; ++step)
    {
        ASSERT_TRUE(RenderHostSound(882));
        // A call outside the stream leaves OpenAL's error set before every update.
        alSourcei(GetSource(channel), AL_POSITION, 0);
        // The position needs three values, so the call with a single integer fails. OpenAL keeps
        // that error until someone reads it, and an update that took it for a failure of its own
        // would stop feeding the stream.
        UpdateHostSound();
        if (step == 49)
        {
            EXPECT_NEAR(GetHostSoundStreamTime(stream), 1000, 30);
        }
    }
    EXPECT_TRUE(IsHostSoundPlaying(channel));
    // 200 ms more make 2100 and pass the end, so the stream must finish as if no error had been
    // set.
    Run(0.2, true);
    EXPECT_FALSE(IsHostSoundPlaying(channel));
    EXPECT_EQ(GetHostSoundStreamTime(stream), 2000);
}
} // namespace

namespace
{
// Held, the automatic output plays only what the program renders: a voice lasts the frames
// rendered, however long the program takes between them.
TEST_F(HostSoundStreamTest, AHeldOutputPlaysOnlyWhatIsRendered)
{
    // The fixture's device is closed first, because the output can be chosen only while none is
    // open.
    CloseHostSound();
    HoldHostSoundOutput(true);
    ASSERT_TRUE(SetHostSoundOutput(HOST_SOUND_OUTPUT_AUTOMATIC));
    ASSERT_TRUE(InitializeHostSound(22050, 16, 0)) << GetHostSoundErrorText();
    ASSERT_TRUE(SetHostSoundFileCallbacks(HOST_SOUND_TEST_FILES::Open, HOST_SOUND_TEST_FILES::Close,
                                          HOST_SOUND_TEST_FILES::Read, HOST_SOUND_TEST_FILES::Seek,
                                          HOST_SOUND_TEST_FILES::Tell));
    EXPECT_FALSE(IsHostSoundAudible());
    // With this rate 882 frames are 40 ms, twice as long as in the other tests.
    EXPECT_EQ(GetHostSoundMixingRate(), 22050);
    const int stream =
        Open("voice.wav", MakeTestWave(22050, 1, 16, 13230), HOST_SOUND_LOOP_OFF | HOST_SOUND_PLANE);
    const int channel = PlayHostSoundStream(HOST_SOUND_FREE, stream, false);
    ASSERT_NE(channel, -1);
    // The wall clock runs; the voice does not.
    for (int step = 0; step < 10; ++step)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        UpdateHostSound();
    }
    // At least 200 ms have gone by on the clock with ten updates, and nothing was rendered, so the
    // voice is still at its start.
    EXPECT_EQ(GetHostSoundStreamTime(stream), 0);
    // Half a second rendered in steps of 40 ms, the voice's 0.6 s one step more.
    for (int step = 0; step < 13; ++step)
    {
        ASSERT_TRUE(RenderHostSound(882));
        UpdateHostSound();
    }
    // 13 steps of 40 ms are 520 ms, inside the voice's 600.
    EXPECT_NEAR(GetHostSoundStreamTime(stream), 520, 30);
    EXPECT_TRUE(IsHostSoundPlaying(channel));
    // Three more steps make 640 ms and pass the end.
    for (int step = 0; step < 3; ++step)
    {
        ASSERT_TRUE(RenderHostSound(882));
        UpdateHostSound();
    }
    EXPECT_FALSE(IsHostSoundPlaying(channel));

    // Let go, the automatic output plays in real time again.
    CloseHostSound();
    // Let go while the device is closed, so the start below comes up without the hold. Rendering
    // by hand is then refused.
    HoldHostSoundOutput(false);
    ASSERT_TRUE(InitializeHostSound(22050, 16, 0));
    EXPECT_FALSE(RenderHostSound(882));
}
} // namespace

namespace
{
// Plays the file from its start as a stream or a sample, and answers the samples of 0.8 s
// rendered in steps of 20 ms with an update after each.
std::vector<short> PlayAndRender(const std::string &bytes, unsigned mode, bool it_is_stream)
{
    HOST_SOUND_TEST_FILES::GetFiles()["sound"] = bytes;
    int channel = -1;
    if (it_is_stream)
        channel = PlayHostSoundStream(HOST_SOUND_FREE, OpenHostSoundStream("sound", mode), false);
    else
        channel =
            PlayHostSound(HOST_SOUND_FREE, LoadHostSoundSample(HOST_SOUND_UNMANAGED, "sound", mode), false);
    EXPECT_NE(channel, -1) << GetHostSoundErrorText();
    std::vector<short> samples;
    for (int step = 0; step < 40; ++step)
    {
        EXPECT_TRUE(RenderHostSound(882));
        // The mixer answers the samples of the latest render, so they are gathered here, before
        // the next step replaces them.
        const std::vector<short> &rendered = BeginHostSoundCall()->GetRenderedSamples();
        samples.insert(samples.end(), rendered.begin(), rendered.end());
        UpdateHostSound();
    }
    return samples;
}

// Sounds decoded straight into mapped buffers play exactly as those copied into their buffers.
TEST_F(HostSoundStreamRenderTest, MappedBuffersPlayWhatCopiedBuffersPlay)
{
    struct CASE
    {
        const char *Name;
        std::string Bytes;
        unsigned Mode;
        bool ItIsStream;
    };
    // The lengths are chosen against the 0.8 s rendered: 30000 frames at 44100 Hz end after 0.68
    // s, so the last, shorter piece is heard, and 7000 frames at 22050 Hz last 0.32 s, so the loop
    // wraps twice.
    const CASE cases[] = {
        {"stereo sample", MakeTestWave(44100, 2, 16, 20000), HOST_SOUND_LOOP_OFF, false},
        {"8-bit mono sample", MakeTestWave(22050, 1, 8, 5000), HOST_SOUND_LOOP_OFF, false},
        {"sample looping both ways", MakeTestWave(22050, 1, 16, 3000), HOST_SOUND_LOOP_BIDIRECTIONAL, false},
        {"Vorbis sample", MakeTestVorbis(44100, 2, 20000), HOST_SOUND_LOOP_OFF, false},
        {"stream ending in a shorter piece", MakeTestWave(44100, 2, 16, 30000), HOST_SOUND_LOOP_OFF, true},
        {"looping stream", MakeTestWave(22050, 1, 16, 7000), HOST_SOUND_LOOP_NORMAL, true},
        {"stream mixed down", MakeTestWave(44100, 2, 16, 30000), HOST_SOUND_LOOP_OFF | HOST_SOUND_MONO, true},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        // The device starts anew for each half of a case, so both renders begin with the same
        // mixer state. Without that the samples could not be compared one by one.
        Start(HOST_SOUND_OUTPUT_NON_REAL_TIME);
        // Without mapping both halves would copy, and comparing them would prove nothing.
        if (!CanMapHostSoundBuffers())
            GTEST_SKIP() << "the sound library maps no buffer";
        const std::vector<short> mapped =
            PlayAndRender(test_case.Bytes, test_case.Mode, test_case.ItIsStream);
        Start(HOST_SOUND_OUTPUT_NON_REAL_TIME);
        // This has to stand between the start and the loading: from here on the buffers are filled
        // by copying. The next case's start has to find the mapping again, or the check above
        // would skip the rest.
        ForgetHostSoundBufferMap();
        const std::vector<short> copied =
            PlayAndRender(test_case.Bytes, test_case.Mode, test_case.ItIsStream);
        // Two silent renders would be equal as well, so at least one sample must not be 0.
        EXPECT_TRUE(std::any_of(copied.begin(), copied.end(), [](short sample) { return sample != 0; }));
        // The comparison below walks the copied samples by the length of the mapped ones, so
        // unequal sizes must stop the test first.
        ASSERT_EQ(mapped.size(), copied.size());
        // The distance to the first difference equals the full length only when there is none, and
        // a failure prints the index where the two part.
        EXPECT_EQ(std::mismatch(mapped.begin(), mapped.end(), copied.begin()).first - mapped.begin(),
                  mapped.end() - mapped.begin())
            << "the first sample that differs";
    }
}
} // namespace
