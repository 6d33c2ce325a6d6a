#pragma once

#include "HOST/SOUND/host_sound_file.h"
#include "HOST/SOUND/host_sound_stream_state.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// One sample of the device: an OpenAL buffer, or the stand-in of a stream.
struct HOST_SOUND_SAMPLE_STATE
{
    ALuint Buffer;            // 0 for the sample of a stream
    int Frequency;            // frames per second
    std::uint32_t FrameCount; // frames of the sound as the file holds it
    unsigned Mode;
    float MinimumDistance;
    float MaximumDistance;
    int Stream; // the stream it stands for; 0 when none
};

// One channel of the device: an OpenAL source and what it plays.
struct HOST_SOUND_CHANNEL_STATE
{
    ALuint Source;
    int UseCount;  // counts the sounds the channel took, so that old handles go stale
    bool ItIsUsed; // it holds a sound, paused or not
    bool ItIsPaused;
    bool ItIsSpatial;
    bool ItIsBidirectional; // its buffer holds the sound forward then backward
    int Sample;
    int Stream; // 0 when it plays a sample
    int Volume;
    int Priority;
    int Frequency;
    std::uint32_t FrameCount;   // frames of the sound it plays
    std::uint32_t PendingFrame; // the position set before the sound first started
    std::uint64_t StartOrder;   // when it took its sound, to find the oldest
};

// The open device with its channels, samples and streams; the settings that outlive it (the
// output, the driver, the callbacks, the last error) are kept beside it.
class HOST_SOUND_MIXER
{
public:
    HOST_SOUND_MIXER();
    ~HOST_SOUND_MIXER();
    HOST_SOUND_MIXER(const HOST_SOUND_MIXER &) = delete;
    HOST_SOUND_MIXER &operator=(const HOST_SOUND_MIXER &) = delete;

    // Opens the OpenAL device and makes the channels; false with the error set.
    bool Open(int output, int mixing_rate, int channel_count);
    // Mixes frames on the non-real-time output; false on another output.
    bool Render(int frame_count);
    // True when the open device plays on a real output: not the non-real-time one, nor OpenAL
    // Soft's null output.
    bool IsAudible() const { return ItIsAudible; }
    // The frames per second it mixes.
    int GetMixingRate() const { return MixingRate; }
    // The samples the last render mixed, left and right of each frame.
    const std::vector<short> &GetRenderedSamples() const { return RenderBuffer; }

    // The channel a handle or plain index names, null (with the error set) for none.
    HOST_SOUND_CHANNEL_STATE *FindChannel(int channel);
    // The sample of a handle, null (with the error set) for none.
    HOST_SOUND_SAMPLE_STATE *FindSample(int sample);
    // The stream of a handle, null (with the error set) for none.
    HOST_SOUND_STREAM_STATE *FindStream(int stream);
    // Frees the channel when its sound has finished; true while it holds one.
    bool RefreshChannel(HOST_SOUND_CHANNEL_STATE &channel);
    // Takes the channel index, or a free channel (else the lowest priority, oldest among
    // equals) for HOST_SOUND_FREE, stopping what it played; null with the error set.
    HOST_SOUND_CHANNEL_STATE *TakeChannel(int channel);
    // Gives the channel its new sound and answers the handle that names it.
    int StartChannel(HOST_SOUND_CHANNEL_STATE &channel, int sample, const HOST_SOUND_SAMPLE_STATE &state,
                     bool paused);
    // Stops the channel and frees it.
    void StopChannel(HOST_SOUND_CHANNEL_STATE &channel);

    // Adds a sample and answers its handle.
    int AddSample(const HOST_SOUND_SAMPLE_STATE &sample);
    // Removes a sample, stopping the channels that play it and deleting its buffer.
    void RemoveSample(int sample);
    // Adds a stream opened in the mode and answers its handle.
    int AddStream(std::unique_ptr<HOST_SOUND_STREAM_STATE> stream, unsigned mode);
    // Removes a stream with its sample, stopping its channel.
    void RemoveStream(int stream);

    // Moves a stream to the frame; on a channel, it goes on from there as it was, playing
    // or paused. False with the error set when it cannot.
    bool MoveStream(HOST_SOUND_STREAM_STATE &stream, std::uint64_t frame);
    // Refills the streams that play and frees the finished channels.
    void Update();

    // True when OpenAL reports no error since the last check; sets HOST_SOUND_ERROR_DEVICE
    // otherwise.
    static bool CheckDevice();

    std::vector<HOST_SOUND_CHANNEL_STATE> Channels;
    int MasterVolume;
    int BeepSample; // the tone of the last beep; 0 when none

private:
    // The channel a handle names, without setting the error.
    HOST_SOUND_CHANNEL_STATE *LookUpChannel(int channel);

    ALCdevice *Device;
    ALCcontext *Context;
    bool ItIsNonRealTime;
    bool ItIsAudible = false;
    int MixingRate = 0;
    std::vector<short> RenderBuffer;
    std::unordered_map<int, HOST_SOUND_SAMPLE_STATE> Samples;
    std::unordered_map<int, std::unique_ptr<HOST_SOUND_STREAM_STATE>> Streams;
    int LastHandle;
    std::uint64_t StartCount;
};

// The open mixer; null with HOST_SOUND_ERROR_UNINITIALIZED set while the device is closed.
// Every call of the sound interface starts here, which clears the error first.
HOST_SOUND_MIXER *BeginHostSoundCall();
// Clears the error of the last call.
void ClearHostSoundError();
// Sets the error of this call.
void SetHostSoundError(int error, const std::string &text = std::string());
// The callbacks that files are opened through.
const HOST_SOUND_FILE_CALLBACKS &GetHostSoundFileCallbacks();
// Channel handles keep the channel index in their low bits and the channel's use count
// above them.
constexpr int HOST_SOUND_CHANNEL_INDEX_BITS = 12;
// What a new sample or channel starts with.
constexpr int HOST_SOUND_DEFAULT_VOLUME = 255;
constexpr int HOST_SOUND_DEFAULT_PAN = 128;
constexpr int HOST_SOUND_DEFAULT_PRIORITY = 128;
constexpr float HOST_SOUND_DEFAULT_MINIMUM_DISTANCE = 1.0f;
constexpr float HOST_SOUND_DEFAULT_MAXIMUM_DISTANCE = 1.0e9f;
