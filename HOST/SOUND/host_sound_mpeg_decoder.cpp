/*
 * Feeds libmpg123 from a HOST_SOUND_FILE through two callbacks and hands out 16-bit frames. Open
 * must succeed before Read or Seek, since it creates the handle both use and fixes the format and
 * length they check against. Read and Seek share the handle's position, so a read goes on from
 * wherever the last read or seek left it.
 */
#include "HOST/SOUND/host_sound_mpeg_decoder.h"

#include "HOST/SOUND/host_sound_file.h"

#include <mpg123.h>

#include <climits>
#include <cstdio>

namespace
{
mpg123_ssize_t ReadMpeg(void *source, void *data, size_t byte_count)
{
    return static_cast<HOST_SOUND_FILE *>(source)->Read(
        data, std::uint32_t(byte_count < INT_MAX ? byte_count : INT_MAX));
}

// Answers the new absolute position, or -1 on failure, as lseek does; SEEK_CUR and SEEK_END both
// go through SeekRelative.
off_t SeekMpeg(void *source, off_t offset, int whence)
{
    HOST_SOUND_FILE *file = static_cast<HOST_SOUND_FILE *>(source);
    const bool it_moved =
        whence == SEEK_SET ? file->Seek(offset) : file->SeekRelative(offset, whence == SEEK_END);
    return it_moved ? off_t(file->Tell()) : off_t(-1);
}
} // namespace

HOST_SOUND_MPEG_DECODER::HOST_SOUND_MPEG_DECODER() : Mpeg(nullptr)
{
}

HOST_SOUND_MPEG_DECODER::~HOST_SOUND_MPEG_DECODER()
{
    // An Open that failed midway leaves its handle here to be freed.
    if (Mpeg != nullptr)
    {
        mpg123_close(Mpeg);
        mpg123_delete(Mpeg);
    }
}

bool HOST_SOUND_MPEG_DECODER::Open(HOST_SOUND_FILE &file)
{
    int error = MPG123_OK;
    Mpeg = mpg123_new(nullptr, &error);
    if (Mpeg == nullptr)
        return Fail("no mpeg decoder");
    mpg123_param(Mpeg, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Every rate, one or two channels, always 16-bit signed samples.
    mpg123_format_none(Mpeg);
    const long *rates = nullptr;
    size_t rate_count = 0;
    mpg123_rates(&rates, &rate_count);
    for (size_t index = 0; index < rate_count; ++index)
        mpg123_format(Mpeg, rates[index], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    // With no cleanup callback mpg123 never closes the file, which stays the caller's and must
    // outlive the decoding.
    if (mpg123_replace_reader_handle(Mpeg, ReadMpeg, SeekMpeg, nullptr) != MPG123_OK ||
        mpg123_open_handle(Mpeg, &file) != MPG123_OK)
        return Fail("bad mpeg header");
    long rate = 0;
    int channel_count = 0;
    int encoding = 0;
    if (mpg123_getformat(Mpeg, &rate, &channel_count, &encoding) != MPG123_OK ||
        mpg123_scan(Mpeg) != MPG123_OK)
        return Fail("bad mpeg header");
    // Without the scan before it, this length could be only an estimate.
    const off_t frame_count = mpg123_length(Mpeg);
    if (frame_count < 0)
        return Fail("bad mpeg header");
    Frequency = rate > INT_MAX ? 0 : int(rate);
    ChannelCount = channel_count;
    SampleByteCount = 2;
    FrameCount = std::uint64_t(frame_count);
    return CheckFormat();
}

bool HOST_SOUND_MPEG_DECODER::Read(void *data, std::uint32_t frame_count, std::uint32_t &read_count)
{
    read_count = 0;
    const std::uint32_t frame_byte_count = std::uint32_t(GetFrameByteCount());
    unsigned char *bytes = static_cast<unsigned char *>(data);
    size_t byte_count = size_t(frame_count) * frame_byte_count;
    while (byte_count > 0)
    {
        size_t done = 0;
        const int result = mpg123_read(Mpeg, bytes, byte_count, &done);
        // Only whole frames are counted: in stereo a frame is 4 bytes, so 4096 bytes done add 1024
        // frames.
        if (done % frame_byte_count != 0)
            return Fail("corrupt mpeg data");
        bytes += done;
        byte_count -= done;
        read_count += std::uint32_t(done / frame_byte_count);
        if (result == MPG123_DONE)
            break;
        // mpg123 can announce a format in mid-stream; an unchanged one is harmless, but another
        // would break the frame size and rate given out at Open.
        if (result == MPG123_NEW_FORMAT)
        {
            long rate = 0;
            int channel_count = 0;
            int encoding = 0;
            mpg123_getformat(Mpeg, &rate, &channel_count, &encoding);
            if (rate != Frequency || channel_count != ChannelCount)
                return Fail("mpeg format changes");
            continue;
        }
        if (result != MPG123_OK)
            return Fail("corrupt mpeg data");
        // No progress without an error ends the read short, where looping again might never
        // finish.
        if (done == 0)
            break;
    }
    return true;
}

bool HOST_SOUND_MPEG_DECODER::Seek(std::uint64_t frame)
{
    // Seeking to FrameCount itself, the end, is allowed.
    return frame <= FrameCount && mpg123_seek(Mpeg, off_t(frame), SEEK_SET) >= 0;
}
