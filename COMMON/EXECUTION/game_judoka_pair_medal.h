#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_enum_type.h"

// A podium medal.
enum GAME_JUDOKA_PAIR_MEDAL : INT32
{
    GAME_JUDOKA_PAIR_MEDAL_Gold = 0,
    GAME_JUDOKA_PAIR_MEDAL_Silver = 1,
    GAME_JUDOKA_PAIR_MEDAL_Bronze = 2
};

// The enumeration type "GAME_JUDOKA_PAIR_MEDAL".
META_DECLARE_ENUM_BUILDER(GAME_JUDOKA_PAIR_MEDAL)
