#pragma once

#include "COMMON/EXECUTION/game_combat_sequence.h"
#include "COMMON/EXECUTION/game_menu_panel_index.h"

// The self-running demonstration: a random dojo and a pair from a table of ten, one unlimited
// computer bout with the intro skipped.
class GAME_DEMO_COMBAT_SEQUENCE : public GAME_COMBAT_SEQUENCE
{
public:
    // The number of entries of the pair table.
    static constexpr INT32 PAIR_COUNT = 10;

    // A random dojo kind (0 to 3), AI level 2 and a pair of the table other than the one drawn
    // last time, each index at most 8.
    GAME_DEMO_COMBAT_SEQUENCE();

    // Builds the arena and the demonstration bout, scoring level 0.
    void StartInLevel(GAME_LEVEL &level) override;
    // Returns the entry of the pair table drawn last, -1 before the first.
    static INT32 GetLastPairIndex();

    META_DECLARE_CLASS()

protected:
    INT32 GetFinishedPanel() const override { return GAME_MENU_PANEL_INDEX_MainMenu; }
};
