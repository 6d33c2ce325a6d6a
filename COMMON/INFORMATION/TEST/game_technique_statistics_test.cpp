/*
 * Checks how technique statistics are parsed from text files, gathered from a directory or from
 * the archive tech.pak, and stored in a global table of ten columns per technique.
 * ReadTechniqueStatisticsFile fills one configuration from one file, while LoadTechniqueStatistics
 * goes through the files, writes the table and returns how many techniques it filled. A value is
 * stored as the number in the file minus one. Because the table is global, the fixture saves it,
 * empties it for the test and puts it back afterwards.
 */
#include "COMMON/INFORMATION/TEST/information_test_files.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_technique_statistics.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/TEST/persistent_system_test_support.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/TEST/script_file_test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace
{
// Keeps the global statistics table as it was found, empty while the test runs.
class GameTechniqueStatistics : public testing::Test
{
protected:
    // The grammars need the ready-made rules, which a run of the module table may have released.
    static void SetUpTestSuite() { PARSED_GRAMMAR::DefineReadyMadeRules(); }
    void SetUp() override
    {
        // The copy has to be complete before the table is cleared, as TearDown restores it from
        // here.
        for (INT32 technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
            for (INT32 column = 0; column < GAME_TECHNIQUE_CONFIGURATION::WEIGHT_COUNT; ++column)
                Saved[technique][column] = GetTechniqueStatistic(technique, column);
        ClearTechniqueStatistics();
    }
    void TearDown() override
    {
        for (INT32 technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
            SetTechniqueStatistics(technique, Saved[technique]);
        // An error left by a failed test would otherwise stay pending for the next one.
        ClearPendingError();
    }

    // The row of the technique as "w0 w1 ... w9".
    static std::string Row(INT32 technique)
    {
        std::string row;
        for (INT32 column = 0; column < GAME_TECHNIQUE_CONFIGURATION::WEIGHT_COUNT; ++column)
            row += (column == 0 ? "" : " ") + std::to_string(GetTechniqueStatistic(technique, column));
        return row;
    }
    // The configuration read from a statistics text written as "one_stats.txt", or "<error: ...>".
    std::string Read(const std::string &text, COUNTED_REF_TO_<GAME_TECHNIQUE_CONFIGURATION> &configuration)
    {
        Files.Write("COMMON\\TECHNIQUES\\one_stats.txt", text);
        // A new configuration for each text, so no value carries over; it is handed out even on
        // failure, so that the caller can check it was left alone.
        configuration = new GAME_TECHNIQUE_CONFIGURATION;
        if (!ReadTechniqueStatisticsFile(*configuration, "COMMON\\TECHNIQUES\\one_stats.txt"))
            return "<error: " + TakePendingErrorMessage() + ">";
        std::string result = configuration->GetTechniqueName().GetCharacters();
        for (INT32 column = 0; column < GAME_TECHNIQUE_CONFIGURATION::WEIGHT_COUNT; ++column)
            result += " " + std::to_string(configuration->GetWeight(column));
        return result;
    }

    INFORMATION_TEST_FILES Files;

private:
    INT32 Saved[GAME_COMBAT_TECHNIQUE_COUNT][GAME_TECHNIQUE_CONFIGURATION::WEIGHT_COUNT];
};

} // namespace

TEST_F(GameTechniqueStatistics, AFileGivesItsNameAndEachValueMinusOne)
{
    COUNTED_REF_TO_<GAME_TECHNIQUE_CONFIGURATION> configuration;
    struct CASE
    {
        // Result lists the name and columns 0 to 9: strength, speed, timing, stability and burst
        // for Tori, then the same for Uke. Timing shares its column with Precision and Burst with
        // Energy, so ToriTiming 4 followed by ToriPrecision 6 leaves 6 - 1 = 5 in column 2.
        const char *Text;
        const char *Result;
    } cases[] = {
        {"name P_ONE_O_SOTO_GARI_FALL_1\nToriStrength 3\n", "P_ONE_O_SOTO_GARI_FALL_1 2 0 0 0 0 0 0 0 0 0"},
        // The later of two keywords of one column wins; Perception and Explosiveness are dropped.
        {"name O_GOSHI ToriTiming 4 ToriPrecision 6 ToriPerception 9 ToriExplosiveness 9",
         "O_GOSHI 0 0 5 0 0 0 0 0 0 0"},
        {"name A ToriEnergy 2 ToriBurst 3 UkeBurst 5 UkeEnergy 4 UkePrecision 1 UkeTiming 2",
         "A 0 0 0 0 2 0 0 1 0 3"},
        {"name A ToriSpeed 2 ToriStability 3 UkeStrength 4 UkeSpeed 5 UkeStability 6 UkePerception 7 "
         "UkeExplosiveness 8",
         "A 0 1 0 2 0 3 4 0 5 0"},
        // Several profiles write into one configuration: the last name wins.
        {"name HARAI_GOSHI ToriSpeed 2\n-- the second profile\nname P_TWO_O_GOSHI_FALL_2 UkeBurst -2\n",
         "P_TWO_O_GOSHI_FALL_2 0 1 0 0 0 0 0 0 0 -3"},
        {"", " 0 0 0 0 0 0 0 0 0 0"},
        // Huge values stay within 32 bits.
        {"name A ToriStrength 99999999999 UkeStrength -99999999999",
         "A 2147483646 0 0 0 0 -2147483648 0 0 0 0"},
    };
    // In the last case the huge value is limited to 2147483647 and then reduced to 2147483646,
    // while the negative one stays at -2147483648 because taking one away must not wrap around.
    for (const CASE &test_case : cases)
        EXPECT_EQ(Read(test_case.Text, configuration), test_case.Result) << test_case.Text;
}

TEST_F(GameTechniqueStatistics, AFileTheGrammarRejectsChangesNothing)
{
    const char *const texts[] = {
        "name O_GOSHI ToriStrength\n",      // a keyword without value
        "name O_GOSHI ToriStrength x\n",    // a value that is no number
        "name o_goshi ToriStrength 3\n",    // a name in lower case
        "ToriStrength 3\n",                 // a value before any name
        "name O_GOSHI toristrength 3\n",    // keywords keep their case
        "name O_GOSHI ToriStrength 3 xy\n", // a word that is no keyword
        "name O_GOSHI ToriStrength - 3\n",
        "\x01\x02\xff name\n",
    };
    COUNTED_REF_TO_<GAME_TECHNIQUE_CONFIGURATION> configuration;
    for (const char *text : texts)
    {
        const std::string result = Read(text, configuration);
        // Only the beginning is compared, as the message goes on with details of the line.
        EXPECT_EQ(result.rfind("<error: invalid script line : ", 0), 0u) << text << " gave " << result;
        // Several texts hold a valid name or value before the fault, so a parser that applied
        // words as it went would leave traces here.
        EXPECT_EQ(configuration->GetWeight(0), 0) << text;
        EXPECT_EQ(configuration->GetTechniqueName().GetCharacterCount(), 0) << text;
    }
    // A missing file fails with a different message from a rejected one.
    EXPECT_EQ(ReadTechniqueStatisticsFile(*configuration, "COMMON\\TECHNIQUES\\missing_stats.txt"), false);
    EXPECT_EQ(TakePendingErrorMessage(), "file not found : COMMON\\TECHNIQUES\\missing_stats.txt");
}

TEST_F(GameTechniqueStatistics, LoadingReadsEveryStatisticsFileOfTheDirectory)
{
    Files.Write(
        "COMMON\\TECHNIQUES\\p_one_o_soto_gari_fall_1_stats.txt",
        "name P_ONE_O_SOTO_GARI_FALL_1\nToriStrength 3 ToriSpeed 2 ToriTiming 2 ToriStability 4 ToriBurst 5\n"
        "UkeBurst 3\n");
    Files.Write("COMMON\\TECHNIQUES\\o_goshi_stats.txt",
                "#define STRONG 7\nname O_GOSHI ToriStrength STRONG\n");
    // The unknown keyword rejects the whole file, so the valid ToriStrength before it is dropped
    // too and row 10 stays zero.
    Files.Write("COMMON\\TECHNIQUES\\uchi_mata_stats.txt", "name UCHI_MATA ToriStrength 5 Bogus 3\n");
    // Passes the grammar but names no technique in the table, so it is logged and not counted.
    Files.Write("COMMON\\TECHNIQUES\\unknown_stats.txt", "name NOT_A_TECHNIQUE ToriStrength 5\n");
    // Lacks the _stats ending, so it is not read although its content is valid.
    Files.Write("COMMON\\TECHNIQUES\\kata_guruma.txt", "name KATA_GURUMA ToriStrength 5\n");
    TEST_DIAGNOSTICS diagnostics;
    // Five files are written but only two techniques are filled; the faulty ones do not stop the
    // loading.
    EXPECT_EQ(LoadTechniqueStatistics(), 2);
    // The rejected file is reported through the diagnostics and leaves no pending error behind.
    EXPECT_FALSE(IsErrorPending());

    // Each given value less one: ToriStrength 3 gives 2 in column 0 and UkeBurst 3 gives 2 in
    // column 9, while columns that are not named stay 0.
    EXPECT_EQ(Row(18), "2 1 1 3 4 0 0 0 0 2");
    EXPECT_EQ(Row(6), "6 0 0 0 0 0 0 0 0 0") << "the preprocessor's definitions apply";
    EXPECT_EQ(Row(10), "0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(Row(3), "0 0 0 0 0 0 0 0 0 0");

    const std::string log = diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log, "|");
    EXPECT_NE(log.find("technique_count 2/42\n|"), std::string::npos);
    EXPECT_NE(log.find("ERROR: technique ASHI_GURUMA not initialized.\n|"), std::string::npos);
    EXPECT_NE(log.find("ERROR: technique UCHI_MATA not initialized.\n|"), std::string::npos);
    // O_SOTO_GARI is not listed as missing, although only P_ONE_O_SOTO_GARI_FALL_1 has a file
    // here.
    EXPECT_EQ(log.find("ERROR: technique O_SOTO_GARI not initialized."), std::string::npos);
    EXPECT_NE(log.find("GAME_COMBAT_TECHNIQUE_TABLE error: NOT_A_TECHNIQUE \n|"), std::string::npos);

    bool it_reports_the_rejected_file = false;
    for (const TEST_DIAGNOSTIC &diagnostic : diagnostics.GetDiagnostics())
        it_reports_the_rejected_file = it_reports_the_rejected_file ||
                                       (diagnostic.SourcePath == "COMMON\\TECHNIQUES\\uchi_mata_stats.txt" &&
                                        diagnostic.Text.rfind("invalid script line : ", 0) == 0);
    EXPECT_TRUE(it_reports_the_rejected_file);
}

TEST_F(GameTechniqueStatistics, TheTechniqueArchiveTakesThePlaceOfTheDirectoryWhileItIsRead)
{
    // A valid file in the directory that must be ignored while the archive is present; row 6
    // staying zero below proves it.
    Files.Write("COMMON\\TECHNIQUES\\o_goshi_stats.txt", "name O_GOSHI ToriStrength 9\n");
    WriteTestArchive(
        Files.GetPhysicalPath("tech.pak"),
        {{"DIZA\\DATA\\COMMON\\TECHNIQUES\\", "uchi_mata_stats.txt", "name UCHI_MATA ToriSpeed 4\n"},
         {"DIZA\\DATA\\COMMON\\TECHNIQUES\\", "ura_nage_stats.txt", "name URA_NAGE UkeSpeed 3\n", true}});
    Files.Mount("tech.pak");
    EXPECT_EQ(LoadTechniqueStatistics(), 2);
    EXPECT_EQ(Row(10), "0 3 0 0 0 0 0 0 0 0");
    EXPECT_EQ(Row(11), "0 0 0 0 0 0 2 0 0 0");
    EXPECT_EQ(Row(6), "0 0 0 0 0 0 0 0 0 0");
    // The archive is mounted only while it is read: its entries are gone afterwards, but tech.pak
    // itself can still be found.
    EXPECT_FALSE(
        PERSISTENT_SYSTEM::GetInstance().HasInputFile("DIZA\\DATA\\COMMON\\TECHNIQUES\\uchi_mata_stats.txt"))
        << "unmounted after the reading";
    EXPECT_TRUE(PERSISTENT_SYSTEM::GetInstance().HasInputFile("tech.pak"));
}

TEST_F(GameTechniqueStatistics, ACorruptTechniqueArchiveIsReportedAndTheDirectoryRead)
{
    Files.Write("COMMON\\TECHNIQUES\\o_goshi_stats.txt", "name O_GOSHI ToriStrength 9\n");
    const char *const archives[] = {"", "\x00\x00\x00\x00\xff\xff\xff\x7f", "PAK"};
    for (const char *archive : archives)
    {
        Files.Write("tech.pak", archive);
        // Without this, the row filled in an earlier pass could make the check below succeed.
        ClearTechniqueStatistics();
        TEST_DIAGNOSTICS diagnostics;
        EXPECT_EQ(LoadTechniqueStatistics(), 1);
        // The 9 from the directory file less one: an unreadable archive makes the loading fall
        // back to the directory instead of failing.
        EXPECT_EQ(Row(6), "8 0 0 0 0 0 0 0 0 0");
        EXPECT_FALSE(IsErrorPending());
        bool it_is_reported = false;
        for (const TEST_DIAGNOSTIC &diagnostic : diagnostics.GetDiagnostics())
            it_is_reported = it_is_reported || diagnostic.SourcePath == "tech.pak";
        EXPECT_TRUE(it_is_reported);
    }
}
