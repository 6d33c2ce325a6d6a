#pragma once

#include "KERNEL/COMMON/MATH/math_vector_4.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/item.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text_justification.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_font_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_interface_text_ref_array.h"

// A vertical list of text items, one of which may be selected (and blinks between two
// colours) and one hilighted by the pointer. The pad moves the selection with wrap-around, the
// pointer hilights or selects the item under it; each change is reported to the owner. The
// panel's sprite is never built: only the item texts draw.
class DISPLAY_LIST_BOX : public DISPLAY_PANEL
{
public:
    // The most items a layout may give a list.
    static constexpr INT32 MAXIMUM_ITEM_COUNT = 4096;
    // A colour moving from one end to the other over a duration, in seconds.
    struct COLOR_TRANSITION
    {
        MATH_VECTOR_4 From;
        MATH_VECTOR_4 To;
        REAL32 ElapsedTime;
        REAL32 Duration;
    };

    // One interface text per item, same index.
    GRAPHIC_INTERFACE_TEXT_REF_ARRAY InterfaceTextTable;
    RASTER_RGBA_REAL_PIXEL FontColor;
    RASTER_RGBA_REAL_PIXEL HilightedFontColor;
    // One end of the selected item's blink.
    RASTER_RGBA_REAL_PIXEL SelectionFontColor;
    // The selected item's blink; not reflected.
    COLOR_TRANSITION SelectionBlink;
    // The selected item, -1 for none; not reflected.
    INT32 SelectionIndex;
    // The item under the pointer, -1 for none; not reflected.
    INT32 HilightIndex;
    // The pointer selects the item it is over without a click.
    bool AutoSelectEnabled;
    // What IsInteractive answers; not reflected.
    bool ItIsInteractive;
    PRIMITIVE_ARRAY_OF_<ITEM> ItemTable;
    GRAPHIC_INTERFACE_TEXT_JUSTIFICATION Justification;
    PRIMITIVE_TEXT FontName;
    // The character size in virtual-screen pixels.
    INT32 FontSize;
    // The distance between item lines in virtual-screen pixels; 0 computes it from the font.
    INT32 ItemSpacing;

    // No texts, colours (0, 0, 0, 0), hilight and selection (1, 0, 0, 1), no selection or
    // hilight, auto-selection on, interactive, no items, justification 0, size 0, spacing 0.
    DISPLAY_LIST_BOX();
    // Releases the items, the texts and the font.
    ~DISPLAY_LIST_BOX() override;

    bool IsInteractive() const override { return ItIsInteractive; }
    // Advances the children, then the selected item's blink by the main clock's time step.
    void UpdateAnimation() override;
    // Lays out, then places every item text on its line.
    void UpdateLayout() override;
    // Lays out, takes the font, computes a missing spacing, builds the item texts and selects
    // item 0 when focused.
    void CreateInterfaceObjects() override;
    // Draws every item text in order.
    void Render() override;
    // (NonFocusColor rgb, 0) while dimmed, else (FontColor rgb, 1).
    RASTER_RGBA_REAL_PIXEL GetModulateColor() const override;
    // Hilights or selects the item under the pointer; leaving clears the hilight.
    bool HandlePointerInput(DISPLAY_INPUT_DATA &input) override;
    // Moves the selection down or up with wrap-around.
    bool HandleJoypadInput(DISPLAY_INPUT_DATA &input) override;
    // The general keys, then "ItemCount", "ItemSpacing", "Item<n>" (n from 1), "SelectionColor" and
    // "HilightColor" up to the first key shallower than the first of them.
    void ReadSpecifics(const DISPLAY_LAYOUT_KEY_LIST &key_list, DISPLAY_USER_INTERFACE &user_interface,
                       INT32 &cursor) override;
    // Sets the number of items and of item texts; below the current count the selection and the
    // hilight become -1.
    void SetItemCount(INT32 count);

    // Advances the selected item's blink by the seconds, swapping its ends at each end, and
    // colours the item; nothing without a selection.
    void AdvanceSelectionBlink(REAL32 time_step);
    // Selects the item (-1 for none), the former selection back to the font colour; any other
    // index is ignored.
    void SetSelectionIndex(INT32 index);
    // Hilights the item (-1 for none); the selected item is never hilighted.
    void SetHilightIndex(INT32 index);
    // Sets the font colour and gives it to every item text but the selected one.
    void SetFontColor(const RASTER_RGBA_REAL_PIXEL &color);
    // Builds the item's text anew; nothing before the font is taken or for an unknown item.
    void UpdateItemText(INT32 index);
    // Shows the literal text on the item, dropping its label; an equal text changes nothing.
    void SetItemText(INT32 index, const FOREIGN_TEXT &text);
    // Sets the blink from 60 % of the way from the inverse font colour to the selection colour,
    // to the selection colour, over 0.8 s; the elapsed time stays.
    void ComputeBlinkColors();
    // The widest item text and the sum of the item texts' heights, in virtual-screen pixels.
    MATH_VECTOR_2 GetTextExtent() const;
    // The item text's line offset: its line ends ItemSpacing pixels below the one above.
    MATH_VECTOR_2 GetItemOffset(INT32 index) const;

    META_DECLARE_CLASS()
    // Registers the items, their texts, the selection, font, spacing and colour attributes, persistent.
    static void RegisterMetaMembers(META_TYPE &type);

protected:
    // Takes the label of the key "Item<n>" at the cursor into item n - 1; a number that is no item
    // is reported and ignored.
    void ReadItemLabel(const DISPLAY_LAYOUT_KEY_LIST &key_list, INT32 cursor);
    // Gives the item's text the colour, at once in its shader when built.
    void SetItemTextColor(INT32 index, const RASTER_RGBA_REAL_PIXEL &color);
    // Moves the item's text to the offset, laying it out again when it changed and is built.
    void SetItemTextOffset(INT32 index, const MATH_VECTOR_2 &offset);
    // The blink's colour at its elapsed time.
    RASTER_RGBA_REAL_PIXEL GetBlinkColor() const;
    // Drops the selection, the selected text back to the font colour.
    void ClearSelection();
    // The index of the item text whose hit band holds the height (normalised screen), -1 for
    // none.
    INT32 GetItemIndexAt(REAL32 y) const;

    GRAPHIC_FONT_REF Font;
    // The functor the item texts read the colour through.
    COLOR_FUNCTOR ColorFunctor;
};
