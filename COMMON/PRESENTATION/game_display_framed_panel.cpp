/*
 * Draws a border of four lines and four corners around the union of the elements added to it. An
 * element's rectangle comes from a table shared between frames or, for one special cue index, from
 * the live HUD. AddElement merges it with the present extent, and PlaceAround lays the eight
 * pieces out again. Scripts should set the border size and the table entries before adding
 * elements, since both are read at that moment.
 */
#include "COMMON/PRESENTATION/game_display_framed_panel.h"

#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/game_rolling_visual_cue.h"
#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"

#include <lua.hpp>

#include <algorithm>

namespace
{
const char FRAME_CLASS_NAME[] = "GAME_DISPLAY_FRAMED_PANEL";
// The entries of AddElementAtCueIndex's own table, and the pixels between two cue rows.
constexpr INT32 CUE_EXTENT_COUNT = 10;
constexpr REAL32 CUE_ROW_STEP = 35.0f;
// The pieces' textures: four lines, then four corners.
const char *const PIECE_TEXTURE_TABLE[GAME_DISPLAY_FRAMED_PANEL::PIECE_COUNT] = {
    "turn_based_rect_line",   "turn_based_rect_line",   "turn_based_rect_line",   "turn_based_rect_line",
    "turn_based_rect_corner", "turn_based_rect_corner", "turn_based_rect_corner", "turn_based_rect_corner"};
// The corners' sub-images, top-left, top-right, bottom-right and bottom-left: one picture
// mirrored into each corner.
const MATH_VECTOR_2 CORNER_OFFSET_TABLE[4] = {MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(1.0f, 0.0f),
                                              MATH_VECTOR_2(1.0f, 1.0f), MATH_VECTOR_2(0.0f, 1.0f)};
// A negative size reads the picture backwards from its offset. The top-right corner starts at x 1
// and runs to 0, which flips it left to right.
const MATH_VECTOR_2 CORNER_SIZE_TABLE[4] = {MATH_VECTOR_2(1.0f, 1.0f), MATH_VECTOR_2(-1.0f, 1.0f),
                                            MATH_VECTOR_2(-1.0f, -1.0f), MATH_VECTOR_2(1.0f, -1.0f)};

// The element extents shared by every frame.
struct EXTENT
{
    MATH_VECTOR_2 Minimum = MATH_VECTOR_2(0.0f, 0.0f);
    MATH_VECTOR_2 Maximum = MATH_VECTOR_2(0.0f, 0.0f);
};
// Entries start as empty rectangles at (0, 0). An index that was never set is still accepted, and
// adding it stretches the frame to the screen's top-left corner.
EXTENT ElementExtentTable[GAME_DISPLAY_FRAMED_PANEL::ELEMENT_EXTENT_COUNT];

// Mirrors the rectangle on the screen's width.
void MirrorOnWidth(MATH_VECTOR_2 &minimum, MATH_VECTOR_2 &maximum)
{
    // The new minimum comes from the old maximum and the other way round, so it is held aside
    // until both are computed. On a width of 1000, x 100 to 300 becomes 700 to 900.
    const REAL32 minimum_x = DISPLAY_CONTROL::SCREEN_WIDTH - maximum.X;
    maximum.X = DISPLAY_CONTROL::SCREEN_WIDTH - minimum.X;
    minimum.X = minimum_x;
}

// Returns the frame of argument 1; anything else raises a Lua argument error.
GAME_DISPLAY_FRAMED_PANEL &GetLuaFrame(lua_State *state)
{
    GAME_DISPLAY_FRAMED_PANEL *frame = dynamic_cast<GAME_DISPLAY_FRAMED_PANEL *>(GetLuaObject(state, 1));
    if (frame == nullptr)
        luaL_argerror(state, 1, FRAME_CLASS_NAME);
    return *frame;
}

// "AddElementAtCueIndex"(index, player): an index outside 0 to 10 raises a Lua argument error.
int AddLuaElementAtCueIndex(lua_State *state)
{
    GAME_DISPLAY_FRAMED_PANEL &frame = GetLuaFrame(state);
    const INT32 index = INT32(GetLuaReal(state, 2));
    if (index < 0 || index > GAME_DISPLAY_FRAMED_PANEL::CUE_ELEMENT_INDEX)
        luaL_argerror(state, 2, "index out of range");
    // The result is not checked, so index 10 without a matching cue glyph leaves the frame as it
    // was and raises no error.
    frame.AddElementAtCueIndex(index, INT32(GetLuaReal(state, 3)));
    return 0;
}

// "AddElementAtPlayerIndex"(index, player): an index outside 0 to 17 raises a Lua argument error.
int AddLuaElementAtPlayerIndex(lua_State *state)
{
    GAME_DISPLAY_FRAMED_PANEL &frame = GetLuaFrame(state);
    if (!frame.AddElementAtPlayerIndex(INT32(GetLuaReal(state, 2)), INT32(GetLuaReal(state, 3))))
        luaL_argerror(state, 2, "index out of range");
    return 0;
}

// "SetExtentAtIndex"(index, minimum x, minimum y, maximum x, maximum y): an index outside 0 to
// 17 raises a Lua argument error.
int SetLuaExtentAtIndex(lua_State *state)
{
    // Called only to check that argument 1 is a frame. The table is static, so the frame itself
    // plays no part in the change.
    GetLuaFrame(state);
    if (!GAME_DISPLAY_FRAMED_PANEL::SetExtentAtIndex(
            INT32(GetLuaReal(state, 2)), MATH_VECTOR_2(GetLuaReal(state, 3), GetLuaReal(state, 4)),
            MATH_VECTOR_2(GetLuaReal(state, 5), GetLuaReal(state, 6))))
        luaL_argerror(state, 2, "index out of range");
    return 0;
}

// "SetBordureSize"(size).
int SetLuaBordureSize(lua_State *state)
{
    // Pieces already placed do not move. The size should stay the same while elements are added,
    // because AddElement subtracts the current size from an extent built with the earlier one.
    GetLuaFrame(state).BordureSize = GetLuaReal(state, 2);
    return 0;
}

const META_LUA_METHOD FrameMethodArray[] = {{"AddElementAtCueIndex", AddLuaElementAtCueIndex},
                                            {"AddElementAtPlayerIndex", AddLuaElementAtPlayerIndex},
                                            {"SetExtentAtIndex", SetLuaExtentAtIndex},
                                            {"SetBordureSize", SetLuaBordureSize}};

const META_LUA_CLASS_BINDING FrameLuaBinding(FRAME_CLASS_NAME, ReleaseLuaObject, "\"\"", FrameMethodArray,
                                             INT32(sizeof(FrameMethodArray) / sizeof(FrameMethodArray[0])));
[[maybe_unused]] const INT32 FrameLuaBindingIndex = RegisterLuaBinding(FrameLuaBinding);
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_DISPLAY_FRAMED_PANEL)

void GAME_DISPLAY_FRAMED_PANEL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, FRAME_CLASS_NAME, sizeof(GAME_DISPLAY_FRAMED_PANEL),
                        DISPLAY_CONTROL::GetStaticMetaType());
}

GAME_DISPLAY_FRAMED_PANEL::GAME_DISPLAY_FRAMED_PANEL() : BordureSize(0.0f)
{
    for (DISPLAY_PANEL_REF &piece : Pieces)
        piece = new DISPLAY_PANEL;
    // Starts the frame with no elements, so that the first one added sets the extent alone.
    ResetExtent();
}

void GAME_DISPLAY_FRAMED_PANEL::CreateInterfaceObjects()
{
    PlaceDisplayControl(*this, MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(SCREEN_WIDTH, SCREEN_HEIGHT));
    for (INT32 index = 0; index < PIECE_COUNT; ++index)
    {
        AttachDisplayPiece(*this, *Pieces[index], PIECE_TEXTURE_TABLE[index]);
        // Pieces 4 to 7 are the corners, and subtracting 4 gives their place in the two sub-image
        // tables. The lines keep the sub-image they have.
        if (index >= 4)
            Pieces[index]->SetSubImage(CORNER_OFFSET_TABLE[index - 4], CORNER_SIZE_TABLE[index - 4]);
    }
}

void GAME_DISPLAY_FRAMED_PANEL::ResetExtent()
{
    // The extent is deliberately inside out, with the minimum at the bottom right and the maximum
    // at the top left, so the first on-screen element replaces both. Only the numbers are reset;
    // the pieces stay where they were. Anchors mean nothing until an element is added.
    ExtentMinimum = MATH_VECTOR_2(SCREEN_WIDTH, SCREEN_HEIGHT);
    ExtentMaximum = MATH_VECTOR_2(0.0f, 0.0f);
}

void GAME_DISPLAY_FRAMED_PANEL::PlaceAround(const MATH_VECTOR_2 &minimum, const MATH_VECTOR_2 &maximum)
{
    const REAL32 b = BordureSize;
    // The stored extent is the outer edge, border included, while the arguments describe the inner
    // rectangle. AddElement depends on this difference.
    ExtentMinimum = MATH_VECTOR_2(minimum.X - b, minimum.Y - b);
    ExtentMaximum = MATH_VECTOR_2(maximum.X + b, maximum.Y + b);
    // The order is top, bottom, left and right line, then the corners clockwise from the top left,
    // and it must match the texture and sub-image tables. For an inner rectangle of (100, 100) to
    // (200, 150) and a border of 10, the top line starts at (99, 90) and the top-left corner at
    // (90, 90).
    const MATH_VECTOR_2 minimum_table[PIECE_COUNT] = {MATH_VECTOR_2(minimum.X - 1.0f, minimum.Y - b),
                                                      MATH_VECTOR_2(minimum.X - 1.0f, maximum.Y),
                                                      MATH_VECTOR_2(minimum.X - b, minimum.Y - 1.0f),
                                                      MATH_VECTOR_2(maximum.X, minimum.Y - 1.0f),
                                                      MATH_VECTOR_2(minimum.X - b, minimum.Y - b),
                                                      MATH_VECTOR_2(maximum.X, minimum.Y - b),
                                                      MATH_VECTOR_2(maximum.X, maximum.Y),
                                                      MATH_VECTOR_2(minimum.X - b, maximum.Y)};
    // Same order as above. In that example the top line ends at (201, 100), one pixel into the
    // corner on each side, so lines and corners overlap rather than just touch.
    const MATH_VECTOR_2 maximum_table[PIECE_COUNT] = {
        MATH_VECTOR_2(maximum.X + 1.0f, minimum.Y),  MATH_VECTOR_2(maximum.X + 1.0f, maximum.Y + b),
        MATH_VECTOR_2(minimum.X, maximum.Y + 1.0f),  MATH_VECTOR_2(maximum.X + b, maximum.Y + 1.0f),
        MATH_VECTOR_2(minimum.X, minimum.Y),         MATH_VECTOR_2(maximum.X + b, minimum.Y),
        MATH_VECTOR_2(maximum.X + b, maximum.Y + b), MATH_VECTOR_2(minimum.X, maximum.Y + b)};
    for (INT32 index = 0; index < PIECE_COUNT; ++index)
        PlaceDisplayControl(*Pieces[index], minimum_table[index], maximum_table[index]);
    UpdateLayout();
}

void GAME_DISPLAY_FRAMED_PANEL::AddElement(const MATH_VECTOR_2 &minimum, const MATH_VECTOR_2 &maximum)
{
    const REAL32 b = BordureSize;
    // The border is taken off the old extent before merging, or the frame would grow by it with
    // each element. With a border of 10, an extent of x 90 to 210 stands for 100 to 200. Adding
    // 180 to 260 gives 100 to 260, which PlaceAround widens to 90 to 270.
    PlaceAround(
        MATH_VECTOR_2(std::min(minimum.X, ExtentMinimum.X + b), std::min(minimum.Y, ExtentMinimum.Y + b)),
        MATH_VECTOR_2(std::max(maximum.X, ExtentMaximum.X - b), std::max(maximum.Y, ExtentMaximum.Y - b)));
}

bool GAME_DISPLAY_FRAMED_PANEL::AddElementAtCueIndex(INT32 index, INT32 player)
{
    MATH_VECTOR_2 minimum, maximum;
    if (index >= 0 && index < CUE_EXTENT_COUNT)
    {
        // Cue indices 0 to 9 lie inside the shared table, so this call cannot fail and its result
        // is not tested.
        GetExtentAtIndex(index, minimum, maximum);
        // The remainder is wrapped to 0 to 2 even for negative players, since % keeps the sign in
        // C++. Player 4 gives row 1, 35 pixels down, and player -1 gives row 2, 70 pixels down.
        const REAL32 shift = CUE_ROW_STEP * REAL32(((player % 3) + 3) % 3);
        minimum.Y += shift;
        maximum.Y += shift;
        // Players from 3 up use the same three rows on the opposite side of the screen, so player
        // 4 is the mirror image of player 1.
        if (player >= 3)
            MirrorOnWidth(minimum, maximum);
    }
    else if (index == CUE_ELEMENT_INDEX && GAME_HUD_PANEL::HasInstance())
    {
        // For this index the player argument is the number of an element in the HUD's first
        // rolling cue, and the rectangle is where its glyph stands now rather than a table entry.
        GAME_ROLLING_VISUAL_CUE &cue = GAME_HUD_PANEL::GetInstance().GetAdvisoryBars().GetRollingVisualCue(0);
        if (player < 0 || player >= cue.GetElementCount())
            return false;
        const DISPLAY_TEXT_BOX *glyph = cue.GetElementGlyph(player);
        // Leaving before AddElement keeps the extent and the pieces unchanged when there is no
        // glyph to surround.
        if (glyph == nullptr)
            return false;
        GAME_HUD_PANEL::GetScreenRectangle(*glyph, minimum, maximum);
    }
    else
        return false;
    AddElement(minimum, maximum);
    return true;
}

bool GAME_DISPLAY_FRAMED_PANEL::AddElementAtPlayerIndex(INT32 index, INT32 player)
{
    MATH_VECTOR_2 minimum, maximum;
    if (!GetExtentAtIndex(index, minimum, maximum))
        return false;
    // Only player 1 is mirrored here, and there is no row shift, unlike the cue variant.
    if (player == 1)
        MirrorOnWidth(minimum, maximum);
    AddElement(minimum, maximum);
    return true;
}

MATH_VECTOR_2 GAME_DISPLAY_FRAMED_PANEL::GetAnchor(INT32 anchor_index) const
{
    // The extent includes the border, so an arrow snapped to the frame ends at its outer edge.
    return GetRectangleAnchor(ExtentMinimum, ExtentMaximum, anchor_index);
}

void GAME_DISPLAY_FRAMED_PANEL::PushToLua(lua_State *state)
{
    PushLuaObject(state, this, FRAME_CLASS_NAME);
}

bool GAME_DISPLAY_FRAMED_PANEL::SetExtentAtIndex(INT32 index, const MATH_VECTOR_2 &minimum,
                                                 const MATH_VECTOR_2 &maximum)
{
    // A refused index leaves the table untouched. An accepted one affects later additions in all
    // frames, but frames already placed keep their layout.
    if (index < 0 || index >= ELEMENT_EXTENT_COUNT)
        return false;
    ElementExtentTable[index].Minimum = minimum;
    ElementExtentTable[index].Maximum = maximum;
    return true;
}

bool GAME_DISPLAY_FRAMED_PANEL::GetExtentAtIndex(INT32 index, MATH_VECTOR_2 &minimum, MATH_VECTOR_2 &maximum)
{
    // On failure the two outputs are not written, so the caller must test the result before using
    // them.
    if (index < 0 || index >= ELEMENT_EXTENT_COUNT)
        return false;
    minimum = ElementExtentTable[index].Minimum;
    maximum = ElementExtentTable[index].Maximum;
    return true;
}
