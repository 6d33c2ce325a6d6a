/*
 * Loads a sample in the device's spatial mode and plays it as an AUDIO_SPATIAL_SOUND. The
 * inherited Load and GetMode do the common work and reach this class through LoadFile and
 * GetKindMode. The two distances are handed to the device during LoadFile, so they must be set
 * before loading.
 */
#include "MEDIA/COMMON/AUDIO/SAMPLE/audio_spatial_sample.h"

#include "HOST/SOUND/host_sound_channel.h"
#include "HOST/SOUND/host_sound_sample.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

AUDIO_SPATIAL_SAMPLE::AUDIO_SPATIAL_SAMPLE() : MinimumDistance(4.0f), MaximumDistance(1000.0f)
{
}

bool AUDIO_SPATIAL_SAMPLE::IsSpatial() const
{
    return true;
}

bool AUDIO_SPATIAL_SAMPLE::LoadFile(const PRIMITIVE_TEXT &path)
{
    // Stored before the check, unlike in the base, so SampleHandle is 0 after a failed open.
    SampleHandle = LoadHostSoundSample(HOST_SOUND_UNMANAGED, path.GetCharacters(), GetMode());
    if (SampleHandle == 0)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate sample != 0");
        return false;
    }
    SetHostSoundSampleMinMaxDistance(SampleHandle, MinimumDistance, MaximumDistance);
    return true;
}

AUDIO_SOUND_REF AUDIO_SPATIAL_SAMPLE::Play()
{
    INT32 channel = PlayHostSound(HOST_SOUND_FREE, SampleHandle, true);
    if (channel == -1)
        channel = AUDIO_NO_CHANNEL;
    return AUDIO_SOUND_REF(new AUDIO_SPATIAL_SOUND(channel));
}

UINT32 AUDIO_SPATIAL_SAMPLE::GetKindMode() const
{
    return HOST_SOUND_SPATIAL;
}

META_DEFINE_CLASS_BUILDER(AUDIO_SPATIAL_SAMPLE)

void AUDIO_SPATIAL_SAMPLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "AUDIO_SPATIAL_SAMPLE", sizeof(AUDIO_SPATIAL_SAMPLE),
                        AUDIO_SAMPLE::GetStaticMetaType());
}
