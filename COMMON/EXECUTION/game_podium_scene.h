#pragma once

#include "COMMON/EXECUTION/game_combat.h"

// The podium scene that ends a championship, as far as the rules data reach it: a match kind
// the combat observer recognises by its type. Its display time and medals grow from this one.
class GAME_PODIUM_SCENE : public GAME_COMBAT
{
public:
    META_DECLARE_CLASS()
};
