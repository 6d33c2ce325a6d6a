#pragma once

// Samples: whole sound files decoded into the device (HOST/SOUND/host_sound_device.h).
// A sample handle is a positive number, 0 meaning none.

// The bits of the mode in which a sample or a stream is opened.
enum HOST_SOUND_MODE : unsigned
{
    HOST_SOUND_LOOP_OFF = 0x1,
    HOST_SOUND_LOOP_NORMAL = 0x2,
    HOST_SOUND_LOOP_BIDIRECTIONAL = 0x4, // forward then backward, over and over (as normal for streams)
    HOST_SOUND_16_BITS = 0x10,           // for raw data; files say it themselves
    HOST_SOUND_MONO = 0x20,              // a stereo file is mixed down to one channel
    HOST_SOUND_STEREO = 0x40,            // a stereo file stays stereo
    HOST_SOUND_SIGNED = 0x100,           // for raw data; files say it themselves
    HOST_SOUND_SPATIAL = 0x1000,         // placed in space (only mono sounds are spatialised)
    HOST_SOUND_PLANE = 0x2000            // played at the listener, without distance
};

// The index that LoadHostSoundSample takes to make a new sample that nothing frees but
// FreeHostSoundSample; HOST_SOUND_FREE (-1) does the same.
constexpr int HOST_SOUND_UNMANAGED = -2;

// Reads and decodes a whole file (PCM WAV 8 or 16 bits, Ogg Vorbis or MP3, mono or stereo)
// through the file callbacks; answers the sample, or 0 with the error set.
int LoadHostSoundSample(int index, const char *path, unsigned mode);
// Stops the channels that play the sample and frees it.
bool FreeHostSoundSample(int sample);
// Gives the default frequency (the file's rate), volume (0-255), pan (0-255) and priority
// (0-255) of the sample; any pointer may be null.
bool GetHostSoundSampleDefaults(int sample, int *frequency, int *volume, int *pan, int *priority);
// The length of the sample in sample frames (0 for a bad handle).
unsigned GetHostSoundSampleLength(int sample);
// Sets the distance up to which the sample's 3D channels play at full volume and the one
// beyond which they no longer fade.
bool SetHostSoundSampleMinMaxDistance(int sample, float minimum, float maximum);
