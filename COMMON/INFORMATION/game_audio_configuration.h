#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

// The audio options: three volumes, reachable through reflection by their names. An embedded
// value whose one virtual operation answers its type.
class GAME_AUDIO_CONFIGURATION
{
public:
    // Menu and ambiance volumes 0.0, effects volume 1.0.
    GAME_AUDIO_CONFIGURATION();
    virtual ~GAME_AUDIO_CONFIGURATION() = default;

    // Returns the type of the object's class.
    virtual META_TYPE *GetMetaType() const;

    REAL32 MenuVolume;
    REAL32 AmbianceVolume;
    REAL32 EffectsVolume;

    META_DECLARE_VALUE_CLASS()
    // Adds the three volumes.
    static void RegisterMetaMembers(META_TYPE &type);
};
