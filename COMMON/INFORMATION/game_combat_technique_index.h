#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// A technique of the game, 0 to 41 (41 the dodge used for debugging), -1 for none.
typedef INT32 GAME_COMBAT_TECHNIQUE_INDEX;

// The number of techniques.
constexpr INT32 GAME_COMBAT_TECHNIQUE_COUNT = 42;
// No technique.
constexpr GAME_COMBAT_TECHNIQUE_INDEX GAME_COMBAT_TECHNIQUE_INDEX_None = -1;
// The dodge, used for debugging only.
constexpr GAME_COMBAT_TECHNIQUE_INDEX GAME_COMBAT_TECHNIQUE_INDEX_Dodge = 41;

class META_TYPE;

// Returns the 4-byte enumeration type "GAME_COMBAT_TECHNIQUE_INDEX", built on first use.
META_TYPE *GetCombatTechniqueIndexMetaType();
