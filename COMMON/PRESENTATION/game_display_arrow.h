#pragma once

#include "COMMON/PRESENTATION/game_display_element.h"
#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "MEDIA/COMMON/DISPLAY/display_control.h"
#include "MEDIA/COMMON/DISPLAY/display_panel_ref.h"

class GAME_DISPLAY_CENTERED_TEXT_BOX;
class GAME_DISPLAY_FRAMED_PANEL;

// A vertical arrow of the explanation screens, from a text box to a frame: a shaft and a head
// made of two panels. Scripts place it through its Lua class "GAME_DISPLAY_ARROW".
class GAME_DISPLAY_ARROW : public DISPLAY_CONTROL
{
public:
    // Half width of the head; the shaft is as wide as this value.
    REAL32 Thickness;
    DISPLAY_PANEL_REF Shaft;
    // Hidden whenever the arrow is placed.
    DISPLAY_PANEL_REF SparePiece;
    DISPLAY_PANEL_REF Head;
    // The arrow's two ends, in virtual-screen pixels.
    MATH_VECTOR_2 StartPosition;
    MATH_VECTOR_2 EndPosition;

    // Thickness 20, both ends at (0, 0), the three pieces made and not yet attached.
    GAME_DISPLAY_ARROW();

    // Places itself over the screen and attaches its pieces with their textures, undimmed and
    // opaque white.
    void CreateInterfaceObjects() override;
    // Lays a vertical arrow out: the head ends at the end point, the shaft runs from the start
    // to the head. An arrow whose ends differ in x is left as it was.
    void UpdatePlacement();
    // Sets both ends so that the arrow joins the text box to the frame, at the frame's centre x:
    // down to the frame's top when the frame lies below the text, else up to its bottom.
    void SnapFramedPanelFromTextBox(const GAME_DISPLAY_FRAMED_PANEL &framed_panel,
                                    const GAME_DISPLAY_CENTERED_TEXT_BOX &text_box);
    // Pushes the arrow to Lua as a "GAME_DISPLAY_ARROW".
    void PushToLua(lua_State *state) override;

    META_DECLARE_CLASS()
};
