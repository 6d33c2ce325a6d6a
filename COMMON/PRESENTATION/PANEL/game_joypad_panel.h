#pragma once

#include "COMMON/PRESENTATION/PANEL/game_control_picture_panel.h"

// The pad's buttons.
class GAME_JOYPAD_PANEL : public GAME_CONTROL_PICTURE_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 26;

    // Its layout files and the picture "gamepad_control_french".
    GAME_JOYPAD_PANEL();

    META_DECLARE_CLASS()
};
