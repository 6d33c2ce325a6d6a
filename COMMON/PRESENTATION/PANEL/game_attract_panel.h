#pragma once

#include "COMMON/EXECUTION/game_menu_panel_index.h"
#include "COMMON/PRESENTATION/PANEL/game_panel.h"

// The attract screen: its layout alone, fed by the first pad only.
class GAME_ATTRACT_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = GAME_MENU_PANEL_INDEX_Attract;

    // Its layout files.
    GAME_ATTRACT_PANEL();

    // The base Load, the second pad left unread.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;

    META_DECLARE_CLASS()
};
