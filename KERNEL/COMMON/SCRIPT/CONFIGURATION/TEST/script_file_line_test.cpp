/*
 * Checks how SCRIPT_FILE reads a script line by line: indentation, comments, conditions, macros
 * and includes. Most tests execute a small script, turn the property table into one string and
 * compare it and the pending error with what is expected. Where the place of an error matters, a
 * TEST_DIAGNOSTICS object is created before the run and its errors are listed as file and line.
 * One test needs no script file: it compares the parts found by GetScriptLineShape and
 * GetScriptLineParts with those found by general text operations on random lines.
 */
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/TEST/script_file_test_support.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_file_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace
{
// One row of the table test: a script, the entries it must leave and the error it must leave
// pending. Values and Error are checked independently, because a script with a faulty line still
// fills the table from its other lines.
struct LINE_CASE
{
    const char *Name;
    const char *Script;
    // The values expected, as "path=text;" in entry order.
    const char *Values;
    // The message of the pending error, "" for none.
    const char *Error;
};

// The entries of the table as "path=text;" in entry order.
class ScriptFileLineTest : public SCRIPT_FILE_TEST
{
};

// Section entries are included, and a path defined twice appears twice, so the string also proves
// order and repetition.
std::string GetEntries(const SCRIPT_PROPERTY_TABLE &table)
{
    std::string entries;
    for (INT32 index = 0; index < table.GetEntryCount(); ++index)
        entries += std::string(table.GetEntryPath(index).GetCharacters()) + "=" +
                   table.GetEntry(index).Value.GetText().GetCharacters() + ";";
    return entries;
}
} // namespace

TEST_F(ScriptFileLineTest, LinesFollowIndentationCommentsConditionsAndMacros)
{
    // Some rows need working out. A function macro inserts its text without brackets, so ADD(1, 2)
    // * 2 reads 1 + 2 * 2 and gives 5, not 6. A key ends at the first "=", so "a b = 2 = 2" stores
    // the comparison 2 = 2, which is true, under "a b". A key without a value, as in "d =",
    // reports an error yet still adds an empty entry. A row whose script has several faults
    // expects the last message.
    const LINE_CASE cases[] = {
        {"a tab is four blanks", "define\n\tx = 1\n", "x=1;", ""},
        {"two blanks report and go on as a body line", "define\n  x = 1\n", "x=1;",
         "bad indentation :   x = 1\n"},
        {"a comment marker inside quotes is text", "define\n    t = \"a--b\" -- note\n", "t=a--b;", ""},
        {"a comment line is skipped", "define\n-- nothing\n    -- nothing\n    x = 2\n", "x=2;", ""},
        {"a carriage return is dropped", "define\r\n    x = 3\r\n", "x=3;", ""},
        {"an inactive line still reports its indentation", "#if false\n  x = 1\n#endif\n", "",
         "bad indentation :   x = 1\n"},
        {"an active #if takes four more blanks", "#if true\n    define\n        x = 1\n#endif\n", "x=1;", ""},
        {"a command outside the #if indentation", "#if true\ndefine\n#endif\n", "",
         "missing indentation : define\n"},
        {"a body line under no command", "    x = 1\n", "", "missing command :     x = 1\n"},
        {"a body line under an unknown command", "frobnicate\n    x = 1\n", "",
         "missing command :     x = 1\n"},
        {"an unknown command", "frobnicate now\n", "", "unknown command : frobnicate now\n"},
        {"a stray #endif", "#endif\n", "", "missing #if : #endif\n"},
        {"a word that only begins as a condition is a command", "#iffy 1\n", "",
         "unknown command : #iffy 1\n"},
        {"conditions with comments, arguments and trailing blanks",
         "#if false -- off\n    define\n        a = 1\n#else anything  \n    define  \t\n        b = 2 \t\n"
         "#endif\t\n",
         "b=2;", ""},
        {"a stray #else keeps the conditions", "#else\ndefine\n    x = 1\n", "x=1;", "missing #if : #else\n"},
        {"#elseif after a taken branch does not run",
         "#if true\n    define\n        a = 1\n#elseif true\n    define\n        b = 1\n#else\n"
         "    define\n        c = 1\n#endif\n",
         "a=1;", ""},
        {"#elseif runs when no branch ran",
         "#if false\n    define\n        a = 1\n#elseif true\n    define\n        b = 1\n#else\n"
         "    define\n        c = 1\n#endif\n",
         "b=1;", ""},
        {"#else runs after a false #elseif",
         "#if true = false\n    define\n        a = 1\n#elseif 1 > 2\n    define\n        b = 1\n#else\n"
         "    define\n        c = 1\n#endif\n",
         "c=1;", ""},
        {"conditions see the values defined before",
         "define\n    Limit = 2\n#if Limit = 2\n    define\n        x = 1\n#endif\n", "Limit=2;x=1;", ""},
        {"true, false and degree are replaced", "define\n    t = true\n    f = false\n    d = degree > 0.0\n",
         "t=true;f=false;d=true;", ""},
        {"a plain macro", "#define\n    SIZE = 4\ndefine\n    s = SIZE * 2\n", "s=8;", ""},
        {"a function macro", "#define ADD(a, b)\n    a + b\ndefine\n    s = ADD(1, 2) * 2\n", "s=5;", ""},
        {"a function macro of two lines",
         "#define PAIR(k)\n    k = 1\n    k = 2 -- note\ndefine\n    PAIR(x)\n", "x=1;x=2;", ""},
        {"a bare #define ends the function macro",
         "#define ONE()\n    1\n#define\n    TWO = 2\ndefine\n    s = ONE() + TWO\n", "s=3;", ""},
        {"a self-replacing macro is stopped", "#define\n    X = X X\ndefine\n    s = X\n", "s=;",
         "endless macro expansion : "},
        {"a key and its value are trimmed under their sections",
         "define\n    Outer\n        Inner\n            a b \t= \t2 = 2\t \n        c=3\n    d =\n",
         "section=Outer\\;Outer\\section=Outer\\Inner\\;Outer\\Inner\\a b=true;Outer\\c=3;d=;",
         "invalid script line : "},
        {"errors never stop and the last stays pending",
         "bogus1\ndefine\n    a = 1\nbogus2\ndefine\n    b = 2\n", "a=1;b=2;", "unknown command : bogus2\n"},
    };
    for (const LINE_CASE &line_case : cases)
    {
        // Names the failing row, which the line numbers of the checks below cannot tell apart.
        SCOPED_TRACE(line_case.Name);
        SCRIPT_PREPROCESSOR_TEST_FOLDER folder;
        COUNTED_REF_TO_<SCRIPT_FILE> file = ExecuteScriptText(folder, line_case.Script);
        EXPECT_EQ(GetEntries(file->GetPropertyTable()), line_case.Values);
        const std::string message = TakePendingErrorMessage();
        // Compares just the beginning, so a row may give the fixed start of a message and leave
        // out the rest, as the one for endless macro expansion does.
        EXPECT_EQ(message.substr(0, std::string(line_case.Error).size()), line_case.Error);
        // An empty expectation is the beginning of any message, so the check above would let an
        // unexpected error through; this one catches it.
        EXPECT_EQ(message.empty(), std::string(line_case.Error).empty()) << message;
    }
}

namespace
{
// The parts of a line as the text operations give them: the line cut at its comment, trimmed,
// and the leading blanks of the cut line.
std::string DescribeLinePartsByTextOperations(const PRIMITIVE_TEXT &line)
{
    // Works on copies in a fixed order: the comment is cut first, then a second copy is trimmed.
    // The cut copy keeps its leading blanks, which are counted at the end.
    PRIMITIVE_TEXT code_part(line);
    code_part.CutAtTerminator("--", '"', 0);
    PRIMITIVE_TEXT command_text(code_part);
    command_text.Trim();
    // Lengths are passed explicitly because the lines may contain null characters, at which a
    // plain conversion would stop.
    return std::string(code_part.GetCharacters(), size_t(code_part.GetCharacterCount())) + "|" +
           std::string(command_text.GetCharacters(), size_t(command_text.GetCharacterCount())) + "|" +
           std::to_string(code_part.GetLeadingSpaceCount());
}

// Gives the same three parts in the same format as the function above, but through the line
// functions under test, so that the two strings can be compared directly.
std::string DescribeLineParts(const PRIMITIVE_TEXT &line)
{
    const SCRIPT_LINE_SHAPE shape = GetScriptLineShape(line);
    // The outputs start with wrong contents, so a part that is left unwritten, for instance for an
    // empty line, shows up as a difference.
    PRIMITIVE_TEXT code_part("stale"), command_text("stale text");
    INT32 indentation = -1;
    GetScriptLineParts(line, shape, code_part, command_text, indentation);
    // The shape's First and End must mark the trimmed command within the original line, End being
    // one past its last character.
    EXPECT_EQ(std::string(command_text.GetCharacters(), size_t(command_text.GetCharacterCount())),
              std::string(line.GetCharacters() + shape.First, size_t(shape.End - shape.First)));
    return std::string(code_part.GetCharacters(), size_t(code_part.GetCharacterCount())) + "|" +
           std::string(command_text.GetCharacters(), size_t(command_text.GetCharacterCount())) + "|" +
           std::to_string(indentation);
}
} // namespace

TEST_F(ScriptFileLineTest, ALinesPartsAreTheTextOperationsParts)
{
    // Comments in and out of quotes, null characters escaping within quotes, blanks of each kind.
    const char *pieces[] = {" ", "    ", "\t",      "\r",  "\n", "-",  "--",   "---", "\"", "\"a--b\"",
                            "x", "= 1",  "#define", "#if", "A",  "\0", "\0\"", "\0-", "^",  "'-'"};
    // Taken from the array, so pieces can be added without touching the distribution below.
    const INT32 piece_count = INT32(sizeof(pieces) / sizeof(pieces[0]));
    // The seed is fixed, but the standard leaves the algorithm of uniform_int_distribution open,
    // so another standard library may produce other lines.
    std::mt19937 generator(171226);
    // Both bounds are inclusive, hence the minus one.
    std::uniform_int_distribution<INT32> piece_distribution(0, piece_count - 1);
    // Length zero is allowed on purpose, so that empty lines are compared as well.
    std::uniform_int_distribution<INT32> length_distribution(0, 10);
    for (INT32 line_index = 0; line_index < 5000; ++line_index)
    {
        PRIMITIVE_TEXT line;
        const INT32 length = length_distribution(generator);
        for (INT32 piece_index = 0; piece_index < length; ++piece_index)
        {
            // strlen stops at a null character, so a piece that begins with one is measured from
            // its second character and one is added: "\0-" gives 1 + 1 = 2, and "\0" alone gives 1
            // + 0 = 1.
            const char *piece = pieces[piece_distribution(generator)];
            // "\0" pieces put a null character into the line.
            line.AppendCharacters(piece, piece[0] == 0 ? INT32(1 + std::strlen(piece + 1))
                                                       : INT32(std::strlen(piece)));
        }
        // Stops at the first difference instead of repeating it for thousands of lines, and prints
        // the line that caused it.
        ASSERT_EQ(DescribeLineParts(line), DescribeLinePartsByTextOperations(line))
            << std::string(line.GetCharacters(), size_t(line.GetCharacterCount()));
    }
}

TEST_F(ScriptFileLineTest, IncludesAreReindentedAndTheirErrorsNameTheirFileAndLine)
{
    SCRIPT_PREPROCESSOR_TEST_FOLDER folder;
    // The include below stands four blanks deep under an #if, while this text starts at column
    // zero. Its lines have to be moved in by those four blanks, or "define" would be reported for
    // missing indentation.
    folder.Write("inc.txt", "define\n    x = 5\n    bad line\n");
    TEST_DIAGNOSTICS diagnostics;
    COUNTED_REF_TO_<SCRIPT_FILE> file = ExecuteScriptText(
        folder, "define\n    a = 1\n#if true\n    #include \"inc.txt\"\n#endif\ndefine\n    b = 2\n");
    // "bad line" is a define line without "=": a section, which adds its entry.
    EXPECT_EQ(GetEntries(file->GetPropertyTable()), "a=1;x=5;section=bad line\\;b=2;");
    EXPECT_FALSE(IsErrorPending());

    // The collector lives through both runs, so what the first one gathered is dropped before the
    // places are compared.
    diagnostics.Clear();
    folder.Write("inc.txt", "define\n    x = 5\n  y = 6\n");
    file = ExecuteScriptText(folder, "#include \"inc.txt\"\nwrong\n");
    // Both files have an error, and the later one, in the main file, is the one left pending.
    EXPECT_EQ(TakePendingErrorMessage(), "unknown command : wrong\n");
    std::vector<std::string> places;
    for (const TEST_DIAGNOSTIC &diagnostic : diagnostics.GetDiagnostics())
        if (diagnostic.Kind == DIAGNOSTIC_KIND::Error)
            places.push_back(diagnostic.SourcePath + ":" + std::to_string(diagnostic.Line) + " " +
                             diagnostic.Text);
    EXPECT_EQ(places, (std::vector<std::string>{"inc.txt:3 bad indentation :   y = 6\n",
                                                "main.txt:2 unknown command : wrong\n"}));
}

// A last line without its line feed can expand to nothing: it goes, and the script runs on from
// the next line in its own place, or ends.
TEST_F(ScriptFileLineTest, ALineExpandedToNothingIsGoneAndTheNextLineKeepsItsPlace)
{
    // EMPTY is a macro with no replacement text, and its use is the last line of the script,
    // without a line feed. Nothing remains of that line, which must give neither an entry nor an
    // error.
    SCRIPT_PREPROCESSOR_TEST_FOLDER folder;
    COUNTED_REF_TO_<SCRIPT_FILE> file =
        ExecuteScriptText(folder, "#define\n    EMPTY =\ndefine\n    x = 1\nEMPTY");
    EXPECT_EQ(GetEntries(file->GetPropertyTable()), "x=1;");
    EXPECT_EQ(TakePendingErrorMessage(), "");

    folder.Write("empty.txt", "#define\n    EMPTY =\nEMPTY");
    TEST_DIAGNOSTICS diagnostics;
    file = ExecuteScriptText(folder, "#include \"empty.txt\"\nbogus\ndefine\n    y = 2\n");
    EXPECT_EQ(GetEntries(file->GetPropertyTable()), "y=2;");
    EXPECT_EQ(TakePendingErrorMessage(), "unknown command : bogus\n");
    std::vector<std::string> places;
    for (const TEST_DIAGNOSTIC &diagnostic : diagnostics.GetDiagnostics())
        if (diagnostic.Kind == DIAGNOSTIC_KIND::Error)
            places.push_back(diagnostic.SourcePath + ":" + std::to_string(diagnostic.Line));
    // A single place also shows that the vanished line reported nothing itself.
    EXPECT_EQ(places, (std::vector<std::string>{"main.txt:2"}));
}

TEST_F(ScriptFileLineTest, AnErrorHidesNoLaterIncludeAndEachIsToldOnceWhereItIs)
{
    SCRIPT_PREPROCESSOR_TEST_FOLDER folder;
    folder.Write("first.txt", "define\n    a = 1\nbogus1\n");
    folder.Write("second.txt", "define\n    b = 2\n");
    TEST_DIAGNOSTICS diagnostics;
    // second.txt is included twice in a row of includes, not from within itself, so this is no
    // loop and its entry appears twice. The errors stand before, between and after the includes to
    // show that none of them stops the reading.
    COUNTED_REF_TO_<SCRIPT_FILE> file = ExecuteScriptText(
        folder, "#include \"first.txt\"\n#include \"second.txt\"\nbogus2\n#include \"second.txt\"\n"
                "#include \"none.txt\"\ndefine\n    c = 3\n");
    EXPECT_EQ(GetEntries(file->GetPropertyTable()), "a=1;b=2;b=2;c=3;");
    // GetJoinedTexts puts the separator after each text, the last one too, so the string ends with
    // "|".
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error, "|"),
              "unknown command : bogus1\n|unknown command : bogus2\n|"
              "included file not found : #include \"none.txt\"\n|");
    std::vector<std::string> places;
    for (const TEST_DIAGNOSTIC &diagnostic : diagnostics.GetDiagnostics())
        if (diagnostic.Kind == DIAGNOSTIC_KIND::Error)
            places.push_back(diagnostic.SourcePath + ":" + std::to_string(diagnostic.Line));
    // Exactly three places for three faults, so an error is not reported again when a later
    // include is read.
    EXPECT_EQ(places, (std::vector<std::string>{"first.txt:3", "main.txt:3", "main.txt:5"}));
    // The caller still finds the last error pending.
    EXPECT_EQ(TakePendingErrorMessage(), "included file not found : #include \"none.txt\"\n");
}

TEST_F(ScriptFileLineTest, IncludeLoopsAndMissingIncludesAreRefused)
{
    SCRIPT_PREPROCESSOR_TEST_FOLDER folder;
    // The loop runs over two files: a.txt includes b.txt, which includes the first again as
    // "A.TXT". The different case must not hide that it is the same file. Values defined before
    // the refused include are kept.
    folder.Write("a.txt", "define\n    a = 1\n#include \"b.txt\"\n");
    folder.Write("b.txt", "define\n    b = 1\n#include \"A.TXT\"\n");
    COUNTED_REF_TO_<SCRIPT_FILE> file = ExecuteScriptText(folder, "#include \"a.txt\"\n");
    EXPECT_EQ(GetEntries(file->GetPropertyTable()), "a=1;b=1;");
    EXPECT_EQ(TakePendingErrorMessage(), "included file includes itself : #include \"A.TXT\"\n");

    // ExecuteScriptText runs its text as main.txt, so this is the shortest loop, a file including
    // itself. Just the include line is dropped, and the define after it still runs.
    file = ExecuteScriptText(folder, "#include \"main.txt\"\ndefine\n    after = 1\n");
    EXPECT_EQ(TakePendingErrorMessage(), "included file includes itself : #include \"main.txt\"\n");
    EXPECT_EQ(GetEntries(file->GetPropertyTable()), "after=1;");

    // A missing include is handled in the same way: it is reported with its line, and the script
    // goes on.
    file = ExecuteScriptText(folder, "#include \"none.txt\"\ndefine\n    after = 1\n");
    EXPECT_EQ(TakePendingErrorMessage(), "included file not found : #include \"none.txt\"\n");
    EXPECT_EQ(GetEntries(file->GetPropertyTable()), "after=1;");
}

TEST_F(ScriptFileLineTest, OpeningAMissingFileLeavesItClosed)
{
    SCRIPT_PREPROCESSOR_TEST_FOLDER folder;
    TEST_DIAGNOSTICS diagnostics;
    COUNTED_REF_TO_<SCRIPT_FILE> file(new SCRIPT_FILE);
    file->Open("none.txt");
    EXPECT_FALSE(file->IsOpen());
    EXPECT_EQ(TakePendingErrorMessage(), "input file not found : none.txt");
    // Executing a file that is not open adds no entries and is reported as an Abort diagnostic,
    // not as an Error; control still returns to the caller.
    file->Execute();
    EXPECT_EQ(file->GetPropertyTable().GetEntryCount(), 0);
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Abort, "|"), "can't validate ItIsOpen|");
}

TEST_F(ScriptFileLineTest, EntriesKeepTheFileAndLineTheyWereWrittenFrom)
{
    SCRIPT_PREPROCESSOR_TEST_FOLDER folder;
    folder.Write("inc.txt", "\ndefine\n    x = 5\n    POSITION\n");
    COUNTED_REF_TO_<SCRIPT_FILE> file = ExecuteScriptText(
        folder,
        "#define PAIR(k)\n    k = 1\n    k = 2\ndefine\n    a = 1\n    PAIR(p)\n#include \"inc.txt\"\n"
        "define\n    b = 2\n");
    SCRIPT_PROPERTY_TABLE &table = file->GetPropertyTable();
    // A value set from code has no script line: its source path is empty and its line is NO_INDEX.
    table.SetValue("code", SCRIPT_EXPRESSION_VALUE(3));
    std::string places;
    for (INT32 index = 0; index < table.GetEntryCount(); ++index)
        places +=
            std::string(table.GetEntryPath(index).GetCharacters()) + "@" +
            table.GetEntrySourcePath(index).GetCharacters() + ":" +
            (table.GetEntrySourceLine(index) == NO_INDEX ? "none"
                                                         : std::to_string(table.GetEntrySourceLine(index))) +
            ";";
    EXPECT_EQ(
        places,
        "a@main.txt:5;p@main.txt:6;p@main.txt:6;x@inc.txt:3;section@inc.txt:4;b@main.txt:9;code@:none;");

    // Entries kept over a reload keep their place.
    table.ClearDefinedValues();
    // Of the seven entries the six from define commands are gone, and the one set from code
    // remains.
    ASSERT_EQ(table.GetEntryCount(), 1);
    EXPECT_EQ(table.GetEntrySourceLine(0), NO_INDEX);
}
