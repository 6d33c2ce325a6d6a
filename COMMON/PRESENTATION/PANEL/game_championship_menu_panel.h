#pragma once

#include "COMMON/PRESENTATION/PANEL/game_combat_mode_panel.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"

class GAME_CHAMPIONSHIP;

// The championship's options: round duration, difficulty, dojo (championship hall, stadium,
// world arena or one of them drawn at random), game speed and visual cues.
class GAME_CHAMPIONSHIP_MENU_PANEL : public GAME_COMBAT_MODE_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 5;

    // Its layout files and lines.
    GAME_CHAMPIONSHIP_MENU_PANEL();

    INT32 GetFirstDojoIndex() const override { return 1; }
    INT32 GetDojoCount() const override { return 6; }
    bool IsDojoSelectable(INT32 dojo_index) const override;
    void StartCombatSequence() override;

    // The championship of the screen's values and the chosen judoka, configured; a random dojo
    // is drawn first.
    COUNTED_REF_TO_<GAME_CHAMPIONSHIP> CreateChampionship();

    META_DECLARE_CLASS()
};
