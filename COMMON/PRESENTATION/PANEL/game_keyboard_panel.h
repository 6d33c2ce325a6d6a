#pragma once

#include "COMMON/EXECUTION/game_menu_panel_index.h"
#include "COMMON/PRESENTATION/PANEL/game_control_picture_panel.h"

// The keyboard's keys.
class GAME_KEYBOARD_PANEL : public GAME_CONTROL_PICTURE_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = GAME_MENU_PANEL_INDEX_Keyboard;

    // Its layout files and the pictures "keyboard_control_<language>".
    GAME_KEYBOARD_PANEL();

    META_DECLARE_CLASS()
};
