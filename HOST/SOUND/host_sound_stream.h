#pragma once

// Streams: sound files decoded as they play (HOST/SOUND/host_sound_device.h), through a few
// buffers that UpdateHostSound refills. A stream handle is a positive number, 0 meaning none.

// Opens a file (PCM WAV, Ogg Vorbis or MP3) as a stream in the mode (HOST/SOUND/
// host_sound_sample.h); answers the stream, or 0 with the error set.
int OpenHostSoundStream(const char *path, unsigned mode);
// Stops the stream's channel, closes its file and frees it with its sample.
bool CloseHostSoundStream(int stream);
// The sample that stands for the stream: its defaults and length are the stream's.
int GetHostSoundStreamSample(int stream);
// Moves the stream to the sample frame.
bool SetHostSoundStreamPosition(int stream, unsigned frame);
// Plays the stream from its position on a channel as PlayHostSound does, stopping the
// channel it played on before; answers the channel handle, -1 when it cannot.
int PlayHostSoundStream(int channel, int stream, bool paused);
// The length of the stream in milliseconds.
int GetHostSoundStreamLengthMs(int stream);
// The position of the stream in milliseconds.
int GetHostSoundStreamTime(int stream);
// Moves the stream to the time in milliseconds.
bool SetHostSoundStreamTime(int stream, int milliseconds);
