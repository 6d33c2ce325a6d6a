#pragma once

// Channels: the voices of the device (HOST/SOUND/host_sound_device.h). A channel is named
// by the handle PlayHostSound answers (which goes stale once the sound has stopped, finished
// or been replaced) or by its plain index from 0 to GetHostSoundMaxChannels() - 1 (which
// names whatever the channel plays).

// Looks for a free channel itself.
constexpr int HOST_SOUND_FREE = -1;

// Plays the sample on the channel index, or with HOST_SOUND_FREE on a free channel, or when
// none is free on the channel of lowest priority (the oldest among equals), stopping what
// it played; answers the channel handle, -1 when it cannot.
int PlayHostSound(int channel, int sample, bool paused);
// Pauses or resumes the channel.
bool SetHostSoundPaused(int channel, bool paused);
// True when the channel is paused.
bool GetHostSoundPaused(int channel);
// True while the channel holds its sound, paused or not; false once it stopped or finished.
bool IsHostSoundPlaying(int channel);
// Stops the channel and frees it.
bool StopHostSound(int channel);
// Sets the volume of the channel, 0 to 255.
bool SetHostSoundVolume(int channel, int volume);
// The volume of the channel, 0 to 255, as it was set.
int GetHostSoundVolume(int channel);
// Sets the priority of the channel, 0 to 255; the lowest is replaced first.
bool SetHostSoundPriority(int channel, int priority);
// The priority of the channel.
int GetHostSoundPriority(int channel);
// The frequency the channel plays at, in Hz.
int GetHostSoundFrequency(int channel);
// The position of the channel in its sound, in sample frames.
unsigned GetHostSoundPosition(int channel);
// Moves the channel to the sample frame.
bool SetHostSoundPosition(int channel, unsigned frame);
// Places a 3D channel, in the engine's left-handed coordinates: position and velocity, three
// reals each, null keeping the old value.
bool SetHostSound3DAttributes(int channel, const float *position, const float *velocity);
// The sample the channel plays; 0 when none.
int GetHostSoundChannelSample(int channel);
