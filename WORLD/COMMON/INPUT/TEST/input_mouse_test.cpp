/*
 * Checks how the mouse turns a scripted device state into eleven buttons, and how it confines the
 * cursor to the application window. Buttons and movements share one index range, and each update
 * replaces the whole state, so a failed read gives zeros where the keyboard would keep its keys.
 * Clipping is tested on a separate mouse, because the one made by the input system starts with it
 * off. The application window handle is shared by the whole program, and the tests set it before
 * they check clipping or the cursor position.
 */
#include "WORLD/COMMON/INPUT/TEST/input_test_system.h"

TEST_F(InputSystemTest, MouseButtonsArePressedOnlyForExactly0x80AndMovementsAreCounts)
{
    ASSERT_TRUE(System->HasMouse());
    Script.SetMouseButton(0, 0x80);
    // 0x81 has the high bit set too, yet it reads as not pressed, because the byte is compared
    // with 0x80 as a whole.
    Script.SetMouseButton(1, 0x81);
    Script.SetMouseButton(2, 0x80);
    Script.SetMouseButton(7, 0x80);
    Script.MoveMouse(12, -7, 240);
    Update();
    // Indexes 0 to 7 are the pressable buttons, followed by the x, y and wheel movements at 8, 9
    // and 10. Movements are raw counts, so the wheel reads 240 without scaling.
    const REAL32 expected[INPUT_MOUSE::BUTTON_COUNT] = {1, 0, 1, 0, 0, 0, 0, 1, 12, -7, 240};
    for (INT32 index = 0; index < INPUT_MOUSE::BUTTON_COUNT; ++index)
    {
        EXPECT_EQ(System->GetMouseButton(index)->Value, expected[index]) << index;
        EXPECT_EQ(System->GetMouseButton(index)->PreviousValue, 0.0f) << index;
    }

    // No movement in the next update: the movements read 0, the held buttons stay pressed.
    Update();
    EXPECT_EQ(System->GetMouseButton(INPUT_MOUSE::X_MOVEMENT_BUTTON)->Value, 0.0f);
    EXPECT_EQ(System->GetMouseButton(INPUT_MOUSE::X_MOVEMENT_BUTTON)->PreviousValue, 12.0f);
    EXPECT_EQ(System->GetMouseButton(INPUT_MOUSE::WHEEL_MOVEMENT_BUTTON)->Value, 0.0f);
    EXPECT_EQ(System->GetMouseButton(0)->Value, 1.0f);
}

TEST_F(InputSystemTest, AFailedMouseReadLeavesAZeroStateAndAcquiresOnce)
{
    Script.SetMouseButton(0, 0x80);
    Script.MoveMouse(3, 4, 0);
    Update();
    EXPECT_EQ(System->GetMouseButton(0)->Value, 1.0f);
    const INT32 acquisitions = Script.MouseAcquireCount;
    Script.MouseAcquireResult = HOST_INPUT_LOST;
    // One failed read is scripted. The second update reads successfully, finds button 0 still held
    // in the script and needs no further acquisition.
    Script.MouseReadResults = {HOST_INPUT_LOST};
    Update();
    EXPECT_EQ(Script.MouseAcquireCount, acquisitions + 1);
    EXPECT_EQ(System->GetMouseButton(0)->Value, 0.0f);
    // The zero state takes the place of the current state only, so the press from the update
    // before is still there as the previous value.
    EXPECT_EQ(System->GetMouseButton(0)->PreviousValue, 1.0f);
    Update();
    EXPECT_EQ(Script.MouseAcquireCount, acquisitions + 1);
    EXPECT_EQ(System->GetMouseButton(0)->Value, 1.0f);
}

TEST_F(InputSystemTest, ClippingShrinksTheApplicationWindowRectangle)
{
    Script.WindowRectangle = HOST_SCREEN_RECTANGLE{100, 50, 740, 530};
    // Off at creation.
    SetApplicationWindowHandle(GetTestWindow());
    Update();
    EXPECT_FALSE(System->GetMouse()->ItClipsCursor());
    EXPECT_FALSE(Script.ItClipsCursor);

    // The constructor argument switches clipping on from the start. This mouse has its own layer
    // over the same script, so its clip calls show up in Script.
    COUNTED_REF_TO_<INPUT_MOUSE> mouse(new INPUT_MOUSE(true));
    INPUT_TEST_DEVICE_LAYER layer(Script);
    ASSERT_EQ(mouse->Create(layer, nullptr), HOST_INPUT_OK);
    mouse->Update();
    EXPECT_TRUE(Script.ItClipsCursor);
    EXPECT_EQ(Script.ClipWindow, GetTestWindow());
    // The window rectangle shrinks by 4 at the left, right and bottom and by 30 at the top: 100 +
    // 4 = 104, 50 + 30 = 80, 740 - 4 = 736 and 530 - 4 = 526.
    EXPECT_EQ(Script.ClipRectangle.Left, 104);
    EXPECT_EQ(Script.ClipRectangle.Top, 80);
    EXPECT_EQ(Script.ClipRectangle.Right, 736);
    EXPECT_EQ(Script.ClipRectangle.Bottom, 526);

    // Without application window nothing is clipped; switched off, the cursor goes free.
    Script.ItClipsCursor = false;
    SetApplicationWindowHandle(nullptr);
    mouse->Update();
    EXPECT_FALSE(Script.ItClipsCursor);
    SetApplicationWindowHandle(GetTestWindow());
    mouse->Update();
    EXPECT_TRUE(Script.ItClipsCursor);
    // Switching off frees the cursor at once, without waiting for an update, and the update after
    // it must not clip again.
    mouse->SwitchClippingOff();
    EXPECT_FALSE(Script.ItClipsCursor);
    mouse->Update();
    EXPECT_FALSE(Script.ItClipsCursor);
    mouse->DetachButtons();
}

TEST_F(InputSystemTest, CursorPositionIsInTheApplicationWindowAndZeroWithoutOne)
{
    Script.CursorX = 320;
    // A negative coordinate must come through unchanged, since the position is not clamped to the
    // window.
    Script.CursorY = -12;
    SetApplicationWindowHandle(nullptr);
    EXPECT_EQ(System->GetMouse()->GetCursorPosition(), MATH_VECTOR_2(0.0f, 0.0f));
    SetApplicationWindowHandle(GetTestWindow());
    EXPECT_EQ(System->GetMouse()->GetCursorPosition(), MATH_VECTOR_2(320.0f, -12.0f));
}

TEST(InputMouse, AMouseWhoseSetUpFailedHasElevenInertButtons)
{
    INPUT_TEST_SCRIPT script;
    INPUT_TEST_DEVICE_LAYER_SCOPE layer_scope(script);
    script.MouseCreateResult = HOST_INPUT_FAILED;
    COUNTED_REF_TO_<INPUT_SYSTEM> system(new INPUT_SYSTEM);
    EXPECT_EQ(system->Initialize(nullptr), HOST_INPUT_OK);
    EXPECT_TRUE(system->HasKeyboard());
    EXPECT_FALSE(system->HasMouse());
    ASSERT_NE(system->GetMouse(), nullptr);
    EXPECT_EQ(system->GetMouse()->GetButtonCount(), INPUT_MOUSE::BUTTON_COUNT);
    script.SetMouseButton(0, 0x80);
    system->Update(PRIMITIVE_TIME(0.02f));
    // A mouse that is not connected is skipped by the update, so the held button in the script is
    // not even read.
    EXPECT_EQ(script.MouseReadCount, 0);
    for (INT32 index = 0; index < INPUT_MOUSE::BUTTON_COUNT; ++index)
        EXPECT_EQ(system->GetMouseButton(index)->Value, 0.0f) << index;
    EXPECT_EQ(system->GetMouse()->GetCursorPosition(), MATH_VECTOR_2(0.0f, 0.0f));
}
