/*
 * Tests the reader of CONFIG/keys.txt, which lists configuration files and, indented below each,
 * the keys they may define with type and options. The tests write a text, read it through one
 * helper and look at the files and keys or at the report. They cover a good list with numbered
 * keys, a list with nearly every line bad, a missing list, and random or very large content that
 * the reader must get through without leaving an error pending.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/READER/data_configuration_key_list.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
// The caller owns the folder, and the content written here replaces any keys.txt that an earlier
// call left in it.
bool ReadKeys(DATA_REPORT &report, DATA_CONFIGURATION_KEY_LIST &list, const DATA_TEST_FOLDER &folder,
              const std::string &content)
{
    folder.WriteData("CONFIG/keys.txt", content);
    return list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")));
}
} // namespace

TEST(DataConfigurationKeyList, ReadsEachFileWithItsKeysAndExpandsNumberedKeys)
{
    DATA_TEST_FOLDER folder;
    DATA_REPORT report;
    DATA_CONFIGURATION_KEY_LIST list;
    ASSERT_TRUE(ReadKeys(report, list, folder,
                         "# the rules\n"
                         "game_information.txt   # read first\n"
                         "    Dan\\Threshold%d   integer  2..4 rising positive\n"
                         "\n"
                         "\tTechniquePassed%d0 integer 1..1\n"
                         "keyboard_configuration.txt\n"
                         "    PlayerTwo\\Hips integer key_code\n"
                         "    RENDERING\\FOG\\color vector4\n"
                         "    Sky text\n"))
        << GetErrorText(report);

    ASSERT_EQ(list.GetFiles().size(), 2u);
    const DATA_CONFIGURATION_FILE_KEYS *rules = list.FindFile("game_information.txt");
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->Line, 2);
    // The range 2..4 gives three keys and 1..1 gives one, so two key lines become four keys.
    ASSERT_EQ(rules->Keys.size(), 4u);
    // The number takes the place of %d wherever it stands in the name: TechniquePassed%d0 with 1
    // becomes TechniquePassed10.
    const char *const paths[] = {"Dan\\Threshold2", "Dan\\Threshold3", "Dan\\Threshold4",
                                 "TechniquePassed10"};
    // With the option rising, a key holds the path of the key before it in its range, which is
    // what its value is compared with. The first key of the range has none, and neither has
    // TechniquePassed10, whose line does not ask for rising.
    const char *const previous_paths[] = {"", "Dan\\Threshold2", "Dan\\Threshold3", ""};
    for (size_t index = 0; index < 4; ++index)
    {
        EXPECT_EQ(rules->Keys[index].Path, paths[index]);
        EXPECT_EQ(rules->Keys[index].PreviousPath, previous_paths[index]) << paths[index];
        EXPECT_EQ(rules->Keys[index].Type, DATA_CONFIGURATION_KEY_TYPE::Integer);
        EXPECT_EQ(rules->Keys[index].ItIsPositive, index < 3) << paths[index];
    }
    // Keys keep the line they were written on, with comment and blank lines counted.
    EXPECT_EQ(rules->Keys[3].Line, 5);

    const DATA_CONFIGURATION_FILE_KEYS *keyboard = list.FindFile("keyboard_configuration.txt");
    ASSERT_NE(keyboard, nullptr);
    ASSERT_EQ(keyboard->Keys.size(), 3u);
    EXPECT_TRUE(keyboard->Keys[0].ItIsKeyCode);
    // A key code is not marked positive, since 0 is a valid value and means no key.
    EXPECT_FALSE(keyboard->Keys[0].ItIsPositive);
    EXPECT_EQ(keyboard->Keys[1].Type, DATA_CONFIGURATION_KEY_TYPE::Vector4);
    EXPECT_EQ(keyboard->Keys[2].Type, DATA_CONFIGURATION_KEY_TYPE::Text);
    // A file that the list does not name gives a null pointer, so callers have to test the result
    // before using it.
    EXPECT_EQ(list.FindFile("stamina_configuration.txt"), nullptr);
}

TEST(DataConfigurationKeyList, ReportsEveryBadLineInLineOrder)
{
    DATA_TEST_FOLDER folder;
    DATA_REPORT report;
    DATA_CONFIGURATION_KEY_LIST list;
    EXPECT_FALSE(ReadKeys(report, list, folder,
                          "    Orphan integer\n"
                          "Keys.TXT\n"
                          "    Skipped integer\n"
                          "stamina_configuration.txt\n"
                          "    Alone\n"
                          "    Bad\\\\Path integer\n"
                          "    Twice%d\\Mark%d integer 0..1\n"
                          "    A\\section bool\n"
                          "    Key float\n"
                          "    Key integer 3..2\n"
                          "    Key integer 0..1000\n"
                          "    Key integer\n"
                          "    Key%d integer\n"
                          "    Key integer 1..2\n"
                          "    Key text positive\n"
                          "    Key real key_code\n"
                          "    Key integer rising\n"
                          "    Row%d integer 0..2\n"
                          "    Row1 integer\n"
                          "    Key bool\n"
                          "stamina_configuration.txt\n"));
    EXPECT_EQ(
        GetErrorText(report),
        "DATA/CONFIG/keys.txt:1: a key line belongs to a file line above it\n"
        "DATA/CONFIG/keys.txt:2: a file line names one configuration file, lower-case letters, digits, "
        "'_' and '.', ending in .txt: Keys.TXT\n"
        "DATA/CONFIG/keys.txt:5: expected a key, its type and its options\n"
        "DATA/CONFIG/keys.txt:6: a key is names of letters, digits and '_' joined by '\\', with at most "
        "one %d, not ending in section: Bad\\\\Path\n"
        "DATA/CONFIG/keys.txt:7: a key is names of letters, digits and '_' joined by '\\', with at most "
        "one %d, not ending in section: Twice%d\\Mark%d\n"
        "DATA/CONFIG/keys.txt:8: a key is names of letters, digits and '_' joined by '\\', with at most "
        "one %d, not ending in section: A\\section\n"
        "DATA/CONFIG/keys.txt:9: unknown type (bool, integer, real, text, vector3, vector4): float\n"
        "DATA/CONFIG/keys.txt:10: a range is N..M, numbers from 0 to 999, N at most M: 3..2\n"
        "DATA/CONFIG/keys.txt:11: a range is N..M, numbers from 0 to 999, N at most M: 0..1000\n"
        "DATA/CONFIG/keys.txt:13: a key holding %d takes a range N..M, and only such a key: Key%d\n"
        "DATA/CONFIG/keys.txt:14: a key holding %d takes a range N..M, and only such a key: Key\n"
        "DATA/CONFIG/keys.txt:15: unknown option for a key of type text (N..M, positive and rising for "
        "numbers, key_code for integers): positive\n"
        "DATA/CONFIG/keys.txt:16: unknown option for a key of type real (N..M, positive and rising for "
        "numbers, key_code for integers): key_code\n"
        "DATA/CONFIG/keys.txt:17: rising compares the keys of a range: Key\n"
        "DATA/CONFIG/keys.txt:19: key listed twice (line 18): Row1\n"
        "DATA/CONFIG/keys.txt:20: key listed twice (line 12): Key\n"
        "DATA/CONFIG/keys.txt:21: file listed twice (line 4): stamina_configuration.txt\n");

    // Nothing is written into this folder. Unlike the texture list, the key list is required, and
    // its error carries no line number because no line was read.
    DATA_TEST_FOLDER empty;
    DATA_REPORT missing_report;
    EXPECT_FALSE(list.Read(missing_report, DATA_FOLDER(empty.GetPhysicalPath("DATA"))));
    EXPECT_EQ(GetErrorText(missing_report), "DATA/CONFIG/keys.txt: cannot be read\n");
}

TEST(DataConfigurationKeyList, SurvivesHostileFiles)
{
    // The fixed seed gives the same bytes in each run, so a failing round can be repeated.
    std::mt19937 random(91);
    for (INT32 round = 0; round < 20; ++round)
    {
        DATA_TEST_FOLDER folder;
        // The characters are those the format gives a meaning to, mixed with a 0xFF byte and a
        // zero byte. As an array, its size counts past the inner zero, where strlen would stop;
        // the - 1 below leaves out only the terminating zero.
        static const char alphabet[] = "a.txt \t\n\\%d0..9#\xFF\0integer rising";
        // Lengths run from 0 to 2999, so an empty file is possible too.
        std::string bytes(size_t(random() % 3000), '\0');
        for (char &byte : bytes)
            byte = alphabet[random() % (sizeof(alphabet) - 1)];
        DATA_REPORT report;
        DATA_CONFIGURATION_KEY_LIST list;
        // The result is ignored because random bytes may or may not form a valid list. What counts
        // is that the read returns and leaves no error pending.
        ReadKeys(report, list, folder, bytes);
        EXPECT_FALSE(IsErrorPending());
    }
    DATA_TEST_FOLDER folder;
    DATA_REPORT report;
    DATA_CONFIGURATION_KEY_LIST list;
    EXPECT_TRUE(
        ReadKeys(report, list, folder,
                 "a.txt\n    Key%d integer 0..999 rising\n    " + std::string(1 << 20, 'k') + " real\n"))
        << GetErrorText(report);
    // Stops the test before element 0 is used on an empty list.
    ASSERT_EQ(list.GetFiles().size(), 1u);
    // The range 0..999 gives 1000 keys, and the key of 1 << 20 = 1048576 letters is the one more.
    EXPECT_EQ(list.GetFiles()[0].Keys.size(), 1001u) << "the widest range, and a key of a mebibyte";
}
