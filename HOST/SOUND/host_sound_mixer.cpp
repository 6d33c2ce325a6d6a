/*
 * Owns the OpenAL device, context and sources, and the tables of samples and streams that play on
 * them. A sound starts by taking a channel, which stops what was there, and then StartChannel sets
 * up its source and makes a handle. A stream also has an entry among the samples, so both kinds
 * start the same way; while it plays, the channel and the stream name each other, and StopChannel
 * undoes both sides. Update must run regularly to refill streams and free finished channels.
 * Failures are left in the device's last error.
 */
#include "HOST/SOUND/host_sound_mixer.h"

#include "HOST/SOUND/host_sound_buffer_map.h"
#include "HOST/SOUND/host_sound_channel.h"
#include "HOST/SOUND/host_sound_sample.h"

#include <AL/alext.h>

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace
{
// A handle is the use count shifted above the channel index. With 12 index bits, channel 5 in its
// third use is 3 * 4096 + 5 = 12293.
constexpr int CHANNEL_INDEX_MASK = (1 << HOST_SOUND_CHANNEL_INDEX_BITS) - 1;
constexpr int MAXIMUM_USE_COUNT = INT_MAX >> HOST_SOUND_CHANNEL_INDEX_BITS;
// The device name of OpenAL Soft's null output, which plays nothing.
constexpr const char *NULL_OUTPUT_NAME = "No Output";

// Looked up by Open for the non-real-time output, which does not open without it; Render relies on
// that.
LPALCRENDERSAMPLESSOFT RenderSamples = nullptr;

// ALSA's error handler, reached through the loaded library: the library's type has a variable
// argument list.
typedef void (*ALSA_ERROR_HANDLER)(const char *file, int line, const char *function, int error,
                                   const char *format, ...);
typedef int (*SET_ALSA_ERROR_HANDLER)(ALSA_ERROR_HANDLER handler);

void IgnoreAlsaError(const char *, int, const char *, int, const char *, ...)
{
}

// The name of the output the device plays on: the one the enumeration of every output gives it,
// which some versions of OpenAL Soft alone tell apart from their default name, else the device's.
const char *GetOutputName(ALCdevice *device)
{
    if (alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT"))
        if (const char *name = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER))
            return name;
    return alcGetString(device, ALC_DEVICE_SPECIFIER);
}

// Without a sound card, OpenAL Soft and the ALSA library it loads print their failures on the
// standard error, a dozen lines a player cannot act on: the device reports what failed instead.
// Done once, before OpenAL Soft reads its settings at its first use; a person who sets
// ALSOFT_LOGLEVEL to look into the sound sees every line.
void QuietSoundLibraries()
{
    static bool it_is_done = false;
    if (it_is_done)
        return;
    it_is_done = true;
    if (std::getenv("ALSOFT_LOGLEVEL") != nullptr)
        return;
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // OpenAL Soft loads the same library, which keeps one handler for every user. The library
    // stays loaded for the process.
    void *alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (alsa == nullptr)
        return;
    if (auto set_handler = reinterpret_cast<SET_ALSA_ERROR_HANDLER>(dlsym(alsa, "snd_lib_error_set_handler")))
        set_handler(&IgnoreAlsaError);
}
} // namespace

// The null device and context let the destructor clean up after an Open that failed halfway.
HOST_SOUND_MIXER::HOST_SOUND_MIXER()
    : MasterVolume(255), BeepSample(0), Device(nullptr), Context(nullptr), ItIsNonRealTime(false),
      LastHandle(0), StartCount(0)
{
}

HOST_SOUND_MIXER::~HOST_SOUND_MIXER()
{
    // The order matters: OpenAL refuses to delete a buffer that a source still holds, so the
    // channels stop first. Buffers and sources need the current context, which is released before
    // it is destroyed, and the device closes last.
    for (HOST_SOUND_CHANNEL_STATE &channel : Channels)
        StopChannel(channel);
    Streams.clear();
    for (auto &[handle, sample] : Samples)
        if (sample.Buffer != 0)
            alDeleteBuffers(1, &sample.Buffer);
    Samples.clear();
    for (HOST_SOUND_CHANNEL_STATE &channel : Channels)
        alDeleteSources(1, &channel.Source);
    Channels.clear();
    alGetError();
    ForgetHostSoundBufferMap();
    alcMakeContextCurrent(nullptr);
    if (Context != nullptr)
        alcDestroyContext(Context);
    if (Device != nullptr)
        alcCloseDevice(Device);
}

bool HOST_SOUND_MIXER::Open(int output, int mixing_rate, int channel_count)
{
    QuietSoundLibraries();
    // Pairs of name and value, ended by 0. An ordinary device stops at the third entry; the
    // non-real-time one fills entries 2 to 5 with its format, and the last 0 ends the list.
    ALCint attributes[] = {ALC_FREQUENCY, mixing_rate, 0, 0, 0, 0, 0};
    ItIsNonRealTime = output == HOST_SOUND_OUTPUT_NON_REAL_TIME;
    if (ItIsNonRealTime)
    {
        // These functions belong to an extension, so they are found by name. Without them Device
        // stays null and Open fails below.
        auto open_loopback_device =
            (LPALCLOOPBACKOPENDEVICESOFT)alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT");
        RenderSamples = (LPALCRENDERSAMPLESSOFT)alcGetProcAddress(nullptr, "alcRenderSamplesSOFT");
        if (open_loopback_device != nullptr && RenderSamples != nullptr)
            Device = open_loopback_device(nullptr);
        const ALCint format[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT};
        std::copy(std::begin(format), std::end(format), attributes + 2);
    }
    else
        Device = alcOpenDevice(nullptr);
    // The early returns free nothing here: the destructor releases whatever was opened so far.
    if (Device == nullptr)
    {
        SetHostSoundError(HOST_SOUND_ERROR_INITIALIZATION, "no sound device");
        return false;
    }
    Context = alcCreateContext(Device, attributes);
    if (Context == nullptr || !alcMakeContextCurrent(Context))
    {
        SetHostSoundError(HOST_SOUND_ERROR_INITIALIZATION, "no sound context");
        return false;
    }
    // Drops older errors, so that the check below speaks for the calls made from here on.
    alGetError();
    LoadHostSoundBufferMap();
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // The sources go into Channels only once OpenAL has made them, so after a failure the
    // destructor finds none to delete.
    std::vector<ALuint> sources(size_t(channel_count), 0);
    alGenSources(channel_count, sources.data());
    if (alGetError() != AL_NO_ERROR)
    {
        SetHostSoundError(HOST_SOUND_ERROR_INITIALIZATION, "not enough sound sources");
        return false;
    }
    Channels.resize(size_t(channel_count), HOST_SOUND_CHANNEL_STATE());
    for (int index = 0; index < channel_count; ++index)
        Channels[size_t(index)].Source = sources[size_t(index)];
    MixingRate = mixing_rate;
    const char *output_name = GetOutputName(Device);
    ItIsAudible =
        !ItIsNonRealTime && output_name != nullptr && std::strcmp(output_name, NULL_OUTPUT_NAME) != 0;
    return true;
}

bool HOST_SOUND_MIXER::Render(int frame_count)
{
    if (!ItIsNonRealTime || frame_count < 0)
    {
        SetHostSoundError(HOST_SOUND_ERROR_INVALID_PARAMETER);
        return false;
    }
    // The output is stereo, two 16-bit samples a frame: 512 frames need 1024 entries.
    RenderBuffer.resize(size_t(frame_count) * 2);
    RenderSamples(Device, RenderBuffer.data(), frame_count);
    return true;
}

// Finds a channel by index or handle without setting an error. A use count of 0 means a plain
// index, which is answered even when the channel is free.
HOST_SOUND_CHANNEL_STATE *HOST_SOUND_MIXER::LookUpChannel(int channel)
{
    if (channel < 0)
        return nullptr;
    const size_t index = size_t(channel & CHANNEL_INDEX_MASK);
    const int use_count = channel >> HOST_SOUND_CHANNEL_INDEX_BITS;
    if (index >= Channels.size())
        return nullptr;
    HOST_SOUND_CHANNEL_STATE &state = Channels[index];
    if (use_count == 0)
        return &state;
    // Refreshing first makes a handle stale as soon as its sound has ended, without waiting for
    // Update. The use count then tells an older sound from the one that replaced it.
    if (!RefreshChannel(state) || state.UseCount != use_count)
        return nullptr;
    return &state;
}

// The same search for callers to whom a missing channel is an error.
HOST_SOUND_CHANNEL_STATE *HOST_SOUND_MIXER::FindChannel(int channel)
{
    HOST_SOUND_CHANNEL_STATE *state = LookUpChannel(channel);
    if (state == nullptr)
        SetHostSoundError(HOST_SOUND_ERROR_INVALID_PARAMETER);
    return state;
}

HOST_SOUND_SAMPLE_STATE *HOST_SOUND_MIXER::FindSample(int sample)
{
    const auto found = Samples.find(sample);
    if (found == Samples.end())
    {
        SetHostSoundError(HOST_SOUND_ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return &found->second;
}

HOST_SOUND_STREAM_STATE *HOST_SOUND_MIXER::FindStream(int stream)
{
    const auto found = Streams.find(stream);
    if (found == Streams.end())
    {
        SetHostSoundError(HOST_SOUND_ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return found->second.get();
}

// Answers whether the channel is still in use, and frees it when its sound has ended, so even a
// question may change the channel.
bool HOST_SOUND_MIXER::RefreshChannel(HOST_SOUND_CHANNEL_STATE &channel)
{
    if (!channel.ItIsUsed)
        return false;
    bool it_has_ended = false;
    // A stream decides for itself, since its source also stops when the queue merely runs dry.
    if (channel.Stream != 0)
        it_has_ended = Streams.at(channel.Stream)->HasEnded(channel.Source);
    else
    {
        ALint state = AL_INITIAL;
        alGetSourcei(channel.Source, AL_SOURCE_STATE, &state);
        // Paused sources do not count as ended, nor do those never played, which is the state of a
        // sound started paused.
        it_has_ended = state == AL_STOPPED;
    }
    if (it_has_ended)
        StopChannel(channel);
    return channel.ItIsUsed;
}

HOST_SOUND_CHANNEL_STATE *HOST_SOUND_MIXER::TakeChannel(int channel)
{
    HOST_SOUND_CHANNEL_STATE *taken = nullptr;
    if (channel == HOST_SOUND_FREE)
    {
        for (HOST_SOUND_CHANNEL_STATE &state : Channels)
        {
            // The first free channel wins at once; it needs no stopping, as it was stopped when it
            // was freed.
            if (!RefreshChannel(state))
                return &state;
            // Lowest priority first, then the earliest start. Among priority 128 started 7th, 100
            // started 9th and 100 started 4th, the last is taken.
            if (taken == nullptr || state.Priority < taken->Priority ||
                (state.Priority == taken->Priority && state.StartOrder < taken->StartOrder))
                taken = &state;
        }
    }
    else if (channel >= 0 && size_t(channel) < Channels.size())
        taken = &Channels[size_t(channel)];
    if (taken == nullptr)
    {
        SetHostSoundError(HOST_SOUND_ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    StopChannel(*taken);
    return taken;
}

// Expects a channel that TakeChannel has stopped. The channel is marked as used only after OpenAL
// has accepted everything, so a failure leaves it free.
int HOST_SOUND_MIXER::StartChannel(HOST_SOUND_CHANNEL_STATE &channel, int sample,
                                   const HOST_SOUND_SAMPLE_STATE &state, bool paused)
{
    const ALuint source = channel.Source;
    channel.ItIsSpatial = (state.Mode & HOST_SOUND_SPATIAL) != 0;
    // Looping through OpenAL is for samples alone: a stream's source plays a queue of pieces, and
    // looping would repeat the queue, not the sound.
    channel.ItIsBidirectional = state.Stream == 0 && (state.Mode & HOST_SOUND_LOOP_BIDIRECTIONAL) != 0;
    const bool it_loops =
        state.Stream == 0 && (state.Mode & (HOST_SOUND_LOOP_NORMAL | HOST_SOUND_LOOP_BIDIRECTIONAL));
    // A sound that is not 3D sits at distance 0 from the listener and moves with it; with a
    // rolloff of 0, distance does not weaken it either. The source is reused, so what the last
    // sound set must be written over.
    alSourcei(source, AL_SOURCE_RELATIVE, channel.ItIsSpatial ? AL_FALSE : AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, channel.ItIsSpatial ? 1.0f : 0.0f);
    alSourcef(source, AL_REFERENCE_DISTANCE, state.MinimumDistance);
    alSourcef(source, AL_MAX_DISTANCE, state.MaximumDistance);
    alSourcef(source, AL_GAIN, 1.0f);
    alSourcef(source, AL_PITCH, 1.0f);
    alSourcei(source, AL_LOOPING, it_loops ? AL_TRUE : AL_FALSE);
    if (state.Stream != 0)
    {
        HOST_SOUND_STREAM_STATE &stream = *Streams.at(state.Stream);
        const std::uint64_t frame = stream.GetFrame(source);
        // The link is made on both sides before Start; when the stream does not decode, both sides
        // are undone, so that neither names the other.
        stream.Channel = int(&channel - Channels.data());
        channel.Stream = state.Stream;
        if (!stream.Start(source, frame))
        {
            stream.Stop(source);
            stream.Channel = -1;
            channel.Stream = 0;
            SetHostSoundError(HOST_SOUND_ERROR_FILE_FORMAT, "the stream does not decode");
            return -1;
        }
    }
    else
        alSourcei(source, AL_BUFFER, ALint(state.Buffer));
    // Left unplayed when paused: the source stays in its initial state, which is not taken for an
    // ended sound.
    if (!paused)
        alSourcePlay(source);
    if (!CheckDevice())
    {
        StopChannel(channel);
        return -1;
    }
    // Runs from 1 to MAXIMUM_USE_COUNT and then back to 1. It skips 0, which would turn the handle
    // into a plain index.
    channel.UseCount = channel.UseCount % MAXIMUM_USE_COUNT + 1;
    channel.ItIsUsed = true;
    channel.ItIsPaused = paused;
    channel.Sample = sample;
    channel.Volume = HOST_SOUND_DEFAULT_VOLUME;
    channel.Priority = HOST_SOUND_DEFAULT_PRIORITY;
    channel.Frequency = state.Frequency;
    channel.FrameCount = state.FrameCount;
    channel.PendingFrame = 0;
    // Grows with each start; TakeChannel uses it to find the oldest sound.
    channel.StartOrder = ++StartCount;
    return int(&channel - Channels.data()) | channel.UseCount << HOST_SOUND_CHANNEL_INDEX_BITS;
}

// Also does no harm on a free channel. The use count stays, so that the next start gives a
// different handle.
void HOST_SOUND_MIXER::StopChannel(HOST_SOUND_CHANNEL_STATE &channel)
{
    if (channel.Stream != 0)
    {
        HOST_SOUND_STREAM_STATE &stream = *Streams.at(channel.Stream);
        stream.Stop(channel.Source);
        stream.Channel = -1;
    }
    else
    {
        alSourceStop(channel.Source);
        // Returns the source to its initial state. Left stopped, it would make the next sound, if
        // started paused, look finished at once.
        alSourceRewind(channel.Source);
        // Lets go of the buffer, which could not be deleted while the source holds it.
        alSourcei(channel.Source, AL_BUFFER, 0);
    }
    channel.ItIsUsed = false;
    channel.ItIsPaused = false;
    channel.Sample = 0;
    channel.Stream = 0;
}

int HOST_SOUND_MIXER::AddSample(const HOST_SOUND_SAMPLE_STATE &sample)
{
    // Samples and streams share one run of handles, so a number names one or the other, not both.
    // After INT_MAX it goes on from 1, passing over those in use; 0 stays free to mean none.
    do
        LastHandle = LastHandle == INT_MAX ? 1 : LastHandle + 1;
    while (Samples.count(LastHandle) != 0 || Streams.count(LastHandle) != 0);
    Samples[LastHandle] = sample;
    return LastHandle;
}

// The sample must exist, as the search below is not checked. Its channels stop first so that
// OpenAL will delete the buffer.
void HOST_SOUND_MIXER::RemoveSample(int sample)
{
    for (HOST_SOUND_CHANNEL_STATE &channel : Channels)
        if (channel.ItIsUsed && channel.Sample == sample)
            StopChannel(channel);
    const auto found = Samples.find(sample);
    if (found->second.Buffer != 0)
        alDeleteBuffers(1, &found->second.Buffer);
    Samples.erase(found);
}

// Takes ownership of the stream and gives it a sample entry without a buffer, whose Stream field
// leads back to it.
int HOST_SOUND_MIXER::AddStream(std::unique_ptr<HOST_SOUND_STREAM_STATE> stream, unsigned mode)
{
    do
        LastHandle = LastHandle == INT_MAX ? 1 : LastHandle + 1;
    while (Samples.count(LastHandle) != 0 || Streams.count(LastHandle) != 0);
    const int handle = LastHandle;
    HOST_SOUND_SAMPLE_STATE sample = {};
    sample.Frequency = stream->GetFrequency();
    const std::uint64_t frame_count = stream->GetFrameCount();
    // The sample counts frames in 32 bits, so a longer stream shows the largest count instead of a
    // wrapped one.
    sample.FrameCount = frame_count > UINT32_MAX ? UINT32_MAX : std::uint32_t(frame_count);
    sample.Mode = mode;
    sample.MinimumDistance = HOST_SOUND_DEFAULT_MINIMUM_DISTANCE;
    sample.MaximumDistance = HOST_SOUND_DEFAULT_MAXIMUM_DISTANCE;
    sample.Stream = handle;
    // Stored before AddSample runs, so the stream's handle is already taken when the sample's is
    // chosen.
    Streams[handle] = std::move(stream);
    Streams[handle]->Sample = AddSample(sample);
    return handle;
}

void HOST_SOUND_MIXER::RemoveStream(int stream)
{
    HOST_SOUND_STREAM_STATE &state = *Streams.at(stream);
    // Must come before the erasing, because StopChannel looks the stream up in Streams.
    if (state.Channel >= 0)
        StopChannel(Channels[size_t(state.Channel)]);
    Samples.erase(state.Sample);
    Streams.erase(stream);
}

// Moves a stream to a frame; the frame just after the last is allowed. Without a channel the place
// is only noted in the stream.
bool HOST_SOUND_MIXER::MoveStream(HOST_SOUND_STREAM_STATE &stream, std::uint64_t frame)
{
    if (frame > stream.GetFrameCount())
    {
        SetHostSoundError(HOST_SOUND_ERROR_INVALID_PARAMETER, "bad stream position");
        return false;
    }
    if (stream.Channel < 0)
    {
        stream.SetFrame(frame);
        return true;
    }
    HOST_SOUND_CHANNEL_STATE &channel = Channels[size_t(stream.Channel)];
    // What is queued belongs to the old place, so the source is emptied and filled again from the
    // new frame.
    stream.Stop(channel.Source);
    if (!stream.Start(channel.Source, frame))
    {
        // With nothing left to play the channel is freed, and its handle goes stale.
        StopChannel(channel);
        SetHostSoundError(HOST_SOUND_ERROR_FILE_FORMAT, "the stream does not decode");
        return false;
    }
    // A paused channel stays paused at its new place.
    if (!channel.ItIsPaused)
        alSourcePlay(channel.Source);
    return CheckDevice();
}

void HOST_SOUND_MIXER::Update()
{
    for (HOST_SOUND_CHANNEL_STATE &channel : Channels)
    {
        if (channel.ItIsUsed && channel.Stream != 0)
        {
            HOST_SOUND_STREAM_STATE &stream = *Streams.at(channel.Stream);
            // Refilled before RefreshChannel judges the stream, so that late data can still keep
            // it going.
            stream.Refill(channel.Source);
            ALint state = AL_INITIAL;
            alGetSourcei(channel.Source, AL_SOURCE_STATE, &state);
            // A stream that ran dry between two updates goes on where it stopped.
            if (!channel.ItIsPaused && state == AL_INITIAL)
                alSourcePlay(channel.Source);
        }
        RefreshChannel(channel);
    }
}

// Reading the OpenAL error also clears it. It may come from any call since the last reading, so a
// failure nobody checked shows up here.
bool HOST_SOUND_MIXER::CheckDevice()
{
    if (alGetError() == AL_NO_ERROR)
        return true;
    SetHostSoundError(HOST_SOUND_ERROR_DEVICE, "the sound device refused an operation");
    return false;
}
