#include "HOST/SOUND/host_sound_sample.h"

#include "HOST/SOUND/host_sound_buffer_map.h"
#include "HOST/SOUND/host_sound_channel.h"
#include "HOST/SOUND/host_sound_decoder.h"
#include "HOST/SOUND/host_sound_mixer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <utility>

namespace
{
// Decoding goes in pieces of this many frames, so that a file claiming a huge length costs
// only what it really holds.
constexpr std::uint32_t PIECE_FRAME_COUNT = 65536;
// Room made before decoding, at most.
constexpr std::uint64_t RESERVED_BYTE_COUNT = std::uint64_t(64) << 20;
// A sample larger than this (in bytes, once decoded) is refused.
constexpr std::uint64_t MAXIMUM_BYTE_COUNT = std::uint64_t(1) << 30;

// Decoded sample frames: bytes that a larger size leaves as they are, since they are decoded into
// at once, and that no byte-by-byte construction or destruction touches (as a vector's would in
// an unoptimised build).
class PCM_BYTES
{
public:
    unsigned char *data() { return Bytes.get(); }
    size_t size() const { return Size; }
    bool empty() const { return Size == 0; }
    void reserve(size_t capacity)
    {
        if (capacity > Capacity)
            Reallocate(capacity);
    }
    void resize(size_t size)
    {
        if (size > Capacity)
            Reallocate(std::max(size, Capacity * 2));
        Size = size;
    }

private:
    void Reallocate(size_t capacity)
    {
        std::unique_ptr<unsigned char[]> bytes(new unsigned char[capacity]);
        if (Size != 0)
            std::memcpy(bytes.get(), Bytes.get(), Size);
        Bytes = std::move(bytes);
        Capacity = capacity;
    }

    std::unique_ptr<unsigned char[]> Bytes;
    size_t Size = 0;
    size_t Capacity = 0;
};

bool FailFile(const char *path, const std::string &reason)
{
    SetHostSoundError(HOST_SOUND_ERROR_FILE_FORMAT, std::string("bad sound file : ") + path + " : " + reason);
    return false;
}

// Decodes the whole file into data; false with the error set.
bool DecodeWhole(HOST_SOUND_DECODER &decoder, const char *path, PCM_BYTES &data)
{
    const size_t frame_byte_count = size_t(decoder.GetFrameByteCount());
    const std::uint64_t byte_count = decoder.GetFrameCount() * frame_byte_count;
    if (byte_count > MAXIMUM_BYTE_COUNT)
        return FailFile(path, "too long");
    // The length a file claims is believed only so far before its bytes have arrived.
    data.reserve(size_t(std::min<std::uint64_t>(byte_count, RESERVED_BYTE_COUNT)) +
                 PIECE_FRAME_COUNT * frame_byte_count);
    for (;;)
    {
        const size_t byte_count = data.size();
        data.resize(byte_count + PIECE_FRAME_COUNT * frame_byte_count);
        std::uint32_t read_count = 0;
        if (!decoder.Read(data.data() + byte_count, PIECE_FRAME_COUNT, read_count))
            return FailFile(path, decoder.GetFailure());
        data.resize(byte_count + read_count * frame_byte_count);
        if (read_count == 0)
            break;
        if (data.size() > MAXIMUM_BYTE_COUNT)
            return FailFile(path, "too long");
    }
    if (data.empty())
        return FailFile(path, "no sound data");
    return true;
}

// Writes the frame_count frames backward after themselves.
void WriteBackward(unsigned char *data, size_t frame_count, size_t frame_byte_count)
{
    for (size_t frame = 0; frame < frame_count; ++frame)
        std::memcpy(data + (frame_count + frame) * frame_byte_count,
                    data + (frame_count - 1 - frame) * frame_byte_count, frame_byte_count);
}

// Appends the frames backward after the frames forward.
void AppendBackward(PCM_BYTES &data, size_t frame_byte_count)
{
    const size_t frame_count = data.size() / frame_byte_count;
    data.resize(data.size() * 2);
    WriteBackward(data.data(), frame_count, frame_byte_count);
}

// How far decoding straight into the buffer went.
enum DECODING
{
    DECODING_Done,   // the buffer holds the whole sound
    DECODING_GoesOn, // the frames decoded so far are in the bytes, for decoding in pieces to go on
    DECODING_Failed, // the file does not decode; the error is set
};

// Decodes a sound of known length straight into the buffer's own bytes, forward then backward
// when it loops both ways. A sound longer or shorter than its file claimed leaves what was
// decoded in data.
DECODING DecodeIntoBuffer(HOST_SOUND_DECODER &decoder, const char *path, ALuint buffer, bool it_goes_backward,
                          PCM_BYTES &data)
{
    const size_t frame_byte_count = size_t(decoder.GetFrameByteCount());
    const std::uint64_t frame_count = decoder.GetFrameCount();
    const std::uint64_t byte_count = frame_count * frame_byte_count * (it_goes_backward ? 2 : 1);
    if (frame_count == 0 || byte_count > RESERVED_BYTE_COUNT)
        return DECODING_GoesOn;
    const int format = GetHostSoundBufferFormat(decoder.GetChannelCount(), decoder.GetSampleByteCount());
    unsigned char *bytes = StoreHostSoundBuffer(buffer, format, ALsizei(byte_count), decoder.GetFrequency())
                               ? static_cast<unsigned char *>(MapHostSoundBuffer(buffer, ALsizei(byte_count)))
                               : nullptr;
    if (bytes == nullptr)
        return DECODING_GoesOn;
    std::uint32_t read_count = 0;
    bool it_is_read = decoder.Read(bytes, std::uint32_t(frame_count), read_count);
    // The sound must end where its file said: one frame more is looked for.
    unsigned char extra_frame[4]; // the largest frame: two 16-bit samples
    std::uint32_t extra_count = 0;
    if (it_is_read && read_count == frame_count)
        it_is_read = decoder.Read(extra_frame, 1, extra_count);
    const bool it_is_whole = it_is_read && read_count == frame_count && extra_count == 0;
    if (it_is_whole && it_goes_backward)
        WriteBackward(bytes, frame_count, frame_byte_count);
    else if (!it_is_whole && it_is_read)
    {
        data.resize(size_t(read_count + extra_count) * frame_byte_count);
        std::memcpy(data.data(), bytes, size_t(read_count) * frame_byte_count);
        std::memcpy(data.data() + size_t(read_count) * frame_byte_count, extra_frame,
                    size_t(extra_count) * frame_byte_count);
    }
    UnmapHostSoundBuffer(buffer);
    if (!it_is_read)
    {
        FailFile(path, decoder.GetFailure());
        return DECODING_Failed;
    }
    return it_is_whole ? DECODING_Done : DECODING_GoesOn;
}

// Decodes the rest of the file in pieces, then mixes down and appends the frames backward as
// the mode asks, and hands the frames to the buffer. False with the error set.
bool DecodeInPieces(HOST_SOUND_DECODER &decoder, const char *path, unsigned mode, ALuint buffer,
                    PCM_BYTES &data, std::uint32_t &frame_count)
{
    if (!DecodeWhole(decoder, path, data))
        return false;
    int channel_count = decoder.GetChannelCount();
    size_t frame_byte_count = size_t(decoder.GetFrameByteCount());
    if ((mode & HOST_SOUND_MONO) != 0 && channel_count == 2)
    {
        MixHostSoundToMono(data.data(), std::uint32_t(data.size() / frame_byte_count),
                           decoder.GetSampleByteCount());
        frame_byte_count /= 2;
        channel_count = 1;
        data.resize(data.size() / 2);
    }
    frame_count = std::uint32_t(data.size() / frame_byte_count);
    if ((mode & HOST_SOUND_LOOP_BIDIRECTIONAL) != 0)
        AppendBackward(data, frame_byte_count);
    alBufferData(buffer, GetHostSoundBufferFormat(channel_count, decoder.GetSampleByteCount()), data.data(),
                 ALsizei(data.size()), decoder.GetFrequency());
    return HOST_SOUND_MIXER::CheckDevice();
}
} // namespace

int LoadHostSoundSample(int index, const char *path, unsigned mode)
{
    HOST_SOUND_MIXER *mixer = BeginHostSoundCall();
    if (mixer == nullptr)
        return 0;
    if ((index != HOST_SOUND_UNMANAGED && index != HOST_SOUND_FREE) || path == nullptr)
    {
        SetHostSoundError(HOST_SOUND_ERROR_INVALID_PARAMETER, "bad sample index");
        return 0;
    }
    HOST_SOUND_FILE file;
    if (!file.Open(GetHostSoundFileCallbacks(), path))
    {
        SetHostSoundError(HOST_SOUND_ERROR_FILE_NOT_FOUND, std::string("no sound file : ") + path);
        return 0;
    }
    std::string reason;
    const std::unique_ptr<HOST_SOUND_DECODER> decoder = OpenHostSoundDecoder(file, reason);
    if (!decoder)
    {
        FailFile(path, reason);
        return 0;
    }
    HOST_SOUND_SAMPLE_STATE sample = {};
    alGenBuffers(1, &sample.Buffer);
    if (!HOST_SOUND_MIXER::CheckDevice())
        return 0;
    // Frames kept as the file holds them go straight into the buffer.
    const bool it_mixes_down = (mode & HOST_SOUND_MONO) != 0 && decoder->GetChannelCount() == 2;
    PCM_BYTES data;
    const DECODING decoding = it_mixes_down
                                  ? DECODING_GoesOn
                                  : DecodeIntoBuffer(*decoder, path, sample.Buffer,
                                                     (mode & HOST_SOUND_LOOP_BIDIRECTIONAL) != 0, data);
    if (decoding == DECODING_Done)
        sample.FrameCount = std::uint32_t(decoder->GetFrameCount());
    if (decoding == DECODING_Failed ||
        (decoding == DECODING_GoesOn &&
         !DecodeInPieces(*decoder, path, mode, sample.Buffer, data, sample.FrameCount)))
    {
        alDeleteBuffers(1, &sample.Buffer);
        alGetError();
        return 0;
    }
    sample.Frequency = decoder->GetFrequency();
    sample.Mode = mode;
    sample.MinimumDistance = HOST_SOUND_DEFAULT_MINIMUM_DISTANCE;
    sample.MaximumDistance = HOST_SOUND_DEFAULT_MAXIMUM_DISTANCE;
    return mixer->AddSample(sample);
}

bool FreeHostSoundSample(int sample)
{
    HOST_SOUND_MIXER *mixer = BeginHostSoundCall();
    if (mixer == nullptr)
        return false;
    const HOST_SOUND_SAMPLE_STATE *state = mixer->FindSample(sample);
    if (state == nullptr)
        return false;
    if (state->Stream != 0)
    {
        SetHostSoundError(HOST_SOUND_ERROR_INVALID_PARAMETER, "the sample belongs to a stream");
        return false;
    }
    mixer->RemoveSample(sample);
    return HOST_SOUND_MIXER::CheckDevice();
}

bool GetHostSoundSampleDefaults(int sample, int *frequency, int *volume, int *pan, int *priority)
{
    HOST_SOUND_MIXER *mixer = BeginHostSoundCall();
    const HOST_SOUND_SAMPLE_STATE *state = mixer == nullptr ? nullptr : mixer->FindSample(sample);
    if (state == nullptr)
        return false;
    if (frequency != nullptr)
        *frequency = state->Frequency;
    if (volume != nullptr)
        *volume = HOST_SOUND_DEFAULT_VOLUME;
    if (pan != nullptr)
        *pan = HOST_SOUND_DEFAULT_PAN;
    if (priority != nullptr)
        *priority = HOST_SOUND_DEFAULT_PRIORITY;
    return true;
}

unsigned GetHostSoundSampleLength(int sample)
{
    HOST_SOUND_MIXER *mixer = BeginHostSoundCall();
    const HOST_SOUND_SAMPLE_STATE *state = mixer == nullptr ? nullptr : mixer->FindSample(sample);
    return state == nullptr ? 0 : state->FrameCount;
}

bool SetHostSoundSampleMinMaxDistance(int sample, float minimum, float maximum)
{
    HOST_SOUND_MIXER *mixer = BeginHostSoundCall();
    HOST_SOUND_SAMPLE_STATE *state = mixer == nullptr ? nullptr : mixer->FindSample(sample);
    if (state == nullptr)
        return false;
    if (!(minimum > 0.0f) || !(maximum >= minimum))
    {
        SetHostSoundError(HOST_SOUND_ERROR_INVALID_PARAMETER, "bad distances");
        return false;
    }
    state->MinimumDistance = minimum;
    state->MaximumDistance = maximum;
    return true;
}
