/*
 * Checks the options of the game: defaults, binary record, slow motion speed, merging, and the
 * button codes and glyphs that stand for command letters. Most tests work on the options that
 * Gameplay() returns. Letters become codes through one button code table, and GetButtonGlyphText
 * turns codes into texts. That table is shared state, set by InitializeButtonCodeTable,
 * ApplyButtonNames or a merge, so a test selects its mode before it reads codes.
 */
#include "COMMON/INFORMATION/TEST/information_test.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{
typedef INFORMATION_TEST GameConfiguration;

// The names of the type's attributes in registration order, each followed by a blank, and
// whether every one carries the persistent flags 0x30.
std::string GetAttributeNames(const META_TYPE &type, bool *it_is_all_persistent = nullptr)
{
    std::string names;
    bool it_is_persistent = true;
    for (INT32 index = 0; index < type.GetAttributeCount(); ++index)
    {
        // The blank follows the last name too, which is why the expected strings end with one.
        names += std::string(type.GetAttribute(index)->GetName().GetCharacters()) + " ";
        it_is_persistent = it_is_persistent && type.GetAttribute(index)->GetFlags() == 0x30;
    }
    if (it_is_all_persistent != nullptr)
        *it_is_all_persistent = it_is_persistent;
    return names;
}
} // namespace

TEST_F(GameConfiguration, ANewSingletonHoldsTheDefaults)
{
    const GAME_CONFIGURATION &options = *GAME_CONFIGURATION::GetInstance();
    EXPECT_EQ(options.AudioConfiguration.MenuVolume, 0.0f);
    EXPECT_EQ(options.AudioConfiguration.AmbianceVolume, 0.0f);
    EXPECT_EQ(options.AudioConfiguration.EffectsVolume, 1.0f);
    const GAME_GAMEPLAY_CONFIGURATION &gameplay = options.GameplayConfiguration;
    EXPECT_FALSE(gameplay.ItUsesPS2Buttons);
    EXPECT_TRUE(gameplay.ItDisplaysVisualCues);
    EXPECT_TRUE(gameplay.TempleIsUnlocked);
    EXPECT_FALSE(gameplay.ExtremeModeIsUnlocked);
    EXPECT_TRUE(gameplay.CuesOffIsUnlocked);
    EXPECT_TRUE(gameplay.VarekBrannocIsUnlocked);
    // The cast gives the lowest INT32, -2147483648. It lies outside the valid range, and Validate
    // turns it into 0 here and in the saved speed index.
    EXPECT_EQ(gameplay.DefaultLanguage, INT32(0x80000000));
    EXPECT_EQ(gameplay.SlowMotionSpeedPercentageIndex, 3);
    EXPECT_EQ(gameplay.SavedSlowMotionSpeedPercentageIndex, INT32(0x80000000));
    EXPECT_EQ(GAME_CONFIGURATION::GetInstance(), &options) << "one singleton";

    // The valid indexes are 0 to 4, the range in which ChangeSlowMotionSpeed wraps and Validate
    // clamps. The default index 3 is the factor 1.0.
    const REAL32 factors[] = {0.5f, 0.6f, 0.75f, 1.0f, 1.2f};
    for (INT32 index = 0; index < 5; ++index)
        EXPECT_EQ(GAME_GAMEPLAY_CONFIGURATION::GetSpeedFactor(index), factors[index]);
}

// The gameplay attributes are registered in the order of the bytes in the record, so moving one
// breaks the record test below. The saved speed index and the saved cues are not registered.
TEST_F(GameConfiguration, TypesRegisterTheirAttributesInOrder)
{
    bool it_is_persistent = false;
    EXPECT_EQ(GetAttributeNames(*GAME_GAMEPLAY_CONFIGURATION::GetStaticMetaType(), &it_is_persistent),
              "SlowMotionSpeedPercentageIndex ItUsesPS2Buttons ItDisplaysVisualCues TempleIsUnlocked "
              "ExtremeModeIsUnlocked CuesOffIsUnlocked VarekBrannocIsUnlocked DefaultLanguage ");
    EXPECT_TRUE(it_is_persistent);
    EXPECT_EQ(GetAttributeNames(*GAME_AUDIO_CONFIGURATION::GetStaticMetaType()),
              "MenuVolume AmbianceVolume EffectsVolume ");
    EXPECT_EQ(GetAttributeNames(*GAME_CONFIGURATION::GetStaticMetaType()),
              "AudioConfiguration VideoConfiguration JoypadConfiguration GameplayConfiguration ");
    EXPECT_EQ(GAME_VIDEO_CONFIGURATION::GetStaticMetaType()->GetAncestor(0)->GetType(),
              META_OBJECT::GetStaticMetaType());
    EXPECT_EQ(GAME_GAMEPLAY_CONFIGURATION::GetStaticMetaType()->GetAncestorCount(), 0);
}

// Four bytes of speed index, six flags of one byte and four bytes of language make 14.
TEST_F(GameConfiguration, TheRecordIsFourteenLittleEndianBytes)
{
    GAME_GAMEPLAY_CONFIGURATION &gameplay = Gameplay();
    // Four different bytes make the byte order visible: 0x01020304 is expected as 04 03 02 01.
    gameplay.SlowMotionSpeedPercentageIndex = 0x01020304;
    gameplay.ItUsesPS2Buttons = true;
    gameplay.TempleIsUnlocked = false;
    gameplay.ExtremeModeIsUnlocked = true;
    // In two's complement -2 is 0xFFFFFFFE, hence FE FF FF FF at the end of the record.
    gameplay.DefaultLanguage = -2;
    TEST_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    gameplay.Save(stream);
    stream.Close();
    EXPECT_EQ(stream.Bytes,
              (std::vector<UINT8>{0x04, 0x03, 0x02, 0x01, 1, 1, 0, 1, 1, 1, 0xFE, 0xFF, 0xFF, 0xFF}));

    COUNTED_REF_TO_<GAME_GAMEPLAY_CONFIGURATION> loaded(new GAME_GAMEPLAY_CONFIGURATION);
    stream.OpenBinaryInput();
    loaded->Load(stream);
    stream.CloseBase();
    EXPECT_EQ(loaded->SlowMotionSpeedPercentageIndex, 0x01020304);
    EXPECT_TRUE(loaded->ItUsesPS2Buttons);
    EXPECT_FALSE(loaded->TempleIsUnlocked);
    EXPECT_TRUE(loaded->ExtremeModeIsUnlocked);
    EXPECT_EQ(loaded->DefaultLanguage, -2);

    // A short record is an error and changes nothing.
    stream.Bytes.resize(13);
    // Thirteen bytes still hold the whole speed index and all six flags. The defaults 3 and true
    // must survive all the same, so Load may not assign fields before it knows that the record is
    // complete.
    COUNTED_REF_TO_<GAME_GAMEPLAY_CONFIGURATION> short_read(new GAME_GAMEPLAY_CONFIGURATION);
    stream.OpenBinaryInput();
    short_read->Load(stream);
    EXPECT_EQ(TakePendingErrorMessage(), "bad byte count");
    stream.CloseBase();
    EXPECT_EQ(short_read->SlowMotionSpeedPercentageIndex, 3);
    EXPECT_TRUE(short_read->TempleIsUnlocked);
}

// The index moves on a ring of five: 4 + 1 gives 0, 0 - 1 gives 4, and 4 - 2 gives 2. A change
// also stores the new index as the saved one, while a reset returns to 3 and leaves the saved 2.
TEST_F(GameConfiguration, TheSpeedWrapsAndIsSaved)
{
    GAME_GAMEPLAY_CONFIGURATION &gameplay = Gameplay();
    gameplay.SlowMotionSpeedPercentageIndex = 4;
    gameplay.ChangeSlowMotionSpeed(1);
    EXPECT_EQ(gameplay.SlowMotionSpeedPercentageIndex, 0);
    EXPECT_EQ(gameplay.SavedSlowMotionSpeedPercentageIndex, 0);
    gameplay.ChangeSlowMotionSpeed(-1);
    EXPECT_EQ(gameplay.SlowMotionSpeedPercentageIndex, 4);
    EXPECT_EQ(gameplay.SavedSlowMotionSpeedPercentageIndex, 4);
    gameplay.ChangeSlowMotionSpeed(-2);
    EXPECT_EQ(gameplay.SlowMotionSpeedPercentageIndex, 2);
    gameplay.ResetSlowMotionSpeed();
    EXPECT_EQ(gameplay.SlowMotionSpeedPercentageIndex, 3);
    EXPECT_EQ(gameplay.SavedSlowMotionSpeedPercentageIndex, 2) << "a reset keeps the saved index";
}

// Values out of range go to the nearest end, not to a default: speeds stay within 0 to 4 and the
// language within 0 to 1. A speed of -1 becomes 0, though the default is 3, and a language of 5
// becomes 1.
TEST_F(GameConfiguration, ValidationClampsTheLanguageAndTheSpeeds)
{
    struct CASE
    {
        INT32 Speed, Language, SavedSpeed;
        INT32 ValidSpeed, ValidLanguage, ValidSavedSpeed;
    } cases[] = {
        {7, -3, 2, 4, 0, 2},
        {3, INT32(0x80000000), INT32(0x80000000), 3, 0, 0},
        {-1, 5, 9, 0, 1, 4},
        {0, 1, 4, 0, 1, 4},
    };
    for (const CASE &test_case : cases)
    {
        GAME_GAMEPLAY_CONFIGURATION &gameplay = Gameplay();
        gameplay.SlowMotionSpeedPercentageIndex = test_case.Speed;
        gameplay.DefaultLanguage = test_case.Language;
        gameplay.SavedSlowMotionSpeedPercentageIndex = test_case.SavedSpeed;
        gameplay.Validate();
        EXPECT_EQ(gameplay.SlowMotionSpeedPercentageIndex, test_case.ValidSpeed) << test_case.Speed;
        EXPECT_EQ(gameplay.DefaultLanguage, test_case.ValidLanguage) << test_case.Language;
        EXPECT_EQ(gameplay.SavedSlowMotionSpeedPercentageIndex, test_case.ValidSavedSpeed)
            << test_case.SavedSpeed;
    }
}

TEST_F(GameConfiguration, SequenceCharactersGiveButtonCodesThroughTheTableAndPressesMapBack)
{
    struct CASE
    {
        char Character;
        INT32 Code;
        INT32 ConsoleCode;
    };
    // A, B and C are read in either case, but for the directions the case matters: U is 7 and u is
    // 11. With the console names A, C and B change from 1, 2, 3 to 4, 6, 5, and the other codes
    // stay.
    const CASE case_table[] = {{'A', 1, 4},   {'a', 1, 4},   {'C', 2, 6},   {'c', 2, 6},
                               {'B', 3, 5},   {'b', 3, 5},   {'U', 7, 7},   {'D', 8, 8},
                               {'R', 9, 9},   {'L', 10, 10}, {'u', 11, 11}, {'d', 12, 12},
                               {'r', 13, 13}, {'l', 14, 14}, {'N', 0, 0},   {'n', 0, 0}};
    for (const bool it_uses_ps2_buttons : {false, true})
    {
        InitializeButtonCodeTable(it_uses_ps2_buttons);
        for (const CASE &test_case : case_table)
        {
            const INT32 code = GetButtonCodeForSequenceCharacter(test_case.Character);
            EXPECT_EQ(code, it_uses_ps2_buttons ? test_case.ConsoleCode : test_case.Code)
                << test_case.Character;
            // A press of the plain button matches the shown code either way.
            EXPECT_EQ(GetPressedButtonForCode(code), test_case.Code) << test_case.Character;
        }
    }
    const TEST_DIAGNOSTICS diagnostics;
    // An unknown character gives 0 just as N does, so the message is what tells them apart.
    EXPECT_EQ(GetButtonCodeForSequenceCharacter('x'), 0);
    EXPECT_EQ(diagnostics.GetTexts(), std::vector<std::string>{"Unrecognized sequence character : x"});
}

TEST_F(GameConfiguration, EachButtonCodeHasOneGlyphAndTheConsoleNamesAreLabels)
{
    InitializeButtonCodeTable(false);
    // The glyph of a code is at code - 1. The zeros at codes 4 to 6 mark texts that are translated
    // labels, compared further down. With 18 entries here, a new code needs an entry before
    // BUTTON_CODE_COUNT grows.
    const UINT16 glyph_table[] = {0x0268, 0x0266, 0x0262, 0,      0,      0,      0x0175, 0x0164, 0x0172,
                                  0x016C, 0x0195, 0x0184, 0x0192, 0x018C, 0x026A, 0x026B, 0x026C, 0x026D};
    for (INT32 code = 1; code < BUTTON_CODE_COUNT; ++code)
    {
        const FOREIGN_TEXT glyph = GetButtonGlyphText(code);
        if (glyph_table[code - 1] == 0)
            continue;
        ASSERT_EQ(glyph.GetCharacterCount(), 1) << code;
        EXPECT_EQ(glyph.GetCharacters()[0], glyph_table[code - 1]) << code;
    }
    ASSERT_NE(FOREIGN_SYSTEM::GetInstance(), nullptr);
    const char *const label_table[] = {"button_b", "button_x", "button_a"};
    for (INT32 code = 4; code <= 6; ++code)
        EXPECT_TRUE(GetButtonGlyphText(code) ==
                    FOREIGN_SYSTEM::GetInstance()->GetTranslation(PRIMITIVE_NAME(label_table[code - 4])))
            << code;
    // Valid codes run from 1 to 18. Zero, a negative code and the first code past the end give an
    // empty text.
    for (const INT32 code : {0, -1, 19})
        EXPECT_EQ(GetButtonGlyphText(code).GetCharacterCount(), 0) << code;
}

TEST_F(GameConfiguration, EveryPressOfAnInputHasAGlyphOfItsOwn)
{
    // The letters of one input, its code with the pad's shapes and with the console's names.
    struct CASE
    {
        const char *Letters;
        INT32 Code;
        INT32 ConsoleCode;
    };
    // The letters act as a set: order does not matter (AC and CA are 16), a repeated letter counts
    // once (AA is the same as A) and N is skipped (NBNA is 15, as AB is). An input without a press
    // gives 0. The joint codes 15 to 18 are the same in both modes.
    const CASE case_table[] = {
        {"A", 1, 4},    {"C", 2, 6},      {"B", 3, 5},    {"U", 7, 7},    {"l", 14, 14},   {"AC", 16, 16},
        {"CA", 16, 16}, {"BA", 15, 15},   {"AB", 15, 15}, {"BC", 17, 17}, {"ABC", 18, 18}, {"AA", 1, 4},
        {"NAN", 1, 4},  {"NBNA", 15, 15}, {"UU", 7, 7},   {"", 0, 0},     {"NN", 0, 0},
    };
    for (const bool it_uses_ps2_buttons : {false, true})
    {
        InitializeButtonCodeTable(it_uses_ps2_buttons);
        for (const CASE &test_case : case_table)
            EXPECT_EQ(GetButtonCodeForLetters(test_case.Letters, INT32(std::strlen(test_case.Letters))),
                      it_uses_ps2_buttons ? test_case.ConsoleCode : test_case.Code)
                << test_case.Letters << " " << it_uses_ps2_buttons;
        // No two presses share a code, and with the pad's shapes no two draw the same glyph: a
        // joint press never looks like a single button.
        std::set<INT32> codes;
        // Both sets start empty for each mode, since a code such as 7 occurs in both. The second
        // member of an insert's result is false when the value was already there.
        std::set<std::u16string> texts;
        for (const char *letters :
             {"A", "C", "B", "U", "D", "R", "L", "u", "d", "r", "l", "AC", "AB", "BC", "ABC"})
        {
            const INT32 code = GetButtonCodeForLetters(letters, INT32(std::strlen(letters)));
            EXPECT_TRUE(codes.insert(code).second) << letters << " " << it_uses_ps2_buttons;
            if (it_uses_ps2_buttons)
                continue;
            const FOREIGN_TEXT glyph = GetButtonGlyphText(code);
            ASSERT_GT(glyph.GetCharacterCount(), 0) << letters;
            EXPECT_TRUE(texts
                            .insert(std::u16string(glyph.GetCharacters(),
                                                   glyph.GetCharacters() + glyph.GetCharacterCount()))
                            .second)
                << letters;
        }
    }
    // The console's names of a joint press are its buttons' names joined.
    InitializeButtonCodeTable(true);
    // With the console names A is code 4 and B is code 5, so the joint code 15 reads as label 4, a
    // plus sign and label 5.
    FOREIGN_TEXT hold_down = GetButtonGlyphText(4);
    hold_down.AppendCharacter(UINT16('+'));
    hold_down.Append(GetButtonGlyphText(5));
    EXPECT_TRUE(GetButtonGlyphText(15) == hold_down);
    INT32 button_table[3];
    // Code 18 splits into the plain codes 1, 3 and 2 for A, B and C, even while the console names
    // are selected. A single button fills the array with zeros, overwriting what the call before
    // left there.
    GetJointButtons(18, button_table);
    EXPECT_EQ(std::vector<INT32>(button_table, button_table + 3), (std::vector<INT32>{1, 3, 2}));
    GetJointButtons(3, button_table);
    EXPECT_EQ(std::vector<INT32>(button_table, button_table + 3), (std::vector<INT32>{0, 0, 0}));
    InitializeButtonCodeTable(false);

    // A stick move with another press has no glyph: nothing is shown and the log says why.
    const TEST_DIAGNOSTICS diagnostics;
    EXPECT_EQ(GetButtonCodeForLetters("UA", 2), 0);
    EXPECT_EQ(GetButtonCodeForLetters("Ul", 2), 0);
    EXPECT_EQ(diagnostics.GetTexts(),
              (std::vector<std::string>{"No glyph for the command : UA", "No glyph for the command : Ul"}));
    FOREIGN_TEXT command;
    // CA gives the joint code 16, whose plain glyph is the single character 0x026B, so two of the
    // three characters come from AppendButtonCommand itself. The plain names have to be selected
    // again before this check.
    EXPECT_TRUE(AppendButtonCommand(command, "CA", 2));
    EXPECT_EQ(command.GetCharacterCount(), 3);
    EXPECT_EQ(command.GetCharacters()[0], 0x026B);
}

TEST_F(GameConfiguration, ButtonNamesChooseTheDictionaryAndLayTheIcons)
{
    ASSERT_NE(FOREIGN_SYSTEM::GetInstance(), nullptr);
    GAME_GAMEPLAY_CONFIGURATION &gameplay = Gameplay();
    gameplay.ItUsesPS2Buttons = true;
    gameplay.ApplyButtonNames();
    EXPECT_STREQ(FOREIGN_SYSTEM::GetInstance()->GetSharedDictionaryName().GetCharacters(),
                 "platform_buttons");
    // Codes 1, 2 and 3 move to 4, 6 and 5, and the rest map to themselves, so mapping a code twice
    // gives the same as mapping it once.
    const INT32 console_icons[] = {0, 4, 6, 5, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    for (INT32 index = 0; index < BUTTON_CODE_COUNT; ++index)
        EXPECT_EQ(GetButtonCode(index), console_icons[index]) << index;

    gameplay.ItUsesPS2Buttons = false;
    gameplay.ApplyButtonNames();
    EXPECT_STREQ(FOREIGN_SYSTEM::GetInstance()->GetSharedDictionaryName().GetCharacters(),
                 "gameplay_buttons");
    for (INT32 index = 0; index < BUTTON_CODE_COUNT; ++index)
        EXPECT_EQ(GetButtonCode(index), index);
}

// All four unlocks are true in the current options and false in the loaded ones, so a plain copy
// would lose them. The cues, the language and the speeds are taken from the loaded options.
TEST_F(GameConfiguration, MergingKeepsEveryUnlockAndTellsOnlyNewButtonNames)
{
    GAME_GAMEPLAY_CONFIGURATION &gameplay = Gameplay();
    gameplay.ExtremeModeIsUnlocked = true;
    COUNTED_REF_TO_<GAME_GAMEPLAY_CONFIGURATION> loaded(new GAME_GAMEPLAY_CONFIGURATION);
    loaded->TempleIsUnlocked = false;
    loaded->CuesOffIsUnlocked = false;
    loaded->VarekBrannocIsUnlocked = false;
    loaded->ItDisplaysVisualCues = false;
    loaded->DefaultLanguage = 1;
    loaded->SlowMotionSpeedPercentageIndex = 0;
    loaded->SavedSlowMotionSpeedPercentageIndex = 2;

    // The result tells whether ItUsesPS2Buttons changed, not whether anything did: the cues, the
    // language and the speeds change here and it is still false.
    EXPECT_FALSE(gameplay.MergeFrom(*loaded)) << "same button names";
    EXPECT_TRUE(gameplay.TempleIsUnlocked);
    EXPECT_TRUE(gameplay.ExtremeModeIsUnlocked);
    EXPECT_TRUE(gameplay.CuesOffIsUnlocked);
    EXPECT_TRUE(gameplay.VarekBrannocIsUnlocked);
    EXPECT_FALSE(gameplay.ItDisplaysVisualCues);
    EXPECT_FALSE(gameplay.SavedVisualCues);
    EXPECT_EQ(gameplay.DefaultLanguage, 1);
    EXPECT_EQ(gameplay.SlowMotionSpeedPercentageIndex, 0);
    EXPECT_EQ(gameplay.SavedSlowMotionSpeedPercentageIndex, 2);

    loaded->ItUsesPS2Buttons = true;
    EXPECT_TRUE(gameplay.MergeFrom(*loaded));
    EXPECT_TRUE(gameplay.ItUsesPS2Buttons);
    // The test does not call ApplyButtonNames itself, so the merge has to bring the code table up
    // to date.
    EXPECT_EQ(GetButtonCode(2), 6);
}

// The cues start as true, so two toggles lead back to true, and the saved copy follows both times.
TEST_F(GameConfiguration, TogglingTheCuesSavesThem)
{
    GAME_GAMEPLAY_CONFIGURATION &gameplay = Gameplay();
    gameplay.ToggleVisualCues();
    EXPECT_FALSE(gameplay.ItDisplaysVisualCues);
    EXPECT_FALSE(gameplay.SavedVisualCues);
    gameplay.ToggleVisualCues();
    EXPECT_TRUE(gameplay.ItDisplaysVisualCues);
    EXPECT_TRUE(gameplay.SavedVisualCues);
}
