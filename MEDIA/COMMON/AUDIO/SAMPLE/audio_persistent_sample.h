#pragma once

#include "MEDIA/COMMON/AUDIO/SAMPLE/audio_sample.h"

// A sample opened as a stream and decoded while it plays (music, long voice-overs); it has one
// playing position, so each play restarts it.
class AUDIO_PERSISTENT_SAMPLE : public AUDIO_SAMPLE
{
public:
    AUDIO_PERSISTENT_SAMPLE();
    // Closes the stream.
    ~AUDIO_PERSISTENT_SAMPLE() override;

    // True: the sample is a stream.
    bool IsPersistent() const override;
    // The length of the stream in seconds; 0 when it is not open.
    PRIMITIVE_TIME GetLength() const override;
    // Opens the stream and takes its sample; true when it opened.
    bool LoadFile(const PRIMITIVE_TEXT &path) override;
    // Closes the stream; nothing when it is not open.
    void Unload() override;
    // Rewinds the stream and plays it paused; a sound without channel when it is not open or
    // no channel could be had.
    AUDIO_SOUND_REF Play() override;

    // The position of the stream; 0 when it is not open.
    PRIMITIVE_TIME GetTime() const;
    // Moves the stream to the time, in whole milliseconds.
    void SetTime(const PRIMITIVE_TIME &time);

    INT32 StreamHandle; // 0 when not open

    META_DECLARE_CLASS()
};
