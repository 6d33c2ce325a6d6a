#pragma once

#include "COMMON/INFORMATION/game_transition_zone_length.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// The durations of the transition zones, in seconds: five static attributes of the class's
// type, zero until "transition_zone_length_configuration.txt" sets them (an "initialize
// GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION" block of the global configuration). The singleton
// reads the file when it is made.
class GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION : public META_OBJECT
{
public:
    // Has the global configuration read "transition_zone_length_configuration.txt".
    GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION();

    // Returns the singleton, creating it (and reading its file) on first use.
    static GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION &GetInstance();
    // Releases the singleton; the durations stay, and the next GetInstance reads the file again.
    static void RemoveInstance();

    // Returns the duration of the zone length 0 to 4 (None, Short, Medium, Long, Dodge); 0
    // seconds for any other value.
    PRIMITIVE_TIME GetDuration(INT32 zone_length) const;

    META_DECLARE_CLASS()
    // Adds the five durations as static attributes.
    static void RegisterMetaMembers(META_TYPE &type);

    static REAL32 DurationVeryShort;
    static REAL32 DurationShort;
    static REAL32 DurationMedium;
    static REAL32 DurationLong;
    static REAL32 DurationDodge;
};
