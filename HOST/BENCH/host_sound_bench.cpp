// Streaming 60 s of stereo PCM through the sound device's updates, against a bare OpenAL loop
// that streams the same bytes from memory: four buffers queued on a source, each processed one
// unqueued, filled with alBufferData and queued again. The device runs on the non-real-time
// output, so that the mix advances as fast as the benchmark renders it. Both sides render a
// buffer's length between two refills, untimed, and time the refills alone on the clock: the
// mix between them leaves the caches as a playing stream finds them, and a side that copied
// back to back without it would read its bytes with the prefetcher running ahead.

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

void StreamThroughBareQueue(benchmark::State &state)
{
    if (!StartDevice())
    {
        state.SkipWithError(GetHostSoundErrorText());
        return;
    }
    // The PCM bytes after the 44-byte header, in as many buffers of the same length.
    const char *data = GetWave().data() + 44;
    ALuint source = 0;
    alGenSources(1, &source);
    ALuint buffers[4];
    alGenBuffers(4, buffers);
    for (auto _ : state)
    {
        std::uint32_t frame = 0;
        // Fills the buffer with the next piece and queues it; false past the last piece.
        const auto queue_next_piece = [&](ALuint buffer)
        {
            if (frame >= FRAME_COUNT)
                return false;
            const std::uint32_t count = std::min<std::uint32_t>(STEP_FRAME_COUNT, FRAME_COUNT - frame);
            alBufferData(buffer, AL_FORMAT_STEREO16, data + size_t(frame) * 4, ALsizei(count * 4), FREQUENCY);
            alSourceQueueBuffers(source, 1, &buffer);
            frame += count;
            return true;
        };
        // As the stream's start: the first pieces are queued before the timed refills.
        for (const ALuint buffer : buffers)
            queue_next_piece(buffer);
        alSourcePlay(source);
        CLOCK::duration refill_time{};
        ALint source_state = AL_PLAYING;
        while (source_state == AL_PLAYING)
        {
            RenderHostSound(STEP_FRAME_COUNT);
            const CLOCK::time_point start = CLOCK::now();
            ALint processed_count = 0;
            alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed_count);
            for (; processed_count > 0; --processed_count)
            {
                ALuint buffer = 0;
                alSourceUnqueueBuffers(source, 1, &buffer);
                queue_next_piece(buffer);
            }
            refill_time += CLOCK::now() - start;
            alGetSourcei(source, AL_SOURCE_STATE, &source_state);
        }
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        state.SetIterationTime(std::chrono::duration<double>(refill_time).count());
    }
    alDeleteSources(1, &source);
    alDeleteBuffers(4, buffers);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(FRAME_COUNT) * 4);
    StopDevice();
}

const bool ComparisonIsRegistered =
    (RegisterFastestTimedComparison("stream 60 s of stereo PCM", "alBufferData", 1.5, StreamThroughUpdates,
                                    StreamThroughBareQueue, RUN_COUNT),
     true);
} // namespace
