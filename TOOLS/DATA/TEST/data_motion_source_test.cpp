/*
 * Checks how a motion source is read into a flat list of lines, each with the file and line it was
 * written on. Each test writes small sources into a temporary data folder, has ReadMotionSource
 * resolve their includes and macros, and compares either the resulting lines or the reported
 * error. GetLinesText turns the lines into one string, so that order, position and fields are
 * compared together. The tests also expect that no error stays pending after a read, whether it
 * succeeds or is refused.
 */
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/READER/data_motion_source.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The lines as "path:line: fields", blank ones left out.
std::string GetLinesText(const std::vector<DATA_SOURCE_LINE> &lines)
{
    // Splitting into fields and joining them with single spaces keeps indentation and trailing
    // comments out of the comparison, so the expected texts need only the path, the line number
    // and the fields.
    std::string text;
    for (const DATA_SOURCE_LINE &line : lines)
    {
        std::string fields;
        for (const std::string &field : GetTextFields(line.Text))
            fields += " " + field;
        // Lines without fields are skipped, so the tests do not depend on whether the reader keeps
        // an entry for a blank line.
        if (!fields.empty())
            text += line.Path + ":" + std::to_string(line.Line) + ":" + fields + "\n";
    }
    return text;
}
} // namespace

TEST(DataMotionSource, IncludesAndExpandsAndNamesWhereEachLineWasWritten)
{
    DATA_TEST_FOLDER folder;
    folder.WriteData("MOTION/motions.txt", "-- the groups\n"
                                           "#include \"MOTION/PHASES/falls.txt\"\n"
                                           "motion a -- first\n"
                                           "#include \"MOTION/GROUP/b.txt\"\n"
                                           "motion c\n");
    // Holds definitions only, so it adds no line to the result. It is included before b.txt, which
    // uses both macros: a definition made in one file must reach the files included after it.
    folder.WriteData("MOTION/PHASES/falls.txt", "-- a fall written once\n"
                                                "#define BACK_FALL(who, at) \\\n"
                                                "    at pose who lie \\\n"
                                                "    +4 event SOUND_fall\n"
                                                "#define SPEED 12\n");
    folder.WriteData("MOTION/GROUP/b.txt", "motion b\n"
                                           "    SPEED stand\n"
                                           "    BACK_FALL(uke, 20)\n"
                                           "    30 stand -- SPEED stays in a comment\n");
    DATA_REPORT report;
    std::vector<DATA_SOURCE_LINE> lines;
    ASSERT_TRUE(
        ReadMotionSource(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")), "MOTION/motions.txt", lines))
        << GetErrorText(report);
    // In order, the included files in place of their includes, each line where it was written:
    // the lines of an expansion where the name is.
    EXPECT_EQ(GetLinesText(lines), "MOTION/motions.txt:3: motion a\n"
                                   "MOTION/GROUP/b.txt:1: motion b\n"
                                   "MOTION/GROUP/b.txt:2: 12 stand\n"
                                   "MOTION/GROUP/b.txt:3: 20 pose uke lie\n"
                                   "MOTION/GROUP/b.txt:3: +4 event SOUND_fall\n"
                                   "MOTION/GROUP/b.txt:4: 30 stand\n"
                                   "MOTION/motions.txt:5: motion c\n");
    EXPECT_FALSE(IsErrorPending());
    // The persistent system is one shared instance, so a folder left mounted here would still be
    // found by whatever runs later in the same process.
    EXPECT_FALSE(PERSISTENT_SYSTEM::GetInstance().HasInputFile(PRIMITIVE_TEXT("MOTION\\GROUP\\b.txt")))
        << "the folder is mounted only while it reads";
}

TEST(DataMotionSource, NamesTheLineOfEachExpansionAmongManyLines)
{
    // Lines that expand to two lines, to nothing or to themselves, some repeated, between two
    // definitions; the second source's definition holds a '#' in its body.
    struct CASE
    {
        const char *Name;
        // Written at the head of b.txt, so its number of lines shifts all the lines that follow.
        std::string Definitions;
    };
    const CASE cases[] = {
        {"plain definitions", "#define PAIR(at) at stand \\\n    +2 bend\n#define NOTHING\n"},
        {"a body with a '#'", "#define PAIR(at) at stand \\\n    +2 bend\n#define NOTHING\n#define MARK #\n"},
    };
    for (const CASE &test_case : cases)
    {
        DATA_TEST_FOLDER folder;
        folder.WriteData("MOTION/motions.txt", "motion a\n#include \"MOTION/GROUP/b.txt\"\nmotion c\n");
        folder.WriteData("MOTION/GROUP/b.txt", test_case.Definitions + "motion b\n"
                                                                       "    PAIR(0)\n"
                                                                       "    NOTHING\n"
                                                                       "    4 stand\n"
                                                                       "    PAIR(6)\n"
                                                                       "    4 stand\n"
                                                                       "#define LATER 9\n"
                                                                       "    PAIR(LATER)\n"
                                                                       "    4 stand\n");
        DATA_REPORT report;
        std::vector<DATA_SOURCE_LINE> lines;
        ASSERT_TRUE(ReadMotionSource(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")),
                                     "MOTION/motions.txt", lines))
            << test_case.Name << ": " << GetErrorText(report);
        const INT32 first =
            INT32(std::count(test_case.Definitions.begin(), test_case.Definitions.end(), '\n'));
        std::string expected = "MOTION/motions.txt:1: motion a\n";
        // Offsets 2, 5 and 8 appear twice because PAIR gives two lines at one place. Offsets 3 and
        // 7 are absent because NOTHING and the definition of LATER leave no fields. The line after
        // an expansion must go on with the written count: offset 5 is followed by 6, not 7.
        for (const auto &[offset, fields] : std::vector<std::pair<INT32, std::string>>{{1, "motion b"},
                                                                                       {2, "0 stand"},
                                                                                       {2, "+2 bend"},
                                                                                       {4, "4 stand"},
                                                                                       {5, "6 stand"},
                                                                                       {5, "+2 bend"},
                                                                                       {6, "4 stand"},
                                                                                       {8, "9 stand"},
                                                                                       {8, "+2 bend"},
                                                                                       {9, "4 stand"}})
            expected += "MOTION/GROUP/b.txt:" + std::to_string(first + offset) + ": " + fields + "\n";
        expected += "MOTION/motions.txt:3: motion c\n";
        EXPECT_EQ(GetLinesText(lines), expected) << test_case.Name;
        EXPECT_FALSE(IsErrorPending()) << test_case.Name;
    }
}

TEST(DataMotionSource, RefusesBadSourcesWithFileAndLine)
{
    struct CASE
    {
        const char *Name;
        std::string Group;
        // Only the start of the report is compared with this, so a case may leave out the end of a
        // message, as "bad definition" does after "refused by the preprocessor: ".
        std::string Error;
    };
    const CASE cases[] = {
        {"comment the old way", "motion b\n# a comment\n",
         "DATA/MOTION/GROUP/b.txt:2: a motion source knows #include and #define; comments begin with --"},
        {"missing include", "\n#include \"MOTION/GROUP/none.txt\"\n",
         "DATA/MOTION/GROUP/b.txt:2: included file not found: MOTION/GROUP/none.txt"},
        {"include outside the motions", "#include \"../CONFIG/x.txt\"\n",
         "DATA/MOTION/GROUP/b.txt:1: an include names a file below MOTION/ in quotes: "
         "#include \"../CONFIG/x.txt\""},
        {"include of itself", "motion b\n#include \"MOTION/GROUP/b.txt\"\n",
         "DATA/MOTION/GROUP/b.txt:2: included file includes itself: MOTION/GROUP/b.txt"},
        {"bad definition", "#define (x) y\n", "DATA/MOTION/GROUP/b.txt:1: refused by the preprocessor: "},
        {"endless expansion", "#define LOOP LOOP x\nLOOP\n",
         "DATA/MOTION/GROUP/b.txt:2: refused by the preprocessor: endless macro expansion"},
        {"endless expansion among other lines",
         "#define LOOP LOOP x\nmotion b\n    0 stand\nLOOP\n    4 stand\n",
         "DATA/MOTION/GROUP/b.txt:4: refused by the preprocessor: endless macro expansion"},
    };
    for (const CASE &test_case : cases)
    {
        DATA_TEST_FOLDER folder;
        folder.WriteData("MOTION/motions.txt", "motion a\n#include \"MOTION/GROUP/b.txt\"\n");
        folder.WriteData("MOTION/GROUP/b.txt", test_case.Group);
        DATA_REPORT report;
        std::vector<DATA_SOURCE_LINE> lines;
        EXPECT_FALSE(ReadMotionSource(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")),
                                      "MOTION/motions.txt", lines))
            << test_case.Name;
        // rfind with position 0 can match only at the very start, which makes this a "begins with"
        // test: it gives 0 on a match and npos otherwise.
        EXPECT_EQ(GetErrorText(report).rfind(test_case.Error, 0), 0u)
            << test_case.Name << ": " << GetErrorText(report);
        // A refusal belongs in the report alone; the preprocessor's failure must not stay behind
        // as a pending error.
        EXPECT_FALSE(IsErrorPending()) << test_case.Name;
    }
}
