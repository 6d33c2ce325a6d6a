#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// The in-bout HUD, as far as the options and the scoring reach it: whether the visual input
// cues are shown, the two fighters' qualities and the cues' hit mark. The HUD panel itself
// (its layout, texts, cues and bars) grows from this one.
class GAME_HUD_PANEL : public META_OBJECT
{
public:
    // Cues shown.
    GAME_HUD_PANEL();

    // Returns the HUD, creating it on first use.
    static GAME_HUD_PANEL &GetInstance();
    // Releases the HUD; the next GetInstance makes a new one.
    static void RemoveInstance();
    // Releases the HUD and makes the given one (referenced) the HUD; null as RemoveInstance.
    static void ReplaceInstance(GAME_HUD_PANEL *hud);

    // Stores whether the visual cues are shown.
    virtual void SetVisualCuesDisplayed(bool it_displays_visual_cues);
    // Shows the two fighters' qualities on the score bars.
    virtual void SetQualities(REAL32 player_one_quality, REAL32 player_two_quality);
    // Marks for the hit effect every rolling cue whose first element asks for it.
    virtual void MarkRollingCueHits();
    // Returns the qualities last shown.
    REAL32 GetQuality(INT32 player_index) const { return QualityTable[player_index]; }
    // Tells whether the visual cues are shown.
    bool AreVisualCuesDisplayed() const { return VisualCuesDisplayed; }

    META_DECLARE_CLASS()

private:
    bool VisualCuesDisplayed;
    REAL32 QualityTable[2];
};
