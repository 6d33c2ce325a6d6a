/*
 * Checks that the judoka roster is loaded from roster.txt on demand, that a bad roster is rejected
 * as a whole, and that dojo kinds and lesson files get the expected names. The roster is state
 * shared by the whole program, so the fixture empties it before and after a test; a test writes
 * its file through Files and then asks a question or calls the loader. Faults found while loading
 * are gathered by a TEST_DIAGNOSTICS object, which has to exist before the call it watches. The
 * dojo kind test needs neither a file nor the fixture.
 */
#include "COMMON/INFORMATION/TEST/information_test.h"
#include "COMMON/INFORMATION/game_dojo_kind.h"
#include "COMMON/INFORMATION/game_lesson_dictionary.h"
#include "COMMON/INFORMATION/game_predefined_judoka.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/TEST/script_file_test_support.h"

#include <string>

namespace
{
// A roster test: the roster is read afresh and emptied afterwards.
class GamePredefinedJudoka : public INFORMATION_TEST
{
protected:
    void SetUp() override
    {
        INFORMATION_TEST::SetUp();
        ClearPredefinedJudokaRoster();
    }
    void TearDown() override
    {
        // The roster goes before the base fixture, in the reverse order of SetUp.
        ClearPredefinedJudokaRoster();
        INFORMATION_TEST::TearDown();
    }
};

// Nine valid rows over ten lines: the blank fourth line counts for line numbers but not as a
// judoka. The rows also vary the input with a lower-case country code, columns after the third, a
// run of spaces and a tab.
const char *const ROSTER = "Anna Berg swe 1 extra columns\n"
                           "Bruno   Costa BRA\n"
                           "Chen Deng CHN\n"
                           "\n"
                           "Dora\tEvans GBR\n"
                           "Emil Fabre FRA\n"
                           "Goro Hayashi JPN\n"
                           "Ines Ibarra ESP\n"
                           "Jan Jansen NLD\n"
                           "Karl Keller GER\n";

std::string Narrow(const FOREIGN_TEXT &text)
{
    PRIMITIVE_TEXT narrow;
    text.CopyToText(narrow);
    return narrow.GetCharacters();
}

// The error reports as "file:line: text|".
std::string GetErrorReports(const TEST_DIAGNOSTICS &diagnostics)
{
    std::string reports;
    // rfind from position 0 is a prefix test; errors beginning with "could not read file" are left
    // out, so a comparison sees only the other errors.
    for (const TEST_DIAGNOSTIC &diagnostic : diagnostics.GetDiagnostics())
        if (diagnostic.Kind == DIAGNOSTIC_KIND::Error && diagnostic.Text.rfind("could not read file", 0) != 0)
            reports +=
                diagnostic.SourcePath + ":" + std::to_string(diagnostic.Line) + ": " + diagnostic.Text + "|";
    return reports;
}
} // namespace

TEST_F(GamePredefinedJudoka, TheRosterIsReadOnTheFirstQuestion)
{
    Files.Write("roster.txt", ROSTER);
    // The first question since SetUp emptied the roster makes it load, so the file has to be
    // written before this line.
    EXPECT_EQ(GetPredefinedJudokaCount(), 9);
    EXPECT_EQ(Narrow(GetPredefinedJudokaName(0)), "BERG");
    // Only the displayed text is upper-cased: swe becomes (SWE) here, while the country code keeps
    // the case of the file and the file key is the surname in lower case.
    EXPECT_EQ(Narrow(GetPredefinedJudokaNameWithCountry(0)), "BERG\n(SWE)");
    EXPECT_STREQ(GetPredefinedJudokaFileKey(0).GetCharacters(), "berg");
    EXPECT_STREQ(GetPredefinedJudokaFirstName(0).GetCharacters(), "Anna");
    EXPECT_STREQ(GetPredefinedJudokaCountryCode(0).GetCharacters(), "swe");
    EXPECT_STREQ(GetPredefinedJudokaFileKey(1).GetCharacters(), "costa");
    EXPECT_EQ(Narrow(GetPredefinedJudokaNameWithCountry(3)), "EVANS\n(GBR)");
    EXPECT_STREQ(GetPredefinedJudokaFirstName(8).GetCharacters(), "Karl");
    EXPECT_STREQ(GetPredefinedJudokaFileKey(8).GetCharacters(), "keller");

    TEST_DIAGNOSTICS diagnostics;
    // Nine rows give indices 0 to 8, so 9 and -1 lie just outside; they answer with an empty text
    // and an abort is reported.
    EXPECT_EQ(GetPredefinedJudokaName(9).GetCharacterCount(), 0);
    EXPECT_EQ(GetPredefinedJudokaFileKey(-1).GetCharacterCount(), 0);
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Abort, "|").empty(), false);
}

TEST_F(GamePredefinedJudoka, ABadRosterIsReportedAndLeavesEveryAnswerEmpty)
{
    const std::string full(ROSTER);
    struct CASE
    {
        // A std::string, because one case holds a null character that survives only with an
        // explicit length.
        std::string Text;
        const char *Report;
    } cases[] = {
        {full.substr(0, full.rfind("Karl")), "roster.txt:9: fewer than nine judokas|"},
        {full + "Lena Lund SWE\n", "roster.txt:11: more than nine judokas|"},
        {"Anna Berg\n" + full, "roster.txt:1: a judoka needs a first name, a surname and a country code|"},
        {"Anna Berg SWED\n" + full, "roster.txt:1: a country code has three letters|"},
        {"Anna Berg S1E\n" + full, "roster.txt:1: a country code has three letters|"},
        {std::string("\0\xff\n", 3),
         "roster.txt:1: a judoka needs a first name, a surname and a country code|"},
    };
    for (const CASE &test_case : cases)
    {
        Files.Write("roster.txt", test_case.Text);
        // A new collector in each pass keeps the reports of earlier cases out of the comparison.
        TEST_DIAGNOSTICS diagnostics;
        EXPECT_FALSE(LoadPredefinedJudokaRoster());
        EXPECT_EQ(GetErrorReports(diagnostics), test_case.Report);
        // Rejection is all or nothing: with Karl cut off eight rows are still good, yet indices 0
        // and 4 answer with empty texts.
        EXPECT_EQ(GetPredefinedJudokaName(0).GetCharacterCount(), 0);
        EXPECT_EQ(GetPredefinedJudokaFirstName(4).GetCharacterCount(), 0);
        EXPECT_FALSE(IsErrorPending());
    }
    TEST_DIAGNOSTICS diagnostics;
    EXPECT_FALSE(LoadPredefinedJudokaRoster("missing_roster.txt"));
    // A roster that is not found has no line to name, so the report carries the smallest INT32,
    // -2147483648.
    EXPECT_EQ(GetErrorReports(diagnostics),
              "missing_roster.txt:" + std::to_string(INT32(0x80000000)) + ": roster not found|");
}

TEST(GameDojoKind, KindsLessonFilesAndArrayCounts)
{
    const char *const kinds[] = {"traditional",        "championship", "stadium",
                                 "world_championship", "outdoor",      "random"};
    for (INT32 index = 0; index < DOJO_KIND_COUNT; ++index)
        EXPECT_STREQ(GetDojoKindName(index), kinds[index]);
    // Outside the six kinds the name is an empty string and not a null pointer, which EXPECT_STREQ
    // tells apart.
    EXPECT_STREQ(GetDojoKindName(6), "");
    EXPECT_STREQ(GetDojoKindName(-1), "");
    // The index counts from 0 but the number in the name from 1, padded to two digits: 0 gives 01
    // and 9 gives 10.
    EXPECT_STREQ(GetLessonFileName(0).GetCharacters(), "lesson_01.txt");
    EXPECT_STREQ(GetLessonFileName(9).GetCharacters(), "lesson_10.txt");
    EXPECT_EQ(GetDefaultArrayItemCount(), 8);
}
