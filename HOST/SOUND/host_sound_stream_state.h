#pragma once

#include "HOST/SOUND/host_sound_decoder.h"
#include "HOST/SOUND/host_sound_file.h"

#include <AL/al.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

// One open stream: its file, its decoder and the buffers it queues on the source of the
// channel it plays on.
class HOST_SOUND_STREAM_STATE
{
public:
    HOST_SOUND_STREAM_STATE();
    // Deletes the buffers; the channel must have let them go.
    ~HOST_SOUND_STREAM_STATE();

    // Opens the file and its decoder and makes the buffers; false with the reason set.
    bool Open(const HOST_SOUND_FILE_CALLBACKS &callbacks, const char *path, unsigned mode,
              std::string &reason);

    // Frames per second.
    int GetFrequency() const { return Decoder->GetFrequency(); }
    // Frames of the whole stream.
    std::uint64_t GetFrameCount() const { return Decoder->GetFrameCount(); }
    // The frame that plays now on the source, or the one that will play first.
    std::uint64_t GetFrame(ALuint source) const;
    // True once the last frame was queued and the source has played every buffer.
    bool HasEnded(ALuint source) const;

    // Puts the stream at the frame and queues its first buffers on the source, which must
    // be stopped and hold no buffer; false when the decoder fails.
    bool Start(ALuint source, std::uint64_t frame);
    // Takes back the buffers the source has played and queues new ones; false when the
    // decoder fails.
    bool Refill(ALuint source);
    // Takes every buffer back from the source, remembering the frame it played.
    void Stop(ALuint source);
    // Moves the stream to the frame when it plays on no source.
    void SetFrame(std::uint64_t frame) { Frame = frame; }

    int Sample;  // the sample that stands for the stream
    int Channel; // index of the channel it plays on; -1 when none

private:
    // A buffer on the source's queue and the frame it starts with.
    struct QUEUED_BUFFER
    {
        ALuint Buffer;
        std::uint64_t Frame;
        std::uint32_t FrameCount;
    };

    // Decodes into a free buffer and queues it; false when there is nothing more to queue.
    bool QueueBuffer(ALuint source, bool &it_failed);
    // Decodes the next piece into the data, going back to the start of a looping stream at its
    // end; answers the frames read, 0 at the end; false when the decoder fails.
    bool ReadFrames(void *data, std::uint32_t &read_count);
    // Decodes the next piece into the chunk, to be handed to the buffer.
    bool ReadIntoChunk(std::uint32_t &read_count);
    // Decodes the next piece straight into the buffer's own bytes where the library maps them;
    // a shorter piece, or one the buffer cannot take, is left in the chunk instead.
    bool ReadIntoBuffer(ALuint buffer, std::uint32_t &read_count);

    HOST_SOUND_FILE File;
    std::unique_ptr<HOST_SOUND_DECODER> Decoder;
    bool ItLoops;
    bool ItMixesDown;
    ALenum Format;
    std::vector<ALuint> FreeBuffers;
    std::vector<ALuint> StoredBuffers; // the buffers given a whole piece's storage to map
    std::deque<QUEUED_BUFFER> Queue;
    std::vector<unsigned char> Chunk;
    std::uint32_t ChunkFrameCount;
    bool ItHasFilledBuffer;    // the last piece was decoded into its buffer, not into the chunk
    std::uint64_t DecodeFrame; // the next frame the decoder gives
    bool ItHasQueuedAll;
    std::uint64_t Frame; // where it plays from when it plays on no source
};
