/*
 * Keeps a translated text and a background panel in step around one fixed bottom-centre point.
 * Changing the point or the text ends in Refit, which measures the text and passes its size to
 * FitBackground. That stores the box corners and moves the panel. GetAnchor reads the stored
 * corners, so its answers are those of the last fit. Scripts reach the setters through the Lua
 * functions at the top.
 */
#include "COMMON/PRESENTATION/game_display_centered_text_box.h"

#include "KERNEL/COMMON/FOREIGN/foreign_argument.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_pool.h"

#include <lua.hpp>

namespace
{
const char TEXT_BOX_CLASS_NAME[] = "GAME_DISPLAY_CENTERED_TEXT_BOX";
// The text is laid out in a box this many pixels each side of the point and above it.
constexpr REAL32 TEXT_HALF_WIDTH = 100.0f;
constexpr REAL32 TEXT_HEIGHT = 200.0f;

// Returns the text box of argument 1; anything else raises a Lua argument error.
GAME_DISPLAY_CENTERED_TEXT_BOX &GetLuaTextBox(lua_State *state)
{
    GAME_DISPLAY_CENTERED_TEXT_BOX *text_box =
        dynamic_cast<GAME_DISPLAY_CENTERED_TEXT_BOX *>(GetLuaObject(state, 1));
    // The Lua error call leaves this function, so a null pointer never reaches the return.
    if (text_box == nullptr)
        luaL_argerror(state, 1, TEXT_BOX_CLASS_NAME);
    return *text_box;
}

// "SetCenterBottomPosition"(x, y).
int SetLuaCenterBottomPosition(lua_State *state)
{
    GetLuaTextBox(state).SetCenterBottomPosition(MATH_VECTOR_2(GetLuaReal(state, 2), GetLuaReal(state, 3)));
    return 0;
}

// "SetLabel"(label name).
int SetLuaLabel(lua_State *state)
{
    GAME_DISPLAY_CENTERED_TEXT_BOX &text_box = GetLuaTextBox(state);
    text_box.SetLabel(PRIMITIVE_NAME(luaL_checkstring(state, 2)));
    return 0;
}

// "SetJustification"(value), truncated to an integer.
int SetLuaJustification(lua_State *state)
{
    GetLuaTextBox(state).SetJustification(INT32(GetLuaReal(state, 2)));
    return 0;
}

const META_LUA_METHOD TextBoxMethodArray[] = {{"SetCenterBottomPosition", SetLuaCenterBottomPosition},
                                              {"SetLabel", SetLuaLabel},
                                              {"SetJustification", SetLuaJustification}};

const META_LUA_CLASS_BINDING
    TextBoxLuaBinding(TEXT_BOX_CLASS_NAME, ReleaseLuaObject, "\"\"", TextBoxMethodArray,
                      INT32(sizeof(TextBoxMethodArray) / sizeof(TextBoxMethodArray[0])));
// Runs at static initialization and relies on the binding defined just above being constructed
// already.
[[maybe_unused]] const INT32 TextBoxLuaBindingIndex = RegisterLuaBinding(TextBoxLuaBinding);
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_DISPLAY_CENTERED_TEXT_BOX)

void GAME_DISPLAY_CENTERED_TEXT_BOX::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, TEXT_BOX_CLASS_NAME, sizeof(GAME_DISPLAY_CENTERED_TEXT_BOX),
                        DISPLAY_CONTROL::GetStaticMetaType());
}

GAME_DISPLAY_CENTERED_TEXT_BOX::GAME_DISPLAY_CENTERED_TEXT_BOX()
    : TextBox(new DISPLAY_TEXT_BOX), Background(new DISPLAY_PANEL), CenterBottomPosition(0.0f, 0.0f),
      BoxMinimum(0.0f, 0.0f), BoxMaximum(0.0f, 0.0f)
{
}

void GAME_DISPLAY_CENTERED_TEXT_BOX::CreateInterfaceObjects()
{
    // This small rectangle is not changed by later placement, which moves the text and the
    // background but not the control itself.
    PlaceDisplayControl(*this, MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(10.0f, 10.0f));
    AttachDisplayPiece(*this, *Background, "dummy");
    // Has to follow AttachDisplayPiece, which ends by making the panel opaque white.
    Background->SetColor(0.0f, 0.0f, 0.0f, 0.5f);
    TextBox->SetParentControl(this);
    TextBox->SetScreenRectangle(MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(0.0f, 0.0f));
    TextBox->Justification = GRAPHIC_INTERFACE_TEXT_JUSTIFICATION(2);
    TextBox->SetFont(PRIMITIVE_TEXT(FONT_NAME), FONT_SIZE);
    // Without a font pool there is nothing to lay the text out with: the box keeps its text only.
    if (GRAPHIC_FONT_POOL::HasInstance())
        TextBox->CreateInterfaceObjects();
    TextBox->UpdateLayout();
    TextBox->SetUseNonFocusColor(false);
}

void GAME_DISPLAY_CENTERED_TEXT_BOX::SetCenterBottomPosition(const MATH_VECTOR_2 &position)
{
    // Stored before Refit, because FitBackground reads the point from this field.
    CenterBottomPosition = position;
    // This is the room given to the text, not the visible box. For the point (400, 300) it spans
    // (300, 100) to (500, 300), and the background then shrinks to the measured text.
    PlaceDisplayControl(*TextBox, MATH_VECTOR_2(position.X - TEXT_HALF_WIDTH, position.Y - TEXT_HEIGHT),
                        MATH_VECTOR_2(position.X + TEXT_HALF_WIDTH, position.Y));
    Refit();
}

void GAME_DISPLAY_CENTERED_TEXT_BOX::SetLabel(const PRIMITIVE_NAME &label)
{
    // Without a FOREIGN_SYSTEM the previous text stays, and the refit below simply measures that
    // again.
    if (const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance())
        TextBox->SetText(system->GetTranslation(label));
    Refit();
}

void GAME_DISPLAY_CENTERED_TEXT_BOX::SetTextWithArgument(const PRIMITIVE_NAME &label,
                                                         const PRIMITIVE_NAME &argument_name,
                                                         const FOREIGN_TEXT &argument)
{
    // The translation fills in the argument by its name, so the name given here has to match the
    // one used in the label's text.
    if (const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance())
        TextBox->SetText(system->GetTranslationWithArgument(
            label, FOREIGN_ARGUMENT(PRIMITIVE_TEXT(argument_name.GetNameCharacters()), argument)));
    Refit();
}

void GAME_DISPLAY_CENTERED_TEXT_BOX::SetJustification(INT32 justification)
{
    // Stores the value only: neither the text layout nor the background is redone here.
    TextBox->Justification = GRAPHIC_INTERFACE_TEXT_JUSTIFICATION(justification);
}

void GAME_DISPLAY_CENTERED_TEXT_BOX::Refit()
{
    // While the text box has no InterfaceText there is nothing to measure. The extent then counts
    // as zero, and the background collapses to the bottom-centre point.
    FitBackground(TextBox->InterfaceText.IsNull() ? MATH_VECTOR_2(0.0f, 0.0f) : TextBox->GetTextExtent());
}

void GAME_DISPLAY_CENTERED_TEXT_BOX::FitBackground(const MATH_VECTOR_2 &text_extent)
{
    const MATH_VECTOR_2 &point = CenterBottomPosition;
    // The bottom edge stays at the point, so taller text grows upwards. For the point (400, 300)
    // and an extent of 120 by 40, the box runs from (340, 260) to (460, 300).
    BoxMinimum = MATH_VECTOR_2(point.X - 0.5f * text_extent.X, point.Y - text_extent.Y);
    BoxMaximum = MATH_VECTOR_2(point.X + 0.5f * text_extent.X, point.Y);
    PlaceDisplayControl(*Background, BoxMinimum, BoxMaximum);
}

MATH_VECTOR_2 GAME_DISPLAY_CENTERED_TEXT_BOX::GetAnchor(INT32 anchor_index) const
{
    // The arrow's snapping takes the text's top from index 0 and its bottom from index 6, so the
    // box must be fitted before an arrow is snapped to it.
    return GetRectangleAnchor(BoxMinimum, BoxMaximum, anchor_index);
}

void GAME_DISPLAY_CENTERED_TEXT_BOX::PushToLua(lua_State *state)
{
    PushLuaObject(state, this, TEXT_BOX_CLASS_NAME);
}
