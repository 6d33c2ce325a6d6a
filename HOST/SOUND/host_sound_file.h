#pragma once

#include "HOST/SOUND/host_sound_device.h"

#include <cstdint>

// The five file callbacks the device reads through.
struct HOST_SOUND_FILE_CALLBACKS
{
    HOST_SOUND_OPEN_FILE Open;
    HOST_SOUND_CLOSE_FILE Close;
    HOST_SOUND_READ_FILE Read;
    HOST_SOUND_SEEK_FILE Seek;
    HOST_SOUND_TELL_FILE Tell;
};

// The default callbacks, over physical paths.
const HOST_SOUND_FILE_CALLBACKS &GetDefaultHostSoundFileCallbacks();

// One file open through the callbacks, closed when the object goes.
class HOST_SOUND_FILE
{
public:
    HOST_SOUND_FILE();
    ~HOST_SOUND_FILE();
    HOST_SOUND_FILE(const HOST_SOUND_FILE &) = delete;
    HOST_SOUND_FILE &operator=(const HOST_SOUND_FILE &) = delete;

    // Opens the file through the callbacks, which must stay valid while it is open; false
    // when the open callback answers null.
    bool Open(const HOST_SOUND_FILE_CALLBACKS &callbacks, const char *path);
    // Reads up to byte_count bytes; answers the bytes read, 0 at the end or on a failure.
    std::uint32_t Read(void *data, std::uint32_t byte_count);
    // Reads exactly byte_count bytes; false when fewer arrive.
    bool ReadAll(void *data, std::uint32_t byte_count);
    // Moves to the byte index from the start; false when it cannot.
    bool Seek(std::int64_t byte_index);
    // Moves by the byte count from the position, or from the end when from_end is set.
    bool SeekRelative(std::int64_t byte_count, bool from_end);
    // The byte index (negative when the callback fails).
    std::int64_t Tell();
    // The size of the file, found by seeking to its end and back; negative when it cannot.
    std::int64_t GetByteCount();

private:
    HOST_SOUND_FILE_CALLBACKS Callbacks;
    void *Handle;
};
