#pragma once

#include "COMMON/PRESENTATION/PANEL/game_options_list_panel.h"

// The options menu: the pad's controls, the keyboard's controls, the technique menu, the
// language options, back to the main menu. The line chosen is kept in "OptionsSelectedIndex";
// back leaves for the main menu and wins over validate.
class GAME_OPTIONS_MENU_PANEL : public GAME_OPTIONS_LIST_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 17;
    // The setting that keeps the line chosen.
    static constexpr const char *SELECTION_SETTING_NAME = "OptionsSelectedIndex";

    // Its layout files.
    GAME_OPTIONS_MENU_PANEL();

    META_DECLARE_CLASS()

protected:
    // Keeps the line and opens its screen.
    void TakeSelectedLine() override;
};
