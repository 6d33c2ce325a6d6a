#pragma once

#include <cstdint>
#include <memory>
#include <string>

class HOST_SOUND_FILE;

// A sound file decoded frame by frame into PCM: 8-bit unsigned or 16-bit signed native
// samples, one or two interleaved channels. It reads through a file that outlives it.
class HOST_SOUND_DECODER
{
public:
    virtual ~HOST_SOUND_DECODER() = default;

    // Samples per second.
    int GetFrequency() const { return Frequency; }
    // 1 or 2.
    int GetChannelCount() const { return ChannelCount; }
    // 1 (8-bit unsigned) or 2 (16-bit signed).
    int GetSampleByteCount() const { return SampleByteCount; }
    // Bytes of one frame: one sample of each channel.
    int GetFrameByteCount() const { return ChannelCount * SampleByteCount; }
    // The number of frames of the whole sound.
    std::uint64_t GetFrameCount() const { return FrameCount; }

    // Reads up to frame_count frames at the position into data; answers the frames read, 0 at
    // the end; false when the data does not decode (the failure says why).
    virtual bool Read(void *data, std::uint32_t frame_count, std::uint32_t &read_count) = 0;
    // Moves to the frame, which must not be after the end.
    virtual bool Seek(std::uint64_t frame) = 0;

    // Why the file did not open or decode.
    const std::string &GetFailure() const { return Failure; }

protected:
    HOST_SOUND_DECODER() : Frequency(0), ChannelCount(0), SampleByteCount(0), FrameCount(0) {}
    // Records why decoding failed; answers false.
    bool Fail(const std::string &failure);
    // Checks the format the subclass found; false with the failure set when it is not one
    // the device plays.
    bool CheckFormat();

    int Frequency;
    int ChannelCount;
    int SampleByteCount;
    std::uint64_t FrameCount;
    std::string Failure;
};

// Opens a decoder of the kind that the first bytes of the file show (RIFF WAVE, Ogg Vorbis or
// MP3); null with the reason set when the file is of no kind known or does not decode.
std::unique_ptr<HOST_SOUND_DECODER> OpenHostSoundDecoder(HOST_SOUND_FILE &file, std::string &reason);

// Mixes interleaved stereo frames down to mono in place: the first frame_count samples of
// data become the mono frames.
void MixHostSoundToMono(void *data, std::uint32_t frame_count, int sample_byte_count);
// The OpenAL buffer format of the channel count and sample size.
int GetHostSoundBufferFormat(int channel_count, int sample_byte_count);
