#pragma once

#include "COMMON/EXECUTION/game_menu_panel_index.h"
#include "COMMON/PRESENTATION/PANEL/game_control_picture_panel.h"

// The pad's buttons.
class GAME_JOYPAD_PANEL : public GAME_CONTROL_PICTURE_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = GAME_MENU_PANEL_INDEX_Joypad;

    // Its layout files and the pictures "gamepad_control_<language>".
    GAME_JOYPAD_PANEL();

    META_DECLARE_CLASS()
};
