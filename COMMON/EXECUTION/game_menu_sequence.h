#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

// The chain of menu panels, as far as the game modes reach it: a finished mode asks it for the
// panel that follows. The panels themselves grow from this one.
class GAME_MENU_SEQUENCE : public META_COUNTED_OBJECT
{
public:
    // No panel asked for.
    static constexpr INT32 NO_PANEL = -1;

    // No panel asked for.
    GAME_MENU_SEQUENCE() = default;

    // Asks for the panel of the index to be shown next.
    virtual void RequestPanel(INT32 panel_index) { RequestedPanel = panel_index; }
    // Returns the panel last asked for, NO_PANEL when none was.
    INT32 GetRequestedPanel() const { return RequestedPanel; }

    META_DECLARE_CLASS()

private:
    INT32 RequestedPanel = NO_PANEL;
};
