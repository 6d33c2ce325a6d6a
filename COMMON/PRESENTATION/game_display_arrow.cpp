/*
 * Lays out a straight vertical arrow from two end points and lets Lua scripts set those points.
 * The work has two stages: the setters and SnapFramedPanelFromTextBox only store the ends and the
 * thickness, and UpdatePlacement turns them into panel rectangles. A change therefore shows only
 * after UpdatePlacement has run. The Lua functions check their arguments first and then act on the
 * same public fields that C++ callers use.
 */
#include "COMMON/PRESENTATION/game_display_arrow.h"

#include "COMMON/PRESENTATION/game_display_centered_text_box.h"
#include "COMMON/PRESENTATION/game_display_framed_panel.h"
#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"

#include <lua.hpp>

#include <algorithm>

namespace
{
const char ARROW_CLASS_NAME[] = "GAME_DISPLAY_ARROW";

// Returns the arrow of argument 1; anything else raises a Lua argument error.
GAME_DISPLAY_ARROW &GetLuaArrow(lua_State *state)
{
    GAME_DISPLAY_ARROW *arrow = dynamic_cast<GAME_DISPLAY_ARROW *>(GetLuaObject(state, 1));
    // luaL_argerror does not return, so the dereference below is reached only with a valid arrow.
    if (arrow == nullptr)
        luaL_argerror(state, 1, ARROW_CLASS_NAME);
    return *arrow;
}

// "SetStartPosition"(x, y).
int SetLuaStartPosition(lua_State *state)
{
    GetLuaArrow(state).StartPosition = MATH_VECTOR_2(GetLuaReal(state, 2), GetLuaReal(state, 3));
    return 0;
}

// "SetEndPosition"(x, y).
int SetLuaEndPosition(lua_State *state)
{
    GetLuaArrow(state).EndPosition = MATH_VECTOR_2(GetLuaReal(state, 2), GetLuaReal(state, 3));
    return 0;
}

// "SetThickness"(thickness).
int SetLuaThickness(lua_State *state)
{
    GetLuaArrow(state).Thickness = GetLuaReal(state, 2);
    return 0;
}

// "SnapFramedPanelFromTextBox"(framed panel, centred text box).
int SnapLuaFramedPanelFromTextBox(lua_State *state)
{
    GAME_DISPLAY_ARROW &arrow = GetLuaArrow(state);
    const GAME_DISPLAY_FRAMED_PANEL *framed_panel =
        dynamic_cast<GAME_DISPLAY_FRAMED_PANEL *>(GetLuaObject(state, 2));
    if (framed_panel == nullptr)
        luaL_argerror(state, 2, "GAME_DISPLAY_FRAMED_PANEL");
    const GAME_DISPLAY_CENTERED_TEXT_BOX *text_box =
        dynamic_cast<GAME_DISPLAY_CENTERED_TEXT_BOX *>(GetLuaObject(state, 3));
    if (text_box == nullptr)
        luaL_argerror(state, 3, "GAME_DISPLAY_CENTERED_TEXT_BOX");
    // Both pointers are known to be non-null here, because each failed cast has already left
    // through luaL_argerror.
    arrow.SnapFramedPanelFromTextBox(*framed_panel, *text_box);
    return 0;
}

const META_LUA_METHOD ArrowMethodArray[] = {{"SetStartPosition", SetLuaStartPosition},
                                            {"SetEndPosition", SetLuaEndPosition},
                                            {"SetThickness", SetLuaThickness},
                                            {"SnapFramedPanelFromTextBox", SnapLuaFramedPanelFromTextBox}};

const META_LUA_CLASS_BINDING ArrowLuaBinding(ARROW_CLASS_NAME, ReleaseLuaObject, "\"\"", ArrowMethodArray,
                                             INT32(sizeof(ArrowMethodArray) / sizeof(ArrowMethodArray[0])));
// The registration runs during static initialization. Objects of one source file are initialized
// in the order they are defined, so the binding has to stay above this line.
[[maybe_unused]] const INT32 ArrowLuaBindingIndex = RegisterLuaBinding(ArrowLuaBinding);
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_DISPLAY_ARROW)

void GAME_DISPLAY_ARROW::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, ARROW_CLASS_NAME, sizeof(GAME_DISPLAY_ARROW),
                        DISPLAY_CONTROL::GetStaticMetaType());
}

GAME_DISPLAY_ARROW::GAME_DISPLAY_ARROW()
    : Thickness(20.0f), Shaft(new DISPLAY_PANEL), SparePiece(new DISPLAY_PANEL), Head(new DISPLAY_PANEL),
      StartPosition(0.0f, 0.0f), EndPosition(0.0f, 0.0f)
{
}

void GAME_DISPLAY_ARROW::CreateInterfaceObjects()
{
    PlaceDisplayControl(*this, MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(SCREEN_WIDTH, SCREEN_HEIGHT));
    SetUseNonFocusColor(UseNonFocusColor);
    AttachDisplayPiece(*this, *Shaft, "turn_based_arrow_line");
    AttachDisplayPiece(*this, *SparePiece, "turn_based_arrow_line");
    AttachDisplayPiece(*this, *Head, "turn_based_arrow_pick");
}

void GAME_DISPLAY_ARROW::UpdatePlacement()
{
    // The exact comparison works for snapped arrows because SnapFramedPanelFromTextBox copies one
    // x into both ends. Ends set separately must have exactly equal x values too.
    if (StartPosition.X != EndPosition.X)
        return;
    const REAL32 t = Thickness;
    // Y grows downwards, so a start below the end (300 against 100) gives -1, an upward arrow.
    const REAL32 direction = StartPosition.Y > EndPosition.Y ? -1.0f : 1.0f;
    // The head is twice the thickness long, measured back from the tip. With thickness 20, start
    // (100, 50) and end (100, 200), it starts at y 160: the head covers (80, 160) to (120, 200)
    // and the shaft (90, 50) to (110, 160). Pointing up from y 300 to 100, the head starts at 140.
    const REAL32 head_start_y = EndPosition.Y - 2.0f * t * direction;
    // Corners are ordered so that an upward arrow keeps a positive rectangle.
    PlaceDisplayControl(*Head, MATH_VECTOR_2(EndPosition.X - t, std::min(head_start_y, EndPosition.Y)),
                        MATH_VECTOR_2(EndPosition.X + t, std::max(head_start_y, EndPosition.Y)));
    PlaceDisplayControl(*Shaft,
                        MATH_VECTOR_2(EndPosition.X - 0.5f * t, std::min(StartPosition.Y, head_start_y)),
                        MATH_VECTOR_2(EndPosition.X + 0.5f * t, std::max(StartPosition.Y, head_start_y)));
    SparePiece->ItIsVisible = false;
}

void GAME_DISPLAY_ARROW::SnapFramedPanelFromTextBox(const GAME_DISPLAY_FRAMED_PANEL &framed_panel,
                                                    const GAME_DISPLAY_CENTERED_TEXT_BOX &text_box)
{
    const MATH_VECTOR_2 frame_top = framed_panel.GetAnchor(1);
    const REAL32 text_bottom_y = text_box.GetAnchor(6).Y;
    // With the text's bottom at y 300 and the frame's top at 400, the arrow runs down from 300 to
    // 400. Equal values also take this branch and give ends at the same point.
    if (frame_top.Y >= text_bottom_y)
    {
        StartPosition = MATH_VECTOR_2(frame_top.X, text_bottom_y);
        EndPosition = frame_top;
        return;
    }
    const MATH_VECTOR_2 frame_bottom = framed_panel.GetAnchor(7);
    // Only the y comes from the text box, here its top edge. The frame's x serves both ends, which
    // keeps the arrow vertical as UpdatePlacement requires.
    StartPosition = MATH_VECTOR_2(frame_bottom.X, text_box.GetAnchor(0).Y);
    EndPosition = frame_bottom;
}

void GAME_DISPLAY_ARROW::PushToLua(lua_State *state)
{
    PushLuaObject(state, this, ARROW_CLASS_NAME);
}
