#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_enum_type.h"

// A fighter of the pair: player one, player two, or none.
enum GAME_JUDOKA_INDEX : INT32
{
    GAME_JUDOKA_INDEX_None = -1,
    GAME_JUDOKA_INDEX_PlayerOne = 0,
    GAME_JUDOKA_INDEX_PlayerTwo = 1
};

// The enumeration type "GAME_JUDOKA_INDEX".
META_DECLARE_ENUM_BUILDER(GAME_JUDOKA_INDEX)
