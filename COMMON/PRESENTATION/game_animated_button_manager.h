#pragma once

#include "COMMON/PRESENTATION/game_rolling_visual_cue_element.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

#include <vector>

class GAME_HUD_PANEL;

// The glyphs a rolling cue has let go, fading out on the HUD until they go back to its
// dispensers.
class GAME_ANIMATED_BUTTON_MANAGER : public META_OBJECT
{
public:
    // Links the HUD whose dispensers take the glyphs back.
    void Initialize(GAME_HUD_PANEL &hud);
    // Sets the element fading from alpha 1 to 0 over the duration and keeps a copy of it.
    void AddFadingElement(GAME_ROLLING_VISUAL_CUE_ELEMENT &element, const PRIMITIVE_TIME &duration);
    // Ends every fade at alpha 1, gives every glyph back to the HUD and empties the list.
    void Reset();
    // Moves every fade on by the step: a running one sets its glyph's alpha and shows it; one that
    // has ended hides its glyph, gives it back and leaves the list.
    void Update(const PRIMITIVE_TIME &step);
    // Returns the elements fading.
    INT32 GetFadingElementCount() const { return INT32(FadingElements.size()); }
    // Returns the fading element of the index.
    const GAME_ROLLING_VISUAL_CUE_ELEMENT &GetFadingElement(INT32 index) const
    {
        return FadingElements[size_t(index)];
    }

    META_DECLARE_CLASS()

private:
    // Gives the element's glyph back to the HUD, or drops it without a HUD.
    void ReleaseGlyph(GAME_ROLLING_VISUAL_CUE_ELEMENT &element);

    std::vector<GAME_ROLLING_VISUAL_CUE_ELEMENT> FadingElements;
    COUNTED_LINK_TO_<META_COUNTED_OBJECT> Panel;
};
