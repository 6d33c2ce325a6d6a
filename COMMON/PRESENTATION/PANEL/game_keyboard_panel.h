#pragma once

#include "COMMON/PRESENTATION/PANEL/game_control_picture_panel.h"

// The keyboard's keys.
class GAME_KEYBOARD_PANEL : public GAME_CONTROL_PICTURE_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 25;

    // Its layout files and the picture "keyboard_control_french".
    GAME_KEYBOARD_PANEL();

    META_DECLARE_CLASS()
};
