#pragma once

#include "COMMON/INFORMATION/game_dojo_configuration.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "WORLD/COMMON/VIRTUAL/virtual_sector.h"

// The arena: a world sector without entity script, with the contest-area geometry of the dojo
// and the dojo kind's name ("traditional", "championship", "stadium", ...).
class GAME_DOJO : public VIRTUAL_SECTOR
{
public:
    // Default contest areas, empty name.
    GAME_DOJO() = default;

    // The contest-area geometry.
    GAME_DOJO_CONFIGURATION Configuration;
    // The dojo kind's name.
    PRIMITIVE_TEXT Name;

    META_DECLARE_CLASS()
};
