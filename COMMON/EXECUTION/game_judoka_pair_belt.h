#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_enum_type.h"

// A fighter's belt.
enum GAME_JUDOKA_PAIR_BELT : INT32
{
    GAME_JUDOKA_PAIR_BELT_Black = 0,
    GAME_JUDOKA_PAIR_BELT_Red = 1,
    GAME_JUDOKA_PAIR_BELT_RedAndWhite = 2,
    GAME_JUDOKA_PAIR_BELT_White = 3
};

// The enumeration type "GAME_JUDOKA_PAIR_BELT".
META_DECLARE_ENUM_BUILDER(GAME_JUDOKA_PAIR_BELT)
