/*
 * Plays a sound file as a device stream held in StreamHandle, where 0 means closed. LoadFile opens
 * the stream and also takes the stream's own sample handle; Unload closes the stream and clears
 * both handles, so the base destructor, which runs afterwards, finds no sample to free. Play
 * rewinds the one stream and wraps its channel in a paused sound. The device counts time in
 * milliseconds, the callers in seconds.
 */
#include "MEDIA/COMMON/AUDIO/SAMPLE/audio_persistent_sample.h"

#include "HOST/SOUND/host_sound_channel.h"
#include "HOST/SOUND/host_sound_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

AUDIO_PERSISTENT_SAMPLE::AUDIO_PERSISTENT_SAMPLE() : StreamHandle(0)
{
}

AUDIO_PERSISTENT_SAMPLE::~AUDIO_PERSISTENT_SAMPLE()
{
    AUDIO_PERSISTENT_SAMPLE::Unload();
}

bool AUDIO_PERSISTENT_SAMPLE::IsPersistent() const
{
    return true;
}

PRIMITIVE_TIME AUDIO_PERSISTENT_SAMPLE::GetLength() const
{
    if (StreamHandle == 0)
        return PRIMITIVE_TIME(0.0f);
    // Milliseconds to seconds: a stream of 2000 ms gives 2.0.
    return PRIMITIVE_TIME(REAL32(GetHostSoundStreamLengthMs(StreamHandle)) * 0.001f);
}

bool AUDIO_PERSISTENT_SAMPLE::LoadFile(const PRIMITIVE_TEXT &path)
{
    StreamHandle = OpenHostSoundStream(path.GetCharacters(), GetMode());
    if (StreamHandle == 0)
        return false;
    SampleHandle = GetHostSoundStreamSample(StreamHandle);
    if (SampleHandle == 0)
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate sample != 0");
    return true;
}

void AUDIO_PERSISTENT_SAMPLE::Unload()
{
    if (StreamHandle == 0)
        return;
    CloseHostSoundStream(StreamHandle);
    StreamHandle = 0;
    // The sample came from the stream and is not freed here; left nonzero, it would make
    // AUDIO_SAMPLE::Unload free it.
    SampleHandle = 0;
}

AUDIO_SOUND_REF AUDIO_PERSISTENT_SAMPLE::Play()
{
    INT32 channel = AUDIO_NO_CHANNEL;
    if (StreamHandle != 0)
    {
        SetHostSoundStreamPosition(StreamHandle, 0);
        channel = PlayHostSoundStream(HOST_SOUND_FREE, StreamHandle, true);
        // HasChannel compares with AUDIO_NO_CHANNEL alone, so a -1 kept here would pass for a real
        // channel.
        if (channel == -1)
            channel = AUDIO_NO_CHANNEL;
    }
    AUDIO_SOUND_REF sound(new AUDIO_SOUND(channel));
    sound->Sample = this;
    return sound;
}

PRIMITIVE_TIME AUDIO_PERSISTENT_SAMPLE::GetTime() const
{
    if (StreamHandle == 0)
        return PRIMITIVE_TIME(0.0f);
    return PRIMITIVE_TIME(REAL32(GetHostSoundStreamTime(StreamHandle)) * 0.001f);
}

void AUDIO_PERSISTENT_SAMPLE::SetTime(const PRIMITIVE_TIME &time)
{
    // The cast drops the fraction: 0.0019 s becomes 1 ms.
    if (StreamHandle != 0)
        SetHostSoundStreamTime(StreamHandle, INT32(time.GetSecondCount() * 1000.0f));
}

META_DEFINE_CLASS_BUILDER(AUDIO_PERSISTENT_SAMPLE)

void AUDIO_PERSISTENT_SAMPLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "AUDIO_PERSISTENT_SAMPLE", sizeof(AUDIO_PERSISTENT_SAMPLE),
                        AUDIO_SAMPLE::GetStaticMetaType());
}
