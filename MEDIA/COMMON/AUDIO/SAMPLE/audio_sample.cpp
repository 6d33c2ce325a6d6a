/*
 * Loads a sound whole into the device and makes paused sounds from it. Load runs the virtual
 * Unload, then the virtual LoadFile once per extension, so a derived kind changes how a file is
 * opened without touching the search. The flags reach the device only through GetMode when a file
 * is opened, so they must be set before loading. SampleHandle is the shared state: 0 means not
 * loaded.
 */
#include "MEDIA/COMMON/AUDIO/SAMPLE/audio_sample.h"

#include "HOST/SOUND/host_sound_channel.h"
#include "HOST/SOUND/host_sound_device.h"
#include "HOST/SOUND/host_sound_sample.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"

AUDIO_SAMPLE::AUDIO_SAMPLE() : Looping(false), Flipping(false), Stereo(false), SampleHandle(0)
{
    if (AUDIO_SYSTEM *system = AUDIO_SYSTEM::GetInstance())
        system->InitializeFileExtensions();
}

AUDIO_SAMPLE::~AUDIO_SAMPLE()
{
    AUDIO_SAMPLE::Unload();
}

bool AUDIO_SAMPLE::IsPersistent() const
{
    return false;
}

bool AUDIO_SAMPLE::IsSpatial() const
{
    return false;
}

PRIMITIVE_TIME AUDIO_SAMPLE::GetLength() const
{
    int frequency = 0;
    if (SampleHandle == 0 ||
        !GetHostSoundSampleDefaults(SampleHandle, &frequency, nullptr, nullptr, nullptr) || frequency == 0)
        return PRIMITIVE_TIME(0.0f);
    // Length in samples over the default frequency: 11025 at 22050 Hz gives 0.5 s.
    return PRIMITIVE_TIME(REAL32(GetHostSoundSampleLength(SampleHandle)) / REAL32(frequency));
}

bool AUDIO_SAMPLE::LoadFile(const PRIMITIVE_TEXT &path)
{
    // The result waits in a local so that a failed open leaves SampleHandle as it was.
    const INT32 handle = LoadHostSoundSample(HOST_SOUND_UNMANAGED, path.GetCharacters(), GetMode());
    if (handle == 0)
        return false;
    SampleHandle = handle;
    return true;
}

void AUDIO_SAMPLE::Unload()
{
    if (SampleHandle == 0)
        return;
    // Channels are stopped while the handle still identifies them, before the sample they play is
    // freed.
    for (INT32 index = 0; index < GetHostSoundMaxChannels(); ++index)
        if (GetHostSoundChannelSample(index) == SampleHandle)
            StopHostSound(index);
    FreeHostSoundSample(SampleHandle);
    SampleHandle = 0;
}

AUDIO_SOUND_REF AUDIO_SAMPLE::Play()
{
    // The last argument starts the channel paused, so the caller can adjust the sound before
    // Resume.
    INT32 channel = PlayHostSound(HOST_SOUND_FREE, SampleHandle, true);
    if (channel == -1)
    {
        LogFormat("could not play audio sample : %s\n", Name.GetNameCharacters());
        channel = AUDIO_NO_CHANNEL;
    }
    AUDIO_SOUND_REF sound(new AUDIO_SOUND(channel));
    sound->Sample = this;
    return sound;
}

void AUDIO_SAMPLE::Load()
{
    Unload();
    AUDIO_SYSTEM *system = AUDIO_SYSTEM::GetInstance();
    if (system == nullptr)
        return;
    for (INT32 index = 0; index < system->FileExtensions.GetItemCount(); ++index)
    {
        const PRIMITIVE_TEXT path = PRIMITIVE_TEXT::AddCharactersAfter(
            PRIMITIVE_TEXT(Name.GetNameCharacters()), system->FileExtensions[index].GetCharacters());
        if (LoadFile(path))
            return;
        // Only a format error is logged; a name missing under one extension is normal, and the
        // loop goes on either way.
        if (GetHostSoundError() == HOST_SOUND_ERROR_FILE_FORMAT)
            LogFormat("%s\n", GetHostSoundErrorText());
    }
}

UINT32 AUDIO_SAMPLE::GetMode() const
{
    UINT32 mode = HOST_SOUND_LOOP_OFF;
    // Flipping counts only with Looping; alone it leaves the loop off.
    if (Looping)
        mode = Flipping ? HOST_SOUND_LOOP_BIDIRECTIONAL : HOST_SOUND_LOOP_NORMAL;
    mode |= Stereo ? HOST_SOUND_STEREO : HOST_SOUND_MONO;
    return mode | HOST_SOUND_16_BITS | HOST_SOUND_SIGNED | GetKindMode();
}

UINT32 AUDIO_SAMPLE::GetKindMode() const
{
    return HOST_SOUND_PLANE;
}

META_DEFINE_CLASS_BUILDER(AUDIO_SAMPLE)

void AUDIO_SAMPLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "AUDIO_SAMPLE", sizeof(AUDIO_SAMPLE), nullptr);
}
