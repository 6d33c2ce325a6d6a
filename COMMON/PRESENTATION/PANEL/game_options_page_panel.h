#pragma once

#include "COMMON/PRESENTATION/PANEL/game_panel.h"

// A page of the options still to come: its message, and validate or back to the options.
class GAME_OPTIONS_PAGE_PANEL : public GAME_PANEL
{
public:
    // The base step; then validate or back on player one's pad returns to the options.
    void Update() override;
};
