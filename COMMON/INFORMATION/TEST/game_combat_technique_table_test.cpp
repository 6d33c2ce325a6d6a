/*
 * Checks the combat technique table: its fixed lists of techniques and training techniques, the
 * difficulty file it reads when made, the values kept per player and the command texts. Fixed data
 * is reached through static calls, while lookups by identifier and all stored values need a table.
 * Tests of the difficulty file must therefore write the file before they make the table. Captured
 * diagnostics separate the two ways of refusing an argument: a log line for an unknown name, an
 * abort report for an index outside a list.
 */
#include "COMMON/INFORMATION/TEST/information_test_files.h"
#include "COMMON/INFORMATION/game_button_code.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/TEST/script_file_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A technique table made for the test, reading the difficulty file mounted at that moment.
COUNTED_REF_TO_<GAME_COMBAT_TECHNIQUE_TABLE> MakeTable()
{
    return COUNTED_REF_TO_<GAME_COMBAT_TECHNIQUE_TABLE>(new GAME_COMBAT_TECHNIQUE_TABLE);
}

// The UTF-16 text as 8-bit text.
std::string Narrow(const FOREIGN_TEXT &text)
{
    // The returned string owns a copy of the characters, so it outlives the local text, and
    // comparing it with a literal compares contents and not addresses.
    PRIMITIVE_TEXT narrow;
    text.CopyToText(narrow);
    return narrow.GetCharacters();
}

} // namespace

TEST(GameCombatTechniqueTable, EveryIdentifierLooksUpItsOwnIndex)
{
    // Going from index to identifier and back also proves the identifiers distinct: if two entries
    // shared one, the lookup could give only one of their indexes and the other would fail.
    COUNTED_REF_TO_<GAME_COMBAT_TECHNIQUE_TABLE> table = MakeTable();
    for (INT32 index = 0; index < GAME_COMBAT_TECHNIQUE_COUNT; ++index)
        EXPECT_EQ(table->GetTechniqueIndex(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIdentifier(index)),
                  index);
    for (INT32 index = 0; index < GAME_COMBAT_TRAINING_TECHNIQUE_COUNT; ++index)
        EXPECT_EQ(table->GetTrainingTechniqueIndex(
                      GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueIdentifier(index)),
                  index);
}

TEST(GameCombatTechniqueTable, TheFixedTablesReadAsGiven)
{
    COUNTED_REF_TO_<GAME_COMBAT_TECHNIQUE_TABLE> table = MakeTable();
    // The display name cannot be derived from the identifier by turning underscores into blanks:
    // HERI_SEOI_NAGE shows as ERI SEOI NAGE, and BAKA_GAKI has another name altogether. Both
    // spellings must stay as they are, since lookups go by the identifier.
    struct TECHNIQUE_CASE
    {
        const char *Identifier;
        INT32 Index;
        const char *DisplayName;
    } techniques[] = {{"ASHI_GURUMA", 0, "ASHI GURUMA"},
                      {"HERI_SEOI_NAGE", 14, "ERI SEOI NAGE"},
                      {"MOROTE_SEIO_NAGE_STANDING", 17, "MOROTE SEOI NAGE"},
                      {"HERI_SEOI_NAGE_STANDING", 22, "HERI SEOI NAGE"},
                      {"SUKI_NAGE", 32, "SUKUI NAGE"},
                      {"BAKA_GAKI", 34, "KOMI TACHI GURUMA"},
                      {"DODGE", 41, "DODGE( DEBUG ONLY )"}};
    for (const TECHNIQUE_CASE &test_case : techniques)
    {
        EXPECT_EQ(table->GetTechniqueIndex(test_case.Identifier), test_case.Index) << test_case.Identifier;
        EXPECT_EQ(Narrow(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(test_case.Index)),
                  test_case.DisplayName);
    }
    // A training technique has an index of its own and points to the technique it trains:
    // O_GOSHI_TWO is 29 in this list and leads to 6, the index of O_GOSHI in the other.
    struct TRAINING_CASE
    {
        const char *Identifier;
        INT32 Index;
        const char *DisplayName;
        INT32 TechniqueIndex;
    } trainings[] = {{"ADAKA_JIME_PLAYING", 0, "Hadaka Jime 1", 38},
                     {"HERI_SEOI_NAGE_AFTER_DODGE", 13, "Eri Seoi Nage 3", 14},
                     {"JUJI_KATAME_PLAYING", 17, "Juji Gatame 1", 39},
                     {"O_GOSHI_TWO", 29, "O Goshi 2", 6},
                     {"YOKO_TOMOE_NAGE_TWO", 71, "Yoko Tomoe Nage 2", 16}};
    for (const TRAINING_CASE &test_case : trainings)
    {
        EXPECT_EQ(table->GetTrainingTechniqueIndex(test_case.Identifier), test_case.Index)
            << test_case.Identifier;
        EXPECT_EQ(Narrow(GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueDisplayName(test_case.Index)),
                  test_case.DisplayName);
        EXPECT_EQ(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIndexOfTrainingTechnique(test_case.Index),
                  test_case.TechniqueIndex);
    }
}

TEST(GameCombatTechniqueTable, UnknownIdentifiersAnswerMinusOneWithTheirLogLine)
{
    COUNTED_REF_TO_<GAME_COMBAT_TECHNIQUE_TABLE> table = MakeTable();
    TEST_DIAGNOSTICS diagnostics;
    // Each name exists only in the other list, which shows that the two lookups do not share their
    // identifiers. The empty name is refused in the same way, and its log line keeps the blanks on
    // both sides of the missing name.
    EXPECT_EQ(table->GetTechniqueIndex("O_GOSHI_TWO"), -1);
    EXPECT_EQ(table->GetTrainingTechniqueIndex("DODGE"), -1);
    EXPECT_EQ(table->GetTechniqueIndex(""), -1);
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log, "|"),
              "GAME_COMBAT_TECHNIQUE_TABLE error: O_GOSHI_TWO \n|GAME_COMBAT_TRAINING_TECHNIQUE_TABLE error: "
              "DODGE \n|"
              "GAME_COMBAT_TECHNIQUE_TABLE error:  \n|");

    // Indexes outside the fixed tables give empty answers with the check reported.
    EXPECT_STREQ(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIdentifier(42), "");
    EXPECT_STREQ(GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueIdentifier(-1), "");
    EXPECT_EQ(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(-1).GetCharacterCount(), 0);
    EXPECT_EQ(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIndexOfTrainingTechnique(72), -1);
    // One report for each of the four calls above: 42 and 72 lie just past the end of their lists,
    // and -1 just before the start. The three failed name lookups add none, as they only log.
    EXPECT_EQ(diagnostics.GetCount(DIAGNOSTIC_KIND::Abort), 4);
}

TEST(GameCombatTechniqueTable, StatisticsNamesLoseTheirPlayerAndFallParts)
{
    COUNTED_REF_TO_<GAME_COMBAT_TECHNIQUE_TABLE> table = MakeTable();
    // The player and fall parts are removed wherever they stand, and more than one may go:
    // TAI_P_ONE_OTOSHI is looked up as TAI_OTOSHI, and P_ONE_P_TWO_URA_NAGE as URA_NAGE. O_GOSHI_2
    // has no such part, so its number stays and the lookup fails.
    struct CASE
    {
        const char *Name;
        INT32 Index;
    } cases[] = {
        {"P_TWO_O_GOSHI_FALL_2", 6},
        {"P_ONE_O_SOTO_GARI_FALL_1", 18},
        {"UCHI_MATA_FALL", 10},
        {"P_ONE_P_TWO_URA_NAGE", 11},
        {"TAI_P_ONE_OTOSHI", 20},
        {"DE_ASHI_BARAI_FALL_1_FALL", 21},
        // "_FALL" goes after "_FALL_1" and "_FALL_2": a third fall keeps its number.
        {"O_GOSHI_FALL_3", -1},
        {"O_GOSHI_2", -1},
    };
    for (const CASE &test_case : cases)
        EXPECT_EQ(table->GetTechniqueIndexOfStatisticsName(test_case.Name), test_case.Index)
            << test_case.Name;
}

TEST(GameCombatTechniqueTable, TheDifficultyFileGivesValuesAndZoneLengths)
{
    INFORMATION_TEST_FILES files;
    // Must come before MakeTable, because the table reads the file while it is being made.
    files.Write("technique_difficulty_configuration.txt", "display_result = true\n"
                                                          "O_GOSHI 3 MEDIUM\n"
                                                          "   UCHI_MATA 5 LONG\n"
                                                          "HARAI_GOSHI 2 XL\n"
                                                          "\n"
                                                          "NOT_A_TECHNIQUE 7 SHORT\n"
                                                          "SEOI_OTOSHI  6 LONG\n"
                                                          "TAI_OTOSHI -4 SHORT");
    TEST_DIAGNOSTICS diagnostics;
    COUNTED_REF_TO_<GAME_COMBAT_TECHNIQUE_TABLE> table = MakeTable();
    // The first letter of the third field decides the zone length: S gives 1, M 2 and L 3. An
    // unknown letter gives -1, while a technique the file does not mention keeps 0. A bad letter
    // does not cost the line its number, so HARAI_GOSHI still has difficulty 2.
    struct CASE
    {
        const char *Identifier;
        INT32 Difficulty;
        INT32 ZoneLength;
    } cases[] = {
        {"O_GOSHI", 3, 2},
        {"UCHI_MATA", 5, 3},
        {"HARAI_GOSHI", 2, -1},
        // Two blanks make an empty field: no difficulty, and "6" is no zone letter.
        {"SEOI_OTOSHI", 0, -1},
        {"TAI_OTOSHI", -4, 1},
        {"ASHI_GURUMA", 0, 0},
        {"DODGE", 0, 0},
    };
    for (const CASE &test_case : cases)
    {
        const INT32 technique_index = table->GetTechniqueIndex(test_case.Identifier);
        EXPECT_EQ(table->GetTechniqueDifficulty(technique_index), test_case.Difficulty)
            << test_case.Identifier;
        EXPECT_EQ(table->GetTechniqueZoneLength(technique_index), test_case.ZoneLength)
            << test_case.Identifier;
    }
    EXPECT_EQ(GetFileErrorReports(diagnostics),
              "technique_difficulty_configuration.txt:4: unrecognised zone length letter : 'X'|"
              "technique_difficulty_configuration.txt:6: unknown technique : NOT_A_TECHNIQUE|"
              "technique_difficulty_configuration.txt:7: unrecognised zone length letter : '6'|");
    EXPECT_NE(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log, "|")
                  .find("(technique_difficulty_configuration.txt) Unrecognized sequence character : X"),
              std::string::npos);
    // Faulty lines are reported and passed over; they leave no pending error that would disturb
    // later code.
    EXPECT_FALSE(IsErrorPending());
}

TEST(GameCombatTechniqueTable, WithoutADifficultyFileEveryValueIsZero)
{
    // No test files are mounted here, so the table finds no difficulty file, which counts as
    // neither an error nor an unknown zone length of -1.
    COUNTED_REF_TO_<GAME_COMBAT_TECHNIQUE_TABLE> table = MakeTable();
    for (INT32 index = 0; index < GAME_COMBAT_TECHNIQUE_COUNT; ++index)
    {
        EXPECT_EQ(table->GetTechniqueDifficulty(index), 0);
        EXPECT_EQ(table->GetTechniqueZoneLength(index), 0);
    }
    EXPECT_FALSE(IsErrorPending());
}

TEST(GameCombatTechniqueTable, PerPlayerValuesLiveAtPlayerTimesFortyTwoPlusTechnique)
{
    COUNTED_REF_TO_<GAME_COMBAT_TECHNIQUE_TABLE> table = MakeTable();
    // With 42 techniques per player, technique 5 is at 5 for player 0 and at 42 + 5 = 47 for
    // player 1. Technique 41 of player 1 is at 83, the last place.
    table->SetPerformForTechniqueForPlayer(5, 0, 2.0f);
    table->SetPerformForTechniqueForPlayer(5, 1, 3.0f);
    table->SetResistForTechniqueForPlayer(41, 1, 7.5f);
    table->SetBonusForTechniqueForPlayer(0, 1, 1.0f);
    EXPECT_EQ(table->GetPerformForTechniqueForPlayer(5, 0), 2.0f);
    EXPECT_EQ(table->GetPerformForTechniqueForPlayer(5, 1), 3.0f);
    EXPECT_EQ(table->GetResistForTechniqueForPlayer(41, 1), 7.5f);
    // The same technique of the other player still has its starting value, so the write reached
    // one place only.
    EXPECT_EQ(table->GetResistForTechniqueForPlayer(41, 0), 0.0f);
    EXPECT_EQ(table->GetBonusForTechniqueForPlayer(0, 1), 1.0f);
    EXPECT_EQ(table->GetBonusForTechniqueForPlayer(0, 0), 0.0f);

    TEST_DIAGNOSTICS diagnostics;
    // Writing for technique -1 is dropped without a log line. Reading it gives the neutral answers
    // 1.0 for perform and resist and 0.0 for bonus, and only the first two of these reads log.
    table->SetPerformForTechniqueForPlayer(-1, 0, 9.0f);
    table->SetBonusForTechniqueForPlayer(-1, 1, 9.0f);
    EXPECT_EQ(table->GetPerformForTechniqueForPlayer(-1, 0), 1.0f);
    EXPECT_EQ(table->GetResistForTechniqueForPlayer(-1, 1), 1.0f);
    EXPECT_EQ(table->GetBonusForTechniqueForPlayer(-1, 1), 0.0f);
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log, "|"),
              "Error: GAME_COMBAT_TECHNIQUE_TABLE::GetPerformForTechniqueForPlayer()\n|"
              "Error: GAME_COMBAT_TECHNIQUE_TABLE::GetResistForTechniqueForPlayer()\n|");
    EXPECT_EQ(diagnostics.GetCount(DIAGNOSTIC_KIND::Abort), 0) << "technique -1 is an answer, not a fault";

    // Other indexes outside the tables store nothing and answer like -1, with the check.
    table->SetPerformForTechniqueForPlayer(42, 0, 9.0f);
    table->SetResistForTechniqueForPlayer(0, 2, 9.0f);
    EXPECT_EQ(table->GetPerformForTechniqueForPlayer(42, 0), 1.0f);
    EXPECT_EQ(table->GetResistForTechniqueForPlayer(0, 2), 1.0f);
    EXPECT_EQ(table->GetBonusForTechniqueForPlayer(0, -1), 0.0f);
    // Two writes and three reads with a bad index make five reports. The technique and the player
    // are each checked, as the bonus read with player -1 shows.
    EXPECT_EQ(diagnostics.GetCount(DIAGNOSTIC_KIND::Abort), 5);
    // Technique 42 of player 0 would fall on place 42, which belongs to technique 0 of player 1. A
    // value of 0.0 there proves that the index was refused before it was turned into a place.
    EXPECT_EQ(table->GetPerformForTechniqueForPlayer(0, 1), 0.0f);
    EXPECT_EQ(table->GetResistForTechniqueForPlayer(0, 1), 0.0f);
}

TEST(GameCombatTechniqueTable, AHostileDifficultyFileChangesNothingUnnamed)
{
    INFORMATION_TEST_FILES files;
    const char garbage_bytes[] = "\x00\xff\xfe\n\x01 \x02 \x03\n:::,,,\n\n\n";
    // The length is passed because the bytes begin with a zero, at which a construction from the
    // pointer alone would stop. One is subtracted for the literal's closing zero.
    const std::string garbage(garbage_bytes, sizeof(garbage_bytes) - 1);
    // A valid O_GOSHI line stands between the garbage and a line of 100000 blanks, to show that
    // reading recovers after the one and survives the other.
    files.Write("technique_difficulty_configuration.txt",
                garbage + "\n" + "O_GOSHI 99999999999 M\n" + std::string(100000, ' ') + "x\n");
    TEST_DIAGNOSTICS diagnostics;
    COUNTED_REF_TO_<GAME_COMBAT_TECHNIQUE_TABLE> table = MakeTable();
    EXPECT_FALSE(IsErrorPending());
    // Index 6 is O_GOSHI. Its 99999999999 does not fit in 32 bits and becomes the largest INT32,
    // 2147483647, instead of wrapping round. The single letter M is enough for zone length 2.
    EXPECT_EQ(table->GetTechniqueDifficulty(6), INT32(0x7FFFFFFF)) << "the integer saturates";
    EXPECT_EQ(table->GetTechniqueZoneLength(6), 2);
}

// A command is the glyph of each input of its path, in the button names in use when it is asked
// for; perform and resist are kept apart.
TEST(GameCombatTechniqueTable, CommandsAreTheGlyphsOfTheirPathsLetters)
{
    COUNTED_REF_TO_<GAME_COMBAT_TECHNIQUE_TABLE> table = MakeTable();
    const INT32 o_goshi = 28;
    // Only the letters are stored here; the glyphs are looked up when the text is asked for. That
    // is why the button table can be set up after this call, and changed later without setting the
    // letters again.
    table->SetCommandLetters(o_goshi, false, "NA u NN");
    table->SetCommandLetters(o_goshi, true, "C");
    InitializeButtonCodeTable(false);
    // The path gives two glyphs, the first followed by two blanks and the second by a plus sign.
    // The closing 0 ends the text.
    const UINT16 perform[] = {0x0268, ' ', ' ', 0x0195, '+', 0};
    EXPECT_TRUE(table->GetPerformCommandText(o_goshi) == FOREIGN_TEXT(perform));
    EXPECT_TRUE(table->GetCommandText(o_goshi, false) == table->GetPerformCommandText(o_goshi));
    const UINT16 resist[] = {0x0266, ' ', ' ', 0};
    EXPECT_TRUE(table->GetCommandText(o_goshi, true) == FOREIGN_TEXT(resist));
    // No letters were set for the next index, so its command is empty.
    EXPECT_EQ(table->GetCommandText(o_goshi + 1, false).GetCharacterCount(), 0);

    InitializeButtonCodeTable(true);
    // The expected text takes its glyph from the button table now in use, followed by the same two
    // blanks as before, so the test does not depend on that glyph's code.
    FOREIGN_TEXT console_resist = GetButtonGlyphText(6);
    console_resist.AppendCharacter(' ');
    console_resist.AppendCharacter(' ');
    EXPECT_TRUE(table->GetCommandText(o_goshi, true) == console_resist);
    // The button table is shared by the whole program, so the first set of names is put back for
    // the tests that follow.
    InitializeButtonCodeTable(false);
}

TEST(GameCombatTechniqueTable, ATechniquesMotionBearsItsIdentifier)
{
    // Needs no table, as the motion name is fixed data found by technique index; index 6 gives the
    // same O_GOSHI that the lookups above turn into 6.
    EXPECT_STREQ(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueMotionName(37), "ADAKA_JIME_WINNING");
    EXPECT_STREQ(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueMotionName(6), "O_GOSHI");
}
