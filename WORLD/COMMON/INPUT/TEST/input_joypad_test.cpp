/*
 * Checks the joypads of the input system against scripted controllers. A test attaches controllers
 * to the script, starts the system again so that pads bind to them, then sets axes, directions and
 * button bytes and runs updates before reading the pad's buttons. The first update after binding
 * only acquires a controller and reads neutral, so input shows from the second one on. The tests
 * cover binding, layouts by product name, stick shaping, failures, focus and activity, and the
 * last one compares every button with a separate model, bit for bit.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"
#include "WORLD/COMMON/INPUT/TEST/input_test_pad_model.h"
#include "WORLD/COMMON/INPUT/TEST/input_test_system.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
// The global configuration's entries, put back whole when the scope goes.
class CONFIGURATION_SCOPE
{
public:
    // Copies every entry before the test changes one, so the scope must be declared ahead of the
    // first SetValue.
    CONFIGURATION_SCOPE() : Configuration(*SCRIPT_CONFIGURATION::GetInstance())
    {
        for (INT32 index = 0; index < Configuration.GetEntryCount(); ++index)
        {
            Paths.push_back(Configuration.GetEntryPath(index));
            Entries.push_back(Configuration.GetEntry(index));
        }
    }
    ~CONFIGURATION_SCOPE()
    {
        // Cleared first, so that entries the test added go too; writing the old ones back would
        // only undo changed values. ItIsKept then decides by which of the two calls each entry
        // returns, as a kept value or as a defined one.
        Configuration.Clear();
        for (size_t index = 0; index < Paths.size(); ++index)
        {
            if (Entries[index].ItIsKept != 0)
                Configuration.SetValue(Paths[index], Entries[index].Value);
            else
                Configuration.DefineValue(Paths[index], Entries[index].Value);
        }
    }

    // The global instance itself, not a copy: what the test sets through it is what the input
    // system reads.
    SCRIPT_CONFIGURATION &Configuration;

private:
    // Paths and Entries run in parallel: the same index in both belongs to one configuration
    // entry.
    std::vector<PRIMITIVE_TEXT> Paths;
    std::vector<SCRIPT_PROPERTY_TABLE::ENTRY> Entries;
};

// An input system over the controllers the test attaches before it starts it.
class InputJoypadTest : public InputSystemTest
{
protected:
    // Starts the input system again, binding the controllers attached now.
    void Restart() { ASSERT_EQ(System->Initialize(GetTestWindow()), HOST_INPUT_OK); }
    // Runs updates until the pads are acquired and read.
    void UpdateTwice()
    {
        Update();
        Update();
    }
    REAL32 ReadPad(INT32 button_index, INT32 pad_index = 0)
    {
        // GetJoypadButton hands out the button already evaluated for the current update, so its
        // value can be read at once.
        return System->GetJoypadButton(button_index, pad_index)->Value;
    }
};
} // namespace

TEST_F(InputJoypadTest, PadIBindsTheIthControllerThatOpensOnce)
{
    // Attached first but failing to open, this controller uses up no pad index: "First" becomes
    // pad 0 and "Second" pad 1.
    Script.AttachController("Broken").CreateResult = HOST_INPUT_FAILED;
    INPUT_TEST_CONTROLLER &first = Script.AttachController("First");
    INPUT_TEST_CONTROLLER &second = Script.AttachController("Second");
    Restart();
    EXPECT_TRUE(System->HasJoypad(0));
    EXPECT_TRUE(System->HasJoypad(1));
    EXPECT_FALSE(System->HasJoypad(2));
    EXPECT_FALSE(System->HasJoypad(3));
    EXPECT_FALSE(System->HasJoypad(4));
    EXPECT_FALSE(System->HasJoypad(-1));
    for (INT32 pad_index = 0; pad_index < INPUT_SYSTEM::JOYPAD_COUNT; ++pad_index)
    {
        // A pad object exists for every index, bound or not. Callers must ask HasJoypad, since a
        // non-null pad may have no buttons, as pad 2 below.
        ASSERT_NE(System->GetJoypad(pad_index), nullptr);
        EXPECT_EQ(System->GetJoypad(pad_index)->GetPadIndex(), pad_index);
    }
    EXPECT_EQ(System->GetJoypad(2)->GetButtonCount(), 0);
    // Binding sets each axis to the range -1000 to 1000, which is why the tests write 1000 for a
    // fully pushed stick and read 1.0.
    EXPECT_EQ(first.AxisMinimum, -1000);
    EXPECT_EQ(first.AxisMaximum, 1000);
    EXPECT_EQ(second.AxisMaximum, 1000);

    // Create does not acquire; the first update does and reads neutral, the next one reads.
    // Controller buttons 1 and 2 are the right pad's left and right in the default row.
    first.SetButton(1, 0x80);
    second.SetButton(2, 0x80);
    EXPECT_EQ(first.AcquireCount, 0);
    Update();
    EXPECT_EQ(first.AcquireCount, 1);
    EXPECT_EQ(ReadPad(20, 0), 0.0f);
    Update();
    EXPECT_EQ(ReadPad(20, 0), 1.0f);
    EXPECT_EQ(ReadPad(21, 0), 0.0f);
    EXPECT_EQ(ReadPad(20, 1), 0.0f);
    EXPECT_EQ(ReadPad(21, 1), 1.0f);
    EXPECT_EQ(System->GetJoypadButtonValue(20, 0), 1.0f);
    // Asking an unbound pad for a button's value answers 0 instead of failing.
    EXPECT_EQ(System->GetJoypadButtonValue(20, 2), 0.0f);

    // Bound once: a controller attached later is not seen.
    const INT32 open_count = first.OpenCount + second.OpenCount;
    Script.AttachController("Late");
    UpdateTwice();
    EXPECT_FALSE(System->HasJoypad(2));
    EXPECT_EQ(first.OpenCount + second.OpenCount, open_count);
}

TEST_F(InputJoypadTest, KnownControllersGetTheirRowsByExactName)
{
    struct CASE
    {
        const char *ProductName;
        std::vector<UINT8> Row;
        INT32 RightStickXAxis;
        INT32 RightStickYAxis;
        INT32 StickMode;
    };
    const std::vector<UINT8> default_row = {1, 2, 0, 3, 8, 5, 4, 9, 7, 6, 10, 11};
    const std::vector<UINT8> logitech_row = {0, 2, 1, 3, 8, 6, 4, 9, 7, 5, 10, 11};
    const std::vector<UINT8> momo_row = {9, 3, 8, 2, 6, 4, 0, 7, 5, 1, 10, 11};
    // Names must match in full and in case: the lower-case MOMO name falls back to the default
    // row. The two MOMO names share a row, but only the one with USB gets stick mode 2. The right
    // stick's axes depend on the name as well: 5 and 6 by default, 2 and 5 for the Logitech Dual
    // Action pads, 5 and 2 for the conversion box.
    const CASE case_table[] = {
        {"FireStorm Dual Power 2 ", default_row, 5, 6, 1},
        {"FireStorm Dual Power 2", default_row, 5, 6, 1},
        {"3 IN 1 Conversion-Box", {3, 1, 2, 0, 8, 4, 6, 9, 5, 7, 10, 11}, 5, 2, 1},
        {"Logitech Dual Action", logitech_row, 2, 5, 1},
        {"Logitech Dual Action USB", logitech_row, 2, 5, 1},
        {"DA Leader", {4, 6, 7, 5, 10, 1, 0, 11, 3, 2, 8, 9}, 5, 6, 1},
        {"Logitech MOMO Racing", momo_row, 5, 6, 1},
        {"Logitech MOMO Racing USB", momo_row, 5, 6, 2},
        {"logitech momo racing usb", default_row, 5, 6, 1},
        {"Some Pad", default_row, 5, 6, 1},
    };
    for (const CASE &test_case : case_table)
        Script.AttachController(test_case.ProductName);
    for (size_t index = 0; index < std::size(case_table); ++index)
    {
        const CASE &test_case = case_table[index];
        // All controllers are attached before this loop and all of them open, so the pad with
        // index i binds the controller of row i.
        INPUT_JOYPAD joypad{INT32(index)};
        INPUT_TEST_DEVICE_LAYER layer(Script);
        ASSERT_EQ(joypad.Create(layer, nullptr), HOST_INPUT_OK);
        std::vector<UINT8> row;
        for (INT32 slot = 0; slot < INPUT_JOYPAD::LAYOUT_SLOT_COUNT; ++slot)
            row.push_back(joypad.GetLayoutButton(slot));
        EXPECT_EQ(row, test_case.Row) << test_case.ProductName;
        EXPECT_EQ(joypad.GetRightStickXAxis(), test_case.RightStickXAxis) << test_case.ProductName;
        EXPECT_EQ(joypad.GetRightStickYAxis(), test_case.RightStickYAxis) << test_case.ProductName;
        EXPECT_EQ(joypad.GetStickMode(), test_case.StickMode) << test_case.ProductName;
        // Stick mode 2 has no dead zone, so its axes reach the buttons unshaped; mode 1 uses 0.2.
        EXPECT_EQ(joypad.GetDeadZone(), test_case.StickMode == 2 ? 0.0f : 0.2f) << test_case.ProductName;
        // The pad is a local object, so its buttons are detached before it ends with this pass of
        // the loop.
        joypad.DetachButtons();
    }
}

TEST_F(InputJoypadTest, WithoutAutomaticLayoutEveryControllerGetsTheDefaultRowButTheWheelStaysRaw)
{
    CONFIGURATION_SCOPE configuration_scope;
    // Set before Restart, because the layout is chosen when a pad binds its controller. The scope
    // above has already copied the former entries.
    configuration_scope.Configuration.SetValue(PRIMITIVE_TEXT("INPUT\\JOYSTICK\\auto"),
                                               SCRIPT_EXPRESSION_VALUE(false));
    Script.AttachController("DA Leader");
    Script.AttachController("Logitech MOMO Racing USB");
    Script.AttachController("Logitech Dual Action");
    Restart();
    const UINT8 default_row[INPUT_JOYPAD::LAYOUT_SLOT_COUNT] = {1, 2, 0, 3, 8, 5, 4, 9, 7, 6, 10, 11};
    for (INT32 pad_index = 0; pad_index < 3; ++pad_index)
    {
        for (INT32 slot = 0; slot < INPUT_JOYPAD::LAYOUT_SLOT_COUNT; ++slot)
            EXPECT_EQ(System->GetJoypad(pad_index)->GetLayoutButton(slot), default_row[slot]) << pad_index;
        // The Logitech Dual Action shows the difference: by name its right stick would use axis 2
        // for X, here it gets the default 5.
        EXPECT_EQ(System->GetJoypad(pad_index)->GetRightStickXAxis(), 5);
    }
    EXPECT_EQ(System->GetJoypad(0)->GetStickMode(), 1);
    // The stick mode still follows the product name: the wheel loses its own button row but keeps
    // mode 2 and a dead zone of 0.
    EXPECT_EQ(System->GetJoypad(1)->GetStickMode(), 2);
    EXPECT_EQ(System->GetJoypad(1)->GetDeadZone(), 0.0f);
}

TEST_F(InputJoypadTest, SticksAreShapedByTheDeadZoneAndDirectionsMustBeExact)
{
    INPUT_TEST_CONTROLLER &pad = Script.AttachController("Some Pad");
    INPUT_TEST_CONTROLLER &wheel = Script.AttachController("Logitech MOMO Racing USB");
    Restart();
    // Acquires both controllers, so that the single update in each row below already reads the
    // axes.
    Update();
    struct CASE
    {
        const char *Name;
        INT32 X;
        INT32 Y;
        // Buttons 5, 6, 1, 2, 3 and 4.
        REAL32 Expected[6];
        REAL32 Raw[6];
    };
    const REAL32 diagonal = std::sqrt(0.5f);
    // The dead zone of 0.2 is cut off and the rest stretched to the full range: 0.15 gives 0, and
    // 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. A full diagonal is cut to length 1, hence 0.707 on each
    // axis. Button 5 is X and 6 is Y with up positive, so axis value -1000 reads +1; 1 and 2 are
    // the halves of X, 3 and 4 those of Y. The wheel gets the same input and keeps it raw, even 1
    // and 1 on the diagonal.
    const CASE case_table[] = {
        {"full right", 1000, 0, {1, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 0, 0}},
        {"inside the dead zone", 150, 0, {0, 0, 0, 0, 0, 0}, {0.15f, 0, 0, 0.15f, 0, 0}},
        {"past the dead zone", 600, 0, {0.5f, 0, 0, 0.5f, 0, 0}, {0.6f, 0, 0, 0.6f, 0, 0}},
        {"full left", -1000, 0, {-1, 0, 1, 0, 0, 0}, {-1, 0, 1, 0, 0, 0}},
        {"full up", 0, -1000, {0, 1, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 1}},
        {"full diagonal", 1000, -1000, {diagonal, diagonal, 0, diagonal, 0, diagonal}, {1, 1, 0, 1, 0, 1}},
    };
    for (const CASE &test_case : case_table)
    {
        pad.SetAxis(0, test_case.X);
        pad.SetAxis(1, test_case.Y);
        wheel.SetAxis(0, test_case.X);
        wheel.SetAxis(1, test_case.Y);
        Update();
        const INT32 buttons[6] = {5, 6, 1, 2, 3, 4};
        for (INT32 index = 0; index < 6; ++index)
        {
            EXPECT_NEAR(ReadPad(buttons[index], 0), test_case.Expected[index], 1e-5f)
                << test_case.Name << " button " << buttons[index];
            EXPECT_NEAR(ReadPad(buttons[index], 1), test_case.Raw[index], 1e-5f)
                << test_case.Name << " raw button " << buttons[index];
        }
    }
    // Previous values come from the previous state: full up.
    EXPECT_EQ(System->GetJoypadButton(6, 0)->PreviousValue, 1.0f);
    EXPECT_EQ(System->GetJoypadButton(4, 0)->PreviousValue, 1.0f);

    // The right stick on axis words 5 and 6 for a pad of the default row, Y negated.
    pad.SetAxis(5, -1000);
    Update();
    EXPECT_EQ(ReadPad(12), -1.0f);
    // The halves return magnitudes: button 12 at -1 makes its negative half, button 8, read +1 and
    // its positive half, button 9, read 0. Buttons 10 and 11 split button 13 in the same way.
    EXPECT_EQ(ReadPad(8), 1.0f);
    EXPECT_EQ(ReadPad(9), 0.0f);
    EXPECT_EQ(ReadPad(13), 0.0f);
    pad.SetAxis(5, 0);
    pad.SetAxis(6, 1000);
    Update();
    EXPECT_EQ(ReadPad(12), 0.0f);
    EXPECT_EQ(ReadPad(13), -1.0f);
    EXPECT_EQ(ReadPad(10), 1.0f);
    EXPECT_EQ(ReadPad(11), 0.0f);

    struct DIRECTION
    {
        UINT32 Entry;
        // Buttons 14 to 19.
        REAL32 Expected[6];
    };
    // Buttons 14 to 17 answer to 27000, 9000, 18000 and 0, one each. Button 18 is 15 minus 14 and
    // button 19 is 17 minus 16, so 27000 gives -1 on 18. The diagonals 4500 and 31500 match no
    // entry exactly and therefore press nothing, not even the two neighbours.
    const DIRECTION direction_table[] = {
        {27000, {1, 0, 0, 0, -1, 0}},
        {9000, {0, 1, 0, 0, 1, 0}},
        {18000, {0, 0, 1, 0, 0, -1}},
        {0, {0, 0, 0, 1, 0, 1}},
        {4500, {0, 0, 0, 0, 0, 0}},
        {31500, {0, 0, 0, 0, 0, 0}},
        {HOST_JOYSTICK_CENTRED, {0, 0, 0, 0, 0, 0}},
    };
    for (const DIRECTION &direction : direction_table)
    {
        pad.SetDirection(0, direction.Entry);
        Update();
        for (INT32 index = 0; index < 6; ++index)
            EXPECT_EQ(ReadPad(14 + index), direction.Expected[index])
                << direction.Entry << " button " << 14 + index;
    }

    // Layout buttons want exactly 0x80: button 22 is controller button 0 in the default row.
    const std::pair<UINT8, REAL32> byte_table[] = {{0x80, 1.0f}, {0x81, 0.0f}, {0xFF, 0.0f}, {0x00, 0.0f}};
    // With its opposite at rest, pressing 22 drives button 25 to -1. The bytes 0x81 and 0xFF have
    // the top bit set and still count as released, so a test of that bit alone would be wrong
    // here.
    for (const auto &[byte, expected] : byte_table)
    {
        pad.SetButton(0, byte);
        Update();
        EXPECT_EQ(ReadPad(22), expected) << int(byte);
        EXPECT_EQ(ReadPad(25), -expected) << int(byte);
    }
}

TEST_F(InputJoypadTest, FailedPollsAndReadsLeaveANeutralState)
{
    INPUT_TEST_CONTROLLER &pad = Script.AttachController("Some Pad");
    Restart();
    pad.SetAxis(0, 1000);
    pad.SetDirection(0, 27000);
    pad.SetButton(3, 0x80);
    UpdateTwice();
    // Without a reading of 1 before the failure, the zeros expected below would prove nothing.
    ASSERT_EQ(ReadPad(5), 1.0f);
    const INT32 acquisitions = pad.AcquireCount;

    // A lost pad is acquired once per update while it stays lost, and reads neutral.
    pad.AcquireResult = HOST_INPUT_LOST;
    pad.PollResults = {HOST_INPUT_LOST};
    Update();
    EXPECT_EQ(pad.AcquireCount, acquisitions + 1);
    // The three buttons cover one part of the state each: 5 the stick, 14 the direction pad and 23
    // the controller's button 3, all still held on the scripted controller.
    EXPECT_EQ(ReadPad(5), 0.0f);
    EXPECT_EQ(ReadPad(14), 0.0f);
    EXPECT_EQ(ReadPad(23), 0.0f);
    Update();
    EXPECT_EQ(pad.AcquireCount, acquisitions + 2);
    pad.AcquireResult = HOST_INPUT_OK;
    // Two updates again: the one that regains the pad still reads neutral, and the next reads the
    // held stick.
    UpdateTwice();
    EXPECT_EQ(ReadPad(5), 1.0f);

    // A failed read (the layer wrote garbage first) reads neutral too.
    pad.ReadResults = {HOST_INPUT_FAILED};
    Update();
    EXPECT_EQ(ReadPad(5), 0.0f);
    EXPECT_EQ(ReadPad(14), 0.0f);
    const UINT8 *state = System->GetJoypad(0)->GetCurrentState();
    // Neutral is not all zero bytes. A direction word of 0 means up and would press button 17, so
    // each must hold the centred value. Offset 12 is the fourth word, 4 bytes times index 3.
    EXPECT_EQ(GetHostInputWord(state + HOST_JOYSTICK_DIRECTION_OFFSET + 12), INT32(HOST_JOYSTICK_CENTRED));
    EXPECT_EQ(state[HOST_JOYSTICK_BUTTON_OFFSET + 3], 0);
}

TEST_F(InputJoypadTest, ButtonsKeptPastTheSystemsNextStartReadTheirLastValues)
{
    INPUT_TEST_CONTROLLER &pad = Script.AttachController("Some Pad");
    Restart();
    pad.SetAxis(0, -1000);
    pad.SetButton(1, 0x80);
    UpdateTwice();
    // The stick's X, its left half and the right pad's left button, held by a reader.
    const INT32 index_table[3] = {5, 1, 20};
    const REAL32 value_table[3] = {-1.0f, 1.0f, 1.0f};
    std::vector<INPUT_BUTTON_REF> buttons;
    std::vector<REAL32> previous_values;
    for (size_t position = 0; position < std::size(index_table); ++position)
    {
        // The references keep the buttons alive after the system has let go of the pad that made
        // them.
        buttons.emplace_back(System->GetJoypadButton(index_table[position], 0));
        EXPECT_EQ(buttons.back()->Value, value_table[position]) << index_table[position];
        previous_values.push_back(buttons.back()->PreviousValue);
    }

    // The system lets its pad go and binds the controller anew.
    Restart();
    // The controller returns to rest, so a kept button still tied to it would fall to 0.
    pad.SetAxis(0, 0);
    pad.SetButton(1, 0);
    UpdateTwice();
    for (size_t position = 0; position < buttons.size(); ++position)
    {
        // Evaluated by hand, since these buttons are no longer handed out by the system. Without a
        // pad behind them, the evaluation must leave value and previous value as recorded.
        buttons[position]->EvaluateOnce();
        EXPECT_EQ(buttons[position]->Value, value_table[position]) << index_table[position];
        EXPECT_EQ(buttons[position]->PreviousValue, previous_values[position]) << index_table[position];
        // The same index asked of the system gives the new pad's button, which follows the
        // controller at rest.
        EXPECT_EQ(ReadPad(index_table[position]), 0.0f) << index_table[position];
    }
}

TEST_F(InputJoypadTest, APadWhoseSetUpFailedHasNoButtonsAndIsNeverUpdated)
{
    INPUT_TEST_CONTROLLER &pad = Script.AttachController("Some Pad");
    // The controller opens, but setting its axis range fails, and binding counts that as a failure
    // of the whole pad.
    pad.AxisRangeResult = HOST_INPUT_FAILED;
    Restart();
    EXPECT_FALSE(System->HasJoypad(0));
    ASSERT_NE(System->GetJoypad(0), nullptr);
    EXPECT_FALSE(System->GetJoypad(0)->IsConnected());
    EXPECT_EQ(System->GetJoypad(0)->GetButtonCount(), 0);
    pad.SetButton(0, 0x80);
    UpdateTwice();
    // Not one poll in two updates: the updates pass over a pad that is not connected.
    EXPECT_EQ(pad.PollCount, 0);
    EXPECT_FALSE(System->GetJoypad(0)->HasActivity());
    // Controller button 0 is held and would be button 22 in the default row, yet the pad without
    // buttons answers 0.
    EXPECT_EQ(System->GetJoypadButtonValue(22, 0), 0.0f);
}

TEST_F(InputJoypadTest, ActivityIsAnyUseOfTheControllerAndChangesClearTheFlag)
{
    INPUT_TEST_CONTROLLER &pad = Script.AttachController("Some Pad");
    Restart();
    INPUT_JOYPAD &joypad = *System->GetJoypad(0);
    UpdateTwice();
    EXPECT_FALSE(joypad.HasActivity());
    // Compares the current state with the previous one. Both are neutral here: the first update
    // gave the neutral state and the second read a controller at rest.
    EXPECT_TRUE(joypad.IsUnchanged());

    struct CASE
    {
        const char *Name;
        INT32 Axis;
        INT32 AxisValue;
        UINT32 Direction;
        INT32 Button;
        bool ItIsActive;
    };
    // Activity is judged on the state, not on the buttons. Direction 4500 presses no button and
    // controller button 100 is in no layout, with a byte of 1 instead of 0x80, yet both count. The
    // right stick alone does not, nor does a left stick inside the dead zone.
    const CASE case_table[] = {
        {"left stick X", 0, 500, HOST_JOYSTICK_CENTRED, -1, true},
        {"left stick Y", 1, -500, HOST_JOYSTICK_CENTRED, -1, true},
        {"inside the dead zone", 0, 150, HOST_JOYSTICK_CENTRED, -1, false},
        {"right stick only", 5, 1000, HOST_JOYSTICK_CENTRED, -1, false},
        {"direction pad", 0, 0, 4500, -1, true},
        {"unmapped button", 0, 0, HOST_JOYSTICK_CENTRED, 100, true},
    };
    for (const CASE &test_case : case_table)
    {
        // Replaces the whole scripted controller, so that no axis, direction or byte of the former
        // row remains.
        pad = INPUT_TEST_CONTROLLER("Some Pad");
        pad.SetAxis(test_case.Axis, test_case.AxisValue);
        pad.SetDirection(0, test_case.Direction);
        if (test_case.Button >= 0)
            pad.SetButton(test_case.Button, 1);
        Update();
        EXPECT_EQ(joypad.HasActivity(), test_case.ItIsActive) << test_case.Name;
        // Expected for every row, active or not: 150 on an axis is no activity but still changes
        // the state's bytes.
        EXPECT_FALSE(joypad.IsUnchanged()) << test_case.Name;
        pad = INPUT_TEST_CONTROLLER("Some Pad");
        // Brings the pad back to rest, so that the change seen in the next row comes from that
        // row's input alone.
        Update();
    }
    // The last update in the loop went from a row's input to rest, which is itself a change. Only
    // a second one at rest finds two equal states.
    Update();
    EXPECT_TRUE(joypad.IsUnchanged());
}

TEST_F(InputJoypadTest, RegainedFocusCentresEveryConnectedPad)
{
    INPUT_TEST_CONTROLLER &pad = Script.AttachController("Some Pad");
    Restart();
    pad.SetAxis(0, 1000);
    pad.SetDirection(0, 9000);
    UpdateTwice();
    ASSERT_EQ(ReadPad(15), 1.0f);
    SetApplicationFocusLost(true);
    // The controller keeps its stick and direction throughout. While this flag is set, the update
    // leaves the pad centred, so input held across the change of focus is not read.
    SetApplicationFocusRegained(true);
    Update();
    EXPECT_EQ(ReadPad(5), 0.0f);
    EXPECT_EQ(ReadPad(15), 0.0f);
    EXPECT_FALSE(System->GetJoypad(0)->HasActivity());
    const UINT8 *state = System->GetJoypad(0)->GetCurrentState();
    // Each direction word is checked for the centred value, as zeroed words would read as up.
    for (INT32 direction = 0; direction < HOST_JOYSTICK_DIRECTION_COUNT; ++direction)
        EXPECT_EQ(GetHostInputWord(state + HOST_JOYSTICK_DIRECTION_OFFSET + 4 * direction),
                  INT32(HOST_JOYSTICK_CENTRED));
    SetApplicationFocusRegained(false);
    Update();
    // With the flag cleared, one update is enough to read the held direction again; the pad need
    // not be acquired anew.
    EXPECT_EQ(ReadPad(15), 1.0f);
}

TEST_F(InputJoypadTest, EveryConnectedPadIsReadWhateverTheKeyboardSays)
{
    INPUT_TEST_CONTROLLER &first = Script.AttachController("First");
    INPUT_TEST_CONTROLLER &second = Script.AttachController("Second");
    Restart();
    for (INT32 update = 0; update < 4; ++update)
    {
        // Alternates press and release, so the keyboard has an event in every update and would
        // show if it kept the pads from being polled.
        Script.PushKey(0x1E, update % 2 == 0);
        Update();
    }
    // One poll per update for each pad, the first update included, in which the pad is only
    // acquired.
    EXPECT_EQ(first.PollCount, 4);
    EXPECT_EQ(second.PollCount, 4);
    // A pad that moves keeps the inactivity at 0.
    first.SetAxis(0, 1000);
    Update();
    Update();
    // The axis is held over both updates. The second one sees no change in the state, but a stick
    // out of its dead zone is still activity.
    EXPECT_EQ(System->GetInactivityTime().GetSecondCount(), 0.0f);
}

TEST_F(InputJoypadTest, EveryButtonReadsAsWorkedOutFromTheStatesAtItsFirstReadInTheUpdate)
{
    INPUT_TEST_CONTROLLER &pad = Script.AttachController("Some Pad");
    Restart();
    // Works out the expected value and previous value of each button from the pad's states, and
    // must be told of each new update by StartUpdate, or it would keep the values of the last one.
    PAD_MODEL model;
    // Moves everything the buttons read: the sticks around the dead zone, the direction pad
    // and every layout button.
    const auto move = [&pad](INT32 seed)
    {
        // The seed rotates the list over the axes and negates it for multiples of 3: axis 0 gets
        // -210 with seed 1 and 1000 with seed 3. The values lie on both sides of the dead zone,
        // 200 on this scale.
        const INT32 axes[8] = {150, -210, 600, -1000, 999, 0, 350, -700};
        for (INT32 axis = 0; axis < 8; ++axis)
            pad.SetAxis(axis, axes[(axis + seed) % 8] * (seed % 3 == 0 ? -1 : 1));
        const UINT32 directions[5] = {0, 9000, 18000, 27000, HOST_JOYSTICK_CENTRED};
        pad.SetDirection(0, directions[seed % 5]);
        // Every third button is pressed: seed 1 presses 2, 5, 8 and 11. It also gives button 1 the
        // byte 0x81, which must read as released.
        for (INT32 button = 0; button < 12; ++button)
            pad.SetButton(button, ((button + seed) % 3 == 0) ? 0x80 : (button == seed ? 0x81 : 0));
    };
    const auto rebind = [this, &pad, &model](const char *product_name)
    {
        // Binds the same pad object again under another product name, which changes its row, axes
        // and stick mode while the system keeps running. The buttons are then worked out anew
        // without a system update, so the model starts an update as well.
        pad.ProductName = product_name;
        INPUT_TEST_DEVICE_LAYER layer(Script);
        ASSERT_EQ(System->GetJoypad(0)->Create(layer, GetTestWindow()), HOST_INPUT_OK);
        model.StartUpdate();
    };
    struct STEP
    {
        const char *Name;
        // Before the update, if any.
        std::function<void()> Prepare;
        // When false, the buttons are read with no system update before them. Unless the step
        // rebinds, the model then stays in the same update and expects the values already read.
        bool ItUpdates;
        // Some buttons are made from others, such as the halves of a stick, so the order decides
        // whether a source was evaluated before or through the button built on it.
        PAD_READ_ORDER Order;
        // After the first half of the buttons are read.
        std::function<void()> Interrupt;
    };
    const auto none = [] {};
    // The steps build on each other: pad, layout, dead zone and controller state carry over from
    // row to row. Moving or removing one changes what later rows test, for example "read again",
    // which needs the pad regained in the row before.
    const STEP step_table[] = {
        {"first read", [&] { move(1); }, true, PAD_READ_FORWARD, none},
        {"moved", [&] { move(2); }, true, PAD_READ_BACKWARD, none},
        {"halves before their sources", [&] { move(3); }, true, PAD_READ_SOURCES_LAST, none},
        {"unchanged", none, true, PAD_READ_FORWARD, none},
        {"layout swapped between updates", [&] { rebind("DA Leader"); }, false, PAD_READ_FORWARD, none},
        {"after the swap", [&] { move(4); }, true, PAD_READ_BACKWARD, none},
        {"after the swap, read", [&] { move(5); }, true, PAD_READ_FORWARD, none},
        {"right stick on other axes", [&] { rebind("3 IN 1 Conversion-Box"); }, false, PAD_READ_SOURCES_LAST,
         none},
        {"raw wheel", [&] { rebind("Logitech MOMO Racing USB"); }, true, PAD_READ_FORWARD, none},
        {"raw wheel moved", [&] { move(6); }, true, PAD_READ_BACKWARD, none},
        {"back to a shaped pad", [&] { rebind("Logitech Dual Action"); }, true, PAD_READ_FORWARD, none},
        {"shaped pad moved", [&] { move(7); }, true, PAD_READ_FORWARD, none},
        {"dead zone replayed", [&] { ReplayPadDeadZone(*System->GetJoypad(0), 0.5f); }, false,
         PAD_READ_BACKWARD, none},
        {"moved with that dead zone", [&] { move(8); }, true, PAD_READ_SOURCES_LAST, none},
        {"unplugged",
         [&]
         {
             // Acquiring must fail along with the poll; otherwise the pad would be regained at
             // once and the next row would not find it unplugged.
             pad.AcquireResult = HOST_INPUT_LOST;
             pad.PollResults = {HOST_INPUT_LOST};
         },
         true, PAD_READ_FORWARD, none},
        {"still unplugged", none, true, PAD_READ_BACKWARD, none},
        {"plugged back", [&] { pad.AcquireResult = HOST_INPUT_OK; }, true, PAD_READ_FORWARD, none},
        {"read again", [&] { move(9); }, true, PAD_READ_FORWARD, none},
        {"focus regained", [&] { SetApplicationFocusRegained(true); }, true, PAD_READ_BACKWARD, none},
        {"focus kept", [&] { SetApplicationFocusRegained(false); }, true, PAD_READ_FORWARD, none},
        {"centred halfway through", [&] { move(10); }, true, PAD_READ_FORWARD,
         [this] { System->GetJoypad(0)->ClearCurrentState(); }},
        {"sources centred halfway through", [&] { move(11); }, true, PAD_READ_SOURCES_LAST,
         [this] { System->GetJoypad(0)->ClearCurrentState(); }},
        {"dead zone replayed halfway through", [&] { move(12); }, true, PAD_READ_BACKWARD,
         [&] { ReplayPadDeadZone(*System->GetJoypad(0), 0.3f); }},
    };
    for (const STEP &step : step_table)
    {
        step.Prepare();
        if (step.ItUpdates)
        {
            // The system and the model move on together. A step that updates only one of them
            // would compare values of different updates.
            Update();
            model.StartUpdate();
        }
        const std::vector<INT32> order = MakePadReadOrder(INPUT_JOYPAD::BUTTON_COUNT, step.Order);
        for (size_t position = 0; position < order.size(); ++position)
        {
            // Strikes between two reads of one update. Buttons read before this point keep their
            // values, while those read later are worked out from the changed state.
            if (position == order.size() / 2)
                step.Interrupt();
            const INT32 index = order[position];
            const INPUT_BUTTON &button = *System->GetJoypadButton(index, 0);
            // Called after the system's own read and with no change in between, so both work from
            // the same pad states. The model is given each index in the same order, because after
            // an interruption the result depends on what was read before.
            model.Read(*System->GetJoypad(0), index);
            EXPECT_EQ(button.Value, model.ValueArray[index]) << step.Name << " button " << index;
            EXPECT_EQ(button.PreviousValue, model.PreviousValueArray[index])
                << step.Name << " button " << index;
            // The very bits, the sign of a zero half included.
            EXPECT_EQ(std::bit_cast<UINT32>(button.Value), std::bit_cast<UINT32>(model.ValueArray[index]))
                << step.Name << " button " << index;
            EXPECT_EQ(std::bit_cast<UINT32>(button.PreviousValue),
                      std::bit_cast<UINT32>(model.PreviousValueArray[index]))
                << step.Name << " button " << index;
        }
        // A second read in the update answers the first one's values.
        for (INT32 index = 0; index < INPUT_JOYPAD::BUTTON_COUNT; ++index)
            EXPECT_EQ(System->GetJoypadButton(index, 0)->Value, model.ValueArray[index])
                << step.Name << index;
    }
    SetApplicationFocusRegained(false);
}
