#pragma once

#include "COMMON/PRESENTATION/PANEL/game_options_page_panel.h"

// The video options' page, still to come.
class GAME_OPTIONS_VIDEO_MENU_PANEL : public GAME_OPTIONS_PAGE_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 21;

    // Its layout files.
    GAME_OPTIONS_VIDEO_MENU_PANEL();

    META_DECLARE_CLASS()
};
