#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box_ref.h"

class DISPLAY_TEXT_BOX;
class GAME_HUD_PANEL;

// The pool of glyph text boxes of one button code: made once on the HUD, taken by the rolling
// cues' elements and given back.
class GAME_ROLLING_BUTTON_DISPENSER : public META_OBJECT
{
public:
    // The text boxes of a pool.
    static constexpr INT32 CAPACITY = 15;
    // The button font and its size.
    static constexpr const char *FONT_NAME = "futuram";
    static constexpr INT32 FONT_SIZE = 30;

    // Fills every slot with a hidden text box of the HUD showing the code's glyph in the button font,
    // its bottom on the box's bottom.
    GAME_ROLLING_BUTTON_DISPENSER(GAME_HUD_PANEL &hud, INT32 code);

    // Empties the first full slot and answers its box, made visible; null when all are taken.
    DISPLAY_TEXT_BOX_REF TakeTextBox();
    // Puts the box, hidden, in the first empty slot; nothing when none is empty.
    void ReturnTextBox(DISPLAY_TEXT_BOX &text_box);
    // Returns CAPACITY.
    INT32 GetCapacity() const { return CAPACITY; }
    // Returns the button code.
    INT32 GetCode() const { return Code; }

    META_DECLARE_CLASS()

private:
    // Lowers the box's glyph from the font's baseline to the box's bottom.
    static void StandGlyphOnBoxBottom(DISPLAY_TEXT_BOX &text_box);

    INT32 Code;
    DISPLAY_TEXT_BOX_REF SlotTable[CAPACITY];
};
