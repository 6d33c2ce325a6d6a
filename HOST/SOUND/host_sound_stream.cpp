/*
 * Turns stream handles into calls on the mixer and on the stream's own state. Opening builds a
 * state and hands it to the mixer, which answers its number; the other calls look that number up
 * through BeginStreamCall and give 0, false or -1 when it finds nothing. The state counts in
 * sample frames, so the calls that deal in milliseconds convert on the way in or out.
 */
#include "HOST/SOUND/host_sound_stream.h"

#include "HOST/SOUND/host_sound_mixer.h"
#include "HOST/SOUND/host_sound_sample.h"

#include <climits>

namespace
{
// The stream a call names, or null with the error set.
HOST_SOUND_STREAM_STATE *BeginStreamCall(int stream, HOST_SOUND_MIXER *&mixer)
{
    mixer = BeginHostSoundCall();
    return mixer == nullptr ? nullptr : mixer->FindStream(stream);
}

int GetMilliseconds(std::uint64_t frame, int frequency)
{
    // Multiplying before dividing keeps the fraction of a second: 66150 frames at 44100 Hz give
    // 1500 ms. The frequency must not be 0, and a longer time than an int holds is answered as
    // INT_MAX.
    const std::uint64_t milliseconds = frame * 1000 / std::uint64_t(frequency);
    return milliseconds > INT_MAX ? INT_MAX : int(milliseconds);
}
} // namespace

int OpenHostSoundStream(const char *path, unsigned mode)
{
    HOST_SOUND_MIXER *mixer = BeginHostSoundCall();
    if (mixer == nullptr)
        return 0;
    if (path == nullptr)
    {
        SetHostSoundError(HOST_SOUND_ERROR_INVALID_PARAMETER, "no path");
        return 0;
    }
    // Owned here until AddStream takes it, so the early return below also frees the file and
    // whatever buffers were made.
    auto stream = std::make_unique<HOST_SOUND_STREAM_STATE>();
    std::string reason;
    if (!stream->Open(GetHostSoundFileCallbacks(), path, mode, reason))
    {
        // This text must match the one HOST_SOUND_STREAM_STATE::Open sets, or a missing file would
        // be reported as a bad one.
        if (reason == "cannot open")
            SetHostSoundError(HOST_SOUND_ERROR_FILE_NOT_FOUND, std::string("no sound file : ") + path);
        else
            SetHostSoundError(HOST_SOUND_ERROR_FILE_FORMAT,
                              std::string("bad sound file : ") + path + " : " + reason);
        return 0;
    }
    return mixer->AddStream(std::move(stream), mode);
}

bool CloseHostSoundStream(int stream)
{
    HOST_SOUND_MIXER *mixer = nullptr;
    if (BeginStreamCall(stream, mixer) == nullptr)
        return false;
    mixer->RemoveStream(stream);
    return HOST_SOUND_MIXER::CheckDevice();
}

int GetHostSoundStreamSample(int stream)
{
    HOST_SOUND_MIXER *mixer = nullptr;
    const HOST_SOUND_STREAM_STATE *state = BeginStreamCall(stream, mixer);
    return state == nullptr ? 0 : state->Sample;
}

bool SetHostSoundStreamPosition(int stream, unsigned frame)
{
    HOST_SOUND_MIXER *mixer = nullptr;
    HOST_SOUND_STREAM_STATE *state = BeginStreamCall(stream, mixer);
    return state != nullptr && mixer->MoveStream(*state, frame);
}

int PlayHostSoundStream(int channel, int stream, bool paused)
{
    HOST_SOUND_MIXER *mixer = nullptr;
    HOST_SOUND_STREAM_STATE *state = BeginStreamCall(stream, mixer);
    if (state == nullptr)
        return -1;
    // The state has one decoder and one queue, so it can feed one source at a time and leaves its
    // old channel first. When no channel can then be taken, the old one has already been stopped.
    if (state->Channel >= 0)
        mixer->StopChannel(mixer->Channels[size_t(state->Channel)]);
    HOST_SOUND_CHANNEL_STATE *taken = mixer->TakeChannel(channel);
    const HOST_SOUND_SAMPLE_STATE *sample = mixer->FindSample(state->Sample);
    return taken == nullptr ? -1 : mixer->StartChannel(*taken, state->Sample, *sample, paused);
}

int GetHostSoundStreamLengthMs(int stream)
{
    HOST_SOUND_MIXER *mixer = nullptr;
    const HOST_SOUND_STREAM_STATE *state = BeginStreamCall(stream, mixer);
    return state == nullptr ? 0 : GetMilliseconds(state->GetFrameCount(), state->GetFrequency());
}

int GetHostSoundStreamTime(int stream)
{
    HOST_SOUND_MIXER *mixer = nullptr;
    const HOST_SOUND_STREAM_STATE *state = BeginStreamCall(stream, mixer);
    if (state == nullptr)
        return 0;
    // Source 0 stands in when there is no channel: GetFrame does not ask the source anything while
    // the queue is empty.
    const ALuint source = state->Channel < 0 ? 0 : mixer->Channels[size_t(state->Channel)].Source;
    return GetMilliseconds(state->GetFrame(source), state->GetFrequency());
}

bool SetHostSoundStreamTime(int stream, int milliseconds)
{
    HOST_SOUND_MIXER *mixer = nullptr;
    HOST_SOUND_STREAM_STATE *state = BeginStreamCall(stream, mixer);
    if (state == nullptr)
        return false;
    if (milliseconds < 0)
    {
        SetHostSoundError(HOST_SOUND_ERROR_INVALID_PARAMETER, "bad stream time");
        return false;
    }
    // The product needs 64 bits. 1500 ms at 44100 Hz is frame 66150; 1 ms is frame 44, the
    // fraction being dropped, and reads back as 0 ms.
    return mixer->MoveStream(*state,
                             std::uint64_t(milliseconds) * std::uint64_t(state->GetFrequency()) / 1000);
}
