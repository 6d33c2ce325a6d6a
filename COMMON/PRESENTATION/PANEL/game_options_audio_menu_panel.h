#pragma once

#include "COMMON/EXECUTION/game_menu_panel_index.h"
#include "COMMON/PRESENTATION/PANEL/game_options_page_panel.h"

// The audio options' page, still to come.
class GAME_OPTIONS_AUDIO_MENU_PANEL : public GAME_OPTIONS_PAGE_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = GAME_MENU_PANEL_INDEX_AudioOptions;

    // Its layout files.
    GAME_OPTIONS_AUDIO_MENU_PANEL();

    META_DECLARE_CLASS()
};
