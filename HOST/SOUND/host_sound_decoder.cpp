/*
 * Picks a decoder by the first bytes of a sound file and holds the helpers that decoded PCM needs
 * afterwards. OpenHostSoundDecoder peeks at up to 12 bytes, rewinds, and lets the matching decoder
 * open the file from byte 0. A decoder that refuses the file keeps its reason through Fail, and
 * that text is copied out before the decoder is dropped.
 */
#include "HOST/SOUND/host_sound_decoder.h"

#include "HOST/SOUND/host_sound_file.h"
#include "HOST/SOUND/host_sound_mpeg_decoder.h"
#include "HOST/SOUND/host_sound_vorbis_decoder.h"
#include "HOST/SOUND/host_sound_wave_decoder.h"

#include <AL/al.h>

#include <cstring>

namespace
{
// Rates beyond this are refused rather than handed to the mixer.
constexpr int MAXIMUM_FREQUENCY = 384000;

bool ItIsMpegStart(const unsigned char *bytes, std::uint32_t count)
{
    if (count >= 3 && std::memcmp(bytes, "ID3", 3) == 0)
        return true;
    // An MPEG frame begins with eleven set bits: 0xFF, then the top three bits of the next byte.
    // 0xFF 0xFB passes, 0xFF 0xC0 does not.
    return count >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
}
} // namespace

bool HOST_SOUND_DECODER::Fail(const std::string &failure)
{
    Failure = failure;
    return false;
}

bool HOST_SOUND_DECODER::CheckFormat()
{
    if (ChannelCount != 1 && ChannelCount != 2)
        return Fail("unsupported channel count " + std::to_string(ChannelCount));
    if (SampleByteCount != 1 && SampleByteCount != 2)
        return Fail("unsupported sample size");
    if (Frequency <= 0 || Frequency > MAXIMUM_FREQUENCY)
        return Fail("bad frequency " + std::to_string(Frequency));
    return true;
}

std::unique_ptr<HOST_SOUND_DECODER> OpenHostSoundDecoder(HOST_SOUND_FILE &file, std::string &reason)
{
    unsigned char start[12] = {};
    const std::uint32_t count = file.Read(start, sizeof(start));
    if (!file.Seek(0))
    {
        reason = "cannot seek";
        return nullptr;
    }
    std::unique_ptr<HOST_SOUND_DECODER> decoder;
    bool it_is_open = false;
    if (count >= 4 && std::memcmp(start, "RIFF", 4) == 0)
    {
        auto wave = std::make_unique<HOST_SOUND_WAVE_DECODER>();
        it_is_open = wave->Open(file);
        // Moved even when Open failed, because the failure text is read from the decoder below.
        decoder = std::move(wave);
    }
    else if (count >= 4 && std::memcmp(start, "OggS", 4) == 0)
    {
        auto vorbis = std::make_unique<HOST_SOUND_VORBIS_DECODER>();
        it_is_open = vorbis->Open(file);
        decoder = std::move(vorbis);
    }
    else if (ItIsMpegStart(start, count))
    {
        auto mpeg = std::make_unique<HOST_SOUND_MPEG_DECODER>();
        it_is_open = mpeg->Open(file);
        decoder = std::move(mpeg);
    }
    else
    {
        reason = count == 0 ? "empty file" : "unsupported format";
        return nullptr;
    }
    if (!it_is_open)
    {
        reason = decoder->GetFailure();
        return nullptr;
    }
    return decoder;
}

void MixHostSoundToMono(void *data, std::uint32_t frame_count, int sample_byte_count)
{
    if (sample_byte_count == 1)
    {
        unsigned char *samples = static_cast<unsigned char *>(data);
        // Going forward is what makes mixing in place work: frame 3 reads samples 6 and 7 and
        // writes sample 3, so no sample is overwritten before it is read. The sum is an int, so
        // 255 + 255 gives 510 and halves to 255 without wrapping.
        for (std::uint32_t frame = 0; frame < frame_count; ++frame)
            samples[frame] = (unsigned char)((samples[2 * frame] + samples[2 * frame + 1]) / 2);
        return;
    }
    std::int16_t *samples = static_cast<std::int16_t *>(data);
    for (std::uint32_t frame = 0; frame < frame_count; ++frame)
        samples[frame] = std::int16_t((samples[2 * frame] + samples[2 * frame + 1]) / 2);
}

int GetHostSoundBufferFormat(int channel_count, int sample_byte_count)
{
    if (channel_count == 1)
        return sample_byte_count == 1 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return sample_byte_count == 1 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}
