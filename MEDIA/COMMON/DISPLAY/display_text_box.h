#pragma once

#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

// A text control of a layout, as far as the game drives it: its name, its text (or the
// dictionary label it shows), its visibility and its placement on the 640 x 480 virtual
// screen. Drawing it grows from this one.
class DISPLAY_TEXT_BOX : public META_OBJECT
{
public:
    // Named, empty, visible, placed at the origin with no extent.
    explicit DISPLAY_TEXT_BOX(const PRIMITIVE_NAME &name = PRIMITIVE_NAME());

    // Returns the control's name in its layout.
    const PRIMITIVE_NAME &GetName() const { return Name; }
    // Sets the text shown; the label is forgotten.
    void SetText(const FOREIGN_TEXT &text);
    // Shows the translation of the label in the current language (empty without a language).
    void SetLabel(const PRIMITIVE_NAME &label);
    // Returns the text shown.
    const FOREIGN_TEXT &GetText() const { return Text; }
    // Returns the label last set, empty after SetText.
    const PRIMITIVE_NAME &GetLabel() const { return Label; }
    // Shows or hides the control.
    void SetVisible(bool it_is_visible) { ItIsVisible = it_is_visible; }
    // Tells whether the control is shown.
    bool IsVisible() const { return ItIsVisible; }
    // Places the control between the given edges.
    void SetPlacement(REAL32 left, REAL32 top, REAL32 right, REAL32 bottom);
    // Returns an edge of the placement.
    REAL32 GetLeft() const { return Left; }
    REAL32 GetTop() const { return Top; }
    REAL32 GetRight() const { return Right; }
    REAL32 GetBottom() const { return Bottom; }
    // Takes a changed placement or text into what is drawn.
    void Refresh() { ++RefreshCount; }
    // Returns how often the control was refreshed.
    INT32 GetRefreshCount() const { return RefreshCount; }

    META_DECLARE_CLASS()

private:
    PRIMITIVE_NAME Name;
    FOREIGN_TEXT Text;
    PRIMITIVE_NAME Label;
    bool ItIsVisible;
    REAL32 Left, Top, Right, Bottom;
    INT32 RefreshCount;
};
