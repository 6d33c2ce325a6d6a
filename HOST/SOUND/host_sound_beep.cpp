/*
 * Plays a sine tone by computing it into a new OpenAL buffer and starting that as an ordinary
 * sample. The mixer remembers the sample in BeepSample, and the next beep frees it before making
 * its own. Arguments are checked first, so a refused beep leaves the previous tone alone.
 */
#include "HOST/SOUND/host_sound_beep.h"

#include "HOST/SOUND/host_sound_channel.h"
#include "HOST/SOUND/host_sound_mixer.h"
#include "HOST/SOUND/host_sound_sample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// High enough that every accepted frequency lies below half of it.
constexpr int BEEP_RATE = 88200;
// The tone fades in and out over this many frames, so that it starts and ends without a click.
constexpr int RAMP_FRAME_COUNT = BEEP_RATE / 200;
// A quarter of the 16-bit peak, about 8192.
constexpr double BEEP_AMPLITUDE = 0.25 * 32767.0;

// The 16-bit mono frames of the tone.
std::vector<short> MakeTone(int frequency, int millisecond_count)
{
    // The product is taken in 64 bits, since 88200 times the duration passes the int range beyond
    // about 24 seconds. A beep of 100 ms gives 8820 frames.
    const int frame_count = std::max(1, int(static_cast<long long>(BEEP_RATE) * millisecond_count / 1000));
    // Each ramp takes at most half of a short tone: 2 ms gives 176 frames and ramps of 88 instead
    // of 441.
    const int ramp_frame_count = std::min(RAMP_FRAME_COUNT, frame_count / 2);
    std::vector<short> frames(size_t(frame_count), 0);
    for (int frame = 0; frame < frame_count; ++frame)
    {
        double gain = 1.0;
        // The distance to the nearer end lets one formula serve both fades.
        const int edge_distance = std::min(frame, frame_count - 1 - frame);
        if (edge_distance < ramp_frame_count)
            gain = double(edge_distance) / ramp_frame_count;
        const double phase = 2.0 * M_PI * double(frequency) * double(frame) / BEEP_RATE;
        frames[size_t(frame)] = short(std::lround(std::sin(phase) * BEEP_AMPLITUDE * gain));
    }
    return frames;
}

// Frees the tone of the previous beep, unless something freed it already.
void FreeLastTone(HOST_SOUND_MIXER &mixer)
{
    if (mixer.BeepSample == 0)
        return;
    if (mixer.FindSample(mixer.BeepSample) != nullptr)
        mixer.RemoveSample(mixer.BeepSample);
    mixer.BeepSample = 0;
    // The look-up may fail for a tone already freed; that is no error of this beep, so none is
    // left behind.
    ClearHostSoundError();
}
} // namespace

int PlayHostSoundBeep(int frequency, int millisecond_count)
{
    HOST_SOUND_MIXER *mixer = BeginHostSoundCall();
    if (mixer == nullptr)
        return -1;
    if (frequency < HOST_SOUND_BEEP_MINIMUM_FREQUENCY || frequency > HOST_SOUND_BEEP_MAXIMUM_FREQUENCY ||
        millisecond_count <= 0 || millisecond_count > HOST_SOUND_BEEP_MAXIMUM_DURATION)
    {
        SetHostSoundError(HOST_SOUND_ERROR_INVALID_PARAMETER, "bad beep");
        return -1;
    }
    FreeLastTone(*mixer);
    const std::vector<short> frames = MakeTone(frequency, millisecond_count);
    HOST_SOUND_SAMPLE_STATE sample = {};
    sample.FrameCount = std::uint32_t(frames.size());
    sample.Frequency = BEEP_RATE;
    sample.Mode = HOST_SOUND_LOOP_OFF | HOST_SOUND_PLANE;
    sample.MinimumDistance = HOST_SOUND_DEFAULT_MINIMUM_DISTANCE;
    sample.MaximumDistance = HOST_SOUND_DEFAULT_MAXIMUM_DISTANCE;
    alGenBuffers(1, &sample.Buffer);
    if (!HOST_SOUND_MIXER::CheckDevice())
        return -1;
    alBufferData(sample.Buffer, AL_FORMAT_MONO16, frames.data(), ALsizei(frames.size() * sizeof(short)),
                 BEEP_RATE);
    if (!HOST_SOUND_MIXER::CheckDevice())
    {
        // The mixer does not hold the buffer yet, so it is deleted here. Reading the error
        // afterwards keeps one from the deletion out of later checks.
        alDeleteBuffers(1, &sample.Buffer);
        alGetError();
        return -1;
    }
    // From here the mixer keeps the sample, even when no channel can be taken; the next beep frees
    // it.
    mixer->BeepSample = mixer->AddSample(sample);
    HOST_SOUND_CHANNEL_STATE *channel = mixer->TakeChannel(HOST_SOUND_FREE);
    return channel == nullptr ? -1 : mixer->StartChannel(*channel, mixer->BeepSample, sample, false);
}
