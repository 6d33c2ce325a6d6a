/*
 * Holds the small helpers that the arrow, text box and frame use to place controls, attach panels,
 * find anchor points and read Lua numbers.
 */
#include "COMMON/PRESENTATION/game_display_element.h"

#include "MEDIA/COMMON/DISPLAY/display_panel.h"

#include <lua.hpp>

MATH_VECTOR_2 GetRectangleAnchor(const MATH_VECTOR_2 &minimum, const MATH_VECTOR_2 &maximum,
                                 INT32 anchor_index)
{
    if (anchor_index < 0 || anchor_index > 8)
        return MATH_VECTOR_2(0.0f, 0.0f);
    const REAL32 x_table[3] = {minimum.X, 0.5f * (minimum.X + maximum.X), maximum.X};
    const REAL32 y_table[3] = {minimum.Y, 0.5f * (minimum.Y + maximum.Y), maximum.Y};
    // The remainder picks the column and the quotient the row: index 5 gives column 2 and row 1,
    // the middle of the right edge. The range check above keeps both within the tables.
    return MATH_VECTOR_2(x_table[anchor_index % 3], y_table[anchor_index / 3]);
}

void PlaceDisplayControl(DISPLAY_CONTROL &control, const MATH_VECTOR_2 &minimum, const MATH_VECTOR_2 &maximum)
{
    control.SetScreenRectangle(minimum, maximum);
    control.UpdateLayout();
}

void AttachDisplayPiece(DISPLAY_CONTROL &parent, DISPLAY_PANEL &piece, const char *texture_name)
{
    piece.SetParentControl(&parent);
    piece.TextureName = PRIMITIVE_TEXT(texture_name);
    piece.SetScreenRectangle(MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(0.0f, 0.0f));
    piece.CreateInterfaceObjects();
    piece.SetUseNonFocusColor(false);
    piece.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}

REAL32 GetLuaReal(lua_State *state, INT32 index)
{
    return REAL32(luaL_checknumber(state, index));
}
