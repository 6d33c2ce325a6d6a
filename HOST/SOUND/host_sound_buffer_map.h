#pragma once

#include <AL/al.h>

// Decoding straight into an OpenAL buffer's own bytes, where the library maps its buffers: the
// sound reaches the mixer without a copy of the device's own on the way. Every call needs the
// device's context current.

// Looks up the mapping functions of the current context; false when the library has none.
bool LoadHostSoundBufferMap();
// Forgets the mapping functions, as before the first look-up.
void ForgetHostSoundBufferMap();
// True when the last look-up found the mapping functions.
bool CanMapHostSoundBuffers();
// Gives the buffer, which no source may hold, byte_count bytes of the format and frequency
// that can be mapped for writing; false when it cannot, with the library's error taken.
bool StoreHostSoundBuffer(ALuint buffer, ALenum format, ALsizei byte_count, ALsizei frequency);
// Maps the first byte_count bytes of a buffer so stored, which no source may hold, for
// writing; null when it cannot, with the library's error taken.
void *MapHostSoundBuffer(ALuint buffer, ALsizei byte_count);
// Unmaps the buffer: the bytes written are its sound.
void UnmapHostSoundBuffer(ALuint buffer);
