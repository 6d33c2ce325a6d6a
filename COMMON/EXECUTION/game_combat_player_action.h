#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_enum_type.h"

// A player's pad action: the three attack buttons, the four directions, the four stick turns.
enum GAME_COMBAT_PLAYER_ACTION : INT32
{
    GAME_COMBAT_PLAYER_ACTION_None = 0,
    GAME_COMBAT_PLAYER_ACTION_Arm = 1,
    GAME_COMBAT_PLAYER_ACTION_Leg = 2,
    GAME_COMBAT_PLAYER_ACTION_Hip = 3,
    GAME_COMBAT_PLAYER_ACTION_Up = 7,
    GAME_COMBAT_PLAYER_ACTION_Down = 8,
    GAME_COMBAT_PLAYER_ACTION_Right = 9,
    GAME_COMBAT_PLAYER_ACTION_Left = 10,
    GAME_COMBAT_PLAYER_ACTION_RotatingClockwise = 11,
    GAME_COMBAT_PLAYER_ACTION_RotatingCounterClockwise = 12,
    GAME_COMBAT_PLAYER_ACTION_Pushing = 13,
    GAME_COMBAT_PLAYER_ACTION_Pulling = 14
};

// The enumeration type "GAME_COMBAT_PLAYER_ACTION".
META_DECLARE_ENUM_BUILDER(GAME_COMBAT_PLAYER_ACTION)
