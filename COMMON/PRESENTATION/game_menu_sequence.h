#pragma once

#include "COMMON/EXECUTION/game_combat_screen.h"

// The chain of menu panels, as far as the game modes reach it: a finished mode asks it for the
// panel that follows, through its handle. The panels themselves grow from this one.
class GAME_MENU_SEQUENCE : public GAME_COMBAT_SCREEN::MENU_SEQUENCE
{
public:
    // No panel asked for.
    static constexpr INT32 NO_PANEL = -1;

    // No panel asked for.
    GAME_MENU_SEQUENCE() = default;

    // Asks for the panel of the index to be shown next.
    void RequestPanel(INT32 panel_index) override { RequestedPanel = panel_index; }
    // Returns the panel last asked for, NO_PANEL when none was.
    INT32 GetRequestedPanel() const { return RequestedPanel; }

    META_DECLARE_CLASS()

private:
    INT32 RequestedPanel = NO_PANEL;
};
