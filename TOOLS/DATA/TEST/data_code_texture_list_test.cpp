/*
 * Writes small texture-name lists into a data folder made for one read, has DATA_CODE_TEXTURE_LIST
 * read them, and compares the result. One test feeds it faulty texts and expects the read to fail
 * with one exact message. The other feeds it a good text and checks the expanded names, roles and
 * line numbers, then reads a folder that lacks the list. Both share the two sample heads, since
 * the head lines are checked against them and take their names from them.
 */
#include "TOOLS/DATA/READER/data_code_texture_list.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

namespace
{
// Two heads, the second named against the lower-case rule.
const std::vector<DATA_MODEL_HEAD> HEADS = {{"tomo", "skin", "hair", "short", "small", "none", "oval", 1},
                                            {"Ryo", "skin", "hair", "bald", "large", "full", "oval", 2}};

// The test folder lives only during this call, so what the list and the report keep must not
// depend on the files once Read has returned.
bool ReadCodeTextures(DATA_CODE_TEXTURE_LIST &list, DATA_REPORT &report, const std::string &text,
                      const std::vector<DATA_MODEL_HEAD> &heads = HEADS)
{
    DATA_TEST_FOLDER folder;
    folder.WriteData(DATA_CODE_TEXTURE_LIST::FILE_PATH, text);
    return list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")), heads);
}
} // namespace

TEST(DataCodeTextureList, RefusesEachBadLineWithItsFileLineAndWhatIsWrong)
{
    struct CASE
    {
        const char *Name;
        std::string Lines;
        std::string Message;
    };
    // The bounds follow from the data at hand: HEADS holds two heads, so index 2 is the first one
    // past the end. The case "heads 0 1" is in range and fails only because index 1 expands to
    // end_Ryo. In the last case a_%d 1 3 has already produced a_2, so a plain a_2 counts as a
    // duplicate although the two lines differ.
    const CASE cases[] = {
        {"upper-case name", "Fade",
         "a name holds lower-case letters, digits, '_' and at most one %d, %02d or %s: Fade"},
        {"two formats", "a_%d_%d 1 2",
         "a name holds lower-case letters, digits, '_' and at most one %d, %02d or %s: a_%d_%d"},
        {"unknown format", "a_%x 1 2",
         "a name holds lower-case letters, digits, '_' and at most one %d, %02d or %s: a_%x"},
        {"values without a format", "fade 1 2", "a name without a format takes no values: 1"},
        {"one value", "x_%d 3", "a name with %d takes the first and last value, rising, from 0 to 999"},
        {"falling values", "x_%02d 5 2",
         "a name with %02d takes the first and last value, rising, from 0 to 999"},
        {"value too large", "x_%d 0 1000",
         "a name with %d takes the first and last value, rising, from 0 to 999"},
        {"names of no source", "x_%s 0 1",
         "a name with %s takes heads or dojos and the first and last index"},
        {"head past the heads", "x_%s heads 0 2", "heads go from 0 to 1: 2"},
        {"dojo past the kinds", "x_%s dojos 4 6", "dojos go from 0 to 5: 6"},
        {"head name in upper case", "end_%s heads 0 1",
         "the code asks for texture names in lower case: end_Ryo"},
        {"flip-book of one frame", "x_%d 1 1 frames", "a flip-book has two frames or more"},
        {"name twice", "fade\nfade", "name already given at line 2: fade"},
        {"name of a format given again", "a_%d 1 3\na_2", "name already given at line 2: a_2"},
    };
    for (const CASE &test_case : cases)
    {
        DATA_CODE_TEXTURE_LIST list;
        DATA_REPORT report;
        EXPECT_FALSE(ReadCodeTextures(list, report, "# names\n" + test_case.Lines + "\n")) << test_case.Name;
        const INT32 line = INT32(std::count(test_case.Lines.begin(), test_case.Lines.end(), '\n')) + 2;
        // Comparing the whole text also proves that a case gives one error and no follow-up
        // errors.
        EXPECT_EQ(GetErrorText(report),
                  "DATA/TEXTURE/code_textures.txt:" + std::to_string(line) + ": " + test_case.Message + "\n")
            << test_case.Name;
    }
}

TEST(DataCodeTextureList, GivesEveryNameOfEachFormatInOrderWithItsRole)
{
    DATA_CODE_TEXTURE_LIST list;
    DATA_REPORT report;
    // The range "heads 0 0" takes in the first head alone, so the upper-case name of the second is
    // not reached and the read succeeds.
    ASSERT_TRUE(ReadCodeTextures(list, report,
                                 "bumper splash\n"
                                 "exploding_%d 9 11 frames   # a flip-book\n"
                                 "portrait_%02d 8 10\n"
                                 "end_%s heads 0 0\n"
                                 "loading_%s_dojo dojos 3 5\n"))
        << GetErrorText(report);
    const std::vector<DATA_CODE_TEXTURE_LINE> &lines = list.GetLines();
    ASSERT_EQ(lines.size(), 5u);
    // The ranges cross from one digit to two on purpose: %d gives exploding_9 and then
    // exploding_10, while %02d pads 8 to portrait_08.
    const std::vector<std::vector<std::string>> names = {
        {"bumper"},
        {"exploding_9", "exploding_10", "exploding_11"},
        {"portrait_08", "portrait_09", "portrait_10"},
        {"end_tomo"},
        {"loading_world_championship_dojo", "loading_outdoor_dojo", "loading_random_dojo"}};
    const DATA_CODE_TEXTURE_ROLE roles[] = {DATA_CODE_TEXTURE_ROLE::Splash, DATA_CODE_TEXTURE_ROLE::Frames,
                                            DATA_CODE_TEXTURE_ROLE::Plain, DATA_CODE_TEXTURE_ROLE::Plain,
                                            DATA_CODE_TEXTURE_ROLE::Plain};
    for (size_t index = 0; index < lines.size(); ++index)
    {
        EXPECT_EQ(lines[index].Names, names[index]) << lines[index].Format;
        EXPECT_EQ(lines[index].Role, roles[index]) << lines[index].Format;
        EXPECT_EQ(lines[index].Line, INT32(index + 1));
    }

    // A folder without the file asks for nothing.
    DATA_TEST_FOLDER folder;
    // Some other file is written so that the data folder exists without the texture list. The list
    // still holds the five lines read above, so the empty result also shows that Read drops
    // earlier content.
    folder.WriteData("PACK/packs.txt", "");
    EXPECT_TRUE(list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")), HEADS));
    EXPECT_TRUE(list.GetLines().empty());
}
