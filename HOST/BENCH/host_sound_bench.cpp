// Streaming 60 s of stereo PCM through the sound device's updates, against handing the same
// bytes to alBufferData straight from memory. The device runs on the non-real-time output, so
// that the mix advances as fast as the benchmark renders it; the rendering is not timed. Both
// sides time themselves on the clock: the engine's, the updates alone, whose few microseconds
// each a pause of the benchmark's own timer would outweigh.

#include "HOST/SOUND/host_sound_channel.h"
#include "HOST/SOUND/host_sound_device.h"
#include "HOST/SOUND/host_sound_sample.h"
#include "HOST/SOUND/host_sound_stream.h"
#include "HOST/TEST/host_sound_test_file.h"
#include "KERNEL/BENCH/bench_comparison.h"

#include <AL/al.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace
{
constexpr int FREQUENCY = 44100;
constexpr std::uint32_t FRAME_COUNT = 60 * FREQUENCY;
// The frames rendered between two updates: a quarter of a second, one buffer of a stream.
constexpr int STEP_FRAME_COUNT = FREQUENCY / 4;

const std::string &GetWave()
{
    static const std::string wave = MakeTestWave(FREQUENCY, 2, 16, FRAME_COUNT);
    return wave;
}

// Starts the device on the non-real-time output, reading the test files.
bool StartDevice()
{
    CloseHostSound();
    HOST_SOUND_TEST_FILES::GetFiles()["music.wav"] = GetWave();
    return SetHostSoundOutput(HOST_SOUND_OUTPUT_NON_REAL_TIME) && InitializeHostSound(FREQUENCY, 16, 0) &&
           SetHostSoundFileCallbacks(HOST_SOUND_TEST_FILES::Open, HOST_SOUND_TEST_FILES::Close,
                                     HOST_SOUND_TEST_FILES::Read, HOST_SOUND_TEST_FILES::Seek,
                                     HOST_SOUND_TEST_FILES::Tell);
}

void StopDevice()
{
    CloseHostSound();
    SetHostSoundOutput(HOST_SOUND_OUTPUT_AUTOMATIC);
    SetHostSoundFileCallbacks(nullptr, nullptr, nullptr, nullptr, nullptr);
    HOST_SOUND_TEST_FILES::GetFiles().clear();
}

typedef std::chrono::steady_clock CLOCK;

// The runs of each side.
constexpr int RUN_COUNT = 20;

void StreamThroughUpdates(benchmark::State &state)
{
    if (!StartDevice())
    {
        state.SkipWithError(GetHostSoundErrorText());
        return;
    }
    const int stream = OpenHostSoundStream("music.wav", HOST_SOUND_LOOP_OFF | HOST_SOUND_PLANE);
    for (auto _ : state)
    {
        SetHostSoundStreamPosition(stream, 0);
        const int channel = PlayHostSoundStream(HOST_SOUND_FREE, stream, false);
        CLOCK::duration update_time{};
        while (IsHostSoundPlaying(channel))
        {
            RenderHostSound(STEP_FRAME_COUNT);
            const CLOCK::time_point start = CLOCK::now();
            UpdateHostSound();
            update_time += CLOCK::now() - start;
        }
        state.SetIterationTime(std::chrono::duration<double>(update_time).count());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(FRAME_COUNT) * 4);
    StopDevice();
}

void BufferStraightFromMemory(benchmark::State &state)
{
    if (!StartDevice())
    {
        state.SkipWithError(GetHostSoundErrorText());
        return;
    }
    // The PCM bytes after the 44-byte header, in the same buffers of the same length.
    const char *data = GetWave().data() + 44;
    ALuint buffers[4];
    alGenBuffers(4, buffers);
    for (auto _ : state)
    {
        const CLOCK::time_point start = CLOCK::now();
        for (std::uint32_t frame = 0, index = 0; frame < FRAME_COUNT; frame += STEP_FRAME_COUNT, ++index)
        {
            const std::uint32_t count = std::min<std::uint32_t>(STEP_FRAME_COUNT, FRAME_COUNT - frame);
            alBufferData(buffers[index % 4], AL_FORMAT_STEREO16, data + size_t(frame) * 4, ALsizei(count * 4),
                         FREQUENCY);
        }
        state.SetIterationTime(std::chrono::duration<double>(CLOCK::now() - start).count());
    }
    alDeleteBuffers(4, buffers);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(FRAME_COUNT) * 4);
    StopDevice();
}

const bool ComparisonIsRegistered =
    (RegisterTimedComparison("stream 60 s of stereo PCM", "alBufferData", 1.5, StreamThroughUpdates,
                             BufferStraightFromMemory, RUN_COUNT),
     true);
} // namespace
