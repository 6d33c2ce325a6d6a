#include "MEDIA/COMMON/AUDIO/audio_sound_pool.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

AUDIO_SOUND_REF AUDIO_SOUND_POOL::CreateSound(const PRIMITIVE_NAME &, INT32)
{
    return AUDIO_SOUND_REF();
}

AUDIO_SPATIAL_SOUND_REF AUDIO_SOUND_POOL::CreateSpatialSound(const PRIMITIVE_NAME &name, INT32)
{
    LogFormat("AUDIO_SYSTEM : Cannot load %s sound - Reason :", name.GetText().GetCharacters());
    LogText("No active bank");
    LogText("\n");
    return AUDIO_SPATIAL_SOUND_REF();
}

META_DEFINE_NAMED_CLASS(AUDIO_SOUND_POOL, "AUDIO_SOUND_POOL")
