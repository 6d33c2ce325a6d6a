#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_technique_statistics.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/CHECKER/data_technique_checker.h"
#include "TOOLS/DATA/READER/data_technique_table.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
// The bytes as text.
std::string GetText(const PRIMITIVE_UINT8_ARRAY &bytes)
{
    std::string text;
    // Copies by count, so a zero byte inside the data does not end the text.
    for (INT32 index = 0; index < bytes.GetItemCount(); ++index)
        text += char(bytes[index]);
    return text;
}

// Mounts files written below a test folder under logical paths, and unmounts them when it goes.
class MOUNTED_FILES
{
public:
    explicit MOUNTED_FILES(const DATA_TEST_FOLDER &folder) : Folder(folder) {}
    // Runs before the test folder is removed, as long as the object is declared after the folder
    // it refers to. The directory is unmounted as well as the single files, and an error left by
    // these calls is dropped so that it cannot reach the next test.
    ~MOUNTED_FILES()
    {
        for (const std::string &logical_path : LogicalPaths)
            PERSISTENT_SYSTEM::GetInstance().UnmountFile(PERSISTENT_FILE_PATH(logical_path.c_str()));
        PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(PERSISTENT_DIRECTORY_PATH("COMMON\\TECHNIQUES\\"));
        ClearPendingError();
    }
    // A copy would unmount the same paths a second time.
    MOUNTED_FILES(const MOUNTED_FILES &) = delete;
    MOUNTED_FILES &operator=(const MOUNTED_FILES &) = delete;

    // Writes the bytes into the folder and mounts them at the logical directory and name.
    void Mount(const std::string &directory, const std::string &name, const PRIMITIVE_UINT8_ARRAY &bytes)
    {
        // The physical file is keyed by the name alone: the same name mounted at two directories
        // would share one file, and the second write would replace the first.
        Folder.WriteFile("mounted/" + name, GetText(bytes));
        PERSISTENT_SYSTEM::GetInstance().MountInputFile(
            GetPrimitiveText(directory + name), Folder.GetPhysicalPath("mounted/" + name), false, true);
        // A failed assertion leaves only this method, before the path is recorded, so the
        // destructor unmounts just the paths whose mounting succeeded.
        ASSERT_FALSE(IsErrorPending()) << name;
        LogicalPaths.push_back(directory + name);
    }

private:
    const DATA_TEST_FOLDER &Folder;
    std::vector<std::string> LogicalPaths;
};

// Keeps the statistics table as it was found.
class DataTechniqueTable : public testing::Test
{
protected:
    void SetUp() override
    {
        for (INT32 technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
            for (INT32 column = 0; column < GAME_TECHNIQUE_CONFIGURATION::WEIGHT_COUNT; ++column)
                Saved[technique][column] = GetTechniqueStatistic(technique, column);
    }
    void TearDown() override
    {
        for (INT32 technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
            SetTechniqueStatistics(technique, Saved[technique]);
        // The singleton may hold what a test's mounted difficulty file gave it; removing it keeps
        // that from later tests. The mounts are gone by now, since they are locals of the test
        // body.
        GAME_COMBAT_TECHNIQUE_TABLE::RemoveInstance();
        ClearPendingError();
    }

    // Reads the table of the folder.
    static bool Read(DATA_REPORT &report, DATA_TECHNIQUE_TABLE &table, const DATA_TEST_FOLDER &folder)
    {
        return table.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")));
    }

private:
    INT32 Saved[GAME_COMBAT_TECHNIQUE_COUNT][GAME_TECHNIQUE_CONFIGURATION::WEIGHT_COUNT];
};
} // namespace

TEST_F(DataTechniqueTable, RefusesEachBadRowWithItsLineAndWhatIsWrong)
{
    struct CASE
    {
        const char *Name;
        // Lines appended to the table of every technique, or, with a cut, put in place of its
        // last row (DODGE, line 43).
        std::string Lines;
        bool ItCutsTheLastRow;
        // The full report, one error per line in the order reported, without the final line break
        // that GetErrorText adds.
        std::string Errors;
    };
    const std::string path = "DATA/RULES/techniques.tsv:";
    const CASE cases[] = {
        {"display name", "IPPON SEOI NAGE\t3\t3\t3\t3\t3\t2\t2\t2\t2\t2\t1\tMEDIUM\n", false,
         path + "44: not a technique of the game: IPPON SEOI NAGE"},
        {"training technique", "O_GOSHI_TWO\t3\t3\t3\t3\t3\t2\t2\t2\t2\t2\t1\tMEDIUM\n", false,
         path + "44: not a technique of the game: O_GOSHI_TWO"},
        {"lower case", "o_goshi\t3\t3\t3\t3\t3\t2\t2\t2\t2\t2\t1\tMEDIUM\n", false,
         path + "44: not a technique of the game: o_goshi"},
        {"given twice", "# again\nO_GOSHI\t3\t3\t3\t3\t3\t2\t2\t2\t2\t2\t1\tMEDIUM\n", false,
         path + "45: technique given twice (line 8): O_GOSHI"},
        {"missing", "", true, "DATA/RULES/techniques.tsv: no row for the technique DODGE"},
        {"cells", "DODGE\t3\t3\t3\t3\t3\t2\t2\t2\t2\t1\tSHORT\n", true,
         path + "43: expected 13 tab-separated cells, found 12\n"
                "DATA/RULES/techniques.tsv: no row for the technique DODGE"},
        {"not integers", "DODGE\t3.0\t3\t\t3\t3\t2\t2\t2\t2\t0x2\t1\tSHORT\n", true,
         path + "43: ToriStrength is not an integer: 3.0\n" + path + "43: ToriTiming is not an integer: \n" +
             path + "43: UkeBurst is not an integer: 0x2"},
        {"huge", "DODGE\t3\t3\t3\t3\t3\t2\t2\t2\t2\t2\t99999999999\tSHORT\n", true,
         path + "43: difficulty is not an integer: 99999999999"},
        {"Tori sum", "DODGE\t4\t3\t3\t3\t3\t2\t2\t2\t2\t2\t1\tSHORT\n", true,
         path + "43: the Tori values sum to 16, not 15"},
        {"Tori sum of stored values", "DODGE\t2\t2\t2\t2\t2\t2\t2\t2\t2\t2\t1\tSHORT\n", true,
         path + "43: the Tori values sum to 10, not 15"},
        {"zone words", "DODGE\t3\t3\t3\t3\t3\t2\t2\t2\t2\t2\t1\tlong\n", true,
         path + "43: the zone is one word beginning with L, M or S (LONG, MEDIUM, SHORT): long"},
        {"zone with a blank", "DODGE\t3\t3\t3\t3\t3\t2\t2\t2\t2\t2\t1\tS L\n", true,
         path + "43: the zone is one word beginning with L, M or S (LONG, MEDIUM, SHORT): S L"},
        {"empty zone", "DODGE\t3\t3\t3\t3\t3\t2\t2\t2\t2\t2\t1\t\n", true,
         path + "43: the zone is one word beginning with L, M or S (LONG, MEDIUM, SHORT): "},
    };
    for (const CASE &test_case : cases)
    {
        // The folder is named after the test, so each must be gone before the next is made; the
        // scope of the loop body sees to that.
        DATA_TEST_FOLDER folder;
        folder.WriteTechniques();
        std::string table = folder.ReadFile("DATA/RULES/techniques.tsv");
        if (test_case.ItCutsTheLastRow)
            table.erase(table.rfind("DODGE"));
        folder.WriteData("RULES/techniques.tsv", table + test_case.Lines);
        DATA_REPORT report;
        DATA_TECHNIQUE_TABLE techniques;
        EXPECT_FALSE(Read(report, techniques, folder)) << test_case.Name;
        EXPECT_EQ(GetErrorText(report), test_case.Errors + "\n") << test_case.Name;
        // One bad row empties the result, though the other 41 were good.
        EXPECT_TRUE(techniques.GetRows().empty()) << test_case.Name;
        EXPECT_FALSE(IsErrorPending()) << test_case.Name;
    }

    DATA_TEST_FOLDER folder;
    // A wrong heading is the only error expected: the absent techniques are not reported on top of
    // it.
    folder.WriteData("RULES/techniques.tsv", "technique\tToriStrength\n");
    DATA_REPORT report;
    DATA_TECHNIQUE_TABLE techniques;
    EXPECT_FALSE(Read(report, techniques, folder));
    EXPECT_EQ(GetErrorText(report),
              "DATA/RULES/techniques.tsv:1: the first line names the tab-separated columns: technique "
              "ToriStrength ToriSpeed ToriTiming ToriStability ToriBurst UkeStrength UkeSpeed UkeTiming "
              "UkeStability UkeBurst difficulty zone\n");
}

TEST_F(DataTechniqueTable, WritesFilesThatTheGameReadsBack)
{
    DATA_TEST_FOLDER folder;
    folder.WriteTechniques();
    std::string table = folder.ReadFile("DATA/RULES/techniques.tsv");
    // The tab keeps a longer name with the same beginning from matching.
    const size_t row = table.find("O_SOTO_GARI\t");
    // The Tori values still sum to 15 (4 + 2 + 3 + 4 + 2). The Uke values sum to 12 and include a
    // negative one, which the reader must accept.
    table.replace(row, table.find('\n', row) - row, "O_SOTO_GARI\t4\t2\t3\t4\t2\t3\t2\t3\t5\t-1\t7\tMEDIUM");
    folder.WriteData("RULES/techniques.tsv", table);
    DATA_REPORT report;
    DATA_TECHNIQUE_TABLE techniques;
    ASSERT_TRUE(Read(report, techniques, folder)) << GetErrorText(report);
    ASSERT_EQ(techniques.GetRows().size(), size_t(GAME_COMBAT_TECHNIQUE_COUNT));

    DATA_GENERATED_FILE_TABLE generated;
    techniques.WriteFiles(generated);
    // One statistics file per technique and the single difficulty file.
    ASSERT_EQ(generated.size(), size_t(GAME_COMBAT_TECHNIQUE_COUNT + 1));
    EXPECT_EQ(generated.count("morote_seio_nage_standing_stats.txt"), 1u);
    EXPECT_EQ(generated.count("dodge_stats.txt"), 1u);
    const std::string difficulty = GetText(generated.at(DATA_TECHNIQUE_TABLE::DIFFICULTY_FILE_NAME));
    const std::string start = "display_result = false\nASHI_GURUMA 0 LONG\nHARAI_GOSHI 1 MEDIUM\n";
    EXPECT_EQ(difficulty.substr(0, start.size()), start);
    EXPECT_NE(difficulty.find("\nO_SOTO_GARI 7 MEDIUM\n"), std::string::npos);
    const std::string end = "\nDODGE 41 SHORT\n";
    EXPECT_EQ(difficulty.substr(difficulty.size() - end.size()), end);

    // One file read back through the statistics grammar.
    MOUNTED_FILES files(folder);
    files.Mount("COMMON\\TECHNIQUES\\", "o_soto_gari_stats.txt", generated.at("o_soto_gari_stats.txt"));
    COUNTED_REF_TO_<GAME_TECHNIQUE_CONFIGURATION> configuration(new GAME_TECHNIQUE_CONFIGURATION);
    ASSERT_TRUE(ReadTechniqueStatisticsFile(*configuration, "COMMON\\TECHNIQUES\\o_soto_gari_stats.txt"));
    EXPECT_STREQ(configuration->GetTechniqueName().GetCharacters(), "O_SOTO_GARI");
    // The written values minus 1, Tori's five before Uke's five: 4 becomes 3, and -1 becomes -2.
    const INT32 expected[] = {3, 1, 2, 3, 1, 2, 1, 2, 4, -2};
    for (INT32 column = 0; column < GAME_TECHNIQUE_CONFIGURATION::WEIGHT_COUNT; ++column)
        EXPECT_EQ(configuration->GetWeight(column), expected[column]) << column;
}

TEST_F(DataTechniqueTable, TheCheckComparesWhatTheGameLoadsWithTheTable)
{
    DATA_TEST_FOLDER folder;
    folder.WriteTechniques();
    DATA_REPORT report;
    DATA_TECHNIQUE_TABLE techniques;
    ASSERT_TRUE(Read(report, techniques, folder)) << GetErrorText(report);
    DATA_GENERATED_FILE_TABLE generated;
    techniques.WriteFiles(generated);

    // Without tech.pak the loader lists COMMON\TECHNIQUES\. One file names another technique,
    // one is left out, and the difficulty file reads one zone word otherwise.
    MOUNTED_FILES files(folder);
    for (const auto &[name, bytes] : generated)
    {
        if (name == "dodge_stats.txt")
            continue;
        std::string text = GetText(bytes);
        // URA_NAGE is then filled from two files with equal values and shows no difference, while
        // UCHI_MATA is filled by none.
        if (name == "uchi_mata_stats.txt")
            text.replace(text.find("UCHI_MATA"), 9, "URA_NAGE");
        if (name == DATA_TECHNIQUE_TABLE::DIFFICULTY_FILE_NAME)
            text.replace(text.find("O_GOSHI 6 LONG"), 14, "O_GOSHI 6 XL");
        PRIMITIVE_UINT8_ARRAY changed;
        for (const char character : text)
            *static_cast<UINT8 *>(changed.AddItem()) = UINT8(character);
        // The difficulty file is mounted at the logical root, outside the directory that the
        // statistics loader lists.
        const bool it_is_statistics = name != DATA_TECHNIQUE_TABLE::DIFFICULTY_FILE_NAME;
        files.Mount(it_is_statistics ? "COMMON\\TECHNIQUES\\" : "", name, changed);
    }
    DATA_REPORT check_report;
    EXPECT_FALSE(DATA_TECHNIQUE_CHECKER::Check(check_report, techniques));
    const std::string file = "DATA/RULES/techniques.tsv: ";
    // The loader's count is of files: 42 less the one for DODGE gives 41, although two techniques
    // stay unfilled and read as zeros. The comparison is exact, so the order counts too: the
    // total, the statistics in technique order, then the zones.
    EXPECT_EQ(
        GetErrorText(check_report),
        "RUN/PC/tech.pak: the statistics loader loads 41 of 42 techniques\n" + file +
            "UCHI_MATA: the statistics loader stores 0 0 0 0 0 0 0 0 0 0, not the table's values minus 1: "
            "2 2 2 2 2 1 1 1 1 1\n" +
            file +
            "DODGE: the statistics loader stores 0 0 0 0 0 0 0 0 0 0, not the table's values minus 1: "
            "2 2 2 2 2 1 1 1 1 1\n" +
            file + "O_GOSHI: the technique table reads the zone length -1, not 3 (LONG)\n");
    EXPECT_FALSE(IsErrorPending());
}

TEST_F(DataTechniqueTable, SurvivesHostileFiles)
{
    // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
    std::mt19937 random(94);
    for (INT32 round = 0; round < 20; ++round)
    {
        DATA_TEST_FOLDER folder;
        folder.WriteTechniques();
        std::string bytes = folder.ReadFile("DATA/RULES/techniques.tsv");
        // The literal holds eight characters, the last an explicit zero byte, so the index 0 to 7
        // stays within them.
        for (INT32 change = 0; change < 40; ++change)
            bytes[random() % bytes.size()] = "\t\n#-0S\xFF\0"[random() % 8];
        // Keeps between none and all but the last of the bytes, so a row may break off anywhere
        // and the file may be empty.
        folder.WriteData("RULES/techniques.tsv", bytes.substr(0, random() % bytes.size()));
        DATA_REPORT report;
        DATA_TECHNIQUE_TABLE techniques;
        // The result is ignored, since damage may fall where it does no harm, such as in a
        // comment; the test asks only that reading returns and leaves no error pending.
        Read(report, techniques, folder);
        EXPECT_FALSE(IsErrorPending());
    }
}
