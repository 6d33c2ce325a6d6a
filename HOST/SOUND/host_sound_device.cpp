/*
 * Holds the one mixer of the process, the settings chosen before it opens and the last error, and
 * puts plain functions in front of them. Calls that can fail clear the error first and then record
 * their own. Those that need an open device go through BeginHostSoundCall, while the output, the
 * driver and the start itself are refused once a mixer exists. The state is unlocked, so it
 * belongs to one thread.
 */
#include "HOST/SOUND/host_sound_device.h"

#include "HOST/SOUND/host_sound_mixer.h"

#include <cstdlib>
#include <memory>

namespace
{
// The version of the interface the engine was written against.
constexpr float VERSION = 3.73f;
// A channel handle keeps the index in this many values, with the use count above it; a larger
// index would spill into the use count.
constexpr int MAXIMUM_CHANNEL_COUNT = 1 << HOST_SOUND_CHANNEL_INDEX_BITS;

// Null while the device is closed; there is no other flag for it.
std::unique_ptr<HOST_SOUND_MIXER> Mixer;
int Output = HOST_SOUND_OUTPUT_AUTOMATIC;
// Whether the automatic output is the non-real-time one.
bool ItHoldsTheOutput = false;
int Error = HOST_SOUND_ERROR_NONE;
std::string ErrorText;
HOST_SOUND_FILE_CALLBACKS Callbacks = GetDefaultHostSoundFileCallbacks();

// Converts an engine direction or place (left-handed) to OpenAL's right-handed one.
void SetListenerVector(ALenum parameter, const float *vector)
{
    // Only z changes sign between the two systems: (1, 2, 3) becomes (1, 2, -3). With null OpenAL
    // keeps the value it has.
    if (vector != nullptr)
        alListener3f(parameter, vector[0], vector[1], -vector[2]);
}
} // namespace

void ClearHostSoundError()
{
    Error = HOST_SOUND_ERROR_NONE;
    ErrorText.clear();
}

void SetHostSoundError(int error, const std::string &text)
{
    Error = error;
    ErrorText = text;
}

// Starts a call that needs the device: a null answer comes with the error already set, so the
// caller just returns its failure value.
HOST_SOUND_MIXER *BeginHostSoundCall()
{
    ClearHostSoundError();
    if (!Mixer)
        SetHostSoundError(HOST_SOUND_ERROR_UNINITIALIZED, "the sound device is not started");
    return Mixer.get();
}

const HOST_SOUND_FILE_CALLBACKS &GetHostSoundFileCallbacks()
{
    return Callbacks;
}

float GetHostSoundVersion()
{
    ClearHostSoundError();
    return VERSION;
}

void UseSilentHostSoundOutput()
{
    // The last 0 keeps a value the environment already has.
    setenv("ALSOFT_DRIVERS", "null", 0);
}

void HoldHostSoundOutput(bool it_is_held)
{
    ItHoldsTheOutput = it_is_held;
}

bool SetHostSoundOutput(int output)
{
    ClearHostSoundError();
    if (Mixer)
    {
        SetHostSoundError(HOST_SOUND_ERROR_BUSY, "the sound device is started");
        return false;
    }
    if (output != HOST_SOUND_OUTPUT_AUTOMATIC && output != HOST_SOUND_OUTPUT_NON_REAL_TIME)
    {
        SetHostSoundError(HOST_SOUND_ERROR_INVALID_PARAMETER, "unknown sound output");
        return false;
    }
    Output = output;
    return true;
}

bool SetHostSoundDriver(int driver)
{
    ClearHostSoundError();
    if (Mixer)
    {
        SetHostSoundError(HOST_SOUND_ERROR_BUSY, "the sound device is started");
        return false;
    }
    if (driver != 0)
    {
        SetHostSoundError(HOST_SOUND_ERROR_INVALID_PARAMETER, "unknown sound driver");
        return false;
    }
    return true;
}

bool InitializeHostSound(int mixing_rate, int channel_count, unsigned flags)
{
    ClearHostSoundError();
    if (Mixer)
    {
        SetHostSoundError(HOST_SOUND_ERROR_BUSY, "the sound device is started");
        return false;
    }
    if (mixing_rate <= 0 || channel_count < 1 || channel_count >= MAXIMUM_CHANNEL_COUNT || flags != 0)
    {
        SetHostSoundError(HOST_SOUND_ERROR_INVALID_PARAMETER, "bad sound device settings");
        return false;
    }
    auto mixer = std::make_unique<HOST_SOUND_MIXER>();
    // Holding replaces just the automatic choice, and is looked at here, so changing it later
    // leaves an open device as it is.
    const int output =
        Output == HOST_SOUND_OUTPUT_AUTOMATIC && ItHoldsTheOutput ? HOST_SOUND_OUTPUT_NON_REAL_TIME : Output;
    // The new mixer is still local: on failure it cleans up after itself, the error Open recorded
    // stays, and a later call may try again.
    if (!mixer->Open(output, mixing_rate, channel_count))
        return false;
    Mixer = std::move(mixer);
    return true;
}

void CloseHostSound()
{
    ClearHostSoundError();
    Mixer.reset();
}

bool IsHostSoundAudible()
{
    return Mixer && Mixer->IsAudible();
}

int GetHostSoundError()
{
    return Error;
}

const char *GetHostSoundErrorText()
{
    // Points into ErrorText, so the text must be copied if it is to outlast the next call that
    // clears or sets the error.
    return ErrorText.c_str();
}

bool SetHostSoundFileCallbacks(HOST_SOUND_OPEN_FILE open, HOST_SOUND_CLOSE_FILE close,
                               HOST_SOUND_READ_FILE read, HOST_SOUND_SEEK_FILE seek,
                               HOST_SOUND_TELL_FILE tell)
{
    ClearHostSoundError();
    if (open == nullptr && close == nullptr && read == nullptr && seek == nullptr && tell == nullptr)
    {
        Callbacks = GetDefaultHostSoundFileCallbacks();
        return true;
    }
    if (open == nullptr || close == nullptr || read == nullptr || seek == nullptr || tell == nullptr)
    {
        SetHostSoundError(HOST_SOUND_ERROR_INVALID_PARAMETER, "missing sound file callback");
        return false;
    }
    // Files already open hold their own copy of the callbacks and go on with the old ones.
    Callbacks = {open, close, read, seek, tell};
    return true;
}

void UpdateHostSound()
{
    if (HOST_SOUND_MIXER *mixer = BeginHostSoundCall())
    {
        // Update does not report OpenAL's errors itself, so CheckDevice picks up what it left.
        mixer->Update();
        HOST_SOUND_MIXER::CheckDevice();
    }
}

bool RenderHostSound(int frame_count)
{
    HOST_SOUND_MIXER *mixer = BeginHostSoundCall();
    return mixer != nullptr && mixer->Render(frame_count);
}

int GetHostSoundMixingRate()
{
    HOST_SOUND_MIXER *mixer = BeginHostSoundCall();
    return mixer == nullptr ? 0 : mixer->GetMixingRate();
}

bool SetHostSoundMasterVolume(int volume)
{
    HOST_SOUND_MIXER *mixer = BeginHostSoundCall();
    if (mixer == nullptr)
        return false;
    if (volume < 0 || volume > 255)
    {
        SetHostSoundError(HOST_SOUND_ERROR_INVALID_PARAMETER, "bad volume");
        return false;
    }
    mixer->MasterVolume = volume;
    // The gain of the listener scales the whole mix and leaves the gains of the sources alone: 255
    // gives 1.0, 51 gives 0.2.
    alListenerf(AL_GAIN, float(volume) / 255.0f);
    return HOST_SOUND_MIXER::CheckDevice();
}

int GetHostSoundMasterVolume()
{
    HOST_SOUND_MIXER *mixer = BeginHostSoundCall();
    return mixer == nullptr ? 0 : mixer->MasterVolume;
}

bool SetHostSoundListenerAttributes(const float *position, const float *velocity, float forward_x,
                                    float forward_y, float forward_z, float up_x, float up_y, float up_z)
{
    if (BeginHostSoundCall() == nullptr)
        return false;
    SetListenerVector(AL_POSITION, position);
    SetListenerVector(AL_VELOCITY, velocity);
    // OpenAL takes forward and then up in one array. Both have z mirrored like the position, so an
    // engine forward of (0, 0, 1) becomes (0, 0, -1).
    const float orientation[6] = {forward_x, forward_y, -forward_z, up_x, up_y, -up_z};
    alListenerfv(AL_ORIENTATION, orientation);
    return HOST_SOUND_MIXER::CheckDevice();
}

int GetHostSoundMaxChannels()
{
    HOST_SOUND_MIXER *mixer = BeginHostSoundCall();
    return mixer == nullptr ? 0 : int(mixer->Channels.size());
}
