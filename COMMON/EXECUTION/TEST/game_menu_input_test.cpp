#include "COMMON/EXECUTION/game_input.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_application_pc_xbox.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/DISPLAY/display_button.h"
#include "MEDIA/COMMON/DISPLAY/display_check_box.h"
#include "MEDIA/COMMON/DISPLAY/display_input_data.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_pool.h"
#include "WORLD/COMMON/INPUT/TEST/input_test_device_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Key codes of the keyboard device.
constexpr UINT8 KEY_RETURN = 28, KEY_LEFT = 203, KEY_RIGHT = 205, KEY_UP = 200, KEY_DOWN = 208;

// A menu control that takes input.
class MENU_CONTROL : public DISPLAY_CONTROL
{
public:
    bool IsInteractive() const override { return true; }
};

// The owner of the screen: the activations it heard, by control name.
class MENU_OWNER : public META_OBJECT
{
public:
    void Receive(DISPLAY_USER_INTERFACE *, DISPLAY_CONTROL *control, const DISPLAY_MESSAGE &kind, INT32,
                 INT32)
    {
        if (kind == DISPLAY_MESSAGE_Activated)
            Activations.push_back(control->Name.GetCharacters());
    }
    std::vector<std::string> Activations;
};

// The game's input over the scripted device layer with one pad attached (its direction pad
// moving the menus), and a screen of three buttons: A at the top left, B at the top right, C
// below A; A goes right to B and down to C, B left to A, C up to A. A has the focus. Each frame
// fills one record from player one's logical pad and the mouse, as the menus do.
class GameMenuInputTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { PARSED_GRAMMAR::DefineReadyMadeRules(); }
    void SetUp() override
    {
        FocusWasLost = IsApplicationFocusLost();
        FocusWasRegained = IsApplicationFocusRegained();
        SetApplicationFocusRegained(false);
        ItUsedPlayerAloneTable = GAME_INPUT::UsesPlayerAloneTable();
        Pad = &Script.AttachController("Some Pad");
        GAME_INPUT::SetPlayerAloneTableUse(false);
        GAME_INPUT::ReadKeyboardConfiguration();
        Input = new GAME_INPUT;
        Input->Initialize(nullptr, 1);

        Screen = new DISPLAY_USER_INTERFACE;
        DISPLAY_CONTROL *root = Add<DISPLAY_CONTROL>("", nullptr, 0.0f, 0.0f, 640.0f, 480.0f);
        Screen->RootControl = root;
        A = Add<MENU_CONTROL>("A", root, 0.0f, 0.0f, 200.0f, 100.0f);
        B = Add<MENU_CONTROL>("B", root, 300.0f, 0.0f, 500.0f, 100.0f);
        C = Add<MENU_CONTROL>("C", root, 0.0f, 200.0f, 200.0f, 300.0f);
        A->SetNavigateRightControl("B", *Screen);
        A->SetNavigateDownControl("C", *Screen);
        B->SetNavigateLeftControl("A", *Screen);
        C->SetNavigateUpControl("A", *Screen);
        A->ItHasJoypadFocus = true;
        Screen->CreateInterfaceObjects();
        Owner = new MENU_OWNER;
        Screen->SetMessageCallback(
            DISPLAY_CONTROL::MESSAGE_CALLBACK::MakeMethodCall(Owner.Get(), &MENU_OWNER::Receive));
    }
    void TearDown() override
    {
        Screen->DetachControls();
        Screen.Reset();
        Input.Reset();
        GAME_INPUT::SetPlayerAloneTableUse(ItUsedPlayerAloneTable);
        SetApplicationFocusRegained(FocusWasRegained);
        SetApplicationFocusLost(FocusWasLost);
        ClearPendingError();
    }

    template <typename CONTROL>
    CONTROL *Add(const char *name, DISPLAY_CONTROL *parent, REAL32 x1, REAL32 y1, REAL32 x2, REAL32 y2)
    {
        CONTROL *control = new CONTROL;
        control->Name = name;
        Screen->ControlTable.AppendItem(DISPLAY_CONTROL_REF(control));
        if (parent != nullptr)
            control->SetParentControl(parent);
        control->SetScreenRectangle(MATH_VECTOR_2(x1, y1), MATH_VECTOR_2(x2, y2));
        return control;
    }

    // One frame: the input update, the menu repeat, then one record to the screen.
    void Frame()
    {
        Input->Update(PRIMITIVE_TIME(0.02f));
        Time += 0.02f;
        GAME_JOYPAD &pad = *Input->GetPlayerJoypad(0);
        pad.UpdateMenuAutoRepeat(PRIMITIVE_TIME(Time));
        DISPLAY_INPUT_DATA record;
        record.Clear();
        if (pad.IsButtonPushed(GAME_JOYPAD::MENU_LEFT_BUTTON))
            record.HorizontalDirection = -1;
        else if (pad.IsButtonPushed(GAME_JOYPAD::MENU_RIGHT_BUTTON))
            record.HorizontalDirection = 1;
        else if (pad.IsButtonPushed(GAME_JOYPAD::MENU_UP_BUTTON))
            record.VerticalDirection = 1;
        else if (pad.IsButtonPushed(GAME_JOYPAD::MENU_DOWN_BUTTON))
            record.VerticalDirection = -1;
        record.ValidateIsJustPressed = pad.IsButtonPushed(GAME_JOYPAD::VALIDATE_BUTTON);
        INPUT_BUTTON &validate = *pad.GetValidateButton();
        validate.EvaluateOnce();
        record.ValidateIsJustReleased = validate.Value == 0.0f && validate.PreviousValue > 0.0f;
        // The pointer follows the mouse's movements over the virtual screen.
        INPUT_SYSTEM &system = *Input->GetInputSystem();
        for (const INT32 index : {0, 8, 9})
            system.GetMouseButton(index)->EvaluateOnce();
        const REAL32 x_movement = system.GetMouseButton(8)->Value;
        const REAL32 y_movement = system.GetMouseButton(9)->Value;
        if (x_movement != 0.0f || y_movement != 0.0f)
        {
            PointerPixel = PointerPixel + MATH_VECTOR_2(x_movement, y_movement);
            record.PointerHasMoved = true;
        }
        record.PointerPosition = MATH_VECTOR_2(PointerPixel.X / 640.0f, (480.0f - PointerPixel.Y) / 480.0f);
        record.PointerButtonIsDown[0] = system.GetMouseButton(0)->Value > 0.0f;
        record.PointerButtonWasClicked[0] = system.GetMouseButton(0)->IsJustPressed();
        Screen->ProcessInput(record);
    }
    // Presses the key for a frame, then releases it for a frame.
    void Tap(UINT8 key_code)
    {
        Script.PushKey(key_code, true);
        Frame();
        Script.PushKey(key_code, false);
        Frame();
    }
    // Moves the mouse by the pixels for a frame.
    void MoveMouse(std::int32_t x, std::int32_t y)
    {
        Script.MoveMouse(x, y, 0);
        Frame();
    }

    std::string GetFocus() const
    {
        std::string names;
        for (const DISPLAY_CONTROL *control : {A, B, C})
            if (control->ItHasJoypadFocus)
                names += control->Name.GetCharacters();
        return names;
    }

    INPUT_TEST_SCRIPT Script;
    INPUT_TEST_DEVICE_LAYER_SCOPE LayerScope{Script};
    INPUT_TEST_CONTROLLER *Pad = nullptr;
    COUNTED_REF_TO_<GAME_INPUT> Input;
    DISPLAY_USER_INTERFACE_REF Screen;
    COUNTED_REF_TO_<MENU_OWNER> Owner;
    DISPLAY_CONTROL *A = nullptr;
    DISPLAY_CONTROL *B = nullptr;
    DISPLAY_CONTROL *C = nullptr;
    MATH_VECTOR_2 PointerPixel{0.0f, 0.0f};
    REAL32 Time = 0.0f;
    bool ItUsedPlayerAloneTable = false;
    bool FocusWasLost = false;
    bool FocusWasRegained = false;
};
} // namespace

TEST_F(GameMenuInputTest, KeysPadAndMouseMoveTheFocusAlongTheLinksAndActivate)
{
    Frame();
    EXPECT_EQ(GetFocus(), "A");
    Tap(KEY_RIGHT);
    EXPECT_EQ(GetFocus(), "B");
    Tap(KEY_LEFT);
    EXPECT_EQ(GetFocus(), "A");

    // The pad's direction pad moves the focus too.
    Pad->SetDirection(0, 18000);
    Frame();
    Pad->SetDirection(0, HOST_JOYSTICK_CENTRED);
    Frame();
    EXPECT_EQ(GetFocus(), "C");

    // Enter activates the focused control once, on its release.
    Script.PushKey(KEY_RETURN, true);
    Frame();
    EXPECT_TRUE(Owner->Activations.empty()) << "not on the press";
    Script.PushKey(KEY_RETURN, false);
    Frame();
    Frame();
    EXPECT_EQ(Owner->Activations, (std::vector<std::string>{"C"}));

    // The pointer over B takes the focus; a click activates B.
    MoveMouse(400, 50);
    EXPECT_EQ(GetFocus(), "");
    EXPECT_EQ(Screen->JoypadFocusControl.Get(), C);
    EXPECT_FALSE(B->UseNonFocusColor);
    EXPECT_TRUE(C->UseNonFocusColor);
    Script.SetMouseButton(0, 0x80);
    Frame();
    Script.SetMouseButton(0, 0);
    Frame();
    EXPECT_EQ(Owner->Activations, (std::vector<std::string>{"C", "B"}));

    // The next direction gives C its focus back and moves on from it.
    Tap(KEY_UP);
    EXPECT_EQ(GetFocus(), "A");
    EXPECT_EQ(Screen->JoypadFocusControl.Get(), nullptr);
    Tap(KEY_DOWN);
    EXPECT_EQ(GetFocus(), "C");
}

TEST_F(GameMenuInputTest, KeysPadAndMouseMoveAListSelectionPressAButtonAndToggleACheckBox)
{
    // A screen of a focused list of three items at the top left, a button at the top right and
    // a check box below the list; the list goes right to the button.
    Screen->DetachControls();
    Screen = new DISPLAY_USER_INTERFACE;
    DISPLAY_CONTROL *root = Add<DISPLAY_CONTROL>("", nullptr, 0.0f, 0.0f, 640.0f, 480.0f);
    Screen->RootControl = root;
    DISPLAY_LIST_BOX *list = Add<DISPLAY_LIST_BOX>("LISTBOX", root, 0.0f, 0.0f, 200.0f, 100.0f);
    list->ItemTable.SetItemCount(3);
    DISPLAY_BUTTON *button = Add<DISPLAY_BUTTON>("BUTTON", root, 300.0f, 0.0f, 500.0f, 100.0f);
    DISPLAY_CHECK_BOX *check_box = Add<DISPLAY_CHECK_BOX>("CHECKBOX", root, 0.0f, 200.0f, 200.0f, 300.0f);
    list->SetNavigateRightControl("BUTTON", *Screen);
    list->ItHasJoypadFocus = true;
    // The list asks the font pool for its font: a pool of the test's own.
    COUNTED_REF_TO_<GRAPHIC_FONT_POOL> saved_pool(
        GRAPHIC_FONT_POOL::HasInstance() ? &GRAPHIC_FONT_POOL::GetInstance() : nullptr);
    GRAPHIC_FONT_POOL::SetInstance(new GRAPHIC_FONT_POOL);
    Screen->CreateInterfaceObjects();
    if (saved_pool.IsNull())
        GRAPHIC_FONT_POOL::ReleaseInstance();
    else
        GRAPHIC_FONT_POOL::SetInstance(saved_pool.Get());
    ClearPendingError();
    Screen->SetMessageCallback(
        DISPLAY_CONTROL::MESSAGE_CALLBACK::MakeMethodCall(Owner.Get(), &MENU_OWNER::Receive));

    Frame();
    EXPECT_EQ(list->SelectionIndex, 0) << "a focused list starts on its first item";
    const struct
    {
        UINT8 Key;
        INT32 Selection;
    } taps[] = {{KEY_DOWN, 1}, {KEY_UP, 0}, {KEY_UP, 2}, {KEY_DOWN, 0}};
    for (const auto &tap : taps)
    {
        Tap(tap.Key);
        EXPECT_EQ(list->SelectionIndex, tap.Selection) << "key " << INT32(tap.Key);
    }
    // The pad's hat moves it too, wrapping from the first item to the last.
    Pad->SetDirection(0, 0);
    Frame();
    Pad->SetDirection(0, HOST_JOYSTICK_CENTRED);
    Frame();
    EXPECT_EQ(list->SelectionIndex, 2);

    // Right gives the button the focus; Enter activates it on its release.
    Tap(KEY_RIGHT);
    EXPECT_TRUE(button->ItHasJoypadFocus);
    EXPECT_FALSE(list->ItHasJoypadFocus);
    Tap(KEY_RETURN);
    Frame();
    EXPECT_EQ(Owner->Activations, (std::vector<std::string>{"BUTTON"}));

    // A click on the check box toggles it, once per click.
    MoveMouse(100, 250);
    for (const bool expected : {true, false})
    {
        Script.SetMouseButton(0, 0x80);
        Frame();
        Script.SetMouseButton(0, 0);
        Frame();
        EXPECT_EQ(check_box->ItIsChecked, expected);
    }
    EXPECT_EQ(Owner->Activations, (std::vector<std::string>{"BUTTON", "CHECKBOX", "CHECKBOX"}));
}
