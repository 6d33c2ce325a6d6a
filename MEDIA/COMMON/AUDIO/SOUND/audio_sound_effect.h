#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

class AUDIO_SOUND;

// Something done to a sound at every audio update; the base does nothing and stays.
class AUDIO_SOUND_EFFECT : public META_COUNTED_OBJECT
{
public:
    // Works on the sound for the step; answers whether the effect stays on the sound.
    virtual bool Apply(AUDIO_SOUND &sound, const PRIMITIVE_TIME &step);

    META_DECLARE_CLASS()
};
