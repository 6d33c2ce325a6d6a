#pragma once

#include "COMMON/PRESENTATION/game_display_element.h"
#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "MEDIA/COMMON/DISPLAY/display_control.h"
#include "MEDIA/COMMON/DISPLAY/display_panel_ref.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box_ref.h"

// A text of the explanation screens on a translucent black background fitted to it, placed by
// the middle of its bottom edge. Scripts place it through its Lua class
// "GAME_DISPLAY_CENTERED_TEXT_BOX".
class GAME_DISPLAY_CENTERED_TEXT_BOX : public DISPLAY_CONTROL
{
public:
    // The font and size of the text.
    static constexpr const char *FONT_NAME = "futuram";
    static constexpr INT32 FONT_SIZE = 18;

    DISPLAY_TEXT_BOX_REF TextBox;
    DISPLAY_PANEL_REF Background;
    // The middle of the bottom edge, in virtual-screen pixels.
    MATH_VECTOR_2 CenterBottomPosition;
    // The background's rectangle: minimum x, minimum y, maximum x, maximum y.
    MATH_VECTOR_2 BoxMinimum;
    MATH_VECTOR_2 BoxMaximum;

    // The two pieces made and not yet attached, the box empty at (0, 0).
    GAME_DISPLAY_CENTERED_TEXT_BOX();

    // Places itself and attaches the background ("dummy", black at half opacity) and the text
    // (centred, in the text font), undimmed.
    void CreateInterfaceObjects() override;
    // Places the text 200 pixels wide and tall above the point and fits the background to it.
    void SetCenterBottomPosition(const MATH_VECTOR_2 &position);
    // Shows the translation of the label and fits the background.
    void SetLabel(const PRIMITIVE_NAME &label);
    // Shows the translation of the label with one argument and fits the background.
    void SetTextWithArgument(const PRIMITIVE_NAME &label, const PRIMITIVE_NAME &argument_name,
                             const FOREIGN_TEXT &argument);
    // Sets the text's justification.
    void SetJustification(INT32 justification);
    // Fits the background to a text of the extent (pixels) above the bottom-centre point.
    void FitBackground(const MATH_VECTOR_2 &text_extent);
    // Returns the anchor point of the box (0 top-left to 8 bottom-right, row by row; (0, 0)
    // for any other index).
    MATH_VECTOR_2 GetAnchor(INT32 anchor_index) const;
    // Pushes the text box to Lua as a "GAME_DISPLAY_CENTERED_TEXT_BOX".
    void PushToLua(lua_State *state) override;

    META_DECLARE_CLASS()

private:
    // Measures the laid-out text and fits the background to it.
    void Refit();
};
