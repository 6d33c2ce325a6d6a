#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_enum_type.h"

// The length class of a transition's timing window; -1 for a difficulty line whose zone
// letter is not recognised.
enum GAME_TRANSITION_ZONE_LENGTH : INT32
{
    GAME_TRANSITION_ZONE_LENGTH_Unrecognized = -1,
    GAME_TRANSITION_ZONE_LENGTH_None = 0,
    GAME_TRANSITION_ZONE_LENGTH_Short = 1,
    GAME_TRANSITION_ZONE_LENGTH_Medium = 2,
    GAME_TRANSITION_ZONE_LENGTH_Long = 3,
    GAME_TRANSITION_ZONE_LENGTH_Dodge = 4
};

// The enumeration type "GAME_TRANSITION_ZONE_LENGTH".
META_DECLARE_ENUM_BUILDER(GAME_TRANSITION_ZONE_LENGTH)
