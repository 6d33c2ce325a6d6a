#pragma once

#include "COMMON/PRESENTATION/PANEL/game_panel.h"

// The attract screen: its layout alone, fed by the first pad only.
class GAME_ATTRACT_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 14;

    // Its layout files.
    GAME_ATTRACT_PANEL();

    // The base Load, the second pad left unread.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;

    META_DECLARE_CLASS()
};
