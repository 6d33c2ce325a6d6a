#pragma once

#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

class DISPLAY_CONTROL;
class DISPLAY_PANEL;
struct lua_State;

// What the explanation screens' display elements share: the anchor points of a rectangle, the
// attachment of their panels and the reading of their Lua arguments. Coordinates are
// virtual-screen pixels, y downwards.

// Returns the anchor point of a rectangle (minimum y is the top): 0 top-left, 1 top-centre,
// 2 top-right, 3 middle-left, 4 centre, 5 middle-right, 6 bottom-left, 7 bottom-centre,
// 8 bottom-right; (0, 0) for any other index.
MATH_VECTOR_2 GetRectangleAnchor(const MATH_VECTOR_2 &minimum, const MATH_VECTOR_2 &maximum,
                                 INT32 anchor_index);
// Places the control between the two pixel corners and lays it out.
void PlaceDisplayControl(DISPLAY_CONTROL &control, const MATH_VECTOR_2 &minimum,
                         const MATH_VECTOR_2 &maximum);
// Makes the panel a child of the parent with the texture at an empty rectangle, builds it,
// switches its dimming off and makes it opaque white.
void AttachDisplayPiece(DISPLAY_CONTROL &parent, DISPLAY_PANEL &piece, const char *texture_name);
// Returns the number of Lua argument index as a real; anything else raises a Lua argument error.
REAL32 GetLuaReal(lua_State *state, INT32 index);
