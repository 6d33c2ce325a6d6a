/*
 * Tests the reading of the levels and the judokas' blocks and the files made from them. Each test
 * writes levels.txt and judokas.txt into its own DATA_TEST_FOLDER, or leaves one out, and reads
 * them through Read into a DATA_JUDOKA_LIST. After a successful read, WriteFiles fills a table of
 * generated files by name, which the tests compare as text. After a failed read the report must
 * hold the errors and the list must be empty. The fault cases and the random damage both start
 * from the constants LEVELS and JUDOKA, so changing a line there shifts the expected values and
 * line numbers.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/READER/data_judoka_list.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
// Four levels: offsets -1, 0, 1 and 2, weight scales 50, 100, 150 and 0 per cent.
const char LEVELS[] = "# level offset weights waiting reaction move border\n"
                      "1 -1 50  2   0.8 1.6 .4\n"
                      "2  0 100 1.8 0.6 1.3 0.5\n"
                      "3  1 150 1.3 0.45 1. 0.6\n"
                      "4  2 0   0.9 0.3 0.8 0.7  # the last\n";
const char JUDOKA[] = "judoka sample\n"
                      "    characteristics 0 2 4 4 1 3\n"
                      "    belt red_white\n"
                      "    technique O_GOSHI 3\n"
                      "    technique UCHI_MATA 1\n"
                      "    technique TAI_OTOSHI 2\n"
                      "    buttons leg arm\n"
                      "    attack_every 3\n"
                      "    timing_skill 0.1 .25 0.5 1\n";

// Copies the generated bytes into a string, so that they can be searched and a failed comparison
// prints readable text.
std::string GetText(const PRIMITIVE_UINT8_ARRAY &bytes)
{
    std::string text;
    for (INT32 index = 0; index < bytes.GetItemCount(); ++index)
        text += char(bytes[index]);
    return text;
}

// Reads the list from the DATA folder under the test folder, the same place WriteData fills.
bool Read(DATA_REPORT &report, DATA_JUDOKA_LIST &list, const DATA_TEST_FOLDER &folder)
{
    return list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")));
}
} // namespace

// Covers a full block and a sparse one: the second judoka has no technique but has set-ups, the
// first the reverse.
TEST(DataJudokaList, MakesEachJudokasProfilesDelaysAndScriptFromHisBlockAndTheLevels)
{
    DATA_TEST_FOLDER folder;
    folder.WriteData("RULES/levels.txt", LEVELS);
    // The comment and the blank line ahead of the first block must be skipped and not taken for a
    // line before the first judoka.
    folder.WriteData(
        "RULES/judokas.txt",
        std::string("# two\n\n") + JUDOKA +
            "judoka other\n    characteristics 1 1 1 1 1 1\n    belt white\n"
            "    buttons hip\n    set_ups pull turn\n    attack_every 1\n    timing_skill 0 0 0 0\n");
    DATA_REPORT report;
    DATA_JUDOKA_LIST list;
    // Stops here on failure, since the files below can only be made from a list that was read.
    ASSERT_TRUE(Read(report, list, folder)) << GetErrorText(report);
    DATA_GENERATED_FILE_TABLE generated;
    list.WriteFiles(generated);
    // Seven files for each of the two judokas: four level profiles, the career profile, the delay
    // configuration and the script.
    EXPECT_EQ(generated.size(), 14u);

    // The levels clamp the characteristics to 0..4 and round the scaled weights, at most 3.
    const std::string level_1 = GetText(generated["sample_level_1_profile.txt"]);
    // Level 1 takes 1 from each characteristic: 0 2 4 4 1 3 becomes 0 1 3 3 0 2, where the first
    // would be -1 and is held at 0.
    std::string expected = "-- sample at AI level 1, made by the data tool from RULES/judokas.txt and "
                           "RULES/levels.txt.\nname SAMPLE\nbelt red_white\n"
                           "strength 0\nspeed 1\ntiming 3\nstability 3\nburst 0\nstamina 2\n";
    // The profile names every technique in the table's order, with 0 for those the block leaves
    // out, so the expected text is built from the same table and follows it when techniques are
    // added.
    for (GAME_COMBAT_TECHNIQUE_INDEX technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
    {
        const std::string identifier = GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIdentifier(technique);
        // Half of the weights 3, 1 and 2 is 1.5, 0.5 and 1; halves round up, which gives 2, 1 and
        // 1.
        const char *weight = identifier == "O_GOSHI"                                   ? "2"
                             : identifier == "UCHI_MATA" || identifier == "TAI_OTOSHI" ? "1"
                                                                                       : "0";
        expected += "technique " + identifier + " " + weight + "\n";
    }
    EXPECT_EQ(level_1, expected);
    EXPECT_EQ(GetText(generated["sample_career_profile.txt"]), level_1) << "the career uses level 1";
    const std::string level_3 = GetText(generated["sample_level_3_profile.txt"]);
    // Offset 1 and 150 per cent: timing 4 + 1 is held to 4, O_GOSHI's 4.5 is held to 3 and
    // UCHI_MATA's 1.5 rounds to 2. The line breaks on both sides make each match a whole line, so
    // a value with a further digit would not pass.
    for (const char *line :
         {"\nstrength 1\n", "\ntiming 4\n", "\nstability 4\n", "\nstamina 4\n", "\ntechnique O_GOSHI 3\n",
          "\ntechnique UCHI_MATA 2\n", "\ntechnique TAI_OTOSHI 3\n"})
        EXPECT_NE(level_3.find(line), std::string::npos) << line;
    const std::string level_4 = GetText(generated["sample_level_4_profile.txt"]);
    // Offset 2 lifts strength from 0 to 2 and burst from 1 to 3, and 0 per cent clears even the
    // highest weight.
    for (const char *line : {"\nstrength 2\n", "\nburst 3\n", "\ntechnique O_GOSHI 0\n"})
        EXPECT_NE(level_4.find(line), std::string::npos) << line;

    // Reals keep their text, with a digit on each side of the point.
    const std::string delays = GetText(generated["sample_delay_configuration.txt"]);
    // Compared from "define" on, without the text ahead of it. The levels write 2, .4 and 1. where
    // the file must have 2.0, 0.4 and 1.0, while 0.45 passes unchanged.
    EXPECT_EQ(delays.substr(delays.find("define\n")),
              "define\n"
              "    level_1\n"
              "        MaximumWaitingPlayerTwoDelayTimeCharacteristic = 2.0\n"
              "        MaximumReactionDelayTimeCharacteristic = 0.8\n"
              "        MaximumDeplacementTimeCharacteristic = 1.6\n"
              "        DistanceToBorderDanger = 0.4\n"
              "    level_2\n"
              "        MaximumWaitingPlayerTwoDelayTimeCharacteristic = 1.8\n"
              "        MaximumReactionDelayTimeCharacteristic = 0.6\n"
              "        MaximumDeplacementTimeCharacteristic = 1.3\n"
              "        DistanceToBorderDanger = 0.5\n"
              "    level_3\n"
              "        MaximumWaitingPlayerTwoDelayTimeCharacteristic = 1.3\n"
              "        MaximumReactionDelayTimeCharacteristic = 0.45\n"
              "        MaximumDeplacementTimeCharacteristic = 1.0\n"
              "        DistanceToBorderDanger = 0.6\n"
              "    level_4\n"
              "        MaximumWaitingPlayerTwoDelayTimeCharacteristic = 0.9\n"
              "        MaximumReactionDelayTimeCharacteristic = 0.3\n"
              "        MaximumDeplacementTimeCharacteristic = 0.8\n"
              "        DistanceToBorderDanger = 0.7\n");
    // The buttons become numbers in the order of the block, so "leg arm" gives 9, 7 and not the
    // sorted pair. The set-ups that are not given still make an empty table. The include comes
    // last, so the values are set before the common part runs.
    EXPECT_EQ(GetText(generated["sample.lua"]),
              "-- The manner of sample, made by the data tool from RULES/judokas.txt.\n"
              "PreferredButtons = { 9, 7 }\nPreferredSetUps = { }\nAttackEvery = 3\n"
              "TimingSkill = { 0.1, 0.25, 0.5, 1.0 }\n"
              "#include \"ai_common.lua\"\n");
    // The other judoka's hip gives 8, and his set-ups pull and turn give 0 and 2.
    EXPECT_NE(GetText(generated["other.lua"]).find("PreferredButtons = { 8 }\nPreferredSetUps = { 0, 2 }\n"),
              std::string::npos);
}

// A missing list of judokas is no error, but once the list is there the levels must be too.
TEST(DataJudokaList, WithoutJudokasNothingIsMadeAndWithoutLevelsNothingReads)
{
    DATA_TEST_FOLDER folder;
    folder.WriteData("RULES/levels.txt", LEVELS);
    // One report serves both reads, so the count of one error below also proves that the first
    // read added none.
    DATA_REPORT report;
    DATA_JUDOKA_LIST list;
    // With no judokas.txt the read succeeds and leaves the list empty; a file that is there but
    // names no judoka is refused, as the last fault case shows.
    EXPECT_TRUE(Read(report, list, folder));
    EXPECT_TRUE(list.GetJudokas().empty());

    folder.WriteData("RULES/judokas.txt", JUDOKA);
    // The levels were written for the first read and have to go before the second, which now finds
    // the judokas alone.
    std::filesystem::remove(folder.GetPosixPath("DATA/RULES/levels.txt"));
    EXPECT_FALSE(Read(report, list, folder));
    ASSERT_EQ(report.GetErrorCount(), 1);
    EXPECT_NE(report.GetErrors()[0].find("DATA/RULES/levels.txt"), std::string::npos)
        << report.GetErrors()[0];
    // A failed read must not leave judokas in the list, though their block itself is correct.
    EXPECT_TRUE(list.GetJudokas().empty());
}

// Each case damages one of the two files and leaves the other correct, so that the errors can come
// only from the change.
TEST(DataJudokaList, RefusesEachFaultWithItsFileAndLine)
{
    struct FAULT_CASE
    {
        const char *Name;
        std::string Levels, Judokas;
        // The complete report in its order, not a selection.
        std::vector<std::string> Errors;
    };
    const std::string levels = LEVELS;
    const std::string judoka = JUDOKA;
    // Changes the first match in a copy and leaves the source text as it was. A pattern that is no
    // longer in the text makes std::string::replace throw, so a case cannot quietly run on an
    // undamaged file.
    const auto replace = [](std::string text, const std::string &from, const std::string &to)
    {
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const FAULT_CASE cases[] = {
        {"a level line short of a field",
         replace(levels, " 0.7  #", " #"),
         judoka,
         {"DATA/RULES/levels.txt:5: expected 7 fields (level, offset, weight percentage, waiting, reaction, "
          "move, "
          "border), found 6"}},
        {"levels out of order",
         replace(levels, "3  1 150", "4  1 150"),
         judoka,
         {"DATA/RULES/levels.txt:4: expected level 3, found 4",
          "DATA/RULES/levels.txt:5: expected level 3, found 4"}},
        {"three levels",
         levels.substr(0, levels.find("4  2")),
         judoka,
         {"DATA/RULES/levels.txt: expected the levels 1 to 4, found 3"}},
        {"bad level values",
         replace(levels, "2  0 100 1.8 0.6 1.3 0.5", "2  5 401 0 -0.6 x 1e3"),
         judoka,
         {"DATA/RULES/levels.txt:3: the characteristic offset is an integer from -4 to 4: 5",
          "DATA/RULES/levels.txt:3: the weight percentage is an integer from 0 to 400: 401",
          "DATA/RULES/levels.txt:3: MaximumWaitingPlayerTwoDelayTimeCharacteristic is a number above 0: 0",
          "DATA/RULES/levels.txt:3: MaximumReactionDelayTimeCharacteristic is a number above 0: -0.6",
          "DATA/RULES/levels.txt:3: MaximumDeplacementTimeCharacteristic is a number above 0: x",
          "DATA/RULES/levels.txt:3: DistanceToBorderDanger is a number above 0: 1e3"}},
        {"a line before the first judoka",
         levels,
         "belt black\n" + judoka,
         {"DATA/RULES/judokas.txt:1: a line before the first judoka: belt"}},
        {"a key that is no file key, and one given twice",
         levels,
         judoka + replace(judoka, "sample", "Sample") + judoka,
         {"DATA/RULES/judokas.txt:10: a file key is made of lower-case letters: Sample",
          "DATA/RULES/judokas.txt:19: judoka given twice (line 1): sample"}},
        {"missing lines",
         levels,
         "judoka bare\n    belt black\n",
         {"DATA/RULES/judokas.txt:1: the judoka bare has no characteristics line",
          "DATA/RULES/judokas.txt:1: the judoka bare has no buttons line",
          "DATA/RULES/judokas.txt:1: the judoka bare has no attack_every line",
          "DATA/RULES/judokas.txt:1: the judoka bare has no timing_skill line"}},
        {"a line given twice and an unknown one",
         levels,
         judoka + "    belt white\n    grip left\n",
         {"DATA/RULES/judokas.txt:10: belt given twice (line 3)",
          "DATA/RULES/judokas.txt:11: unknown keyword: grip"}},
        {"bad characteristics",
         levels,
         replace(judoka, "0 2 4 4 1 3", "0 2 5 -1 1 x"),
         {"DATA/RULES/judokas.txt:2: a characteristic is an integer from 0 to 4: 5",
          "DATA/RULES/judokas.txt:2: a characteristic is an integer from 0 to 4: -1",
          "DATA/RULES/judokas.txt:2: a characteristic is an integer from 0 to 4: x"}},
        {"five characteristics",
         levels,
         replace(judoka, "0 2 4 4 1 3", "0 2 4 4 1"),
         {"DATA/RULES/judokas.txt:2: characteristics takes six values: strength, speed, timing, stability, "
          "burst, "
          "stamina"}},
        {"a belt of no colour",
         levels,
         replace(judoka, "red_white", "purple"),
         {"DATA/RULES/judokas.txt:3: a belt is black, red, red_white or white: purple"}},
        {"bad techniques",
         levels,
         replace(judoka, "technique UCHI_MATA 1",
                 "technique O_GOSHI 1\n technique FLYING_KICK 2\n technique KO 4 1\n"
                 " technique TAI_OTOSHI_X 1\n technique UCHI_MATA 4"),
         {"DATA/RULES/judokas.txt:5: technique given twice (line 4): O_GOSHI",
          "DATA/RULES/judokas.txt:6: not a technique of the game: FLYING_KICK",
          "DATA/RULES/judokas.txt:7: technique takes an identifier and a weight",
          "DATA/RULES/judokas.txt:8: not a technique of the game: TAI_OTOSHI_X",
          "DATA/RULES/judokas.txt:9: a weight is an integer from 0 to 3: 4"}},
        {"bad buttons",
         levels,
         replace(judoka, "buttons leg arm", "buttons leg foot leg"),
         {"DATA/RULES/judokas.txt:7: a button is arm, hip or leg: foot",
          "DATA/RULES/judokas.txt:7: button given twice: leg"}},
        {"four buttons",
         levels,
         replace(judoka, "buttons leg arm", "buttons leg arm hip leg"),
         {"DATA/RULES/judokas.txt:7: buttons takes one to three of arm, hip and leg"}},
        {"bad set-ups",
         levels,
         replace(judoka, "buttons leg arm", "buttons leg arm\n    set_ups pull kick pull"),
         {"DATA/RULES/judokas.txt:8: a set-up is push, pull or turn: kick",
          "DATA/RULES/judokas.txt:8: set-up given twice: pull"}},
        {"set-ups twice, and none",
         levels,
         replace(judoka, "buttons leg arm",
                 "buttons leg arm\n    set_ups push\n    set_ups turn\n    set_ups"),
         {"DATA/RULES/judokas.txt:9: set_ups given twice (line 8)",
          "DATA/RULES/judokas.txt:10: set_ups given twice (line 8)"}},
        {"attacks never",
         levels,
         replace(judoka, "attack_every 3", "attack_every 0"),
         {"DATA/RULES/judokas.txt:8: attack_every is an integer from 1 to 9: 0"}},
        {"bad timing skills",
         levels,
         replace(judoka, "0.1 .25 0.5 1", "0.1 1.5 -0.5 1"),
         {"DATA/RULES/judokas.txt:9: a timing skill is a number from 0 to 1: 1.5",
          "DATA/RULES/judokas.txt:9: a timing skill is a number from 0 to 1: -0.5"}},
        {"three timing skills",
         levels,
         replace(judoka, "0.1 .25 0.5 1", "0.1 .25 0.5"),
         {"DATA/RULES/judokas.txt:9: timing_skill takes four values, one per AI level"}},
        {"no judoka", levels, "# none yet\n", {"DATA/RULES/judokas.txt: no judoka"}},
    };
    for (const FAULT_CASE &test : cases)
    {
        SCOPED_TRACE(test.Name);
        // A new folder per case, so that no file of an earlier case remains.
        DATA_TEST_FOLDER folder;
        folder.WriteData("RULES/levels.txt", test.Levels);
        folder.WriteData("RULES/judokas.txt", test.Judokas);
        DATA_REPORT report;
        DATA_JUDOKA_LIST list;
        EXPECT_FALSE(Read(report, list, folder));
        // Equality of the whole list also catches a needless further error, a missing one and a
        // changed order.
        EXPECT_EQ(report.GetErrors(), test.Errors);
        EXPECT_TRUE(list.GetJudokas().empty());
    }
}

// Damaged files may be read or refused, but the read must return, leave no error pending and,
// where it succeeds, give a list from which all files can be made.
TEST(DataJudokaList, SurvivesHostileFiles)
{
    // The seed is fixed and the standard lays down this generator's sequence, so a failing round
    // comes back on the next run.
    std::mt19937 random(97);
    for (INT32 round = 0; round < 30; ++round)
    {
        DATA_TEST_FOLDER folder;
        std::string levels = LEVELS;
        std::string judokas = JUDOKA;
        // Even rounds damage the levels and odd ones the judokas, so the other file stays correct
        // and the reader gets as far as the damaged one.
        std::string &bytes = round % 2 == 0 ? levels : judokas;
        // The literal has nine characters of its own, the last of them the written zero byte, so
        // the remainder by 9 reaches each. They are separators, comment and number signs, a letter
        // and bytes that plain text does not hold.
        for (INT32 change = 0; change < 20; ++change)
            bytes[random() % bytes.size()] = " \n#-.9a\xFF\0"[random() % 9];
        // The new length is below the old, so at least one byte goes and the file can end in the
        // middle of a line or be empty.
        bytes = bytes.substr(0, random() % bytes.size());
        folder.WriteData("RULES/levels.txt", levels);
        // In about half the rounds 100000 digits follow, as a huge number or one very long word,
        // whichever the end of the text makes of them.
        folder.WriteData("RULES/judokas.txt", judokas + std::string(size_t(random() % 2) * 100000, '9'));
        DATA_REPORT report;
        DATA_JUDOKA_LIST list;
        // Either result is accepted, as some damage falls in a comment or still leaves valid
        // values.
        if (Read(report, list, folder))
        {
            DATA_GENERATED_FILE_TABLE generated;
            list.WriteFiles(generated);
            // The same seven files per judoka as in the first test, whatever the damage left of
            // the values.
            EXPECT_EQ(generated.size(), list.GetJudokas().size() * 7);
        }
        // Checked after both outcomes, so a refused file must not leave an error pending either.
        EXPECT_FALSE(IsErrorPending());
    }
}
