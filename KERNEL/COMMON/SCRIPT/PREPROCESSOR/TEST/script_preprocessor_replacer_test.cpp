/*
 * Tests how SCRIPT_PREPROCESSOR_REPLACER splits definitions, looks them up, expands them in texts
 * and lines, and charges the searches to a run's budget. Tables of cases fix the exact results;
 * random cases from fixed seeds are checked against a simple model written in the test, or against
 * a second replacer that is made to take another path. The last test drives the whole
 * SCRIPT_PREPROCESSOR with damaged texts. Errors are left pending in shared state, so tests take
 * or clear them before the next step that could leave one.
 */
#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/TEST/script_preprocessor_test_support.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor_replacer.h"

#include <chrono>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
class ScriptPreprocessorReplacerTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { PARSED_GRAMMAR::DefineReadyMadeRules(); }
    // The pending error lives outside the fixture object, so a leftover would otherwise be seen by
    // the next test.
    void TearDown() override { ClearPendingError(); }
};
} // namespace

TEST_F(ScriptPreprocessorReplacerTest, DefinitionsSplitIntoNameParametersAndBody)
{
    struct CASE
    {
        const char *Text;
        bool ItIsFunction;
        const char *Name;
        std::vector<std::string> Parameters;
        const char *Body;
    };
    // The parenthesis must touch the name to make a function definition: "ADD(a,b) a + b" has two
    // parameters, while "ADD (a) x" is the plain name ADD with the body "(a) x". Blanks around
    // parameters and at the end of the body are dropped, but the line feed inside "x\ny " stays.
    // "F()" is still a function definition, with no parameters, and "E" a plain one with an empty
    // body.
    const CASE cases[] = {
        {"SIZE 4", false, "SIZE", {}, "4"},
        {"ADD(a,b) a + b", true, "ADD", {"a", "b"}, "a + b"},
        {"F( x , y ) x\ny ", true, "F", {"x", "y"}, "x\ny"},
        {"F() 1", true, "F", {}, "1"},
        {"ADD (a) x", false, "ADD", {}, "(a) x"},
        {"E", false, "E", {}, ""},
    };
    for (const CASE &test_case : cases)
    {
        // A new replacer per case is what lets the checks below expect zero entries in the list
        // that the definition does not belong to.
        SCRIPT_PREPROCESSOR_REPLACER replacer;
        EXPECT_TRUE(replacer.AddDefinition(PRIMITIVE_TEXT(test_case.Text))) << test_case.Text;
        INT32 index;
        if (!test_case.ItIsFunction)
        {
            // The lookup must be an ASSERT, because the index it sets is used to fetch the
            // definition on the next line.
            ASSERT_TRUE(replacer.FindMacro(index, PRIMITIVE_TEXT(test_case.Name))) << test_case.Text;
            EXPECT_STREQ(replacer.GetMacro(index).Replacement.GetCharacters(), test_case.Body);
            EXPECT_EQ(replacer.GetFunctionMacroCount(), 0);
            continue;
        }
        ASSERT_TRUE(replacer.FindFunctionMacro(index, PRIMITIVE_TEXT(test_case.Name))) << test_case.Text;
        const SCRIPT_PREPROCESSOR_REPLACER::FUNCTION_MACRO &macro = replacer.GetFunctionMacro(index);
        // Copied into standard strings so that one comparison covers the number, the order and the
        // spelling of the parameters.
        std::vector<std::string> parameters;
        for (INT32 parameter_index = 0; parameter_index < macro.Parameters.GetItemCount(); ++parameter_index)
            parameters.push_back(macro.Parameters[parameter_index].GetCharacters());
        EXPECT_EQ(parameters, test_case.Parameters) << test_case.Text;
        EXPECT_STREQ(macro.Body.GetCharacters(), test_case.Body) << test_case.Text;
        EXPECT_EQ(replacer.GetMacroCount(), 0);
    }
}

TEST_F(ScriptPreprocessorReplacerTest, ANameOccursOncePerListAndARedefinitionGoesLast)
{
    SCRIPT_PREPROCESSOR_REPLACER replacer;
    replacer.AddDefinition(PRIMITIVE_TEXT("A 1"));
    replacer.AddDefinition(PRIMITIVE_TEXT("B 2"));
    replacer.AddDefinition(PRIMITIVE_TEXT("A(x) x"));
    replacer.AddDefinition(PRIMITIVE_TEXT("A 3"));
    // The second plain A drops the first one and goes to the end, leaving B and then A with "3".
    // The function definition A(x) lies in the other list and is not affected.
    ASSERT_EQ(replacer.GetMacroCount(), 2);
    EXPECT_STREQ(replacer.GetMacro(0).Name.GetCharacters(), "B");
    EXPECT_STREQ(replacer.GetMacro(1).Replacement.GetCharacters(), "3");
    EXPECT_EQ(replacer.GetFunctionMacroCount(), 1);
    replacer.RemoveMacro(PRIMITIVE_TEXT("B"));
    // Removing a name that is not defined must have no effect.
    replacer.RemoveMacro(PRIMITIVE_TEXT("none"));
    // Starts at 0 so that the NO_INDEX expected after the failed lookup proves that FindMacro
    // writes the index on failure as well.
    INT32 index = 0;
    EXPECT_FALSE(replacer.FindMacro(index, PRIMITIVE_TEXT("B")));
    EXPECT_EQ(index, NO_INDEX);
    EXPECT_TRUE(replacer.FindMacro(index, PRIMITIVE_TEXT("A")));
    // With B gone, A has moved up from place 1 to place 0.
    EXPECT_EQ(index, 0);
    // The plain and the function definition of A both apply.
    PRIMITIVE_TEXT text("A A(2)");
    // The plain definition takes both words A, which gives "3 3(2)" and the count 2. After that no
    // A stands before a parenthesis for the function definition to match.
    EXPECT_EQ(replacer.ReplaceInText(text), 2);
    EXPECT_STREQ(text.GetCharacters(), "3 3(2)");
    EXPECT_STREQ(replacer.GetMetaType()->GetName().GetCharacters(), "SCRIPT_PREPROCESSOR_REPLACER");
}

TEST_F(ScriptPreprocessorReplacerTest,
       PlainDefinitionsApplyInDefinitionOrderToWholeWordsOutsideQuotesAndComments)
{
    struct CASE
    {
        std::vector<const char *> Definitions;
        const char *Text;
        const char *Expanded;
        // Counts the single substitutions over all passes, not the words that differ in the end.
        INT32 ReplacementCount;
    };
    // In the first case A becomes "B B" and the later definition of B replaces both, 1 + 2 = 3. In
    // the second, B is tried before A brings it in, so a second pass is needed, with 2 in total.
    // In the third, A turns into B and back into A within one pass; the text equals the one before
    // the pass, so expansion stops with the count 2 and an unchanged text. "A.BC" is left alone
    // because a word character follows "A.B".
    const CASE cases[] = {
        // A name that an earlier definition brings in is replaced in the same pass...
        {{"A B B", "B C"}, "A", "C C", 3},
        // ... one that a later definition brings in waits for the next pass.
        {{"B C", "A B"}, "A", "C", 2},
        {{"A B", "B A"}, "x A", "x A", 2},
        {{"X 1"}, "X \"X\" -- X", "1 \"X\" -- X", 1},
        {{"X 1"}, "XX X_ X1 aX _X X", "XX X_ X1 aX _X 1", 1},
        {{"A.B 7", "+X 8"}, "A.B + A.BC (+X)", "7 + A.BC (8)", 2},
        {{"X 1", "Y X"}, "Y", "1", 2},
        {{"X", "Y 2"}, "X Y", " 2", 2},
    };
    for (const CASE &test_case : cases)
    {
        SCRIPT_PREPROCESSOR_REPLACER replacer;
        for (const char *definition : test_case.Definitions)
            ASSERT_TRUE(replacer.AddDefinition(PRIMITIVE_TEXT(definition))) << definition;
        PRIMITIVE_TEXT text(test_case.Text);
        EXPECT_EQ(replacer.ReplaceInText(text), test_case.ReplacementCount) << test_case.Text;
        EXPECT_STREQ(text.GetCharacters(), test_case.Expanded) << test_case.Text;
    }

    // Removed, redefined and added names are found as they stand now.
    SCRIPT_PREPROCESSOR_REPLACER replacer;
    // AddMacro takes the name and the replacement separately, so nothing is split here as it is
    // with AddDefinition.
    replacer.AddMacro(PRIMITIVE_TEXT("X"), PRIMITIVE_TEXT("1"));
    replacer.AddMacro(PRIMITIVE_TEXT("Y"), PRIMITIVE_TEXT("2"));
    PRIMITIVE_TEXT text("X Y Z");
    EXPECT_EQ(replacer.ReplaceInText(text), 2);
    EXPECT_STREQ(text.GetCharacters(), "1 2 Z");
    // These changes follow an expansion by the same replacer, so whatever it keeps about its names
    // between calls has to be renewed.
    replacer.RemoveMacro(PRIMITIVE_TEXT("X"));
    replacer.AddMacro(PRIMITIVE_TEXT("Y"), PRIMITIVE_TEXT("3"));
    replacer.AddMacro(PRIMITIVE_TEXT("Z"), PRIMITIVE_TEXT("Y"));
    text = PRIMITIVE_TEXT("X Y Z");
    // The order is now Y, Z. The first pass turns Y into 3 and then Z into Y; the second turns
    // that Y into 3, which makes three replacements. X has no definition any more and stays.
    EXPECT_EQ(replacer.ReplaceInText(text), 3);
    EXPECT_STREQ(text.GetCharacters(), "X 3 3");
}

// Plain definitions drawn from a fixed seed, with names and replacements that bring in earlier
// and later names, quotes, comments and names that are no words, and lines with more names than
// one pass lists at once: the expansion is the one of every definition tried in order, pass
// after pass until the text stays the same.
TEST_F(ScriptPreprocessorReplacerTest, PlainExpansionIsEveryDefinitionInOrderPassAfterPass)
{
    const char *names[] = {"A", "B", "C", "D_1", "x", "+P", "N0", "N1", "N2", "N3", "N4", "N5"};
    // N1, N2, N4 and N5 are missing here, so definitions of these names match nothing in any line
    // or replacement. "AB" and "_" are the reverse: words that no definition names.
    const char *pieces[] = {"A", "B", "C", "D_1", "x",  "+P", "N0", "N3",
                            "7", " ", "(", ")",   "\"", "--", "AB", "_"};
    // The C++ standard fixes the number sequence of mt19937 for a seed. Taking remainders, and not
    // the library's distributions, whose results may differ between implementations, keeps the
    // cases the same everywhere.
    std::mt19937 generator(20261217);
    // The expansion as written; false when it has not settled after a few passes.
    const auto expand_in_order =
        [](const SCRIPT_PREPROCESSOR_REPLACER &replacer, PRIMITIVE_TEXT &text, INT32 &replacement_count)
    {
        // The model applies the definitions one after another to the whole text, in list order,
        // with no shortcut. It is the reference for the replacer's text and count alike.
        replacement_count = 0;
        for (INT32 pass_index = 0; pass_index < 40; ++pass_index)
        {
            const PRIMITIVE_TEXT old_text(text);
            for (INT32 index = 0; index < replacer.GetMacroCount(); ++index)
                replacement_count += text.ReplaceText(
                    replacer.GetMacro(index).Name, replacer.GetMacro(index).Replacement, true, '"', 0, "--");
            // The texts are compared, not the counts: a pass that turns A into B and B back into A
            // has replaced twice and is still settled.
            if (text == old_text)
                return true;
        }
        return false;
    };
    for (INT32 case_index = 0; case_index < 400; ++case_index)
    {
        // An endless expansion has a test of its own.
        SCRIPT_PREPROCESSOR_REPLACER replacer;
        // Up to 12 draws, but a name drawn twice redefines the first, so the list may be shorter
        // than this count.
        const INT32 definition_count = INT32(1 + generator() % std::size(names));
        for (INT32 index = 0; index < definition_count; ++index)
        {
            std::string replacement;
            // Zero to three pieces, so empty replacements occur too. The blank after each piece
            // keeps neighbours from merging into a new word.
            for (INT32 piece_count = INT32(generator() % 4); piece_count > 0; --piece_count)
                replacement += std::string(pieces[generator() % std::size(pieces)]) + " ";
            replacer.AddMacro(PRIMITIVE_TEXT(names[generator() % std::size(names)]),
                              PRIMITIVE_TEXT(replacement.c_str()));
        }
        std::string line;
        for (INT32 piece_count = INT32(1 + generator() % 12); piece_count > 0; --piece_count)
            line += std::string(pieces[generator() % std::size(pieces)]) + " ";
        PRIMITIVE_TEXT expected(line.c_str());
        INT32 expected_count = 0;
        const bool it_settles = expand_in_order(replacer, expected, expected_count);
        // Without a settled model there is no expected text to compare with, so such a case is
        // dropped.
        if (!it_settles)
            continue;
        PRIMITIVE_TEXT text(line.c_str());
        const INT32 replacement_count = replacer.ReplaceInText(text);
        // What settles in the model within 40 passes must not be reported as endless by the
        // replacer.
        EXPECT_FALSE(IsErrorPending()) << line;
        EXPECT_EQ(replacement_count, expected_count) << line;
        EXPECT_STREQ(text.GetCharacters(), expected.GetCharacters()) << line;
    }

    // More names on one line than a pass lists at once, each bringing in the next.
    SCRIPT_PREPROCESSOR_REPLACER replacer;
    // The definitions form a chain: M0 becomes M1, and so on up to M47, which becomes 9. The line
    // holds every name of the chain once.
    std::string line, expected;
    for (INT32 index = 0; index < 48; ++index)
    {
        const std::string name = "M" + std::to_string(index);
        replacer.AddMacro(PRIMITIVE_TEXT(name.c_str()),
                          PRIMITIVE_TEXT(index + 1 < 48 ? ("M" + std::to_string(index + 1)).c_str() : "9"));
        line += name + " ";
        expected += "9 ";
    }
    PRIMITIVE_TEXT text(line.c_str());
    // The word M47 needs one replacement, M46 two and M0 all 48, so the sum is 48 * 49 / 2 = 1176.
    EXPECT_EQ(replacer.ReplaceInText(text), 48 * 49 / 2);
    EXPECT_STREQ(text.GetCharacters(), expected.c_str());
}

TEST_F(ScriptPreprocessorReplacerTest, AMultiLineExpansionBecomesLinesIndentedLikeTheLine)
{
    SCRIPT_PREPROCESSOR_REPLACER replacer;
    PRIMITIVE_TEXT_ROPE lines;
    // Splitting with false keeps the line feed at the end of each line, as the expectation for
    // lines[1] further down shows. The budget tests that pass true get lines without it.
    lines.SetSplitText(PRIMITIVE_TEXT("a\n  x = TWO\nb\n"), '\n', false);
    EXPECT_EQ(replacer.ReplaceLine(lines, 1), 0);
    replacer.AddMacro(PRIMITIVE_TEXT("TWO"), PRIMITIVE_TEXT("1\n 2"));
    // The replacement "1\n 2" makes two lines of one. The second gets the line's two blanks in
    // front of its own one, hence three blanks before the 2, and the old line feed ends up after
    // it. The count is the one replacement, not the number of lines.
    EXPECT_EQ(replacer.ReplaceLine(lines, 1), 1);
    PRIMITIVE_TEXT joined;
    lines.GetJoinedText(joined, '\n', false);
    EXPECT_STREQ(joined.GetCharacters(), "a\n  x = 1\n   2\nb\n");

    // A one-line replacement keeps the line's own line feed, indentation and place.
    replacer.AddMacro(PRIMITIVE_TEXT("ONE"), PRIMITIVE_TEXT("1"));
    lines.SetSplitText(PRIMITIVE_TEXT("a\n  y = ONE ONE\nb"), '\n', false);
    EXPECT_EQ(replacer.ReplaceLine(lines, 1), 2);
    EXPECT_EQ(replacer.ReplaceLine(lines, 2), 0);
    ASSERT_EQ(lines.GetItemCount(), 3);
    EXPECT_STREQ(lines[1].GetCharacters(), "  y = 1 1\n");
    // The last line has no line feed, but the replacement brings one. It must end that line and
    // not open an empty fourth one.
    replacer.AddMacro(PRIMITIVE_TEXT("b"), PRIMITIVE_TEXT("c\n"));
    EXPECT_EQ(replacer.ReplaceLine(lines, 2), 1);
    ASSERT_EQ(lines.GetItemCount(), 3);
    EXPECT_STREQ(lines[2].GetCharacters(), "c\n");
}

// One run pays for the searches of all its lines: once its budget is spent, a line that needs
// expanding stays as it is with the error, however cheap the line alone would be.
TEST_F(ScriptPreprocessorReplacerTest, TheSearchBudgetIsSharedByTheLinesOfARun)
{
    SCRIPT_PREPROCESSOR_REPLACER replacer;
    replacer.AddMacro(PRIMITIVE_TEXT("SPEED"), PRIMITIVE_TEXT("4"));
    PRIMITIVE_TEXT_ROPE lines;
    lines.SetSplitText(PRIMITIVE_TEXT("x = SPEED\ny = SPEED\nz = SPEED"), '\n', true);
    // A new budget starts at the maximum and is passed by reference, so each call takes its cost
    // out of the same amount.
    SCRIPT_PREPROCESSOR_REPLACER::RUN_BUDGET budget;
    EXPECT_EQ(budget.SearchCount, SCRIPT_PREPROCESSOR_REPLACER::MAXIMUM_RUN_SEARCH_COUNT);
    EXPECT_EQ(replacer.ReplaceLineWithinGuard(lines, 0, 0, budget), 1);
    // The cost is measured, not written down. The three lines have the same length and the same
    // name, so this one figure holds for the other two.
    const INT64 one_line_cost = SCRIPT_PREPROCESSOR_REPLACER::MAXIMUM_RUN_SEARCH_COUNT - budget.SearchCount;
    EXPECT_GT(one_line_cost, 0);
    // Enough left for one more line only.
    budget.SearchCount = one_line_cost;
    EXPECT_EQ(replacer.ReplaceLineWithinGuard(lines, 1, 0, budget), 1);
    EXPECT_EQ(TakePendingErrorMessage(), "");
    // Nothing is left for the third line: the call counts 0 replacements, leaves the line alone
    // and names it in the error. Taking the message also clears it.
    EXPECT_EQ(replacer.ReplaceLineWithinGuard(lines, 2, 0, budget), 0);
    EXPECT_EQ(TakePendingErrorMessage(), "endless macro expansion : z = SPEED");
    EXPECT_STREQ(lines[1].GetCharacters(), "y = 4");
    EXPECT_STREQ(lines[2].GetCharacters(), "z = SPEED");

    // A line that holds none of the names pays for one pass over it without its indentation:
    // its characters and one, times the definitions; short of that, it is refused alike.
    replacer.AddMacro(PRIMITIVE_TEXT("TURN"), PRIMITIVE_TEXT("9"));
    PRIMITIVE_TEXT_ROPE plain_lines;
    plain_lines.SetSplitText(PRIMITIVE_TEXT("    x = SPEEDY -- SPEED_2\n\"TURN\""), '\n', true);
    // "x = SPEEDY -- SPEED_2" has 21 characters without its four blanks, and SPEED and TURN are
    // the two definitions, so the pass costs 22 * 2 = 44.
    const INT64 plain_cost = (21 + 1) * 2;
    budget.SearchCount = 1000;
    EXPECT_EQ(replacer.ReplaceLineWithinGuard(plain_lines, 0, 0, budget), 0);
    EXPECT_EQ(budget.SearchCount, 1000 - plain_cost);
    // A name in quotes is searched for and left as well.
    EXPECT_EQ(replacer.ReplaceLineWithinGuard(plain_lines, 1, 0, budget), 0);
    // The quoted word has 6 characters with its quotes, which costs 7 * 2 = 14 and leaves 1000 -
    // 44 - 14 = 942.
    EXPECT_EQ(budget.SearchCount, 1000 - plain_cost - (6 + 1) * 2);
    EXPECT_EQ(TakePendingErrorMessage(), "");
    // One unit short of the 44 needed. The line is refused although it holds nothing to replace,
    // the message shows it without its indentation, and the budget drops to 0 rather than keeping
    // the 43.
    budget.SearchCount = plain_cost - 1;
    EXPECT_EQ(replacer.ReplaceLineWithinGuard(plain_lines, 0, 0, budget), 0);
    EXPECT_EQ(TakePendingErrorMessage(), "endless macro expansion : x = SPEEDY -- SPEED_2");
    EXPECT_EQ(budget.SearchCount, 0);
    EXPECT_STREQ(plain_lines[0].GetCharacters(), "    x = SPEEDY -- SPEED_2");
    EXPECT_STREQ(plain_lines[1].GetCharacters(), "\"TURN\"");
}

// A line whose named definitions all have final replacements is replaced in one scan; the same
// line through the general expansion (forced by a function definition that occurs nowhere) gives
// the same line, count, error and search cost per definition.
TEST_F(ScriptPreprocessorReplacerTest, ALineReplacedAtOnceEqualsTheGeneralExpansion)
{
    using DEFINITIONS = std::vector<std::pair<std::string, std::string>>;
    // Replaces the first line both ways, within the guard with a budget of unit_count per
    // definition and then alone, and compares everything.
    const auto compare =
        [](const DEFINITIONS &definitions, const std::string &line, INT64 unit_count, INT32 depth)
    {
        // The two replacers differ in the function definition alone. Its name occurs in no line or
        // replacement, so it changes the path taken and the cost, but not the text.
        SCRIPT_PREPROCESSOR_REPLACER replacer, general_replacer;
        general_replacer.AddFunctionMacro(PRIMITIVE_TEXT("NEVER_CALLED"), PRIMITIVE_TEXT_ARRAY(),
                                          PRIMITIVE_TEXT("0"));
        for (const auto &[name, replacement] : definitions)
        {
            replacer.AddMacro(PRIMITIVE_TEXT(name.c_str()), PRIMITIVE_TEXT(replacement.c_str()));
            general_replacer.AddMacro(PRIMITIVE_TEXT(name.c_str()), PRIMITIVE_TEXT(replacement.c_str()));
        }
        // Read after the additions, because repeated names redefine each other and the list may be
        // shorter than the definitions passed in. The general replacer has one entry more, its
        // function definition.
        const INT64 definition_cost = replacer.GetMacroCount();
        const INT64 general_definition_cost = definition_cost + 1;
        SCRIPT_PREPROCESSOR_REPLACER::RUN_BUDGET budget, general_budget;
        // Cost grows with the number of definitions, so the budgets are scaled the same way. Both
        // replacers can then afford the same number of units per definition and should run out at
        // the same point.
        budget.SearchCount = unit_count * definition_cost;
        general_budget.SearchCount = unit_count * general_definition_cost;
        PRIMITIVE_TEXT_ROPE lines, general_lines;
        lines.SetSplitText(PRIMITIVE_TEXT(line.c_str()), '\n', false);
        general_lines.SetSplitText(PRIMITIVE_TEXT(line.c_str()), '\n', false);
        const INT32 count = replacer.ReplaceLineWithinGuard(lines, 0, depth, budget);
        // The message has to be taken before the second replacer runs, since both leave their
        // error in the same place.
        const std::string error = TakePendingErrorMessage();
        const INT32 general_count =
            general_replacer.ReplaceLineWithinGuard(general_lines, 0, depth, general_budget);
        EXPECT_EQ(count, general_count) << line;
        EXPECT_EQ(error, TakePendingErrorMessage()) << line;
        // Dividing by the number of definitions undoes the scaling, so what remains is comparable
        // between the two.
        EXPECT_EQ(budget.SearchCount / definition_cost, general_budget.SearchCount / general_definition_cost)
            << line;
        EXPECT_EQ(budget.ReexpandedLineCount, general_budget.ReexpandedLineCount) << line;
        PRIMITIVE_TEXT joined, general_joined;
        lines.GetJoinedText(joined, '\n', false);
        general_lines.GetJoinedText(general_joined, '\n', false);
        EXPECT_STREQ(joined.GetCharacters(), general_joined.GetCharacters()) << line;

        // The public replacement of one line counts the replacements.
        lines.SetSplitText(PRIMITIVE_TEXT(line.c_str()), '\n', false);
        general_lines.SetSplitText(PRIMITIVE_TEXT(line.c_str()), '\n', false);
        // The lines were split anew just before, since the guarded calls may have changed them.
        // ReplaceLine takes no budget from the caller, so unit_count plays no part in this half.
        const INT32 line_count = replacer.ReplaceLine(lines, 0);
        const std::string line_error = TakePendingErrorMessage();
        EXPECT_EQ(line_count, general_replacer.ReplaceLine(general_lines, 0)) << line;
        EXPECT_EQ(line_error, TakePendingErrorMessage()) << line;
        lines.GetJoinedText(joined, '\n', false);
        general_lines.GetJoinedText(general_joined, '\n', false);
        EXPECT_STREQ(joined.GetCharacters(), general_joined.GetCharacters()) << line;
    };
    constexpr INT64 PLENTY = INT64(1) << 20;
    struct CASE
    {
        DEFINITIONS Definitions;
        const char *Line;
        // Units for each definition. A pass over "x = A" costs 5 + 1 = 6: with 5 the first pass
        // cannot be paid, 6 pays for that one alone, 11 is one short of the second, and 12 covers
        // both, as "x = 7" is just as long. "x = AB" costs 7, which its single pass uses up
        // exactly.
        INT64 UnitCount;
    };
    // Replacements that change the quotes, the comment or the words around them, and budgets
    // that run out on the first or the second pass.
    const CASE cases[] = {
        {{{"A", "\" q"}, {"B", "7"}}, "A B", PLENTY},
        {{{"A", "1--2"}, {"B", "7"}}, "  A B\n", PLENTY},
        {{{"A", "x-"}, {"B", "7"}}, "A-B", PLENTY},
        {{{"A", ""}, {"B", "7"}}, "-A-B", PLENTY},
        {{{"A", "B"}, {"B", "7"}}, "A B", PLENTY},
        {{{"B", "7"}, {"A", "B"}}, "A B", PLENTY},
        {{{"A", "1\n2"}}, "    A", PLENTY},
        {{{"A", "7"}}, "\"A\" A -- A", PLENTY},
        {{{"A", "7"}}, "x = A", 5},
        {{{"A", "7"}}, "x = A", 6},
        {{{"A", "7"}}, "x = A", 11},
        {{{"A", "7"}}, "x = A", 12},
        {{{"A", "7"}}, "x = AB", 7},
        {{{"2X", "7"}, {"A", "5"}}, "2X 12X 2 A2X 2A A", PLENTY},
        {{{"A", "7"}}, "2A A2 2 A 2.5", PLENTY},
    };
    for (const CASE &test_case : cases)
        for (INT32 depth = 0; depth < 2; ++depth)
            compare(test_case.Definitions, test_case.Line, test_case.UnitCount, depth);

    const char *names[] = {"A", "B", "C", "D_1", "x", "N0", "N1", "N2"};
    // The first five hold none of the names above, so they are final; the draw below relies on
    // this order. The later ones bring in names, quotes, comments, a line feed or nothing.
    const char *replacements[] = {"7",  "-3", "a-b",   "2.5 * 4", "(1)",  "A",    "B + 1",
                                  "--", "x-", "\"q\"", "",        "y\nz", "\" x", "1--2"};
    // These pieces are joined without blanks, so "A" and "7" can merge into the word "A7", which
    // must not match the name A.
    const char *pieces[] = {"A", "B", "C", "D_1", "x",  "N0", "N2", "7", " ",
                            "-", "(", ")", "\"",  "--", "AB", "_",  ".", "\t"};
    std::mt19937 generator(20261218);
    for (INT32 case_index = 0; case_index < 600; ++case_index)
    {
        // Mostly final replacements, so that the scan is taken often.
        DEFINITIONS definitions;
        for (INT32 index = INT32(1 + generator() % std::size(names)); index > 0; --index)
        {
            const char *name = names[generator() % std::size(names)];
            // One draw in three, on average, chooses from the whole table; the others stay within
            // the five final replacements at its start.
            const size_t choice_count = generator() % 3 == 0 ? std::size(replacements) : 5;
            definitions.emplace_back(name, replacements[generator() % choice_count]);
        }
        std::string line(generator() % 6, ' ');
        for (INT32 piece_count = INT32(1 + generator() % 12); piece_count > 0; --piece_count)
            line += pieces[generator() % std::size(pieces)];
        if (generator() % 2 == 0)
            line += "\n";
        // About a third of the cases get 0 to 79 units, so the budget can end before, between or
        // after the passes.
        const INT64 unit_count = generator() % 3 == 0 ? INT64(generator() % 80) : PLENTY;
        compare(definitions, line, unit_count, INT32(generator() % 2));
    }
}

// Mutated preprocessor texts, from a fixed seed: every run ends, in bounded time, with a
// bounded result, whatever errors it leaves.
TEST_F(ScriptPreprocessorReplacerTest, MutatedTextsNeverCrashNorLoop)
{
    SCRIPT_PREPROCESSOR_TEST_FOLDER folder;
    // The two files include each other, and the body of F names F again, so a run that reaches
    // them meets both an endless include and a self-naming definition.
    folder.Write("f.txt", "#define F(a) (a) F\n#include \"g.txt\"\nG\n");
    folder.Write("g.txt", "    G\n#include \"f.txt\"\n");
    folder.Mount();
    // The seeds cover conditions with all their branches, nested calls and one with too few
    // arguments, a definition continued over lines with an include, and conditions nested in a
    // part that is switched off.
    const char *seeds[] = {
        "#define SIZE 4\n#if SIZE > 2\n    a = SIZE\n#elseif 1\nb\n#else\nc\n#endif\n",
        "#define ADD(a,b) a + b\nx = ADD(ADD(1, 2), \"3,4\") -- ADD(5)\n",
        "#define TWO one\\\n    two\n    #include \"f.txt\"\nTWO\n#log x\n#error y\n",
        "#if 0\n#if 1\nA\n#endif\n#elseif\nB\n#endif\n\tC \n",
    };
    const char *fragments[] = {"#if ", "#elseif ", "#else", "#endif", "#define ", "#include \"f.txt\"",
                               "(",    ")",        ",",     "\"",     "\\",       "\n",
                               "\t",   " ",        "--",    "^",      "A",        "F",
                               "SIZE", "ADD",      "TWO",   "1",      "0",        "1.5",
                               "true", "=",        "<>",    "#log ",  "#error ",  "    "};
    std::mt19937 generator(20240519);
    // One preprocessor serves all the runs, so each starts with whatever the damaged text before
    // it left behind.
    SCRIPT_PREPROCESSOR preprocessor;
    TEST_DIAGNOSTICS diagnostics;
    const auto start = std::chrono::steady_clock::now();
    for (INT32 run_index = 0; run_index < 800; ++run_index)
    {
        std::string text = seeds[generator() % std::size(seeds)];
        const INT32 mutation_count = INT32(1 + generator() % 8);
        for (INT32 mutation_index = 0; mutation_index < mutation_count; ++mutation_index)
        {
            // The position may equal the size, which insert, erase and substr of std::string
            // accept as the end; the overwriting case has to exclude it itself.
            const size_t position = generator() % (text.size() + 1);
            switch (generator() % 4)
            {
            case 0:
                text.insert(position, fragments[generator() % std::size(fragments)]);
                break;
            case 1:
                text.erase(position, generator() % 6);
                break;
            case 2:
                text.insert(position, text.substr(position, generator() % 24));
                break;
            default:
                // The new character can be 0. The text then ends there for the preprocessor,
                // because it is handed over through c_str().
                if (position < text.size())
                    text[position] = char(generator() % 256);
                break;
            }
        }
        preprocessor.SetItRemovesComments(generator() % 2 == 0);
        PRIMITIVE_TEXT result;
        preprocessor.PreprocessText(result, PRIMITIVE_TEXT(text.c_str()));
        // The limit is 64 * 1048576 = 67108864 characters, far more than these short seeds need,
        // so it catches runaway growth.
        EXPECT_LT(result.GetCharacterCount(), 64 << 20) << text;
        // Errors are expected here and not checked. They are cleared so that one run's error is
        // not still pending in the next.
        ClearPendingError();
        diagnostics.Clear();
    }
    // This leaves 150 milliseconds for each of the 800 runs on average, so it guards against
    // runaway expansion and does not measure speed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(120));
}
