#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "MEDIA/COMMON/AUDIO/SOUND/audio_spatial_sound.h"

// The sound index that asks for no particular sample.
constexpr INT32 AUDIO_NO_INDEX = INT32(0x80000000);

// The banks of named sounds, in load order; only active banks make sounds.
class AUDIO_SOUND_POOL : public META_COUNTED_OBJECT
{
public:
    // A paused sound of the name from the first active bank that knows it; null when none.
    AUDIO_SOUND_REF CreateSound(const PRIMITIVE_NAME &name, INT32 requested_index);
    // The same for a sound defined "spatial"; when no active bank knows the name, writes
    // "AUDIO_SYSTEM : Cannot load <name> sound - Reason :No active bank" on the debug output.
    AUDIO_SPATIAL_SOUND_REF CreateSpatialSound(const PRIMITIVE_NAME &name, INT32 requested_index);

    META_DECLARE_CLASS()
};
