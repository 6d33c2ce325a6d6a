/*
 * Drives a logical input with two logical joypads over a scripted device layer. A test attaches
 * controllers if it needs them, calls Start, changes keys or controller state, calls Update and
 * then reads buttons. Fetching a button through GetButton or a named getter is what evaluates it,
 * so the moment and order of reads matter. A logical pad with a physical pad behind it hands out
 * that pad's buttons, and one without falls back to keyboard buttons. Further tests cover
 * rebinding, comparison with a model of the pad, and a start without a device layer.
 */
#include "KERNEL/COMMON/FOREIGN/TEST/foreign_test_diagnostics.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_application_pc_xbox.h"
#include "WORLD/COMMON/INPUT/TEST/input_test_device_layer.h"
#include "WORLD/COMMON/INPUT/TEST/input_test_pad_model.h"
#include "WORLD/COMMON/INPUT/input_evaluated_button.h"
#include "WORLD/COMMON/VIRTUAL/virtual_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <utility>
#include <vector>

namespace
{
// A logical input over the scripted device layer, with the controllers the test attached
// before Start; the focus flags are put back as the test found them.
class VirtualInputTest : public testing::Test
{
protected:
    // The focus flags live outside the fixture, so they are saved before anything changes them.
    // The regained flag is then cleared, so a test doesn't begin with a regain left over from
    // elsewhere.
    void SetUp() override
    {
        FocusWasLost = IsApplicationFocusLost();
        FocusWasRegained = IsApplicationFocusRegained();
        SetApplicationFocusRegained(false);
    }
    void TearDown() override
    {
        // The input goes first, while the script and the layer scope still exist and before the
        // flags change back under it.
        Input.Reset();
        SetApplicationFocusRegained(FocusWasRegained);
        SetApplicationFocusLost(FocusWasLost);
    }

    // Makes the logical input with its two pads.
    void Start()
    {
        // A second call replaces the former input, which the rebinding test uses to begin each of
        // its cases afresh.
        Input = new VIRTUAL_INPUT;
        Input->Initialize(nullptr, 2);
    }
    // One input update of a 1/50 s step.
    void Update() { Input->Update(PRIMITIVE_TIME(0.02f)); }
    // The logical pad of the index.
    VIRTUAL_JOYPAD &GetPad(INT32 index) { return *Input->GetJoypad(index); }
    // The physical side beneath the logical pads. It can be asked for only after Start, since
    // Input is null until then.
    INPUT_SYSTEM &GetSystem() { return *Input->GetInputSystem(); }

    // The order of these members matters: they are destroyed in reverse, so the input goes before
    // the layer scope, and the scope before the script it refers to.
    INPUT_TEST_SCRIPT Script;
    INPUT_TEST_DEVICE_LAYER_SCOPE LayerScope{Script};
    COUNTED_REF_TO_<VIRTUAL_INPUT> Input;
    bool FocusWasLost = false;
    bool FocusWasRegained = false;
};
} // namespace

// Both logical pads fall back to the same keyboard button objects, so one key press shows on pad 0
// and pad 1 alike.
TEST_F(VirtualInputTest, WithoutPadEveryCommandReadsItsDefaultKey)
{
    Start();
    ASSERT_EQ(Input->GetJoypadCount(), 2);
    EXPECT_TRUE(Input->HasJoypad(1));
    EXPECT_FALSE(Input->HasJoypad(2));
    EXPECT_EQ(Input->GetKeyboard(), GetSystem().GetKeyboard());
    // Pairs of button index and key code. The indices left out below 34 (5, 6, 12, 13, 18, 19, 24
    // and 25) are axes computed from two other buttons. Keys 0x97 and 0x14 serve two buttons each:
    // 0 and 7, and 17 and 30.
    const std::pair<INT32, UINT8> key_table[] = {
        {0, 0x97},  {1, 0x1E},  {2, 0x20},  {3, 0x1F},  {4, 0x11},  {7, 0x97},  {8, 0xCB},
        {9, 0xCD},  {10, 0xD0}, {11, 0xC8}, {14, 0x21}, {15, 0x23}, {16, 0x22}, {17, 0x14},
        {20, 0x2D}, {21, 0x2E}, {22, 0x39}, {23, 0x2F}, {26, 0x1D}, {27, 0x12}, {28, 0x13},
        {29, 0x38}, {30, 0x14}, {31, 0x15}, {32, 0xD1}, {33, 0xC9},
    };
    for (const auto &[index, key] : key_table)
    {
        Script.PushKey(key, true);
        Update();
        for (INT32 pad_index = 0; pad_index < 2; ++pad_index)
        {
            EXPECT_EQ(GetPad(pad_index).GetButton(index)->Value, 1.0f) << index;
            EXPECT_EQ(GetPad(pad_index).GetButton(index), GetSystem().GetKeyboardButton(key)) << index;
        }
        // Released again so that the next row starts with no key held, and to show that the value
        // falls back to 0.
        Script.PushKey(key, false);
        Update();
        EXPECT_EQ(GetPad(0).GetButton(index)->Value, 0.0f) << index;
    }
    EXPECT_EQ(GetPad(0).GetStickMode(), 1);
    EXPECT_EQ(GetPad(0).GetDevice(), GetSystem().GetJoypad(0));
}

// An axis is the button of its positive side minus the button of its negative side, so opposite
// keys cancel out. A second name is a further index for the same button object, not a copy of it.
TEST_F(VirtualInputTest, AxisButtonsAreDifferencesAndSecondNamesAreTheSameButtons)
{
    Start();
    VIRTUAL_JOYPAD &pad = GetPad(0);
    // Each row holds the axis, its positive side and its negative side: {5, 2, 1} means that
    // button 5 is button 2 minus button 1.
    const INT32 axis_table[][3] = {{5, 2, 1},    {6, 4, 3},    {12, 9, 8},   {13, 11, 10},
                                   {18, 15, 14}, {19, 17, 16}, {24, 21, 20}, {25, 23, 22}};
    for (const auto &axis : axis_table)
    {
        // The cast itself checks nothing. The comparison of the meta type below is what shows that
        // the button really is an evaluated one.
        const INPUT_EVALUATED_BUTTON &button =
            static_cast<const INPUT_EVALUATED_BUTTON &>(*pad.GetButton(axis[0]));
        EXPECT_EQ(button.GetMetaType(), INPUT_EVALUATED_BUTTON::GetStaticMetaType()) << axis[0];
        EXPECT_EQ(button.Operator, INPUT_EVALUATED_BUTTON::Difference) << axis[0];
        EXPECT_EQ(button.OperandArray[0].Get(), pad.GetButton(axis[1])) << axis[0];
        EXPECT_EQ(button.OperandArray[1].Get(), pad.GetButton(axis[2])) << axis[0];
    }
    // The vertical pairs are crossed: 36 stands for 4 and 37 for 3, 40 for 11 and 41 for 10.
    const INT32 alias_table[][2] = {{34, 1}, {35, 2}, {36, 4}, {37, 3}, {38, 8}, {39, 9}, {40, 11}, {41, 10}};
    for (const auto &alias : alias_table)
        EXPECT_EQ(pad.GetButton(alias[0]), pad.GetButton(alias[1])) << alias[0];

    // D and A together: 0; A alone: -1 with button 1 at 1.
    const UINT8 key_d = 0x20, key_a = 0x1E;
    Script.PushKey(key_d, true);
    Script.PushKey(key_a, true);
    Update();
    EXPECT_EQ(pad.GetLeftStickX()->Value, 0.0f);
    Script.PushKey(key_d, false);
    Update();
    EXPECT_EQ(pad.GetLeftStickX()->Value, -1.0f);
    EXPECT_EQ(pad.GetLeftStickLeft()->Value, 1.0f);
    EXPECT_EQ(pad.GetLeftStickWest()->Value, 1.0f);
}

// Calls the named getters through member pointers and compares each answer with the button of the
// expected index, so a getter wired to the wrong button is reported by its position in the list.
TEST_F(VirtualInputTest, TheFixedGettersAnswerTheirButtonsInTableOrder)
{
    Start();
    VIRTUAL_JOYPAD &pad = GetPad(0);
    typedef INPUT_BUTTON *(VIRTUAL_JOYPAD::*GETTER)();
    const GETTER getters[] = {
        &VIRTUAL_JOYPAD::GetLeftStickPress,    &VIRTUAL_JOYPAD::GetLeftStickLeft,
        &VIRTUAL_JOYPAD::GetLeftStickRight,    &VIRTUAL_JOYPAD::GetLeftStickUp,
        &VIRTUAL_JOYPAD::GetLeftStickDown,     &VIRTUAL_JOYPAD::GetLeftStickX,
        &VIRTUAL_JOYPAD::GetLeftStickY,        &VIRTUAL_JOYPAD::GetRightStickPress,
        &VIRTUAL_JOYPAD::GetRightStickLeft,    &VIRTUAL_JOYPAD::GetRightStickRight,
        &VIRTUAL_JOYPAD::GetRightStickUp,      &VIRTUAL_JOYPAD::GetRightStickDown,
        &VIRTUAL_JOYPAD::GetRightStickX,       &VIRTUAL_JOYPAD::GetRightStickY,
        &VIRTUAL_JOYPAD::GetDirectionPadLeft,  &VIRTUAL_JOYPAD::GetDirectionPadRight,
        &VIRTUAL_JOYPAD::GetDirectionPadUp,    &VIRTUAL_JOYPAD::GetDirectionPadDown,
        &VIRTUAL_JOYPAD::GetDirectionPadX,     &VIRTUAL_JOYPAD::GetDirectionPadY,
        &VIRTUAL_JOYPAD::GetRightPadLeft,      &VIRTUAL_JOYPAD::GetRightPadRight,
        &VIRTUAL_JOYPAD::GetRightPadUp,        &VIRTUAL_JOYPAD::GetRightPadDown,
        &VIRTUAL_JOYPAD::GetRightPadX,         &VIRTUAL_JOYPAD::GetRightPadY,
        &VIRTUAL_JOYPAD::GetTriggerLeft,       &VIRTUAL_JOYPAD::GetTriggerLeftUp,
        &VIRTUAL_JOYPAD::GetTriggerLeftDown,   &VIRTUAL_JOYPAD::GetTriggerRight,
        &VIRTUAL_JOYPAD::GetTriggerRightUp,    &VIRTUAL_JOYPAD::GetTriggerRightDown,
        &VIRTUAL_JOYPAD::GetSecondTriggerLeft, &VIRTUAL_JOYPAD::GetSecondTriggerRight,
        &VIRTUAL_JOYPAD::GetLeftStickWest,     &VIRTUAL_JOYPAD::GetLeftStickEast,
        &VIRTUAL_JOYPAD::GetLeftStickSouth,    &VIRTUAL_JOYPAD::GetLeftStickNorth,
        &VIRTUAL_JOYPAD::GetRightStickWest,    &VIRTUAL_JOYPAD::GetRightStickEast,
        &VIRTUAL_JOYPAD::GetRightStickSouth,   &VIRTUAL_JOYPAD::GetRightStickNorth,
    };
    // Runs parallel to getters and isn't simply ascending. Up is listed before down although its
    // index is the higher one, as with GetLeftStickUp at 4 and GetLeftStickDown at 3; likewise
    // south at 37 comes before north at 36.
    const INT32 expected[] = {0,  1,  2,  4,  3,  5,  6,  7,  8,  9,  11, 10, 12, 13,
                              14, 15, 17, 16, 18, 19, 20, 21, 23, 22, 24, 25, 26, 28,
                              27, 29, 31, 30, 32, 33, 34, 35, 37, 36, 38, 39, 41, 40};
    // Keeps the loop from reading past the end of expected when a getter is added without its
    // index.
    static_assert(std::size(getters) == std::size(expected));
    for (size_t index = 0; index < std::size(getters); ++index)
        EXPECT_EQ((pad.*getters[index])(), pad.GetButton(expected[index])) << "getter " << index;
}

TEST_F(VirtualInputTest, APadAtIndexZeroOnlyServesLogicalPadZero)
{
    INPUT_TEST_CONTROLLER &controller = Script.AttachController("Logitech MOMO Racing USB");
    Start();
    VIRTUAL_JOYPAD &first = GetPad(0);
    VIRTUAL_JOYPAD &second = GetPad(1);
    ASSERT_TRUE(GetSystem().HasJoypad(0));
    EXPECT_EQ(first.GetDevice(), GetSystem().GetJoypad(0));
    // The stick mode tells the two kinds of pad apart: 2 with a physical pad behind it, 1 on the
    // keyboard.
    EXPECT_EQ(first.GetStickMode(), 2);
    EXPECT_EQ(second.GetStickMode(), 1);
    // Up to index 33 the logical pad hands out the physical pad's own button objects, so no value
    // has to be copied from one level to the other.
    for (INT32 index = 0; index < 34; ++index)
        EXPECT_EQ(first.GetButton(index), GetSystem().GetJoypad(0)->GetButton(index)) << index;
    EXPECT_EQ(second.GetButton(1), GetSystem().GetKeyboardButton(0x1E));

    // The wheel's raw axis reaches logical pad 0; the keyboard's A reaches pad 1 only.
    controller.SetAxis(0, 400);
    Script.PushKey(0x1E, true);
    Update();
    Update();
    // A raw axis reaches 1000 at full deflection, so 400 reads as 0.4. It points to the positive
    // side, which leaves the left half at 0.
    EXPECT_FLOAT_EQ(first.GetLeftStickX()->Value, 0.4f);
    EXPECT_EQ(first.GetLeftStickLeft()->Value, 0.0f);
    EXPECT_EQ(second.GetLeftStickLeft()->Value, 1.0f);
    EXPECT_EQ(second.GetLeftStickX()->Value, -1.0f);
}

// HasActivity looks at the values stored by earlier reads. On a keyboard pad a pressed key
// therefore goes unseen until its button has been fetched once, which evaluates it.
TEST_F(VirtualInputTest, ActivityReadsTheStoredValuesWithoutEvaluating)
{
    INPUT_TEST_CONTROLLER &controller = Script.AttachController("Some Pad");
    Start();
    VIRTUAL_JOYPAD &keyboard_pad = GetPad(1);
    // The default key of button 22, the one GetRightPadDown answers with.
    Script.PushKey(0x39, true);
    Update();
    EXPECT_FALSE(keyboard_pad.HasActivity());
    EXPECT_EQ(keyboard_pad.GetRightPadDown()->Value, 1.0f);
    EXPECT_TRUE(keyboard_pad.HasActivity());

    // The physical pad's own activity counts before any button is read.
    VIRTUAL_JOYPAD &pad = GetPad(0);
    EXPECT_FALSE(pad.HasActivity());
    // Index 50 lies beyond the buttons of the logical pad, so the activity seen below has to come
    // from the physical pad.
    controller.SetButton(50, 0x80);
    Update();
    Update();
    EXPECT_TRUE(pad.HasActivity());
}

TEST_F(VirtualInputTest, InitializeAgainRebuildsEveryButtonAndButtonsAbove41ArePlain)
{
    Start();
    VIRTUAL_JOYPAD &pad = GetPad(0);
    std::vector<INPUT_BUTTON *> former;
    for (INT32 index = 0; index < VIRTUAL_JOYPAD::BUTTON_COUNT; ++index)
        former.push_back(pad.GetButton(index));
    // Holds the former buttons alive through the second Initialize. Were they freed, a new button
    // could land at an old address and the comparison of pointers below would prove nothing.
    std::vector<INPUT_BUTTON_REF> kept(former.begin(), former.end());
    pad.Initialize(0, GetSystem());
    ASSERT_EQ(pad.GetButtonCount(), VIRTUAL_JOYPAD::BUTTON_COUNT);
    for (INT32 index = 0; index < VIRTUAL_JOYPAD::BUTTON_COUNT; ++index)
    {
        const bool it_is_axis = index == 5 || index == 6 || index == 12 || index == 13 || index == 18 ||
                                index == 19 || index == 24 || index == 25;
        // Keys are the keyboard's own buttons and come back; the differences are new.
        EXPECT_EQ(pad.GetButton(index) == former[size_t(index)], !it_is_axis) << index;
    }
    // Index 45 is outside the layout, and CreateButton answers it with a plain button that stays
    // at 0 when evaluated, not with null.
    const INPUT_BUTTON_REF plain = pad.CreateButton(45, 0, GetSystem());
    ASSERT_FALSE(plain.IsNull());
    EXPECT_EQ(plain->GetMetaType(), INPUT_BUTTON::GetStaticMetaType());
    plain->Evaluate();
    EXPECT_EQ(plain->Value, 0.0f);

    // A button index out of range still yields a button that can be read, with the value 0,
    // whereas a pad index out of range yields null. Together the two requests leave two diagnostic
    // lines.
    TEST_DIAGNOSTICS diagnostics;
    EXPECT_EQ(pad.GetButton(42)->Value, 0.0f);
    EXPECT_EQ(Input->GetJoypad(2), nullptr);
    EXPECT_EQ(GetDiagnosticLines(diagnostics).size(), 2u);
}

// A logical pad holds on to the button objects it took when it was bound. Once the physical pad
// has made new ones, the old ones are no longer fed and keep their last values until Initialize
// binds the logical pad again.
TEST_F(VirtualInputTest, PadButtonsFollowARebindingAndKeepTheirValuesOnceThePadMovesOn)
{
    INPUT_TEST_CONTROLLER &first = Script.AttachController("First Pad");
    INPUT_TEST_CONTROLLER &second = Script.AttachController("Second Pad");
    // The right pad's left button, the stick's X, its left half and the direction pad's X.
    struct READING
    {
        REAL32 RightPadLeft;
        REAL32 LeftStickX;
        REAL32 LeftStickLeft;
        REAL32 DirectionPadX;
    };
    // Sets one controller fully left or fully right. The four readings all differ between the two
    // positions, so a button that follows the wrong controller shows up.
    const auto hold = [](INPUT_TEST_CONTROLLER &controller, bool it_is_pushed_left)
    {
        controller.SetButton(1, it_is_pushed_left ? HOST_JOYSTICK_BUTTON_DOWN : 0);
        controller.SetAxis(0, it_is_pushed_left ? -1000 : 1000);
        controller.SetDirection(0, it_is_pushed_left ? 27000 : 9000);
    };
    const READING left = {1.0f, -1.0f, 1.0f, -1.0f};
    const READING right = {0.0f, 1.0f, 0.0f, 1.0f};
    const auto read = [this]
    {
        // The pad is looked up on each call and not captured once, because Start makes a new input
        // for each case.
        VIRTUAL_JOYPAD &pad = GetPad(0);
        return READING{pad.GetRightPadLeft()->Value, pad.GetLeftStickX()->Value,
                       pad.GetLeftStickLeft()->Value, pad.GetDirectionPadX()->Value};
    };
    const auto expect_reading = [](const READING &reading, const READING &expected, const char *name)
    {
        EXPECT_EQ(reading.RightPadLeft, expected.RightPadLeft) << name;
        EXPECT_EQ(reading.LeftStickX, expected.LeftStickX) << name;
        EXPECT_EQ(reading.LeftStickLeft, expected.LeftStickLeft) << name;
        EXPECT_EQ(reading.DirectionPadX, expected.DirectionPadX) << name;
    };
    struct CASE
    {
        const char *Name;
        // After logical pad 0 read the first controller held left; the second is held right.
        std::function<void()> Change;
        READING Expected;
    };
    // The last two cases turn the first controller to the right before the change. A button still
    // following it would then read right, so the expected left shows that the values were kept.
    const CASE case_table[] = {
        {"rebound to the second pad", [&] { GetPad(0).Initialize(1, GetSystem()); }, right},
        {"the pad made new buttons",
         [&]
         {
             hold(first, false);
             INPUT_TEST_DEVICE_LAYER layer(Script);
             ASSERT_EQ(GetSystem().GetJoypad(0)->Create(layer, nullptr), HOST_INPUT_OK);
         },
         left},
        {"the pad moved, then was let go",
         [&]
         {
             hold(first, false);
             Update();
             ASSERT_EQ(GetSystem().Initialize(nullptr), HOST_INPUT_OK);
         },
         left},
    };
    for (const CASE &test_case : case_table)
    {
        // Both controllers are set anew, because the cases before may have turned the first one to
        // the right.
        hold(first, true);
        hold(second, false);
        Start();
        Update();
        Update();
        // More than a check: this read evaluates the four buttons, and the values it stores are
        // the ones the last two cases expect to find again.
        expect_reading(read(), left, test_case.Name);
        test_case.Change();
        Update();
        Update();
        expect_reading(read(), test_case.Expected, test_case.Name);
    }

    // A pad bound again after the system's new start reads the new pad.
    hold(first, false);
    // Works on the input left by the last case, whose system was initialized again while the
    // logical pad still held the former buttons.
    GetPad(0).Initialize(0, GetSystem());
    Update();
    Update();
    expect_reading(read(), right, "bound again");
}

// Compares the logical buttons with PAD_MODEL, which is asked for the same source right after each
// read. The steps build on one another: controller positions and the dead zone carry over from
// step to step, so their order in the table is part of the test.
TEST_F(VirtualInputTest, EveryButtonOfABoundPadReadsAsTheModelOfThePadInAnyOrder)
{
    INPUT_TEST_CONTROLLER &controller = Script.AttachController("Some Pad");
    Start();
    VIRTUAL_JOYPAD &pad = GetPad(0);
    INPUT_JOYPAD &joypad = *GetSystem().GetJoypad(0);
    PAD_MODEL model;
    // Moves the sticks around the dead zone, the direction pad and every layout button.
    const auto move = [&controller](INT32 seed)
    {
        // The seed shifts this list along the axes, and a seed divisible by 3 also turns the
        // signs: seed 1 puts -210 on axis 0, seed 3 puts 1000 there.
        const INT32 axes[8] = {150, -210, 600, -1000, 999, 0, 350, -700};
        for (INT32 axis = 0; axis < 8; ++axis)
            controller.SetAxis(axis, axes[(axis + seed) % 8] * (seed % 3 == 0 ? -1 : 1));
        const UINT32 directions[5] = {0, 9000, 18000, 27000, HOST_JOYSTICK_CENTRED};
        controller.SetDirection(0, directions[seed % 5]);
        // Seed 1 gives 0x80 to buttons 2, 5, 8 and 11, 0x81 to button 1 and 0 to the rest. With a
        // seed divisible by 3 the seed's own button already falls into the first group and gets
        // 0x80.
        for (INT32 button = 0; button < 12; ++button)
            controller.SetButton(button, ((button + seed) % 3 == 0) ? 0x80 : (button == seed ? 0x81 : 0));
    };
    struct STEP
    {
        const char *Name;
        // Before the update.
        std::function<void()> Prepare;
        PAD_READ_ORDER Order;
        // After the first half of the buttons are read.
        std::function<void()> Interrupt;
    };
    const auto none = [] {};
    const STEP step_table[] = {
        {"first read", [&] { move(1); }, PAD_READ_FORWARD, none},
        {"moved", [&] { move(2); }, PAD_READ_BACKWARD, none},
        {"halves before their sources", [&] { move(3); }, PAD_READ_SOURCES_LAST, none},
        {"unchanged", none, PAD_READ_FORWARD, none},
        {"centred halfway through", [&] { move(4); }, PAD_READ_FORWARD, [&] { joypad.ClearCurrentState(); }},
        {"sources centred halfway through", [&] { move(5); }, PAD_READ_SOURCES_LAST,
         [&] { joypad.ClearCurrentState(); }},
        {"dead zone replayed halfway through", [&] { move(6); }, PAD_READ_BACKWARD,
         [&] { ReplayPadDeadZone(joypad, 0.3f); }},
        {"moved with that dead zone", [&] { move(7); }, PAD_READ_SOURCES_LAST, none},
        {"focus regained", [&] { SetApplicationFocusRegained(true); }, PAD_READ_BACKWARD, none},
        {"focus kept", [&] { SetApplicationFocusRegained(false); }, PAD_READ_FORWARD, none},
    };
    // The pad's button each second name stands for.
    const INT32 second_name_sources[8] = {1, 2, 4, 3, 8, 9, 11, 10};
    for (const STEP &step : step_table)
    {
        step.Prepare();
        Update();
        // Told of the new update before the first read, so the model counts the reads below to the
        // same update as the real buttons do.
        model.StartUpdate();
        const std::vector<INT32> order = MakePadReadOrder(VIRTUAL_JOYPAD::BUTTON_COUNT, step.Order);
        for (size_t position = 0; position < order.size(); ++position)
        {
            // Runs between two reads of one update. Buttons earlier in the order were evaluated
            // from the old state of the pad, and the later ones meet the changed one.
            if (position == order.size() / 2)
                step.Interrupt();
            const INT32 index = order[position];
            // The table starts at index 34, so this relies on INPUT_JOYPAD::BUTTON_COUNT being 34.
            // Index 36, for example, takes entry 2 and stands for button 4.
            const INT32 source = index < INPUT_JOYPAD::BUTTON_COUNT ? index : second_name_sources[index - 34];
            // Fetching evaluates the button, so the model has to be asked once per fetch and in
            // the same order. A source reached again under its second name is asked for again too.
            const INPUT_BUTTON &button = *pad.GetButton(index);
            model.Read(joypad, source);
            // The very bits, the sign of a zero half included.
            EXPECT_EQ(std::bit_cast<UINT32>(button.Value), std::bit_cast<UINT32>(model.ValueArray[source]))
                << step.Name << " button " << index;
            EXPECT_EQ(std::bit_cast<UINT32>(button.PreviousValue),
                      std::bit_cast<UINT32>(model.PreviousValueArray[source]))
                << step.Name << " button " << index;
        }
    }
}

// When the device layer can't be made, the logical pads still exist with their full number of
// buttons. Code that reads them gets 0 and needs no special path, though the keyboard and the
// pad's device are null.
TEST(VirtualInput, WithoutDeviceLayerThePadsHoldPlainButtonsReadingZero)
{
    INPUT_TEST_SCRIPT script;
    INPUT_TEST_DEVICE_LAYER_SCOPE layer_scope(script);
    // Has to be set before Initialize, which is where the layer is asked for. The scope refers to
    // the script, so a change after its construction still counts.
    script.LayerResult = HOST_INPUT_FAILED;
    COUNTED_REF_TO_<VIRTUAL_INPUT> input(new VIRTUAL_INPUT);
    input->Initialize(nullptr, 2);
    ASSERT_EQ(input->GetJoypadCount(), 2);
    EXPECT_EQ(input->GetKeyboard(), nullptr);
    for (INT32 pad_index = 0; pad_index < 2; ++pad_index)
    {
        VIRTUAL_JOYPAD &pad = *input->GetJoypad(pad_index);
        EXPECT_EQ(pad.GetStickMode(), 1);
        EXPECT_EQ(pad.GetDevice(), nullptr);
        ASSERT_EQ(pad.GetButtonCount(), VIRTUAL_JOYPAD::BUTTON_COUNT);
        input->Update(PRIMITIVE_TIME(0.02f));
        for (INT32 index = 0; index < VIRTUAL_JOYPAD::BUTTON_COUNT; ++index)
            EXPECT_EQ(pad.GetButton(index)->Value, 0.0f) << index;
        // With a keyboard this index would hold the button of key 0x1E; here a plain button takes
        // its place.
        EXPECT_EQ(pad.GetButton(1)->GetMetaType(), INPUT_BUTTON::GetStaticMetaType());
        EXPECT_FALSE(pad.HasActivity());
    }
    // A second Initialize starts over with two pads.
    input->Initialize(nullptr, 2);
    // Two and not four, because the former pads are replaced and not added to.
    EXPECT_EQ(input->GetJoypadCount(), 2);
}
