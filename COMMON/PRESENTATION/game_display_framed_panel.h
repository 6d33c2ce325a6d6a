#pragma once

#include "COMMON/PRESENTATION/game_display_element.h"
#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "MEDIA/COMMON/DISPLAY/display_control.h"
#include "MEDIA/COMMON/DISPLAY/display_panel_ref.h"

// A frame of the explanation screens drawn around a part of the in-bout HUD: four lines and
// four corners (one corner picture mirrored into each). It grows around the element
// rectangles it is given. Scripts place it through its Lua class "GAME_DISPLAY_FRAMED_PANEL".
class GAME_DISPLAY_FRAMED_PANEL : public DISPLAY_CONTROL
{
public:
    // The pieces: top, bottom, left and right lines, then the top-left, top-right, bottom-right
    // and bottom-left corners.
    static constexpr INT32 PIECE_COUNT = 8;
    // The entries of the element extents shared by every frame.
    static constexpr INT32 ELEMENT_EXTENT_COUNT = 18;
    // The index of AddElementAtCueIndex that frames an element of the HUD's rolling cue.
    static constexpr INT32 CUE_ELEMENT_INDEX = 10;

    DISPLAY_PANEL_REF Pieces[PIECE_COUNT];
    // The width of the border.
    REAL32 BordureSize;
    // The outer rectangle; empty as minimum (640, 480), maximum (0, 0).
    MATH_VECTOR_2 ExtentMinimum;
    MATH_VECTOR_2 ExtentMaximum;

    // The pieces made and not yet attached, border 0, the empty extent.
    GAME_DISPLAY_FRAMED_PANEL();

    // Places itself over the screen and attaches the eight pieces with their textures, the
    // corners' sub-images mirrored, undimmed and opaque white.
    void CreateInterfaceObjects() override;
    // Sets the empty extent.
    void ResetExtent();
    // Places the frame around the inner rectangle with the border.
    void PlaceAround(const MATH_VECTOR_2 &minimum, const MATH_VECTOR_2 &maximum);
    // Grows the frame around the element rectangle.
    void AddElement(const MATH_VECTOR_2 &minimum, const MATH_VECTOR_2 &maximum);
    // Grows the frame around an entry of the element extents (index 0 to 9), moved down 35
    // pixels per player row (player mod 3) and mirrored on the screen's width for a player of 3
    // or more; index 10 frames the glyph of the element numbered by the player in the HUD's
    // first rolling cue. Answers false, the frame unchanged, for any other index or element.
    bool AddElementAtCueIndex(INT32 index, INT32 player);
    // Grows the frame around an entry of the element extents (0 to 17), mirrored on the
    // screen's width for player 1; false, the frame unchanged, outside the table.
    bool AddElementAtPlayerIndex(INT32 index, INT32 player);
    // Returns the anchor point of the extent (see GetRectangleAnchor).
    MATH_VECTOR_2 GetAnchor(INT32 anchor_index) const;
    // Pushes the frame to Lua as a "GAME_DISPLAY_FRAMED_PANEL".
    void PushToLua(lua_State *state) override;

    // Stores a rectangle in the element extents; false outside 0 to 17.
    static bool SetExtentAtIndex(INT32 index, const MATH_VECTOR_2 &minimum, const MATH_VECTOR_2 &maximum);
    // Reads an entry of the element extents; false outside 0 to 17.
    static bool GetExtentAtIndex(INT32 index, MATH_VECTOR_2 &minimum, MATH_VECTOR_2 &maximum);

    META_DECLARE_CLASS()
};
