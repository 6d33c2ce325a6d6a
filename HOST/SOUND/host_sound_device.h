#pragma once

// The sound device: our own small sound library over OpenAL. Everything here runs on one
// thread; OpenAL mixes on its own. Each call sets the error code (GetHostSoundError): 0 when
// it succeeded, a HOST_SOUND_ERROR otherwise.

// What went wrong in the last call.
enum HOST_SOUND_ERROR
{
    HOST_SOUND_ERROR_NONE = 0,
    HOST_SOUND_ERROR_UNINITIALIZED = 1,     // the device is not started
    HOST_SOUND_ERROR_INITIALIZATION = 2,    // the device could not be opened or started
    HOST_SOUND_ERROR_INVALID_PARAMETER = 3, // a handle, channel or value that is not valid
    HOST_SOUND_ERROR_FILE_NOT_FOUND = 4,    // the file callbacks could not open the file
    HOST_SOUND_ERROR_FILE_FORMAT = 5,       // the file opened but does not decode
    HOST_SOUND_ERROR_DEVICE = 6,            // OpenAL refused an operation
    HOST_SOUND_ERROR_BUSY = 7               // the call needs the device closed, or open
};

// Where the device sends its mix.
enum HOST_SOUND_OUTPUT
{
    HOST_SOUND_OUTPUT_AUTOMATIC = -1,    // the default OpenAL device
    HOST_SOUND_OUTPUT_NON_REAL_TIME = 1, // no device: the mix advances only by RenderHostSound
};

// The file callbacks through which the device reads every file it opens: open answers a
// handle (null when the file cannot be opened), read answers the bytes read (0 at the end),
// seek (mode 0 from the start, 1 from the position, 2 from the end) answers 0 when it
// succeeded, tell answers the position.
using HOST_SOUND_OPEN_FILE = void *(*)(const char *name);
using HOST_SOUND_CLOSE_FILE = void (*)(void *handle);
using HOST_SOUND_READ_FILE = int (*)(void *buffer, int byte_count, void *handle);
using HOST_SOUND_SEEK_FILE = int (*)(void *handle, int offset, int mode);
using HOST_SOUND_TELL_FILE = int (*)(void *handle);

// The version of the interface this library answers.
float GetHostSoundVersion();
// Chooses the output used by the next InitializeHostSound; only while the device is closed.
bool SetHostSoundOutput(int output);
// Makes OpenAL Soft's null output, which opens on any machine and is heard by no one, the
// automatic one, unless the environment already names OpenAL's drivers: for a program that
// loads sounds and plays none. Only before the process opens its first device.
void UseSilentHostSoundOutput();
// Held, the automatic output is the non-real-time one: the mix then moves on only as the
// program renders it, as a held clock moves on only as the program advances it (a test that
// plays a program frame by frame). For the devices opened after the call; not held at first.
void HoldHostSoundOutput(bool it_is_held);
// Chooses the driver of the output used by the next InitializeHostSound: 0, the default one.
bool SetHostSoundDriver(int driver);
// Opens the device mixing at the rate (in Hz) with the given number of channels (1 to 4095);
// no flags are known yet, so flags must be 0.
bool InitializeHostSound(int mixing_rate, int channel_count, unsigned flags);
// Stops every channel, frees every sample and stream and closes the device.
void CloseHostSound();
// True while the device is open on an output a person hears: false before InitializeHostSound,
// after it failed, on the non-real-time output and on OpenAL Soft's null output.
bool IsHostSoundAudible();
// The error code of the last call.
int GetHostSoundError();
// The text of the last error ("" when none); a file that does not decode gives
// "bad sound file : <path> : <reason>".
const char *GetHostSoundErrorText();
// Routes every file the device opens through the five callbacks; all null gives back the
// default callbacks, which open physical paths (HOST/FILE/host_path.h).
bool SetHostSoundFileCallbacks(HOST_SOUND_OPEN_FILE open, HOST_SOUND_CLOSE_FILE close,
                               HOST_SOUND_READ_FILE read, HOST_SOUND_SEEK_FILE seek,
                               HOST_SOUND_TELL_FILE tell);
// The per-step work: refills the streams that play and frees the channels that finished.
void UpdateHostSound();
// Mixes the given number of sample frames on the non-real-time output and drops the mix.
bool RenderHostSound(int frame_count);
// The rate the open device was asked to mix at, in frames per second; 0 while it is closed.
int GetHostSoundMixingRate();
// Sets the volume of every channel together, 0 to 255.
bool SetHostSoundMasterVolume(int volume);
// The master volume, 0 to 255, as it was set.
int GetHostSoundMasterVolume();
// Places the listener, in the engine's left-handed coordinates: position and velocity (three
// reals each; null keeps the old value), forward and up directions.
bool SetHostSoundListenerAttributes(const float *position, const float *velocity, float forward_x,
                                    float forward_y, float forward_z, float up_x, float up_y, float up_z);
// The number of channels the device was started with (0 while closed).
int GetHostSoundMaxChannels();
