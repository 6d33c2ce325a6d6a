/*
 * Checks the script preprocessor through its text, line, file and condition entry points, mostly
 * with tables of small inputs, expected results and expected errors. The fixture gives each test
 * its own preprocessor, and CheckCases drives one of the fixture's two helpers through a table.
 * Failures show up in two ways: as a pending error, read right after the call that raises it, and
 * as diagnostics, gathered by an object created before the run. File tests write and mount a
 * temporary folder first, as files are found by logical path.
 */
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/TEST/script_preprocessor_test_support.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor.h"

namespace
{
class ScriptPreprocessorTest : public testing::Test
{
public:
    static void SetUpTestSuite() { PARSED_GRAMMAR::DefineReadyMadeRules(); }
    // An error left pending by one test would otherwise be taken for the result of the next.
    void TearDown() override { ClearPendingError(); }

    // The preprocessed text.
    std::string Run(const char *text)
    {
        PRIMITIVE_TEXT result;
        Preprocessor.PreprocessText(result, PRIMITIVE_TEXT(text));
        return result.GetCharacters();
    }
    // The preprocessed file.
    std::string RunFile(const char *path)
    {
        PRIMITIVE_TEXT result;
        // The returned success flag is dropped: for a missing file the lines stay empty, so the
        // result is empty and the pending error tells the cause.
        Preprocessor.PreprocessFileToText(result, PRIMITIVE_TEXT(path));
        return result.GetCharacters();
    }

    // Settings changed by a test last until its end; the next test gets a new fixture with the
    // default ones.
    SCRIPT_PREPROCESSOR Preprocessor;
};

struct TEXT_CASE
{
    const char *Name;
    const char *Text;
    const char *Result;
    // Empty when no error is expected. A message quoting a whole line ends with that line's own
    // line feed.
    const char *Error;
};

// Runs each case; the cases report nothing but the error given.
void CheckCases(ScriptPreprocessorTest &test, std::string (ScriptPreprocessorTest::*run)(const char *),
                const std::vector<TEXT_CASE> &cases)
{
    for (const TEXT_CASE &test_case : cases)
    {
        EXPECT_EQ((test.*run)(test_case.Text), test_case.Result) << test_case.Name;
        // Has to follow the run, which raises the error. Taking it also keeps it out of the next
        // case.
        EXPECT_EQ(TakePendingErrorMessage(), test_case.Error) << test_case.Name;
    }
}
} // namespace

TEST_F(ScriptPreprocessorTest, ConditionsCompareLiteralsOfOneKind)
{
    struct CASE
    {
        const char *Text;
        bool ItHolds;
        const char *Error;
    };
    // A lone number holds when it is not zero, so "-1" is true. Integer and real are different
    // kinds: "1 = 1.0" is an error and false, not a comparison after conversion. Booleans are
    // ordered by their difference: "false < true" gives 0 - 1 = -1, so it holds.
    const CASE cases[] = {
        {"2 > 1", true, ""},
        {"1.5 = 1.5", true, ""},
        {"false", false, ""},
        {"true", true, ""},
        {"0", false, ""},
        {"0.0", false, ""},
        {"-1", true, ""},
        {"1 -- a note\n", true, ""},
        {"1 <> 2", true, ""},
        {"2 <= 2", true, ""},
        {"3 >= 4", false, ""},
        {"-2.5 < -1.5", true, ""},
        {"false < true", true, ""},
        {"true = true", true, ""},
        {"1 = 1.0", false, "different types : 1 = 1.0"},
        {"true = 1", false, "different types : true = 1"},
        {"DEBUG", false, "invalid script line : DEBUG"},
        {"1 < 2 < 3", false, "invalid script line : 1 < 2 < 3"},
    };
    for (const CASE &test_case : cases)
    {
        EXPECT_EQ(Preprocessor.EvaluateCondition(PRIMITIVE_TEXT(test_case.Text)), test_case.ItHolds)
            << test_case.Text;
        EXPECT_EQ(TakePendingErrorMessage(), test_case.Error) << test_case.Text;
    }
}

TEST_F(ScriptPreprocessorTest, ConditionsKeepOrDropTheirBlocks)
{
    // Each open "#if" takes up to 4 leading blanks off a kept line: under two of them "B" loses
    // its 8, under one "  C" loses the 2 it has, and after the last "#endif" "D" keeps its 4. An
    // "#if" inside a dropped block counts as already taken, so its "#else" stays dropped too.
    // Names are expanded before the directive is recognized, which turns "#if DEBUG = true" into
    // "#if false = true".
    CheckCases(
        *this, &ScriptPreprocessorTest::Run,
        {
            {"true keeps", "#if 2 > 1\nA\n#endif\nB\n", "A\nB\n", ""},
            {"false drops", "#if 0\nA\n#endif\nB\n", "B\n", ""},
            {"comment after the condition", "#if 1 -- note\nA\n#endif\n", "A\n", ""},
            {"nested true inside false", "#if 0\n#if 1\nA\n#else\nB\n#endif\nC\n#endif\nD\n", "D\n", ""},
            {"first branch only", "#if 1\nA\n#elseif 1\nB\n#else\nC\n#endif\n", "A\n", ""},
            {"elseif taken", "#if 0\nA\n#elseif 1\nB\n#elseif 1\nC\n#else\nD\n#endif\n", "B\n", ""},
            {"else taken", "#if 0\nA\n#elseif 0\nB\n#else\nC\n#endif\n", "C\n", ""},
            {"elseif without blank is else", "#if 0\nA\n#elseif\nB\n#endif\n", "B\n", ""},
            {"elseif( is else too", "#if 1\nA\n#elseif(1)\nB\n#endif\n", "A\n", ""},
            {"endif with a tail", "#if 0\nA\n#endifx\nB\n", "B\n", ""},
            {"if without blank is text", "#if\n#ifdef X\n", "#if\n#ifdef X\n", ""},
            {"open if at the end", "#if 1\nA\n", "A\n", ""},
            {"indentation per open if",
             "#if 1\n    A\n    #if 1\n        B\n    #endif\n  C\n#endif\n    D\n", "A\nB\nC\n    D\n", ""},
            {"missing if", "A\n#endif\nB\n", "A\nB\n", "missing #if : #endif\n"},
            {"bad condition still pairs", "#if X\nA\n#else\nB\n#endif\nC\n", "B\nC\n",
             "invalid script line : X\n"},
            {"dropped conditions are not evaluated", "#if 0\n#if X\nA\n#endif\n#endif\nB\n", "B\n", ""},
            {"defined values in conditions", "#define DEBUG false\n#if DEBUG = true\nA\n#endif\nB\n", "B\n",
             ""},
        });
}

TEST_F(ScriptPreprocessorTest, DefinitionsReplaceWholeWordsOutsideQuotesAndComments)
{
    // Replacements are expanded at the use, so B may name A before A is defined. Trailing blanks
    // are removed before expansion, so the blank left by an empty replacement stays, as in "xE ".
    // In "continuation" the definition loses the 4 blanks before "second", and the use puts its
    // own 4 back.
    CheckCases(
        *this, &ScriptPreprocessorTest::Run,
        {
            {"plain", "#define SIZE 4\na = SIZE\n", "a = 4\n", ""},
            {"whole words and quotes", "#define SIZE 4\nb = SIZEX \"SIZE\" SIZE\n", "b = SIZEX \"SIZE\" 4\n",
             ""},
            {"comment", "#define SIZE 4\nc = SIZE -- SIZE\n", "c = 4 -- SIZE\n", ""},
            {"function", "#define ADD(a,b) a + b\nx = ADD(1, 2)\ny = ADD (1, 2)\n",
             "x = 1 + 2\ny = ADD (1, 2)\n", ""},
            {"nested arguments", "#define ADD(a,b) a + b\nx = ADD(ADD(1, 2), (3, \"4,5\"))\n",
             "x = 1 + 2 + (3, \"4,5\")\n", ""},
            {"first occurrence decides", "#define F(a) [a]\nF x F(1)\n", "F x F(1)\n", ""},
            {"blank before parenthesis is plain", "#define P (1)\nP\n", "(1)\n", ""},
            {"redefinition", "#define A 1\n#define A 2\nA\n", "2\n", ""},
            {"chain", "#define B A\n#define A 1\nB A\n", "1 1\n", ""},
            {"empty replacement", "#define E\nxE E\nE", "xE \n", ""},
            {"indented use", "#define V 7\n    v = V\n", "    v = 7\n", ""},
            {"continuation", "#define TWO first\\\n    second\n    x = TWO\n", "    x = first\n    second\n",
             ""},
            {"backslash on the last line", "A\n#define B 1\\", "A\n", ""},
            {"name expanding to itself", "#define A A\nA\n", "A\n", ""},
            {"endless expansion", "#define A A + 1\nA\nB\n", "A\nB\n", "endless macro expansion : A\n"},
            {"endless cycle", "#define A B\n#define B (A)\nA\n", "A\n", "endless macro expansion : A\n"},
            {"empty name", "#define  (x) y\nA\n", "A\n", "invalid definition :  (x) y"},
            {"unclosed function", "#define F(a\nA\n", "A\n", "invalid definition : F(a"},
        });
}

TEST_F(ScriptPreprocessorTest, LinesThatKeepExpandingIntoLinesStop)
{
    // The body's own "--" hides the names after it from the expansion of the whole text, so
    // each new line expands again: into one more line, or into two.
    struct CASE
    {
        const char *Text;
        INT32 MaximumLineCount;
    };
    // In the first case each expansion adds one "--" line, so n expansions leave n + 2 lines with
    // the last X and Y; the nesting depth stops it. In the second, each expansion adds two lines
    // and the line budget stops it; the 4 covers the three lines of the first expansion, plus Y.
    const CASE cases[] = {
        {"#define X --\\\nX\nX\nY\n", SCRIPT_PREPROCESSOR::MAXIMUM_EXPANSION_DEPTH + 3},
        {"#define X --\\\nX\\\nX\nX\nY\n", SCRIPT_PREPROCESSOR::MAXIMUM_REEXPANDED_LINE_COUNT + 4},
    };
    for (const CASE &test_case : cases)
    {
        PRIMITIVE_TEXT_ROPE lines;
        Preprocessor.Preprocess(lines, PRIMITIVE_TEXT(test_case.Text));
        EXPECT_EQ(TakePendingErrorMessage(), "endless macro expansion : X\n") << test_case.Text;
        EXPECT_LE(lines.GetItemCount(), test_case.MaximumLineCount) << test_case.Text;
        // Y as the last line shows that the run goes on after giving up on X.
        EXPECT_STREQ(lines[lines.GetItemCount() - 1].GetCharacters(), "Y\n") << test_case.Text;
    }
}

TEST_F(ScriptPreprocessorTest, FunctionArgumentsThatDoNotFitAreReported)
{
    TEST_DIAGNOSTICS diagnostics;
    // A missing argument is replaced by nothing, leaving "1 + ", and a surplus one is ignored. The
    // unclosed call loses its line feed with its arguments, so the result ends without one.
    EXPECT_EQ(Run("#define ADD(a,b) a + b\nADD(1)\nADD(1, 2, 3)\nADD(1, 2\n"), "1 + \n1 + 2\n1 + 2");
    EXPECT_EQ(diagnostics.GetTexts(),
              (std::vector<std::string>{
                  "can't validate actual_function_parameter_count == formal_function_parameter_count",
                  "can't validate actual_function_parameter_count == formal_function_parameter_count",
                  "can't validate function_parameter_text[ function_parameter_character_count ] == ')'"}));
}

TEST_F(ScriptPreprocessorTest, LogAndErrorLinesGoToTheDiagnostics)
{
    TEST_DIAGNOSTICS diagnostics;
    // The hidden error is dropped before its directive is acted on, while the indented one counts,
    // as directives are matched after the indentation.
    EXPECT_EQ(Run("A\n#log hello\n#if 0\n#error hidden\n#endif\n    #error bad thing\nB\n"), "A\nB\n");
    // A logged text keeps its line feed; an error text has it trimmed.
    EXPECT_EQ(diagnostics.GetTexts(), (std::vector<std::string>{"hello\n", "bad thing"}));
    EXPECT_FALSE(IsErrorPending());
}

TEST_F(ScriptPreprocessorTest, TabsTrailingBlanksAndComments)
{
    // Tabulations become blanks before trailing blanks are removed, so the one after A goes too.
    // Only blanks before a line feed are removed: "C  " has none and keeps them.
    EXPECT_EQ(Run("\tA\t\nB  \nC  "), "    A\nB\nC  ");
    Preprocessor.SetItExpandsTabulations(false);
    EXPECT_EQ(Run("\tA\n"), "\tA\n");
    Preprocessor.SetItRemovesComments(true);
    // The "^" escapes the quote after it, so the string on line c runs to the next quote and hides
    // the first "--". A cut line gets its line feed back, which leaves an empty line for the
    // whole-line comment.
    EXPECT_EQ(Run("a = 1 -- note\nb = \"x -- y\" -- z\nc = \"^\" -- \" -- w\n-- whole line\nd"),
              "a = 1\nb = \"x -- y\"\nc = \"^\" -- \"\n\nd");
}

TEST_F(ScriptPreprocessorTest, IncludesSpliceIndentedFilesThatArePreprocessedInTurn)
{
    SCRIPT_PREPROCESSOR_TEST_FOLDER folder;
    folder.Write("b.txt", "B1\r\n\tB2\r\n");
    folder.Write("values.txt", "#define V 7\n#if 1\n    in = V\n#endif\n");
    // The different case is deliberate in effect: included paths are compared ignoring case, so
    // this is still the file itself.
    folder.Write("self.txt", "S\n#include \"SELF.txt\"\nT\n");
    folder.Write("ping.txt", "P\n#include \"pong.txt\"\n");
    folder.Write("pong.txt", "Q\n    #include \"ping.txt\"\n");
    folder.Write("main.txt", "X\n    #include \"b.txt\"\n#include \"values.txt\"\nv = V\n");
    folder.Mount();
    // Included lines get the indentation of the include line, then lose 4 blanks per open "#if"
    // like other lines: B2 has 4 + 4 - 4 = 4 inside the condition. A dropped include is not looked
    // up, so its missing file raises nothing.
    CheckCases(*this, &ScriptPreprocessorTest::Run,
               {
                   {"indented", "X\n    #include \"b.txt\"\nY\n", "X\n    B1\n        B2\nY\n", ""},
                   {"inside a condition", "#if 1\n    #include \"b.txt\"\n#endif\n", "B1\n    B2\n", ""},
                   {"dropped", "#if 0\n#include \"none.txt\"\n#endif\n", "", ""},
                   {"definitions and conditions", "#include \"values.txt\"\nv = V\n", "in = 7\nv = 7\n", ""},
                   {"missing", "#include \"none.txt\"\nA\n", "A\n",
                    "included file not found : #include \"none.txt\"\n"},
                   {"no path", "#include none\nA\n", "A\n", "included file not found : #include none\n"},
               });
    // The starting file heads the chain of includes, so a file including itself is caught at once,
    // and ping is caught through pong.
    CheckCases(
        *this, &ScriptPreprocessorTest::RunFile,
        {
            {"file", "main.txt", "X\n    B1\n        B2\nin = 7\nv = 7\n", ""},
            {"includes itself", "self.txt", "S\nT\n",
             "included file includes itself : #include \"SELF.txt\"\n"},
            {"cycle", "ping.txt", "P\nQ\n", "included file includes itself :     #include \"ping.txt\"\n"},
            {"missing file", "none.txt", "", "file not found : none.txt"},
        });
    PRIMITIVE_TEXT_ROPE lines;
    lines.SetSplitText(PRIMITIVE_TEXT("kept\n"), '\n', false);
    // The file is read before the lines are touched, so a failure leaves the caller's content as
    // it was.
    EXPECT_FALSE(Preprocessor.PreprocessFile(lines, PRIMITIVE_TEXT("none.txt")));
    ASSERT_EQ(lines.GetItemCount(), 1);
    EXPECT_STREQ(lines[0].GetCharacters(), "kept\n");
}

// A last line without its line feed can expand to nothing: it goes, with where it came from, and
// the next line keeps its own place, here outside the file it was included from.
TEST_F(ScriptPreprocessorTest, ALineExpandedToNothingLeavesWithItsOrigin)
{
    SCRIPT_PREPROCESSOR_TEST_FOLDER folder;
    folder.Write("empty.txt", "#define EMPTY\nEMPTY");
    // Were the first EMPTY line's origin left behind, the second include would seem to come from
    // empty.txt and be refused as including itself.
    folder.Write("twice.txt", "#include \"empty.txt\"\n#include \"empty.txt\"\nA\n");
    folder.Write("last.txt", "#define EMPTY\nA\nEMPTY");
    folder.Mount();
    CheckCases(*this, &ScriptPreprocessorTest::RunFile,
               {
                   {"an included last line", "twice.txt", "A\n", ""},
                   {"the file's last line", "last.txt", "A\n", ""},
               });
}
