/*
 * Keeps a source supplied with sound decoded one piece at a time. Buffers circulate between
 * FreeBuffers and Queue: QueueBuffer fills a free one and queues it, Refill takes back those
 * played and Stop takes back the rest. Open must succeed before the stream is used, and Stop must
 * empty the queue before another Start. DecodeFrame runs ahead of what is heard, so GetFrame works
 * out the heard position from Queue and the source.
 */
#include "HOST/SOUND/host_sound_stream_state.h"

#include "HOST/SOUND/host_sound_buffer_map.h"
#include "HOST/SOUND/host_sound_sample.h"

#include <algorithm>
#include <cstring>

namespace
{
// The buffers of a stream and the length of each: a second of sound ahead of the mixer,
// refilled at every update.
constexpr int BUFFER_COUNT = 4;
constexpr int BUFFERS_PER_SECOND = 4;
} // namespace

HOST_SOUND_STREAM_STATE::HOST_SOUND_STREAM_STATE()
    : Sample(0), Channel(-1), ItLoops(false), ItMixesDown(false), Format(0), ChunkFrameCount(0),
      ItHasFilledBuffer(false), DecodeFrame(0), ItHasQueuedAll(false), Frame(0)
{
}

HOST_SOUND_STREAM_STATE::~HOST_SOUND_STREAM_STATE()
{
    // Each buffer is in one of the two lists, so joining them deletes the whole set, also when the
    // stream still had some queued.
    for (const QUEUED_BUFFER &queued : Queue)
        FreeBuffers.push_back(queued.Buffer);
    if (!FreeBuffers.empty())
        alDeleteBuffers(ALsizei(FreeBuffers.size()), FreeBuffers.data());
}

bool HOST_SOUND_STREAM_STATE::Open(const HOST_SOUND_FILE_CALLBACKS &callbacks, const char *path,
                                   unsigned mode, std::string &reason)
{
    if (!File.Open(callbacks, path))
    {
        reason = "cannot open";
        return false;
    }
    Decoder = OpenHostSoundDecoder(File, reason);
    if (!Decoder)
        return false;
    ItLoops = (mode & (HOST_SOUND_LOOP_NORMAL | HOST_SOUND_LOOP_BIDIRECTIONAL)) != 0;
    // Sound that is already mono needs no mixing and can still be decoded straight into the
    // buffers.
    ItMixesDown = (mode & HOST_SOUND_MONO) != 0 && Decoder->GetChannelCount() == 2;
    Format =
        GetHostSoundBufferFormat(ItMixesDown ? 1 : Decoder->GetChannelCount(), Decoder->GetSampleByteCount());
    // At 44100 Hz a piece is 11025 frames. A rate below 4 would give 0, and a piece of no frames
    // would look like the end of the stream, hence the least of 1.
    ChunkFrameCount = std::uint32_t(Decoder->GetFrequency() / BUFFERS_PER_SECOND);
    if (ChunkFrameCount == 0)
        ChunkFrameCount = 1;
    Chunk.resize(size_t(ChunkFrameCount) * Decoder->GetFrameByteCount());
    FreeBuffers.resize(BUFFER_COUNT);
    alGenBuffers(BUFFER_COUNT, FreeBuffers.data());
    if (alGetError() != AL_NO_ERROR)
    {
        // No buffers were made, so the destructor must find no names to delete.
        FreeBuffers.clear();
        reason = "no buffers";
        return false;
    }
    return true;
}

std::uint64_t HOST_SOUND_STREAM_STATE::GetFrame(ALuint source) const
{
    // On a channel with an empty queue, all that was queued has been played, so the position is
    // the next frame to decode.
    if (Queue.empty())
        return Channel < 0 ? Frame : DecodeFrame;
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // A stopped source no longer tells how far it played; its queue counts as played to the end.
    if (state == AL_STOPPED)
        return Queue.back().Frame + Queue.back().FrameCount;
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the front of the queue, so whole buffers are taken off until it falls
    // inside one. With 5000 frames from frame 100000 queued before a loop back to frame 0, an
    // offset of 6000 leaves 1000 and answers frame 1000.
    std::uint64_t left = offset < 0 ? 0 : std::uint64_t(offset);
    for (const QUEUED_BUFFER &queued : Queue)
    {
        if (left < queued.FrameCount)
            return queued.Frame + left;
        left -= queued.FrameCount;
    }
    return Queue.back().Frame + Queue.back().FrameCount;
}

bool HOST_SOUND_STREAM_STATE::HasEnded(ALuint source) const
{
    // A stopped source is not proof of the end: it may have run dry between two refills while the
    // decoder still had frames to give.
    if (!ItHasQueuedAll)
        return false;
    if (Queue.empty())
        return true;
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

bool HOST_SOUND_STREAM_STATE::Start(ALuint source, std::uint64_t frame)
{
    // The frame just past the last is accepted: nothing is queued from there, or a looping stream
    // begins again at frame 0.
    if (frame > Decoder->GetFrameCount() || !Decoder->Seek(frame))
        return false;
    DecodeFrame = frame;
    // Cleared before queueing, since QueueBuffer refuses to work while it is set. The source is
    // filled here but not set playing.
    ItHasQueuedAll = false;
    bool it_failed = false;
    while (QueueBuffer(source, it_failed))
    {
    }
    return !it_failed;
}

bool HOST_SOUND_STREAM_STATE::Refill(ALuint source)
{
    // Read before the queue changes, to know below whether the source had run dry.
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    ALint processed_count = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed_count);
    // The source gives buffers back in the order they were queued, so the front of Queue names the
    // one released.
    for (; processed_count > 0 && !Queue.empty(); --processed_count)
    {
        ALuint buffer = Queue.front().Buffer;
        alSourceUnqueueBuffers(source, 1, &buffer);
        FreeBuffers.push_back(buffer);
        Queue.pop_front();
    }
    bool it_failed = false;
    while (QueueBuffer(source, it_failed))
    {
    }
    // A source that ran dry waits at the start of its new buffers.
    if (state == AL_STOPPED && !Queue.empty())
        alSourceRewind(source);
    return !it_failed;
}

void HOST_SOUND_STREAM_STATE::Stop(ALuint source)
{
    // Must come before the source stops: afterwards GetFrame would answer the end of the last
    // queued buffer, up to a second past what was heard.
    Frame = GetFrame(source);
    alSourceStop(source);
    alSourceRewind(source);
    // Setting buffer 0 detaches the whole queue, including buffers not yet played, which
    // unqueueing would refuse.
    alSourcei(source, AL_BUFFER, 0);
    for (const QUEUED_BUFFER &queued : Queue)
        FreeBuffers.push_back(queued.Buffer);
    Queue.clear();
}

bool HOST_SOUND_STREAM_STATE::QueueBuffer(ALuint source, bool &it_failed)
{
    if (FreeBuffers.empty() || ItHasQueuedAll)
        return false;
    // The buffer stays in the free list until it is queued, so no early return below loses it.
    // Mixing down goes through the chunk because the stereo piece must be halved before the buffer
    // gets it.
    const ALuint buffer = FreeBuffers.back();
    std::uint32_t read_count = 0;
    const bool it_is_read = ItMixesDown ? ReadIntoChunk(read_count) : ReadIntoBuffer(buffer, read_count);
    if (!it_is_read)
    {
        // A stream that stops decoding ends there.
        it_failed = true;
        ItHasQueuedAll = true;
        return false;
    }
    if (read_count == 0)
    {
        ItHasQueuedAll = true;
        return false;
    }
    // The check below is about this buffer alone: an error another call left is not its.
    alGetError();
    if (!ItHasFilledBuffer)
    {
        // alBufferData replaces the storage, so the buffer is no longer known to have room for a
        // whole piece; ReadIntoBuffer must store it again before mapping it.
        StoredBuffers.erase(std::remove(StoredBuffers.begin(), StoredBuffers.end(), buffer),
                            StoredBuffers.end());
        int frame_byte_count = Decoder->GetFrameByteCount();
        if (ItMixesDown)
        {
            MixHostSoundToMono(Chunk.data(), read_count, Decoder->GetSampleByteCount());
            // A 16-bit stereo frame of 4 bytes becomes 2 once mixed, so 11025 frames are handed
            // over as 22050 bytes.
            frame_byte_count /= 2;
        }
        alBufferData(buffer, Format, Chunk.data(), ALsizei(read_count * std::uint32_t(frame_byte_count)),
                     Decoder->GetFrequency());
    }
    alSourceQueueBuffers(source, 1, &buffer);
    if (alGetError() != AL_NO_ERROR)
    {
        it_failed = true;
        return false;
    }
    FreeBuffers.pop_back();
    // ReadFrames has already put DecodeFrame back to 0 if the stream looped, so this is the frame
    // the piece starts with.
    Queue.push_back({buffer, DecodeFrame, read_count});
    DecodeFrame += read_count;
    return true;
}

bool HOST_SOUND_STREAM_STATE::ReadFrames(void *data, std::uint32_t &read_count)
{
    if (!Decoder->Read(data, ChunkFrameCount, read_count))
        return false;
    // A piece never runs across the loop: the short last one is given first, and the next read,
    // finding nothing, goes back. Nothing at frame 0 means an empty stream, which ends even when
    // it loops.
    if (read_count == 0 && ItLoops && DecodeFrame > 0)
    {
        if (!Decoder->Seek(0) || !Decoder->Read(data, ChunkFrameCount, read_count))
            return false;
        DecodeFrame = 0;
    }
    return true;
}

bool HOST_SOUND_STREAM_STATE::ReadIntoChunk(std::uint32_t &read_count)
{
    ItHasFilledBuffer = false;
    return ReadFrames(Chunk.data(), read_count);
}

bool HOST_SOUND_STREAM_STATE::ReadIntoBuffer(ALuint buffer, std::uint32_t &read_count)
{
    const ALsizei byte_count = ALsizei(Chunk.size());
    // A buffer keeps the storage it was given while its pieces are whole: giving it again
    // would cost the library a new block each time.
    if (std::find(StoredBuffers.begin(), StoredBuffers.end(), buffer) == StoredBuffers.end())
    {
        if (!StoreHostSoundBuffer(buffer, Format, byte_count, Decoder->GetFrequency()))
            return ReadIntoChunk(read_count);
        StoredBuffers.push_back(buffer);
    }
    void *bytes = MapHostSoundBuffer(buffer, byte_count);
    if (bytes == nullptr)
        return ReadIntoChunk(read_count);
    const bool it_is_read = ReadFrames(bytes, read_count);
    ItHasFilledBuffer = it_is_read && read_count == ChunkFrameCount;
    // A shorter piece, the last before the end or the loop, is given its own length.
    if (!ItHasFilledBuffer && it_is_read && read_count != 0)
        std::memcpy(Chunk.data(), bytes, size_t(read_count) * size_t(Decoder->GetFrameByteCount()));
    UnmapHostSoundBuffer(buffer);
    return it_is_read;
}
