#include "HOST/SOUND/host_sound_buffer_map.h"

namespace
{
// The library's mapping calls and flags, looked up by name: its headers may not declare them.
typedef unsigned int MAP_FLAGS;
typedef void(AL_APIENTRY *BUFFER_STORAGE_FUNCTION)(ALuint buffer, ALenum format, const ALvoid *data,
                                                   ALsizei byte_count, ALsizei frequency, MAP_FLAGS flags);
typedef void *(AL_APIENTRY *MAP_BUFFER_FUNCTION)(ALuint buffer, ALsizei offset, ALsizei byte_count,
                                                 MAP_FLAGS access);
typedef void(AL_APIENTRY *UNMAP_BUFFER_FUNCTION)(ALuint buffer);

constexpr MAP_FLAGS MAP_WRITE_BIT = 0x00000002;

BUFFER_STORAGE_FUNCTION BufferStorage = nullptr;
MAP_BUFFER_FUNCTION MapBuffer = nullptr;
UNMAP_BUFFER_FUNCTION UnmapBuffer = nullptr;
} // namespace

bool LoadHostSoundBufferMap()
{
    ForgetHostSoundBufferMap();
    // Early versions of the library offer the extension under its experimental name.
    if (!alIsExtensionPresent("AL_SOFT_map_buffer") && !alIsExtensionPresent("AL_SOFTX_map_buffer"))
        return false;
    BufferStorage = reinterpret_cast<BUFFER_STORAGE_FUNCTION>(alGetProcAddress("alBufferStorageSOFT"));
    MapBuffer = reinterpret_cast<MAP_BUFFER_FUNCTION>(alGetProcAddress("alMapBufferSOFT"));
    UnmapBuffer = reinterpret_cast<UNMAP_BUFFER_FUNCTION>(alGetProcAddress("alUnmapBufferSOFT"));
    if (BufferStorage == nullptr || MapBuffer == nullptr || UnmapBuffer == nullptr)
        ForgetHostSoundBufferMap();
    return CanMapHostSoundBuffers();
}

void ForgetHostSoundBufferMap()
{
    BufferStorage = nullptr;
    MapBuffer = nullptr;
    UnmapBuffer = nullptr;
}

bool CanMapHostSoundBuffers()
{
    return MapBuffer != nullptr;
}

bool StoreHostSoundBuffer(ALuint buffer, ALenum format, ALsizei byte_count, ALsizei frequency)
{
    if (BufferStorage == nullptr || byte_count <= 0)
        return false;
    // The check below is about this buffer alone: an error another call left is not its.
    alGetError();
    BufferStorage(buffer, format, nullptr, byte_count, frequency, MAP_WRITE_BIT);
    return alGetError() == AL_NO_ERROR;
}

void *MapHostSoundBuffer(ALuint buffer, ALsizei byte_count)
{
    if (MapBuffer == nullptr || byte_count <= 0)
        return nullptr;
    void *bytes = MapBuffer(buffer, 0, byte_count, MAP_WRITE_BIT);
    if (bytes == nullptr)
        alGetError();
    return bytes;
}

void UnmapHostSoundBuffer(ALuint buffer)
{
    UnmapBuffer(buffer);
}
