#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// The in-bout HUD, as far as the options reach it: whether the visual input cues are shown.
// The HUD panel itself (its layout, texts, cues and bars) grows from this one.
class GAME_HUD_PANEL : public META_OBJECT
{
public:
    // Cues shown.
    GAME_HUD_PANEL();

    // Returns the HUD, creating it on first use.
    static GAME_HUD_PANEL &GetInstance();
    // Releases the HUD; the next GetInstance makes a new one.
    static void RemoveInstance();

    // Stores whether the visual cues are shown.
    virtual void SetVisualCuesDisplayed(bool it_displays_visual_cues);
    // Tells whether the visual cues are shown.
    bool AreVisualCuesDisplayed() const { return VisualCuesDisplayed; }

    META_DECLARE_CLASS()

private:
    bool VisualCuesDisplayed;
};
