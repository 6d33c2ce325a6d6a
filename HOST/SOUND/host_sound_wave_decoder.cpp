/*
 * Walks the chunks of a WAVE file up to its data, then reads frames from there without converting
 * them. The format must come before the data, since it gives the frame size that every later
 * offset depends on. After Open, Frame and the file's position move together, so nothing else may
 * move the file, which must also outlive the decoder.
 */
#include "HOST/SOUND/host_sound_wave_decoder.h"

#include "HOST/SOUND/host_sound_file.h"

#include <bit>
#include <cstring>

// The PCM data is handed to the mixer as it lies in the file.
static_assert(std::endian::native == std::endian::little);

namespace
{
constexpr std::uint16_t PCM_FORMAT = 1;

std::uint16_t ReadUint16(const unsigned char *bytes)
{
    // The low byte comes first: 0x44, 0xAC gives 0xAC44, or 44100.
    return std::uint16_t(bytes[0] | bytes[1] << 8);
}

std::uint32_t ReadUint32(const unsigned char *bytes)
{
    // Each byte is widened first, so that a top byte of 128 or more does not shift into the sign
    // of an int.
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}
} // namespace

HOST_SOUND_WAVE_DECODER::HOST_SOUND_WAVE_DECODER()
    : File(nullptr), FileByteCount(0), DataByteIndex(0), Frame(0)
{
}

bool HOST_SOUND_WAVE_DECODER::Open(HOST_SOUND_FILE &file)
{
    File = &file;
    FileByteCount = file.GetByteCount();
    if (FileByteCount < 0)
        return Fail("cannot seek");
    unsigned char header[12];
    if (!file.ReadAll(header, sizeof(header)) || std::memcmp(header + 8, "WAVE", 4) != 0)
        return Fail("bad header");
    bool it_has_format = false;
    // Each pass reads a header of 8 bytes, and both ReadFormat and SkipChunk leave the file at the
    // next one. The walk ends at the data, at an error or when no whole header is left.
    for (;;)
    {
        unsigned char chunk[8];
        if (!file.ReadAll(chunk, sizeof(chunk)))
            return Fail(it_has_format ? "no data" : "no format");
        const std::uint32_t chunk_byte_count = ReadUint32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            if (it_has_format)
                return Fail("bad header");
            if (!ReadFormat(chunk_byte_count))
                return false;
            it_has_format = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            if (!it_has_format)
                return Fail("no format");
            DataByteIndex = file.Tell();
            if (DataByteIndex < 0)
                return Fail("cannot seek");
            if (std::int64_t(chunk_byte_count) > FileByteCount - DataByteIndex)
                return Fail("truncated data");
            // Bytes that do not fill a frame are dropped: 10 bytes of 4-byte frames make 2 frames.
            // The file already stands at the first of them, which fits Frame being 0.
            FrameCount = chunk_byte_count / std::uint32_t(GetFrameByteCount());
            return true;
        }
        else if (!SkipChunk(chunk_byte_count))
            return Fail("truncated chunk");
    }
}

bool HOST_SOUND_WAVE_DECODER::ReadFormat(std::uint32_t chunk_byte_count)
{
    unsigned char format[16];
    if (chunk_byte_count < sizeof(format))
        return Fail("bad header");
    if (!File->ReadAll(format, sizeof(format)))
        return Fail("truncated chunk");
    if (ReadUint16(format) != PCM_FORMAT)
        return Fail("unsupported encoding " + std::to_string(ReadUint16(format)));
    ChannelCount = ReadUint16(format + 2);
    Frequency = int(ReadUint32(format + 4) > 0x7FFFFFFF ? 0 : ReadUint32(format + 4));
    const std::uint16_t block_byte_count = ReadUint16(format + 12);
    const std::uint16_t bit_count = ReadUint16(format + 14);
    if (bit_count != 8 && bit_count != 16)
        return Fail("unsupported sample size " + std::to_string(bit_count));
    SampleByteCount = bit_count / 8;
    if (!CheckFormat())
        return false;
    // Offsets are worked out from the frame size, so the header's must agree with it: 4 bytes for
    // 16-bit stereo.
    if (block_byte_count != GetFrameByteCount())
        return Fail("bad block size");
    // The chunk may be longer than the part used here: one of 18 bytes has 2 left to pass over.
    // Taking off 16 keeps the size odd or even, so the pad byte is still counted rightly.
    if (!SkipChunk(chunk_byte_count - std::uint32_t(sizeof(format))))
        return Fail("truncated chunk");
    return true;
}

bool HOST_SOUND_WAVE_DECODER::SkipChunk(std::uint32_t chunk_byte_count)
{
    const std::int64_t byte_index = File->Tell();
    // An odd chunk is followed by a pad byte: 5 bytes at byte 20 put the next chunk at 26. The sum
    // is made in 64 bits, so a huge size cannot wrap round and pass the check below.
    const std::int64_t next_byte_index = byte_index + chunk_byte_count + (chunk_byte_count & 1);
    if (byte_index < 0 || next_byte_index > FileByteCount)
        return false;
    return File->Seek(next_byte_index);
}

bool HOST_SOUND_WAVE_DECODER::Read(void *data, std::uint32_t frame_count, std::uint32_t &read_count)
{
    read_count = 0;
    // Frame never passes FrameCount, as Seek refuses it and the count below is limited, so this
    // cannot wrap. At frame 900 of 1000, a request for 250 gives 100, and the next gives 0 and
    // true, which marks the end.
    const std::uint64_t left = FrameCount - Frame;
    const std::uint32_t count = left < frame_count ? std::uint32_t(left) : frame_count;
    if (count == 0)
        return true;
    const std::uint32_t byte_count = count * std::uint32_t(GetFrameByteCount());
    if (!File->ReadAll(data, byte_count))
        return Fail("truncated data");
    Frame += count;
    read_count = count;
    return true;
}

bool HOST_SOUND_WAVE_DECODER::Seek(std::uint64_t frame)
{
    // The frame just past the last is allowed, and a read there gives nothing. With data at byte
    // 44 and 4-byte frames, frame 100 is at byte 444.
    if (frame > FrameCount || !File->Seek(DataByteIndex + std::int64_t(frame) * GetFrameByteCount()))
        return false;
    Frame = frame;
    return true;
}
