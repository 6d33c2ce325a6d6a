/*
 * Keeps a fixed set of text boxes for one button code, so that cues reuse boxes instead of making
 * new ones. The constructor fills the slots with hidden boxes; taking one empties its slot and
 * shows it, and returning one hides it and fills a slot. An empty slot therefore stands for a box
 * in use.
 */
#include "COMMON/PRESENTATION/game_rolling_button_dispenser.h"

#include "COMMON/INFORMATION/game_button_code.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"

META_DEFINE_CLASS_BUILDER(GAME_ROLLING_BUTTON_DISPENSER)

void GAME_ROLLING_BUTTON_DISPENSER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_ROLLING_BUTTON_DISPENSER", sizeof(GAME_ROLLING_BUTTON_DISPENSER),
                        META_OBJECT::GetStaticMetaType());
}

GAME_ROLLING_BUTTON_DISPENSER::GAME_ROLLING_BUTTON_DISPENSER(GAME_HUD_PANEL &hud, INT32 code) : Code(code)
{
    for (DISPLAY_TEXT_BOX_REF &slot : SlotTable)
    {
        slot = hud.CreateTextBox(PRIMITIVE_TEXT(FONT_NAME), FONT_SIZE,
                                 GRAPHIC_INTERFACE_TEXT_JUSTIFICATION(2), GetButtonGlyphText(code));
        StandGlyphOnBoxBottom(*slot);
        slot->ItIsVisible = false;
    }
}

void GAME_ROLLING_BUTTON_DISPENSER::StandGlyphOnBoxBottom(DISPLAY_TEXT_BOX &text_box)
{
    // The font sets its symbols on the baseline, above the line's descent: the glyph is lowered
    // by that much, so that it fills the square the cue places it in.
    GRAPHIC_INTERFACE_TEXT &text = *text_box.InterfaceText;
    // Without a font or a first character there is no glyph to measure, and the offset stays as it
    // was.
    if (text.Font.IsNull() || text.Text.GetCharacterCount() == 0)
        return;
    const GRAPHIC_FONT_CHARACTER_DATA *glyph = text.Font->GetCharacterData(text.Text.GetCharacters()[0]);
    if (glyph == nullptr)
        return;
    // The font's offset is scaled to the screen height and the text's scale, with its sign turned:
    // a glyph offset of -0.01 at scale 1 gives 0.01 x SCREEN_HEIGHT. Only the first character is
    // measured.
    text.Offset.Y = -glyph->Offset.Y * DISPLAY_CONTROL::SCREEN_HEIGHT * text.GetScale();
    // The mesh is rebuilt after the offset changes, so that it takes in the new value.
    text.BuildGlyphMesh();
}

DISPLAY_TEXT_BOX_REF GAME_ROLLING_BUTTON_DISPENSER::TakeTextBox()
{
    for (DISPLAY_TEXT_BOX_REF &slot : SlotTable)
        if (!slot.IsNull())
        {
            // The local reference holds the box while its slot is emptied.
            DISPLAY_TEXT_BOX_REF text_box = slot;
            slot = nullptr;
            text_box->ItIsVisible = true;
            return text_box;
        }
    return DISPLAY_TEXT_BOX_REF();
}

void GAME_ROLLING_BUTTON_DISPENSER::ReturnTextBox(DISPLAY_TEXT_BOX &text_box)
{
    // Boxes have no fixed slot: the first gap takes whichever box comes back. Neither the box's
    // glyph nor its presence in another slot is checked, so callers must return each taken box
    // once, to the dispenser it came from.
    for (DISPLAY_TEXT_BOX_REF &slot : SlotTable)
        if (slot.IsNull())
        {
            text_box.ItIsVisible = false;
            slot = &text_box;
            return;
        }
}
