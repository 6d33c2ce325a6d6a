/*
 * Gives the base effect, which leaves the sound untouched and stays on it until removed from
 * outside.
 */
#include "MEDIA/COMMON/AUDIO/SOUND/audio_sound_effect.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

bool AUDIO_SOUND_EFFECT::Apply(AUDIO_SOUND &, const PRIMITIVE_TIME &)
{
    return true;
}

META_DEFINE_NAMED_CLASS(AUDIO_SOUND_EFFECT, "AUDIO_SOUND_EFFECT")
