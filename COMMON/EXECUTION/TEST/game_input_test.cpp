/*
 * Drives a game input through a scripted device layer and checks which keys and pad buttons each
 * command reads. Key codes come from static tables, which a configuration file may override; a
 * joypad binds its commands from them, and one update then turns the scripted device state into
 * button values. Bindings are mostly checked by comparing button pointers, behaviour by the values
 * after an update. The tables, the layout choice and the focus flags are static state that
 * outlives a test, so the fixture saves and restores them. Controllers have to be attached to the
 * script before the game input is initialized.
 */
#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_player_judoka_controller.h"
#include "COMMON/INFORMATION/TEST/information_test_files.h"
#include "COMMON/INFORMATION/game_button_code.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_application_pc_xbox.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "WORLD/COMMON/INPUT/TEST/input_test_device_layer.h"
#include "WORLD/COMMON/INPUT/input_evaluated_button.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Key codes of the keyboard device.
constexpr UINT8 KEY_A = 30, KEY_W = 17, KEY_H = 35, KEY_RETURN = 28, KEY_NUMERIC_4 = 75, KEY_NUMERIC_5 = 76,
                KEY_NUMERIC_PLUS = 78;
// With the default two-player tables the arrows move player two and steer player one's menus, so
// the tests use them to tell the two pads apart.
constexpr UINT8 KEY_LEFT = 203, KEY_RIGHT = 205, KEY_UP = 200, KEY_DOWN = 208;

// A game input over the scripted device layer, with the controllers the test attached before
// Start; the key tables, the layout choice and the focus flags are put back as found.
class GameInputTest : public testing::Test
{
protected:
    // The configuration script's grammar needs the ready-made rules.
    static void SetUpTestSuite() { PARSED_GRAMMAR::DefineReadyMadeRules(); }
    // Copies the static state before a test can change it. The regained flag is also cleared here,
    // so that a test does not begin with one left over from earlier code.
    void SetUp() override
    {
        FocusWasLost = IsApplicationFocusLost();
        FocusWasRegained = IsApplicationFocusRegained();
        SetApplicationFocusRegained(false);
        ItUsedPlayerAloneTable = GAME_INPUT::UsesPlayerAloneTable();
        // A table is addressed by button number, not by position: position 0 stands for
        // FIRST_KEY_BUTTON, hence the sum here and in TearDown.
        for (INT32 table = 0; table < GAME_INPUT::KEY_TABLE_COUNT; ++table)
            for (INT32 position = 0; position < GAME_INPUT::KEY_COUNT; ++position)
                KeptKeys[table][position] =
                    GAME_INPUT::GetKeyCode(table, GAME_INPUT::FIRST_KEY_BUTTON + position);
    }
    // Lets go of the input first, while the scripted layer is still in place and before the tables
    // change under it. The pending error is cleared last, so that nothing the test or the
    // restoring raised reaches the next test.
    void TearDown() override
    {
        Input.Reset();
        GAME_INPUT::SetPlayerAloneTableUse(ItUsedPlayerAloneTable);
        for (INT32 table = 0; table < GAME_INPUT::KEY_TABLE_COUNT; ++table)
            for (INT32 position = 0; position < GAME_INPUT::KEY_COUNT; ++position)
                GAME_INPUT::SetKeyCode(table, GAME_INPUT::FIRST_KEY_BUTTON + position,
                                       KeptKeys[table][position]);
        SetApplicationFocusRegained(FocusWasRegained);
        SetApplicationFocusLost(FocusWasLost);
        ClearPendingError();
    }

    // Reads the default tables (no file) and makes the game input with its two pads.
    void Start()
    {
        // The order matters: the layout and the tables are settled before the input is made, so
        // its pads are bound to the default keys of the two-player layout. A test that wants the
        // one-player layout selects it after Start.
        GAME_INPUT::SetPlayerAloneTableUse(false);
        GAME_INPUT::ReadKeyboardConfiguration();
        Input = new GAME_INPUT;
        Input->Initialize(nullptr, 2);
        ASSERT_EQ(Input->GetJoypadCount(), 2);
    }
    // One input update of a 1/50 s step.
    void Update() { Input->Update(PRIMITIVE_TIME(0.02f)); }
    // Dereferences without a check, so the player must have a pad. Once a player's index is
    // NO_INDEX, GetPlayerJoypad returns null and a test has to reach the pad another way.
    GAME_JOYPAD &GetPad(INT32 player_index) { return *Input->GetPlayerJoypad(player_index); }
    INPUT_SYSTEM &GetSystem() { return *Input->GetInputSystem(); }
    // Presses or releases the key and updates.
    void SetKey(UINT8 key_code, bool it_is_down)
    {
        // PushKey alone changes nothing a button reports; the update after it reads the script. A
        // key stays down over later updates until it is pushed again with false.
        Script.PushKey(key_code, it_is_down);
        Update();
    }
    // The operands of an evaluated maximum, or the button itself.
    static std::set<INPUT_BUTTON *> GetOperands(INPUT_BUTTON *button)
    {
        // A command bound to one key or pad button is that button itself, with no maximum around
        // it. Returning it as a set of one lets callers compare both shapes in the same way. The
        // meta type has to be checked before the cast below.
        if (button->GetMetaType() != INPUT_EVALUATED_BUTTON::GetStaticMetaType())
            return {button};
        const INPUT_EVALUATED_BUTTON &maximum = static_cast<const INPUT_EVALUATED_BUTTON &>(*button);
        EXPECT_EQ(maximum.Operator, INPUT_EVALUATED_BUTTON::Maximum);
        // A set of pointers makes the comparison independent of the operands' order; an operand
        // bound twice would count once.
        std::set<INPUT_BUTTON *> operands;
        for (INT32 index = 0; index < maximum.OperandCount; ++index)
            operands.insert(maximum.OperandArray[index].Get());
        return operands;
    }

    // The order of these three members is a rule: the scope is built on the script, so the script
    // comes first, and members are destroyed in reverse, so the input goes before the scope and
    // the scope before the script.
    INPUT_TEST_SCRIPT Script;
    INPUT_TEST_DEVICE_LAYER_SCOPE LayerScope{Script};
    COUNTED_REF_TO_<GAME_INPUT> Input;

private:
    // Indexed by table and then by position from FIRST_KEY_BUTTON, the same way the loops of SetUp
    // and TearDown walk it.
    UINT8 KeptKeys[GAME_INPUT::KEY_TABLE_COUNT][GAME_INPUT::KEY_COUNT] = {};
    bool ItUsedPlayerAloneTable = false;
    bool FocusWasLost = false;
    bool FocusWasRegained = false;
};
} // namespace

// The file is laid over the defaults entry by entry: a key it names replaces the default, one it
// leaves out keeps it, and a malformed line costs neither the entries before it nor the defaults.
TEST_F(GameInputTest, TheKeyTablesTakeTheFileOverTheDefaultsAsOneByte)
{
    INFORMATION_TEST_FILES files;
    // Each entry probes one rule: 300 does not fit a byte, Left is a movement key that player one
    // may not have, MenuA = 0 is an explicit zero that must not fall back to the default, and the
    // last line cannot be parsed.
    files.Write(GAME_INPUT::KEYBOARD_CONFIGURATION_FILE, "define\n"
                                                         "    PlayerAlone\n"
                                                         "        Arms = 300\n"
                                                         "    PlayerOne\n"
                                                         "        Left = 30\n"
                                                         "        Hips = 36\n"
                                                         "    PlayerTwo\n"
                                                         "        MenuA = 0\n"
                                                         "        = = =\n");
    // Has to exist before the tables are read, since it is what collects the texts checked below.
    TEST_DIAGNOSTICS diagnostics;
    GAME_INPUT::ReadKeyboardConfiguration();
    // The bad line is reported as a diagnostic and does not leave a pending error behind, so the
    // caller can go on.
    EXPECT_FALSE(IsErrorPending());
    EXPECT_NE(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log).find("KEYBOARD PROPERTY TABLE LOADED\n"),
              std::string::npos);
    EXPECT_GE(diagnostics.GetCount(DIAGNOSTIC_KIND::Error), 1) << "the bad line";
    // The expected code of a button in one table. For the first row, 300 is 256 + 44, so one byte
    // keeps 44. Button 54 of player two is 0 because the file says so, where its default is 156.
    struct CASE
    {
        INT32 Table, Button;
        UINT8 KeyCode;
    } cases[] = {
        {GAME_INPUT::PLAYER_ALONE_TABLE, 59, 44}, // 300 keeps its low byte
        {GAME_INPUT::PLAYER_ALONE_TABLE, 58, 75}, // absent: the default
        {GAME_INPUT::PLAYER_ALONE_TABLE, 44, 30}, {GAME_INPUT::PLAYER_ALONE_TABLE, 68, 81},
        {GAME_INPUT::PLAYER_ONE_TABLE, 44, 0}, // no movement keys, whatever the file says
        {GAME_INPUT::PLAYER_ONE_TABLE, 47, 0},    {GAME_INPUT::PLAYER_ONE_TABLE, 58, 36},
        {GAME_INPUT::PLAYER_ONE_TABLE, 42, 201},  {GAME_INPUT::PLAYER_TWO_TABLE, 54, 0},
        {GAME_INPUT::PLAYER_TWO_TABLE, 55, 14}, // absent after a bad line: the default
        {GAME_INPUT::PLAYER_TWO_TABLE, 44, 203},  {GAME_INPUT::PLAYER_TWO_TABLE, 43, 11},
        {GAME_INPUT::PLAYER_TWO_TABLE, 61, 0}, // no key for 61 and 62
        {GAME_INPUT::PLAYER_TWO_TABLE, 69, 0},
    };
    for (const CASE &test_case : cases)
        EXPECT_EQ(GAME_INPUT::GetKeyCode(test_case.Table, test_case.Button), test_case.KeyCode)
            << test_case.Table << " " << test_case.Button;
}

TEST_F(GameInputTest, WithoutFileEveryKeyHasItsDefaultAndNothingIsLogged)
{
    // Spoils one entry on purpose. Reading without a file must bring the default back, which shows
    // that a read starts from the defaults and not from what the tables held before.
    GAME_INPUT::SetKeyCode(GAME_INPUT::PLAYER_ONE_TABLE, 58, 1);
    TEST_DIAGNOSTICS diagnostics;
    GAME_INPUT::ReadKeyboardConfiguration();
    EXPECT_EQ(diagnostics.GetJoinedTexts(" ").find("LOADED"), std::string::npos);
    // Each row is a button, its key in the one-player table and its key in player two's table.
    // Button 46, for example, is key 17 (W) for a lone player and key 200 (up arrow) for player
    // two.
    const INT32 defaults[][3] = {{42, 201, 10}, {46, 17, 200}, {54, 28, 156}, {58, 75, 75}, {63, 76, 76}};
    for (const auto &row : defaults)
    {
        EXPECT_EQ(GAME_INPUT::GetKeyCode(GAME_INPUT::PLAYER_ALONE_TABLE, row[0]), row[1]) << row[0];
        EXPECT_EQ(GAME_INPUT::GetKeyCode(GAME_INPUT::PLAYER_TWO_TABLE, row[0]), row[2]) << row[0];
    }
    EXPECT_EQ(GAME_INPUT::GetKeyCode(GAME_INPUT::PLAYER_ONE_TABLE, 58), KEY_H);
}

TEST_F(GameInputTest, TwoPlayersOnOneKeyboardPlayerOneCannotMove)
{
    Start();
    GAME_JOYPAD &one = GetPad(0);
    GAME_JOYPAD &two = GetPad(1);
    ASSERT_EQ(one.GetButtonCount(), GAME_JOYPAD::BUTTON_COUNT);
    // The four keys go down in the same update, so one set of values shows which pad each key
    // reaches and which pad ignores it.
    for (const UINT8 key : {KEY_A, KEY_W, KEY_LEFT, KEY_UP})
        Script.PushKey(key, true);
    Update();
    for (INT32 button = 44; button <= 47; ++button)
        EXPECT_EQ(one.GetButton(button)->Value, 0.0f) << button;
    EXPECT_EQ(one.GetLeftStickX()->Value, 0.0f);
    EXPECT_EQ(two.GetLeftButton()->Value, 1.0f);
    EXPECT_EQ(two.GetForwardButton()->Value, 1.0f);
    EXPECT_EQ(two.GetLeftStickX()->Value, -1.0f);
    EXPECT_EQ(two.GetLeftStickY()->Value, 1.0f);
    // The arrows are player one's menu directions, not player two's.
    EXPECT_EQ(one.GetMenuLeftButton()->Value, 1.0f);
    EXPECT_EQ(two.GetMenuLeftButton()->Value, 0.0f);

    // One player: W, A, S, D move and also steer the menus.
    GAME_JOYPAD::SelectKeyboardLayout(true);
    // No update runs between the layout change and these reads: the keys are still held, and the
    // rebuilt pad must report them at once.
    EXPECT_EQ(one.GetLeftButton()->Value, 1.0f);
    EXPECT_EQ(one.GetForwardButton()->Value, 1.0f);
    EXPECT_EQ(one.GetLeftStickX()->Value, -1.0f);
    // With the left arrow up, menu left can read 1 only through A, the other operand of its
    // maximum in the one-player layout.
    SetKey(KEY_LEFT, false);
    EXPECT_EQ(one.GetMenuLeftButton()->Value, 1.0f) << "A";
}

TEST_F(GameInputTest, WithoutPadEachCommandIsItsKeyAlone)
{
    Start();
    GAME_JOYPAD::SelectKeyboardLayout(true);
    GAME_JOYPAD &pad = GetPad(0);
    // Pairs of a command and the one key it must be. The check compares pointers, so a maximum
    // wrapped around a single key would fail even though its value were right.
    const std::pair<INT32, UINT8> bindings[] = {
        {1, 30},  {2, 32}, {3, 31},   {4, 17},   {42, 201}, {43, 209}, {52, 57}, {53, 197},
        {54, 28}, {55, 1}, {56, 199}, {57, 207}, {58, 75},  {59, 71},  {60, 79}, {62, 1},
    };
    for (const auto &[button, key] : bindings)
        EXPECT_EQ(pad.GetButton(button), GetSystem().GetKeyboardButton(key)) << button;
    // These commands have two keys and so must be a maximum. The menu directions join an arrow
    // with its movement key, such as 203 and 30 for menu left; button 61 joins 28 and 57.
    const std::pair<INT32, std::set<UINT8>> maximum_bindings[] = {
        {48, {203, 30}}, {49, {205, 32}}, {50, {200, 17}}, {51, {208, 31}}, {61, {28, 57}}};
    for (const auto &[button, keys] : maximum_bindings)
    {
        std::set<INPUT_BUTTON *> expected;
        for (const UINT8 key : keys)
            expected.insert(GetSystem().GetKeyboardButton(key));
        EXPECT_EQ(GetOperands(pad.GetButton(button)), expected) << button;
    }
    // A movement command is the same button object as its half of the left stick. The numbering is
    // crossed for the last two: 46 goes with 4, and 47 with 3.
    const INT32 movements[][2] = {{44, 1}, {45, 2}, {46, 4}, {47, 3}};
    for (const auto &movement : movements)
        EXPECT_EQ(pad.GetButton(movement[0]), pad.GetButton(movement[1])) << movement[0];
    // Player two's menu directions have no movement key.
    EXPECT_EQ(GetPad(1).GetMenuLeftButton(), GetSystem().GetKeyboardButton(75));
    // The second and third attack keys serve only with a pad; 63 to 68 are one button reading 0.
    SetKey(KEY_NUMERIC_5, true);
    EXPECT_EQ(pad.GetHipsButton()->Value, 0.0f);
    for (INT32 button = 63; button < GAME_JOYPAD::BUTTON_COUNT; ++button)
    {
        EXPECT_EQ(pad.GetButton(button), pad.GetButton(63)) << button;
        EXPECT_EQ(pad.GetButton(button)->Value, 0.0f) << button;
    }
    EXPECT_EQ(pad.GetSecondTriggerLeft(), pad.GetSelectButton());
    EXPECT_EQ(pad.GetSecondTriggerRight(), pad.GetStartButton());
}

TEST_F(GameInputTest, WithPadEachCommandIsTheLargestOfItsPadButtonsAndKeys)
{
    // Attached before Start because the pads are bound during initialization; the bindings differ
    // with and without a controller.
    Script.AttachController("Some Pad");
    Start();
    GAME_JOYPAD::SelectKeyboardLayout(true);
    GAME_JOYPAD &pad = GetPad(0);
    // A command, the pad buttons on controller 0 that drive it, and its keys. For hips (58) the
    // maximum has four operands: pad button 20 and keys 75, 76 and 77.
    struct CASE
    {
        INT32 Button;
        std::vector<INT32> PadButtons;
        std::vector<UINT8> Keys;
    } cases[] = {
        {1, {1, 14}, {30}},       {3, {3, 16}, {31}},          {42, {28}, {201}},
        {48, {1, 14}, {203, 30}}, {51, {3, 16}, {208, 31}},    {53, {32}, {197}},
        {58, {20}, {75, 76, 77}}, {59, {23}, {71, 72, 73}},    {60, {22}, {79, 80, 81}},
        {61, {22, 33}, {28, 57}}, {62, {28, 27, 31, 30}, {1}},
    };
    for (const CASE &test_case : cases)
    {
        // Gathers pad buttons and keys into one set, because the maximum does not set them apart:
        // whichever operand is largest gives the value.
        std::set<INPUT_BUTTON *> expected;
        for (const INT32 pad_button : test_case.PadButtons)
            expected.insert(GetSystem().GetJoypadButton(pad_button, 0));
        for (const UINT8 key : test_case.Keys)
            expected.insert(GetSystem().GetKeyboardButton(key));
        EXPECT_EQ(GetOperands(pad.GetButton(test_case.Button)), expected) << test_case.Button;
    }
    EXPECT_EQ(pad.GetButton(5), GetSystem().GetJoypadButton(5, 0)) << "the pad's own stick axis";
    // The same key that left hips at 0 without a pad now raises it to 1, since the extra attack
    // keys have joined the maximum.
    SetKey(KEY_NUMERIC_5, true);
    EXPECT_EQ(pad.GetHipsButton()->Value, 1.0f);
    // Pad 1 has no pad: its menu direction is its key alone.
    EXPECT_EQ(GetPad(1).GetMenuRightButton(), GetSystem().GetKeyboardButton(77));
}

// The pad's control picture draws each attack's glyph on the face button the game binds the
// attack to: the glyphs are read from the picture's recipe in DATA/TEXTURE/textures.txt, each
// face button's side found from the centre of the four.
TEST_F(GameInputTest, ThePadPictureDrawsEachAttackOnTheFaceButtonItIsBoundTo)
{
    Script.AttachController("Some Pad");
    Start();
    GAME_JOYPAD &pad = GetPad(0);
    // The face buttons' discs and the glyphs drawn on them, by their centres in the picture.
    std::vector<std::pair<REAL32, REAL32>> discs;
    // Keyed by the glyph as the recipe spells it, in the form U+ and hexadecimal digits, so the
    // lookup further down must format its character the same way. If a glyph appears twice, the
    // later line wins.
    std::map<std::string, std::pair<REAL32, REAL32>> glyphs;
    // A file that cannot be opened gives no lines, and the test then stops at the count of discs
    // instead of passing with nothing compared.
    std::ifstream recipe(std::string(DIZA_SOURCE_DIR) + "/DATA/TEXTURE/textures.txt");
    for (std::string line; std::getline(recipe, line);)
    {
        std::istringstream words(line);
        std::string name, size, at, kind;
        REAL32 x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
        // Keeps just the 44 by 44 elements of the gamepad control picture. A line with too few
        // words, or with text where a number belongs, fails the extraction and is skipped like the
        // others.
        if (!(words >> name >> size >> at >> x >> y >> width >> height >> kind) ||
            name != "gamepad_control_*" || at != "at" || width != 44.0f || height != 44.0f)
            continue;
        // The recipe gives a corner and a size, so the centre lies half a size further on: x = 100
        // with width 44 gives 122. Discs and glyphs are then compared as points.
        const std::pair<REAL32, REAL32> centre(x + 0.5f * width, y + 0.5f * height);
        std::string font, font_size, colour, glyph, more;
        // A text element counts if exactly one word follows the colour; the failed read of a
        // further word is what proves it.
        if (kind == "ellipse")
            discs.push_back(centre);
        else if (kind == "text" && (words >> font >> font_size >> colour >> glyph) && !(words >> more))
            glyphs[glyph] = centre;
    }
    // Must hold before the average is taken, because each disc is weighted by 0.25 and that gives
    // the centre for four discs only.
    ASSERT_EQ(discs.size(), 4u);
    REAL32 middle_x = 0.0f, middle_y = 0.0f;
    for (const auto &[x, y] : discs)
    {
        middle_x += 0.25f * x;
        middle_y += 0.25f * y;
    }
    // The side of the cluster a centre stands on (the picture's y runs down).
    const auto get_side = [middle_x, middle_y](const std::pair<REAL32, REAL32> &centre)
    {
        const REAL32 dx = centre.first - middle_x, dy = centre.second - middle_y;
        // The larger offset decides the side: dx = -30 with dy = 2 is left, dx = 3 with dy = -30
        // is top. Equal offsets count as top or bottom.
        if (std::abs(dx) > std::abs(dy))
            return dx < 0.0f ? "left" : "right";
        return dy < 0.0f ? "top" : "bottom";
    };
    // Ties the side names that get_side returns to the pad's own face buttons, so that drawing and
    // binding can be compared as words.
    const std::pair<const char *, INPUT_BUTTON *> sides[] = {{"left", pad.GetRightPadLeft()},
                                                             {"right", pad.GetRightPadRight()},
                                                             {"top", pad.GetRightPadUp()},
                                                             {"bottom", pad.GetRightPadDown()}};
    const struct
    {
        const char *Attack;
        INT32 Button;
        INT32 Code;
    } attacks[] = {{"arms", GAME_JOYPAD::ARMS_BUTTON, 1},
                   {"legs", GAME_JOYPAD::LEGS_BUTTON, 2},
                   {"hips", GAME_JOYPAD::HIPS_BUTTON, 3}};
    for (const auto &attack : attacks)
    {
        // The face button the attack is bound to.
        std::string bound_side = "(none)";
        // With a controller attached an attack is a maximum of pad buttons and keys, so the face
        // button is looked for among the operands. If none matches, the side stays "(none)", which
        // equals no drawn side and makes the failure readable.
        const std::set<INPUT_BUTTON *> operands = GetOperands(pad.GetButton(attack.Button));
        for (const auto &[side, face_button] : sides)
            if (operands.count(face_button) != 0)
                bound_side = side;
        // The face button its glyph is drawn on.
        const FOREIGN_TEXT glyph_text = GetButtonGlyphText(attack.Code);
        ASSERT_EQ(glyph_text.GetCharacterCount(), 1) << attack.Attack;
        char glyph[16];
        // Four hexadecimal digits at least, padded with zeros: the character 0x41 becomes
        // "U+0041".
        std::snprintf(glyph, sizeof(glyph), "U+%04X", unsigned(glyph_text.GetCharacters()[0]));
        const auto drawn = glyphs.find(glyph);
        // Fatal, because the next line dereferences the iterator and a missing glyph would leave
        // it at the end of the map.
        ASSERT_NE(drawn, glyphs.end()) << attack.Attack << " " << glyph;
        EXPECT_EQ(get_side(drawn->second), bound_side) << attack.Attack;
    }
}

TEST_F(GameInputTest, APushIsARiseToSevenTenthsFromBelowOneTenth)
{
    Start();
    GAME_JOYPAD &pad = GetPad(0);
    // Both limits count. From 0.05 to 0.7 is a push; from 0.2 to 1.0 is not, since 0.2 is not
    // below 0.1; from 0 to 0.69 is not, since it stops short of 0.7.
    const struct
    {
        REAL32 Previous, Value;
        bool ItIsPushed;
    } cases[] = {{0.05f, 0.7f, true}, {0.2f, 1.0f, false}, {0.0f, 0.69f, false}, {0.0f, 1.0f, true}};
    INPUT_BUTTON *button = pad.GetValidateButton();
    for (const auto &test_case : cases)
    {
        // Written in this input frame, so that reading it keeps the values.
        button->PreviousValue = test_case.Previous;
        button->Value = test_case.Value;
        button->ValueStamp = button->PreviousStamp = INPUT_BUTTON::GetFrameCounter();
        EXPECT_EQ(pad.IsButtonPushed(GAME_JOYPAD::VALIDATE_BUTTON), test_case.ItIsPushed)
            << test_case.Previous << " -> " << test_case.Value;
    }
}

TEST_F(GameInputTest, AHeldMenuDirectionRepeatsAloneUntilReleased)
{
    Start();
    GAME_JOYPAD &pad = GetPad(0);
    // Each row: the time, the keys then, and whether menu right and menu down are pushed.
    const struct
    {
        REAL32 Time;
        bool ItHoldsRight, ItHoldsDown;
        bool RightIsPushed, DownIsPushed;
    } frames[] = {
        {0.0f, true, false, true, false},    {0.125f, true, false, false, false},
        {0.375f, true, false, false, false}, {0.5f, true, false, true, false},
        {0.625f, true, true, false, true},   {0.6875f, true, true, true, false},
        {0.75f, true, true, false, false},   {0.875f, true, true, true, false},
        {1.0f, false, true, false, true},    {1.125f, false, true, false, false},
        {1.5f, false, true, false, true},
    };
    for (const auto &frame : frames)
    {
        Script.PushKey(KEY_RIGHT, frame.ItHoldsRight);
        Script.PushKey(KEY_DOWN, frame.ItHoldsDown);
        Update();
        // Comes after the update, because it judges the keys that update has just read, and before
        // the checks, because IsButtonPushed also reports its repeats. It takes the current time,
        // not the length of a step.
        pad.UpdateMenuAutoRepeat(PRIMITIVE_TIME(frame.Time));
        EXPECT_EQ(pad.IsButtonPushed(GAME_JOYPAD::MENU_RIGHT_BUTTON), frame.RightIsPushed) << frame.Time;
        EXPECT_EQ(pad.IsButtonPushed(GAME_JOYPAD::MENU_DOWN_BUTTON), frame.DownIsPushed) << frame.Time;
    }
    // Down took over on the release of right, at 1 s, and fired again 0.5 s later.
    EXPECT_EQ(pad.GetRepeatButton(), GAME_JOYPAD::MENU_DOWN_BUTTON);
    // With no direction held any more, the repeat must forget its button.
    SetKey(KEY_DOWN, false);
    pad.UpdateMenuAutoRepeat(PRIMITIVE_TIME(1.625f));
    EXPECT_EQ(pad.GetRepeatButton(), NO_INDEX);
}

TEST_F(GameInputTest, APlayerWithoutPadTakesTheFirstActivePad)
{
    Start();
    EXPECT_EQ(Input->GetPlayerJoypadIndex(0), 0);
    EXPECT_EQ(Input->GetPlayerJoypadIndex(1), 1);
    EXPECT_EQ(Input->GetJoypad(0), nullptr);
    // Takes the pads away from both players. The pads themselves remain and are still updated,
    // which is what lets their activity be noticed.
    Input->SetPlayerJoypadIndex(0, NO_INDEX);
    Input->SetPlayerJoypadIndex(1, NO_INDEX);
    EXPECT_FALSE(Input->HasPlayerJoypad(0));
    EXPECT_EQ(Input->GetPlayerJoypad(0), nullptr);

    // Nothing moves: no one takes a pad.
    Update();
    EXPECT_EQ(Input->GetPlayerJoypadIndex(0), NO_INDEX);
    // Player two's start key, read on pad 1: player one takes pad 1.
    SetKey(KEY_NUMERIC_PLUS, true);
    // The qualified call picks the base class's GetJoypad, which finds a pad by its index whether
    // or not a player has it. GAME_INPUT's own GetJoypad gave null for index 0 above.
    GAME_JOYPAD &second = *static_cast<GAME_JOYPAD *>(Input->VIRTUAL_INPUT::GetJoypad(1));
    EXPECT_EQ(second.GetStartButton()->Value, 1.0f);
    Update();
    EXPECT_EQ(Input->GetPlayerJoypadIndex(0), 1);
    EXPECT_EQ(Input->GetPlayerJoypadIndex(1), NO_INDEX) << "one player per update";
    // Player two's start key is still held, so pad 1 stays active through this update; it must not
    // be handed out a second time.
    Update();
    EXPECT_EQ(Input->GetPlayerJoypadIndex(1), NO_INDEX) << "player one's pad is not another";
    // Activity on pad 0 goes to player two.
    SetKey(KEY_RETURN, true);
    EXPECT_EQ(static_cast<GAME_JOYPAD *>(Input->VIRTUAL_INPUT::GetJoypad(0))->GetValidateButton()->Value,
              1.0f);
    Update();
    EXPECT_EQ(Input->GetPlayerJoypadIndex(1), 0);
    // The players now sit crossed over the pads, so a player's index can no longer stand for a
    // pad's index.
    EXPECT_EQ(&GetPad(1), Input->VIRTUAL_INPUT::GetJoypad(0));
}

TEST_F(GameInputTest, AMenuButtonIsPushedOnlyOnTheUpdateItGoesDown)
{
    Start();
    EXPECT_FALSE(Input->IsAnyMenuButtonPushed());
    // The casts give the list a single element type; without them the braces would mix UINT8 with
    // int and the loop would not compile.
    for (const UINT8 key : {KEY_RETURN, UINT8(1), UINT8(199), UINT8(207), UINT8(57), UINT8(197)})
    {
        SetKey(key, true);
        EXPECT_TRUE(Input->IsAnyMenuButtonPushed()) << int(key);
        // A further update with no change in the script: the key is still down but no longer
        // rises, so the push must be over.
        Update();
        EXPECT_FALSE(Input->IsAnyMenuButtonPushed()) << int(key) << " held";
        SetKey(key, false);
    }
    SetKey(KEY_H, true);
    EXPECT_FALSE(Input->IsAnyMenuButtonPushed()) << "an attack";
    // A player without pad index is not asked.
    SetKey(KEY_NUMERIC_PLUS, true);
    EXPECT_TRUE(Input->IsAnyMenuButtonPushed());
    // No update comes between the two checks, so the key press is as fresh as before and the
    // answer can change only through the lost index.
    Input->SetPlayerJoypadIndex(1, NO_INDEX);
    EXPECT_FALSE(Input->IsAnyMenuButtonPushed());
}

TEST_F(GameInputTest, ChoosingTheLayoutRebuildsPadZeroOnlyWhenItChanges)
{
    Start();
    GAME_JOYPAD &one = GetPad(0);
    GAME_JOYPAD &two = GetPad(1);
    INPUT_BUTTON *former_left = one.GetLeftButton();
    INPUT_BUTTON *former_hips = one.GetHipsButton();
    INPUT_BUTTON *former_second = two.GetHipsButton();
    // The stick axis is the witness of a rebuild: it is made anew with the pad, while a command
    // bound to one key gets the same keyboard button back and would look unchanged.
    INPUT_BUTTON *former_axis = one.GetLeftStickX();
    GAME_JOYPAD::SelectKeyboardLayout(false);
    EXPECT_EQ(one.GetLeftStickX(), former_axis) << "no change, no rebuild";
    GAME_JOYPAD::SelectKeyboardLayout(true);
    EXPECT_NE(one.GetLeftStickX(), former_axis);
    EXPECT_NE(one.GetLeftButton(), former_left);
    EXPECT_EQ(one.GetLeftButton(), GetSystem().GetKeyboardButton(KEY_A));
    EXPECT_NE(one.GetHipsButton(), former_hips);
    // Pad 1 keeps its button through the change, since the layout choice concerns pad 0.
    EXPECT_EQ(two.GetHipsButton(), former_second);
    GAME_JOYPAD::SelectKeyboardLayout(false);
    EXPECT_EQ(one.GetHipsButton(), GetSystem().GetKeyboardButton(KEY_H));
}

TEST(GameInput, WithoutKeyboardEveryCommandReadsZero)
{
    INPUT_TEST_SCRIPT script;
    INPUT_TEST_DEVICE_LAYER_SCOPE layer_scope(script);
    // Set before the input is made, so that initialization already meets the failing layer.
    // Initialize must still provide pads whose buttons can be read.
    script.LayerResult = HOST_INPUT_FAILED;
    COUNTED_REF_TO_<GAME_INPUT> input(new GAME_INPUT);
    EXPECT_EQ(GAME_INPUT::GetInstance(), input.Get());
    input->Initialize(nullptr, 2);
    GAME_JOYPAD &pad = *input->GetPlayerJoypad(0);
    input->Update(PRIMITIVE_TIME(0.02f));
    for (INT32 button = 0; button < GAME_JOYPAD::BUTTON_COUNT; ++button)
        EXPECT_EQ(pad.GetButton(button)->Value, 0.0f) << button;
    EXPECT_EQ(pad.GetHipsButton(), pad.GetButton(63)) << "the one zero button";
    // Drops the last reference, and with it the instance that had been available since
    // construction, before Initialize was called.
    input.Reset();
    EXPECT_EQ(GAME_INPUT::GetInstance(), nullptr);
}

TEST_F(GameInputTest, ThePlayersControllerReadsItsPadsKeys)
{
    Start();
    // Holds a plain pointer to a pad of the fixture's input. As a local it is gone when the test
    // body ends, before TearDown releases that input.
    COUNTED_REF_TO_<GAME_PLAYER_JUDOKA_CONTROLLER> controller(new GAME_PLAYER_JUDOKA_CONTROLLER(&GetPad(1)));
    controller->SetPlayerIndex(1);
    GAME_COMBAT_PARAMETER_TABLE table;
    // Switches player two's input on in the table; the hip flag checked below belongs to this
    // player, and player one's must stay false.
    table.GetProperty(GAME_COMBAT_PARAMETER_PlayerTwoInputAllowed).SetBoolean(true);
    const PRIMITIVE_TIME step(0.02f);
    SetKey(KEY_NUMERIC_4, true);
    controller->WriteParameters(table, step);
    EXPECT_TRUE(table.GetProperty(GAME_COMBAT_PARAMETER_PlayerTwoHip).GetBoolean());
    EXPECT_FALSE(table.GetProperty(GAME_COMBAT_PARAMETER_PlayerOneHip).GetBoolean());
    // This second update finds the hips key still down, so hip turns false again as a push that is
    // over, while the up arrow drives the stick axis to 1.
    SetKey(KEY_UP, true);
    controller->WriteParameters(table, step);
    EXPECT_FALSE(table.GetProperty(GAME_COMBAT_PARAMETER_PlayerTwoHip).GetBoolean()) << "held";
    EXPECT_TRUE(table.GetProperty(GAME_COMBAT_PARAMETER_PlayerTwoUp).GetBoolean());
    EXPECT_FLOAT_EQ(table.GetProperty(GAME_COMBAT_PARAMETER_PlayerTwoLegStickYAxis).GetReal(), 1.0f);
    EXPECT_TRUE(table.GetProperty(GAME_COMBAT_PARAMETER_PlayerTwoRotatingCounterClockwise).GetBoolean());
}
