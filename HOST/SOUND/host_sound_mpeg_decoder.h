#pragma once

#include "HOST/SOUND/host_sound_decoder.h"

struct mpg123_handle_struct;

// An MPEG audio (MP3) file, decoded to 16-bit samples through libmpg123.
class HOST_SOUND_MPEG_DECODER : public HOST_SOUND_DECODER
{
public:
    HOST_SOUND_MPEG_DECODER();
    ~HOST_SOUND_MPEG_DECODER() override;

    // Finds the format and scans the file for its exact length; false with the failure set
    // when it does not decode.
    bool Open(HOST_SOUND_FILE &file);
    bool Read(void *data, std::uint32_t frame_count, std::uint32_t &read_count) override;
    bool Seek(std::uint64_t frame) override;

private:
    mpg123_handle_struct *Mpeg;
};
