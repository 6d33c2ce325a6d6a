#pragma once

#include "HOST/SOUND/host_sound_decoder.h"

// A RIFF WAVE file of PCM data, 8 or 16 bits, mono or stereo.
class HOST_SOUND_WAVE_DECODER : public HOST_SOUND_DECODER
{
public:
    HOST_SOUND_WAVE_DECODER();

    // Reads the chunks up to the data; false with the failure set when the file is not a
    // whole PCM WAVE file.
    bool Open(HOST_SOUND_FILE &file);
    bool Read(void *data, std::uint32_t frame_count, std::uint32_t &read_count) override;
    bool Seek(std::uint64_t frame) override;

private:
    // Reads the "fmt " chunk of the given size.
    bool ReadFormat(std::uint32_t chunk_byte_count);
    // Passes over a chunk and its pad byte.
    bool SkipChunk(std::uint32_t chunk_byte_count);

    HOST_SOUND_FILE *File;
    std::int64_t FileByteCount;
    std::int64_t DataByteIndex;
    std::uint64_t Frame;
};
