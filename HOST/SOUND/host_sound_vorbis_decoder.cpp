/*
 * Lets libvorbisfile read a HOST_SOUND_FILE through callbacks and gives out its sound as 16-bit
 * frames. Open must succeed before Read or Seek, and the library keeps the pointer to the file,
 * which must therefore outlive the decoder.
 */
#include "HOST/SOUND/host_sound_vorbis_decoder.h"

#include "HOST/SOUND/host_sound_file.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <climits>

namespace
{
// Works as fread does, answering whole items and not bytes: 30 bytes read with a size of 4 answer
// 7. A size of 0 must return early or it would divide by zero, and the request is capped to what
// 32 bits hold.
size_t ReadVorbis(void *data, size_t size, size_t count, void *source)
{
    if (size == 0)
        return 0;
    const size_t byte_count = size * count < UINT_MAX ? size * count : UINT_MAX;
    return static_cast<HOST_SOUND_FILE *>(source)->Read(data, std::uint32_t(byte_count)) / size;
}

int SeekVorbis(void *source, ogg_int64_t offset, int whence)
{
    HOST_SOUND_FILE *file = static_cast<HOST_SOUND_FILE *>(source);
    if (whence == SEEK_SET)
        return file->Seek(offset) ? 0 : -1;
    return file->SeekRelative(offset, whence == SEEK_END) ? 0 : -1;
}

long TellVorbis(void *source)
{
    return long(static_cast<HOST_SOUND_FILE *>(source)->Tell());
}
} // namespace

HOST_SOUND_VORBIS_DECODER::HOST_SOUND_VORBIS_DECODER() : Vorbis(new OggVorbis_File), ItIsOpen(false)
{
}

HOST_SOUND_VORBIS_DECODER::~HOST_SOUND_VORBIS_DECODER()
{
    // The struct is allocated without being set, so it may be cleared only after an open has
    // filled it in.
    if (ItIsOpen)
        ov_clear(Vorbis);
    delete Vorbis;
}

bool HOST_SOUND_VORBIS_DECODER::Open(HOST_SOUND_FILE &file)
{
    // The file belongs to the caller: libvorbisfile never closes it.
    const ov_callbacks callbacks = {ReadVorbis, SeekVorbis, nullptr, TellVorbis};
    if (ov_open_callbacks(&file, Vorbis, nullptr, 0, callbacks) != 0)
        return Fail("bad vorbis header");
    // Set before the checks below, so that the destructor still clears the library's data when one
    // of them fails.
    ItIsOpen = true;
    const vorbis_info *information = ov_info(Vorbis, -1);
    const ogg_int64_t frame_count = ov_pcm_total(Vorbis, -1);
    // The total is negative for a file that cannot be sought, so such a file is refused here.
    if (information == nullptr || frame_count < 0)
        return Fail("bad vorbis header");
    // Every link of a chained file must keep the format of the first.
    for (int link = 1; link < ov_streams(Vorbis); ++link)
    {
        const vorbis_info *link_information = ov_info(Vorbis, link);
        if (link_information == nullptr || link_information->channels != information->channels ||
            link_information->rate != information->rate)
            return Fail("vorbis links differ in format");
    }
    ChannelCount = information->channels;
    Frequency = information->rate > INT_MAX ? 0 : int(information->rate);
    SampleByteCount = 2;
    FrameCount = std::uint64_t(frame_count);
    return CheckFormat();
}

bool HOST_SOUND_VORBIS_DECODER::Read(void *data, std::uint32_t frame_count, std::uint32_t &read_count)
{
    read_count = 0;
    const std::uint32_t frame_byte_count = std::uint32_t(GetFrameByteCount());
    std::uint32_t byte_count = frame_count * frame_byte_count;
    char *bytes = static_cast<char *>(data);
    // ov_read may give far less than asked, so it is called until the request is met or the stream
    // ends. Of 44100 bytes wanted, a return of 4096 with 4-byte frames adds 1024 frames and leaves
    // 40004 bytes. Its arguments ask for little-endian, 2-byte, signed samples.
    while (byte_count > 0)
    {
        int link = 0;
        const long count =
            ov_read(Vorbis, bytes, byte_count < INT_MAX ? int(byte_count) : INT_MAX, 0, 2, 1, &link);
        // The end is not a failure: read_count tells how much came before it, possibly 0.
        if (count == 0)
            break;
        if (count < 0 || std::uint32_t(count) % frame_byte_count != 0)
            return Fail("corrupt vorbis data");
        bytes += count;
        byte_count -= std::uint32_t(count);
        read_count += std::uint32_t(count) / frame_byte_count;
    }
    return true;
}

bool HOST_SOUND_VORBIS_DECODER::Seek(std::uint64_t frame)
{
    return frame <= FrameCount && ov_pcm_seek(Vorbis, ogg_int64_t(frame)) == 0;
}
