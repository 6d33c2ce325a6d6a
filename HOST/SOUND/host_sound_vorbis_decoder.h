#pragma once

#include "HOST/SOUND/host_sound_decoder.h"

struct OggVorbis_File;

// An Ogg Vorbis file, decoded to 16-bit samples through libvorbisfile.
class HOST_SOUND_VORBIS_DECODER : public HOST_SOUND_DECODER
{
public:
    HOST_SOUND_VORBIS_DECODER();
    ~HOST_SOUND_VORBIS_DECODER() override;

    // Reads the headers; false with the failure set when they do not decode.
    bool Open(HOST_SOUND_FILE &file);
    bool Read(void *data, std::uint32_t frame_count, std::uint32_t &read_count) override;
    bool Seek(std::uint64_t frame) override;

private:
    OggVorbis_File *Vorbis;
    bool ItIsOpen;
};
