/*
 * Carries out the calls on single channels: starting, pausing, stopping, and reading or setting
 * their volume, priority, position and place. Each call goes through BeginHostSoundCall before it
 * looks anything up in the mixer, and gives up with false, 0 or -1 when either step fails. Audible
 * changes go to the channel's OpenAL source, while volume, priority and frequency are read back
 * from the channel's own state. Positions in streams are left to the mixer's stream objects.
 */
#include "HOST/SOUND/host_sound_channel.h"

#include "HOST/SOUND/host_sound_mixer.h"

#include <climits>

namespace
{
// The channel a call names, or null with the error set.
HOST_SOUND_CHANNEL_STATE *BeginChannelCall(int channel)
{
    HOST_SOUND_MIXER *mixer = BeginHostSoundCall();
    return mixer == nullptr ? nullptr : mixer->FindChannel(channel);
}

// Returns false so that a caller can set the error and leave in one statement.
bool FailParameter(const char *text)
{
    SetHostSoundError(HOST_SOUND_ERROR_INVALID_PARAMETER, text);
    return false;
}

// Converts an engine place or velocity (left-handed) to OpenAL's right-handed one.
void SetSourceVector(ALuint source, ALenum parameter, const float *vector)
{
    // A null vector leaves the source's value as it is, so place or velocity can be set alone.
    // Negating z changes the handedness: (1, 2, 3) becomes (1, 2, -3).
    if (vector != nullptr)
        alSource3f(source, parameter, vector[0], vector[1], -vector[2]);
}
} // namespace

int PlayHostSound(int channel, int sample, bool paused)
{
    HOST_SOUND_MIXER *mixer = BeginHostSoundCall();
    const HOST_SOUND_SAMPLE_STATE *state = mixer == nullptr ? nullptr : mixer->FindSample(sample);
    if (state == nullptr)
        return -1;
    // The check comes before TakeChannel, so a refused call claims no channel.
    if (state->Stream != 0)
    {
        FailParameter("the sample belongs to a stream");
        return -1;
    }
    HOST_SOUND_CHANNEL_STATE *taken = mixer->TakeChannel(channel);
    return taken == nullptr ? -1 : mixer->StartChannel(*taken, sample, *state, paused);
}

bool SetHostSoundPaused(int channel, bool paused)
{
    HOST_SOUND_CHANNEL_STATE *state = BeginChannelCall(channel);
    if (state == nullptr)
        return false;
    if (!state->ItIsUsed)
        return FailParameter("the channel is free");
    // OpenAL is called only on a real change: alSourcePlay on a source already playing would start
    // it again from the beginning.
    if (paused && !state->ItIsPaused)
        alSourcePause(state->Source);
    else if (!paused && state->ItIsPaused)
        alSourcePlay(state->Source);
    state->ItIsPaused = paused;
    return HOST_SOUND_MIXER::CheckDevice();
}

bool GetHostSoundPaused(int channel)
{
    const HOST_SOUND_CHANNEL_STATE *state = BeginChannelCall(channel);
    return state != nullptr && state->ItIsUsed && state->ItIsPaused;
}

bool IsHostSoundPlaying(int channel)
{
    HOST_SOUND_MIXER *mixer = BeginHostSoundCall();
    HOST_SOUND_CHANNEL_STATE *state = mixer == nullptr ? nullptr : mixer->FindChannel(channel);
    // Without a mixer the error stands; the clearing below is meant for the channel look-up alone.
    if (mixer == nullptr)
        return false;
    // A sound that has finished is an answer, not an error.
    ClearHostSoundError();
    return state != nullptr && mixer->RefreshChannel(*state);
}

bool StopHostSound(int channel)
{
    HOST_SOUND_MIXER *mixer = BeginHostSoundCall();
    HOST_SOUND_CHANNEL_STATE *state = mixer == nullptr ? nullptr : mixer->FindChannel(channel);
    if (state == nullptr)
        return false;
    mixer->StopChannel(*state);
    return HOST_SOUND_MIXER::CheckDevice();
}

bool SetHostSoundVolume(int channel, int volume)
{
    HOST_SOUND_CHANNEL_STATE *state = BeginChannelCall(channel);
    if (state == nullptr)
        return false;
    if (volume < 0 || volume > 255)
        return FailParameter("bad volume");
    state->Volume = volume;
    // OpenAL's gain is a factor, so 255 plays at full level and 128 at about 0.5.
    alSourcef(state->Source, AL_GAIN, float(volume) / 255.0f);
    return HOST_SOUND_MIXER::CheckDevice();
}

int GetHostSoundVolume(int channel)
{
    const HOST_SOUND_CHANNEL_STATE *state = BeginChannelCall(channel);
    return state == nullptr || !state->ItIsUsed ? 0 : state->Volume;
}

bool SetHostSoundPriority(int channel, int priority)
{
    HOST_SOUND_CHANNEL_STATE *state = BeginChannelCall(channel);
    if (state == nullptr)
        return false;
    if (priority < 0 || priority > 255)
        return FailParameter("bad priority");
    // The priority lives in the channel's state alone; no OpenAL call is made, so there is no
    // device error to check.
    state->Priority = priority;
    return true;
}

int GetHostSoundPriority(int channel)
{
    const HOST_SOUND_CHANNEL_STATE *state = BeginChannelCall(channel);
    return state == nullptr || !state->ItIsUsed ? 0 : state->Priority;
}

int GetHostSoundFrequency(int channel)
{
    const HOST_SOUND_CHANNEL_STATE *state = BeginChannelCall(channel);
    return state == nullptr || !state->ItIsUsed ? 0 : state->Frequency;
}

unsigned GetHostSoundPosition(int channel)
{
    HOST_SOUND_MIXER *mixer = BeginHostSoundCall();
    const HOST_SOUND_CHANNEL_STATE *state = mixer == nullptr ? nullptr : mixer->FindChannel(channel);
    if (state == nullptr || !state->ItIsUsed)
        return 0;
    if (state->Stream != 0)
    {
        const std::uint64_t frame = mixer->FindStream(state->Stream)->GetFrame(state->Source);
        // Stream frames are counted in 64 bits, so one past the unsigned range sticks at UINT_MAX.
        return frame > UINT_MAX ? UINT_MAX : unsigned(frame);
    }
    ALint source_state = AL_INITIAL;
    alGetSourcei(state->Source, AL_SOURCE_STATE, &source_state);
    // Until the source has first been played, the position is the frame it is due to start from,
    // which PendingFrame holds.
    if (source_state == AL_INITIAL)
        return state->PendingFrame;
    ALint offset = 0;
    alGetSourcei(state->Source, AL_SAMPLE_OFFSET, &offset);
    // A back-and-forth buffer holds FrameCount frames forward and then the same frames reversed,
    // so the offset is folded back. With a FrameCount of 100, offset 100 gives frame 99 and offset
    // 199 gives frame 0.
    const std::uint32_t frame = offset < 0 ? 0 : std::uint32_t(offset);
    // The second half of a back-and-forth buffer plays the sound backward.
    if (state->ItIsBidirectional && frame >= state->FrameCount)
        return 2 * state->FrameCount - 1 - frame;
    return frame;
}

bool SetHostSoundPosition(int channel, unsigned frame)
{
    HOST_SOUND_MIXER *mixer = BeginHostSoundCall();
    HOST_SOUND_CHANNEL_STATE *state = mixer == nullptr ? nullptr : mixer->FindChannel(channel);
    if (state == nullptr)
        return false;
    // Frames count from 0, so the last one accepted is FrameCount - 1, and a length of 0 accepts
    // none.
    if (!state->ItIsUsed || frame >= state->FrameCount)
        return FailParameter("bad position");
    // A stream is moved through the mixer, not by setting its source's offset.
    if (state->Stream != 0)
        return mixer->MoveStream(*mixer->FindStream(state->Stream), frame);
    ALint source_state = AL_INITIAL;
    alGetSourcei(state->Source, AL_SOURCE_STATE, &source_state);
    // GetHostSoundPosition answers from PendingFrame while the source is in its initial state, so
    // the frame is kept there too. The offset set below is where the first alSourcePlay begins.
    if (source_state == AL_INITIAL)
        state->PendingFrame = frame;
    alSourcei(state->Source, AL_SAMPLE_OFFSET, ALint(frame));
    return HOST_SOUND_MIXER::CheckDevice();
}

bool SetHostSound3DAttributes(int channel, const float *position, const float *velocity)
{
    const HOST_SOUND_CHANNEL_STATE *state = BeginChannelCall(channel);
    if (state == nullptr)
        return false;
    if (!state->ItIsUsed)
        return FailParameter("the channel is free");
    // A channel played in the plane stays at the listener.
    if (!state->ItIsSpatial)
        return true;
    SetSourceVector(state->Source, AL_POSITION, position);
    SetSourceVector(state->Source, AL_VELOCITY, velocity);
    return HOST_SOUND_MIXER::CheckDevice();
}

int GetHostSoundChannelSample(int channel)
{
    HOST_SOUND_MIXER *mixer = BeginHostSoundCall();
    HOST_SOUND_CHANNEL_STATE *state = mixer == nullptr ? nullptr : mixer->FindChannel(channel);
    // RefreshChannel brings the state up to date first, so a channel whose sound has ended answers
    // 0 and not its last sample.
    if (state == nullptr || !mixer->RefreshChannel(*state))
        return 0;
    return state->Sample;
}
