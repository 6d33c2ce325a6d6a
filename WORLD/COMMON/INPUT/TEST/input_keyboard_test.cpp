/*
 * Checks how keyboard input turns into button values, with a scripted device layer in place of
 * real hardware. A test queues key events or edits the script's key table, runs an update and then
 * reads buttons, whose Value and PreviousValue hold the state after this update and after the one
 * before. Up to ten events are laid over the kept state, while more than ten make the keyboard
 * read the whole table. A change to the script reaches the buttons through the next update, so the
 * order of script edits, updates and checks matters.
 */
#include "KERNEL/COMMON/FOREIGN/TEST/foreign_test_diagnostics.h"
#include "WORLD/COMMON/INPUT/TEST/input_test_system.h"
#include "WORLD/COMMON/INPUT/input_evaluated_button.h"

#include <string>

namespace
{
constexpr UINT8 KEY_A = 0x1E;
constexpr UINT8 KEY_D = 0x20;
constexpr UINT8 KEY_S = 0x1F;
} // namespace

TEST_F(InputSystemTest, KeyEventsApplyInOrderOntoTheKeptState)
{
    ASSERT_TRUE(System->HasKeyboard());
    Script.PushKey(KEY_A, true);
    Update();
    EXPECT_EQ(ReadKey(KEY_A), 1.0f);
    EXPECT_TRUE(System->GetKeyboardButton(KEY_A)->IsJustPressed());

    // No event for A: it stays down. D pressed and released within one update: no press seen.
    Script.PushKey(KEY_D, true);
    Script.PushKey(KEY_D, false);
    Update();
    EXPECT_EQ(ReadKey(KEY_A), 1.0f);
    EXPECT_FALSE(System->GetKeyboardButton(KEY_A)->IsJustPressed());
    EXPECT_EQ(ReadKey(KEY_D), 0.0f);
    // PreviousValue comes from the end of the last update, not from the press in the middle of
    // this one, so the short tap leaves no trace here either.
    EXPECT_EQ(System->GetKeyboardButton(KEY_D)->PreviousValue, 0.0f);

    Script.PushKey(KEY_A, false);
    Update();
    EXPECT_EQ(ReadKey(KEY_A), 0.0f);
    EXPECT_EQ(System->GetKeyboardButton(KEY_A)->PreviousValue, 1.0f);
    // Each update had at most two events, so the kept state was enough and the whole table was not
    // read.
    EXPECT_EQ(Script.KeyStateReadCount, 0);
}

TEST_F(InputSystemTest, MoreThanTenEventsReadTheWholeState)
{
    Script.PushKey(KEY_S, true);
    Update();
    // PushKey writes the script's table as well as the queue. Clearing S by hand leaves no release
    // event, so S can go up only through a read of the whole table.
    Script.KeyState[KEY_S] = 0;
    // Eleven events: the events are dropped and the whole state (S up, D down) is read instead.
    for (INT32 index = 0; index < 5; ++index)
    {
        Script.PushKey(KEY_A, true);
        Script.PushKey(KEY_A, false);
    }
    // Five press and release pairs make ten events, and this one is the eleventh that tips the
    // update over the limit.
    Script.PushKey(KEY_D, true);
    Update();
    EXPECT_EQ(Script.KeyStateReadCount, 1);
    EXPECT_EQ(ReadKey(KEY_S), 0.0f);
    EXPECT_EQ(ReadKey(KEY_A), 0.0f);
    EXPECT_EQ(ReadKey(KEY_D), 1.0f);

    // Exactly ten events are applied one by one.
    for (INT32 index = 0; index < 5; ++index)
    {
        Script.PushKey(KEY_S, true);
        Script.PushKey(KEY_S, false);
    }
    // The table now says S is down while the tenth event says it is up. Reading 0 below shows that
    // the events were used and the table was not.
    Script.KeyState[KEY_S] = HOST_KEY_DOWN;
    Update();
    EXPECT_EQ(Script.KeyStateReadCount, 1);
    EXPECT_EQ(ReadKey(KEY_S), 0.0f);
}

TEST_F(InputSystemTest, CombinedCodesHoldEitherAltControlOrShift)
{
    struct CASE
    {
        const char *Name;
        std::vector<UINT8> Keys;
        UINT8 CombinedCode;
    };
    const CASE case_table[] = {
        {"right Shift", {0x36}, 0xF2},  {"left Shift", {0x2A}, 0xF2},    {"both Shifts", {0x2A, 0x36}, 0xF2},
        {"left Control", {0x1D}, 0xF1}, {"right Control", {0x9D}, 0xF1}, {"left Alt", {0x38}, 0xF0},
        {"right Alt", {0xB8}, 0xF0},
    };
    for (const CASE &test_case : case_table)
    {
        for (const UINT8 key : test_case.Keys)
            Script.PushKey(key, true);
        Update();
        for (const UINT8 key : test_case.Keys)
            EXPECT_EQ(ReadKey(key), 1.0f) << test_case.Name;
        // The other two combined codes must stay at 0. For right Shift, 0xF2 reads 1 while 0xF0
        // and 0xF1 read 0.
        for (const UINT8 code : {0xF0, 0xF1, 0xF2})
            EXPECT_EQ(ReadKey(code), code == test_case.CombinedCode ? 1.0f : 0.0f)
                << test_case.Name << " " << code;
        EXPECT_EQ(System->GetKeyboard()->GetCurrentState()[test_case.CombinedCode], HOST_KEY_DOWN);
        // The state is kept between updates, so a key left down here would also hold its combined
        // code in the next case.
        for (const UINT8 key : test_case.Keys)
            Script.PushKey(key, false);
        Update();
        EXPECT_EQ(ReadKey(test_case.CombinedCode), 0.0f) << test_case.Name;
    }
}

TEST_F(InputSystemTest, AFailedReadAcquiresTheKeyboardOnceAndKeepsTheState)
{
    Script.PushKey(KEY_A, true);
    Update();
    // Set-up has already acquired the keyboard, so the checks count from this value instead of
    // from zero.
    const INT32 acquisitions = Script.KeyboardAcquireCount;
    // The keyboard stays lost for two updates: one acquisition per failed read, no spinning.
    Script.KeyboardAcquireResult = HOST_INPUT_LOST;
    // Each failed read uses up one result, and once the list is empty reads succeed. The release
    // of A waits in the queue until the third update.
    Script.KeyEventReadResults = {HOST_INPUT_LOST, HOST_INPUT_LOST};
    Script.PushKey(KEY_A, false);
    Update();
    EXPECT_EQ(Script.KeyboardAcquireCount, acquisitions + 1);
    EXPECT_EQ(ReadKey(KEY_A), 1.0f);
    Update();
    EXPECT_EQ(Script.KeyboardAcquireCount, acquisitions + 2);
    Script.KeyboardAcquireResult = HOST_INPUT_OK;
    Update();
    EXPECT_EQ(Script.KeyboardAcquireCount, acquisitions + 2);
    EXPECT_EQ(ReadKey(KEY_A), 0.0f);

    // A failed whole-state read after an overflow acquires too, and keeps the state.
    Script.KeyStateReadResult = HOST_INPUT_LOST;
    // Index 10 is even, so D ends down in the script's table. A successful read would give 1, and
    // the 0 below shows that the old state was kept.
    for (INT32 index = 0; index < 11; ++index)
        Script.PushKey(KEY_D, index % 2 == 0);
    Update();
    EXPECT_EQ(Script.KeyboardAcquireCount, acquisitions + 3);
    EXPECT_EQ(ReadKey(KEY_D), 0.0f);
}

TEST_F(InputSystemTest, KeysDAndAMakeAStickAxisThroughADifference)
{
    INPUT_EVALUATED_BUTTON stick_x(System->GetKeyboardButton(KEY_D), System->GetKeyboardButton(KEY_A),
                                   INPUT_EVALUATED_BUTTON::Difference);
    struct CASE
    {
        bool ItHoldsD;
        bool ItHoldsA;
        REAL32 Expected;
    };
    const CASE case_table[] = {
        {true, true, 0.0f}, {true, false, 1.0f}, {false, true, -1.0f}, {false, false, 0.0f}};
    for (const CASE &test_case : case_table)
    {
        Script.PushKey(KEY_D, test_case.ItHoldsD);
        Script.PushKey(KEY_A, test_case.ItHoldsA);
        Update();
        // This button is built outside the device, so the test evaluates it by hand after each
        // update. Its value is D minus A: with only A held, 0 - 1 = -1.
        stick_x.Evaluate();
        EXPECT_EQ(stick_x.Value, test_case.Expected) << test_case.ItHoldsD << test_case.ItHoldsA;
    }
}

TEST_F(InputSystemTest, AnIndexOutsideTheTableIsReportedAndReadsAnInertButton)
{
    TEST_DIAGNOSTICS diagnostics;
    // Valid indexes run from 0 to 255, so 256 is the first one past the end. This call, the one
    // with -1 and the one with 300 add one diagnostic line each.
    INPUT_BUTTON *button = System->GetKeyboard()->GetButton(256);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Value, 0.0f);
    EXPECT_EQ(System->GetMouseButton(-1)->Value, 0.0f);
    System->GetKeyboard()->SetButtonValue(300, 1.0f, 0.0f);
    ASSERT_EQ(GetDiagnosticLines(diagnostics).size(), 3u);
    EXPECT_NE(GetDiagnosticLines(diagnostics)[0].find("can't validate it_is_button_index"), std::string::npos)
        << GetDiagnosticLines(diagnostics)[0];
}

TEST(InputKeyboard, AKeyboardWhoseSetUpFailedIsNotConnectedAndReadsZero)
{
    INPUT_TEST_SCRIPT script;
    INPUT_TEST_DEVICE_LAYER_SCOPE layer_scope(script);
    // Initialize creates the devices, so the result has to be set before it. A failed keyboard
    // does not fail Initialize: the object stays with its 256 buttons, but is not connected.
    script.KeyboardCreateResult = HOST_INPUT_FAILED;
    COUNTED_REF_TO_<INPUT_SYSTEM> system(new INPUT_SYSTEM);
    EXPECT_EQ(system->Initialize(nullptr), HOST_INPUT_OK);
    EXPECT_FALSE(system->HasKeyboard());
    EXPECT_TRUE(system->HasMouse());
    ASSERT_NE(system->GetKeyboard(), nullptr);
    EXPECT_EQ(system->GetKeyboard()->GetButtonCount(), 256);
    script.PushKey(KEY_A, true);
    system->Update(PRIMITIVE_TIME(0.02f));
    EXPECT_EQ(system->GetKeyboardButton(KEY_A)->Value, 0.0f);

    // A keyboard that cannot be acquired at first is connected and acquired again by its update.
    INPUT_TEST_SCRIPT lost_script;
    lost_script.KeyboardAcquireResult = HOST_INPUT_LOST;
    // Create makes the first acquisition attempt. The failed read in Update makes the second,
    // which gives the count of 2.
    lost_script.KeyEventReadResults = {HOST_INPUT_NOT_ACQUIRED};
    INPUT_KEYBOARD keyboard;
    INPUT_TEST_DEVICE_LAYER layer(lost_script);
    EXPECT_EQ(keyboard.Create(layer, nullptr), HOST_INPUT_LOST);
    EXPECT_TRUE(keyboard.IsConnected());
    keyboard.Update();
    EXPECT_EQ(lost_script.KeyboardAcquireCount, 2);
    // No input system owns this keyboard, so the test detaches its buttons itself before the
    // keyboard goes out of scope.
    keyboard.DetachButtons();
}
