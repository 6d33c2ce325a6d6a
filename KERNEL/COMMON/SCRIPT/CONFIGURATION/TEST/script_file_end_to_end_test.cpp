/*
 * Runs complete configuration scripts through SCRIPT_FILE and checks what they leave behind: table
 * entries, objects, static members, property sets and diagnostics. The first test executes a
 * script that pulls in a second file, the next damages the same two texts at random, and the last
 * compares stored table values with what the evaluator gives for the macro-expanded text. Files
 * have to be written to the folder before execution starts. Errors pass through one pending
 * message, which the tests take or clear around a run.
 */
#include "KERNEL/COMMON/META/TEST/meta_test_fresh_types.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/TEST/script_file_test_support.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_plain_evaluator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace
{
class ScriptFileEndToEndTest : public SCRIPT_FILE_TEST
{
protected:
    // googletest builds a new fixture for each test, so each test starts with a folder object of
    // its own.
    SCRIPT_PREPROCESSOR_TEST_FOLDER Folder;
    // The scripts declare their type anew in each test.
    META_TEST_FRESH_TYPES FreshTypes{"TEST_END_TO_END_"};
};

// The entries of the table as "path=text" lines in entry order.
std::string GetEntryLines(const SCRIPT_PROPERTY_TABLE &table)
{
    // Entries are listed as stored, so opened sections show up too, as "section=NAME\", and a path
    // stored twice gives two lines.
    std::string entries;
    for (INT32 index = 0; index < table.GetEntryCount(); ++index)
        entries += std::string(table.GetEntryPath(index).GetCharacters()) + "=" +
                   table.GetEntry(index).Value.GetText().GetCharacters() + "\n";
    return entries;
}

// The numbers are chosen to be followed by hand. WIDTH is 640, so the first branch is taken and
// SCREEN\Width becomes 640 * 2 = 1280; Level is then 1280 / 10 = 128. Since that branch ran,
// "#elseif true" must not replace the width with 2. The "--" inside the title is text, while the
// one after it starts a comment. Label is indented with a tab, which counts as four blanks.
const char MainText[] = "-- settings of the test game\n"
                        "#define\n"
                        "    WIDTH = 640\n"
                        "#define SCALE(v)\n"
                        "    v * 2\n"
                        "#include \"rendering.txt\"\n"
                        "#if WIDTH > 320\n"
                        "    define\n"
                        "        SCREEN\n"
                        "            Width = SCALE(WIDTH)\n"
                        "            Title = \"judo -- main\" -- a comment after a text\n"
                        "#elseif true\n"
                        "    define\n"
                        "        SCREEN\n"
                        "            Width = 2\n"
                        "#else\n"
                        "    define\n"
                        "        SCREEN\n"
                        "            Width = 1\n"
                        "#endif\n"
                        "declare TEST_END_TO_END_SETTINGS : TEST_SCRIPT_GLOBALS\n"
                        "    gain : REAL\n"
                        "create main_settings : TEST_END_TO_END_SETTINGS\n"
                        "    Level = SCREEN\\Width / 10\n"
                        "    Gain = 0.5\n"
                        "initialize TEST_SCRIPT_GLOBALS\n"
                        "\tLabel = \"from script\"\n"
                        "    Numbers\n"
                        "        * = 1\n"
                        "        + = 2\n"
                        "set TEST_END_TO_END_SET\n"
                        "    volume = 0.75\n"
                        "tag\n"
                        "    checked = SCREEN\\Width\n"
                        "execute\n"
                        "    TEST_SCRIPT_GLOBALS.Count = RENDERING\\FOG\\Density * 100\n"
                        "define\n"
                        "    GAME\\RULES\\\n"
                        "        Rounds = 3\n";

// Included ahead of the conditions in MainText, so that Density is known when the execute command
// computes 0.25 * 100.
const char RenderingText[] = "define\n"
                             "    RENDERING\n"
                             "        FOG\n"
                             "            Density = 0.25\n"
                             "            Enabled = true\n";
} // namespace

TEST_F(ScriptFileEndToEndTest, AFileWithEveryCommandFillsTheTable)
{
    // The include is looked up while the script executes, so its file has to exist first.
    Folder.Write("rendering.txt", RenderingText);
    COUNTED_REF_TO_<SCRIPT_FILE> file = ExecuteScriptText(Folder, MainText);
    EXPECT_EQ(TakePendingErrorMessage(), "");
    EXPECT_EQ(GetEntryLines(file->GetPropertyTable()), "section=RENDERING\\\n"
                                                       "RENDERING\\section=RENDERING\\FOG\\\n"
                                                       "RENDERING\\FOG\\Density=0.250000\n"
                                                       "RENDERING\\FOG\\Enabled=true\n"
                                                       "section=SCREEN\\\n"
                                                       "SCREEN\\Width=1280\n"
                                                       "SCREEN\\Title=judo -- main\n"
                                                       "GAME\\RULES\\Rounds=3\n");
    META_OBJECT_REF settings;
    ASSERT_TRUE(file->GetObjectTable().FindObject(settings, "main_settings"));
    // The cast holds because the script declares TEST_END_TO_END_SETTINGS with TEST_SCRIPT_GLOBALS
    // as its base.
    EXPECT_EQ(static_cast<TEST_SCRIPT_GLOBALS *>(settings.Get())->Level, 128);
    SCRIPT_EXPRESSION_VALUE gain;
    // The gain attribute exists only in the script's declaration, so there is no C++ member to
    // read and the value is fetched by name through the evaluator. It is declared as "gain" but
    // set and read as "Gain".
    ASSERT_TRUE(file->GetVariableEvaluator().GetObjectAttribute(
        gain, settings.Get(), *META_TYPE_TABLE::GetInstance().GetType(META_TEXT("TEST_END_TO_END_SETTINGS")),
        "Gain"));
    // 0.5 has an exact binary form, so comparing for equality is sound; the same goes for 0.75
    // below.
    EXPECT_EQ(gain.GetReal(), 0.5f);
    EXPECT_EQ(std::string(TEST_SCRIPT_GLOBALS::Label.GetCharacters()), "from script");
    ASSERT_EQ(TEST_SCRIPT_GLOBALS::Numbers.GetItemCount(), 2);
    EXPECT_EQ(TEST_SCRIPT_GLOBALS::Count, 25);
    INT32 index;
    // The script names the set without "#", but it is registered in the table with that prefix.
    ASSERT_TRUE(PRIMITIVE_PROPERTY_SET_TABLE::GetInstance()->FindTableIndex(
        PRIMITIVE_NAME("#TEST_END_TO_END_SET"), index));
    EXPECT_EQ(PRIMITIVE_PROPERTY_SET(index).GetReal(PRIMITIVE_NAME("volume")), 0.75f);
}

// Mutated configuration files never crash or hang, and every error is told with a file of the
// execution and a line of that file; the last one stays pending.
TEST_F(ScriptFileEndToEndTest, MutatedFilesGiveMessagesWithFileAndLine)
{
    // The originals stay untouched and are copied in each iteration, so damage does not pile up
    // from one iteration to the next.
    const std::string base_texts[2] = {MainText, RenderingText};
    const char *const file_names[2] = {"main.txt", "rendering.txt"};
    // Mostly characters that carry meaning in a script, such as blanks, quotes, comment dashes and
    // operators, so that an insertion is likely to change how a line is read.
    const std::string inserted = " \t\n\"-#:=()\\*+~,.0123456789aAzZ_@";
    // The fixed seed repeats the same mutations on each run, which lets a failure be reproduced.
    std::mt19937 random(20240611);
    // One object serves all iterations, so state left over from a faulty script would show up in
    // the following runs.
    COUNTED_REF_TO_<SCRIPT_FILE> file(new SCRIPT_FILE);
    INT32 error_count = 0;
    for (INT32 iteration = 0; iteration < 200; ++iteration)
    {
        std::string texts[2] = {base_texts[0], base_texts[1]};
        const INT32 mutation_count = 1 + INT32(random() % 4);
        for (INT32 mutation = 0; mutation < mutation_count; ++mutation)
        {
            std::string &text = texts[random() % 2];
            // Erasing can use up a text, and the modulo by its size below would then divide by
            // zero.
            if (text.empty())
                text = "define\n";
            // Finds the line around the chosen place, with its line feed. In "ab\ncd\n" place 4
            // gives start 3 and end 6, which is "cd\n". If the place is itself a line feed, as
            // place 2 is, start and end are both 3: the range is empty, so copying or erasing it
            // changes nothing.
            const size_t place = random() % text.size();
            const size_t line_start =
                text.rfind('\n', place) == std::string::npos ? 0 : text.rfind('\n', place) + 1;
            const size_t line_end =
                text.find('\n', place) == std::string::npos ? text.size() : text.find('\n', place) + 1;
            switch (random() % 5)
            {
            case 0:
                text.erase(place, 1);
                break;
            case 1:
                text.insert(place, 1, inserted[random() % inserted.size()]);
                break;
            case 2:
                text.insert(line_start, text.substr(line_start, line_end - line_start));
                break;
            case 3:
                text.erase(line_start, line_end - line_start);
                break;
            // Adds one to four blanks; four make a full indentation step, fewer leave the line
            // between two steps.
            default:
                text.insert(line_start, std::string(1 + random() % 4, ' '));
                break;
            }
        }
        SCOPED_TRACE(texts[0] + "----\n" + texts[1]);
        // Both files are written even if just one was changed, because the other may still hold
        // the damage of the previous iteration.
        Folder.Write(file_names[0], texts[0]);
        Folder.Write(file_names[1], texts[1]);
        TEST_DIAGNOSTICS diagnostics;
        // Without this an error of the previous iteration could be taken for one of this run when
        // the pending message is compared below.
        ClearPendingError();
        file->SetPropertyTable(new SCRIPT_PROPERTY_TABLE);
        file->Open(file_names[0]);
        file->Execute();
        file->Close();

        std::string last_error;
        for (const TEST_DIAGNOSTIC &diagnostic : diagnostics.GetDiagnostics())
        {
            if (diagnostic.Kind != DIAGNOSTIC_KIND::Error)
                continue;
            ++error_count;
            // A path other than "main.txt" is taken as the second file, and the comparison that
            // follows fails if it is not that one either.
            const INT32 file_index = diagnostic.SourcePath == file_names[0] ? 0 : 1;
            EXPECT_EQ(diagnostic.SourcePath, file_names[file_index]);
            // The line feeds plus one, so that text after the last line feed counts as a line:
            // "a\nb" has two.
            const INT32 line_count =
                INT32(std::count(texts[file_index].begin(), texts[file_index].end(), '\n')) + 1;
            EXPECT_GE(diagnostic.Line, 1);
            EXPECT_LE(diagnostic.Line, line_count);
            last_error = diagnostic.Text;
        }
        // With no error in the run last_error is still empty, so this also demands that nothing is
        // pending.
        EXPECT_EQ(TakePendingErrorMessage(), last_error);
    }
    // The mutations do make faulty files.
    EXPECT_GT(error_count, 50);
}

TEST_F(ScriptFileEndToEndTest, ValuesReadAtOnceEqualTheTreesAfterTheMacrosExpand)
{
    const COUNTED_REF_TO_<SCRIPT_FILE> file =
        ExecuteScriptText(Folder, "#define\n"
                                  "    BASE = 12\n"
                                  "    HALF = 2.5\n"
                                  "    NAME = \"item\"\n"
                                  "    YES = true\n"
                                  "define\n"
                                  "    VALUES\n"
                                  "        Count = BASE * 3 + BASE - 7\n"
                                  "        Ratio = (BASE + HALF) / (BASE + 0.25)\n"
                                  "        Label = NAME .. \" -- \" .. \"12\"\n"
                                  "        Flag = (BASE > 3) and not (HALF < 1)\n"
                                  "        Cut = BASE -- a comment\n"
                                  "        Yes = YES\n"
                                  "        Pi = REAL.Pi * BASE\n"
                                  "        Back = VALUES\\Count + 1\n"
                                  "        Wrong = BASE .. 1\n");
    EXPECT_EQ(TakePendingErrorMessage(), "");
    struct CASE
    {
        const char *Path;
        // The value's text once its macros are expanded, and whether it is plain.
        const char *ExpandedText;
        // The result expected from the plain evaluator. It is false where the text holds a name to
        // look up, such as REAL.Pi or VALUES\Count, and for joining a number with "..".
        bool ItIsPlain;
    };
    const CASE cases[] = {
        {"VALUES\\Count", "12 * 3 + 12 - 7", true},
        {"VALUES\\Ratio", "(12 + 2.5) / (12 + 0.25)", true},
        {"VALUES\\Label", "\"item\" .. \" -- \" .. \"12\"", true},
        {"VALUES\\Flag", "(12 > 3) and not (2.5 < 1)", true},
        {"VALUES\\Cut", "12", true},
        {"VALUES\\Yes", "BOOL.True", false},
        {"VALUES\\Pi", "REAL.Pi * 12", false},
        {"VALUES\\Back", "VALUES\\Count + 1", false},
        {"VALUES\\Wrong", "12 .. 1", false},
    };
    SCRIPT_EXPRESSION_EVALUATOR &evaluator = file->GetEvaluator();
    // Needed for VALUES\Back, whose tree looks up VALUES\Count: 12 * 3 + 12 - 7 = 41, so Back is
    // 42.
    evaluator.SetPropertyTable(&file->GetPropertyTable());
    for (const CASE &test_case : cases)
    {
        SCRIPT_EXPRESSION_VALUE plain_value;
        EXPECT_EQ(SCRIPT_EXPRESSION_PLAIN_EVALUATOR::Evaluate(plain_value, test_case.ExpandedText),
                  test_case.ItIsPlain)
            << test_case.Path;
        SCRIPT_EXPRESSION_VALUE tree_value;
        evaluator.EvaluateThroughTree(tree_value, PRIMITIVE_TEXT(test_case.ExpandedText), PRIMITIVE_TEXT(),
                                      false);
        EXPECT_EQ(TakePendingErrorMessage(), "") << test_case.Path;
        const SCRIPT_EXPRESSION_VALUE *value;
        ASSERT_TRUE(file->GetPropertyTable().FindValue(value, PRIMITIVE_TEXT(test_case.Path)))
            << test_case.Path;
        // The type is compared besides the text, since the number 12 and the text "12" would read
        // the same.
        EXPECT_EQ(value->GetType(), tree_value.GetType()) << test_case.Path;
        EXPECT_STREQ(value->GetText().GetCharacters(), tree_value.GetText().GetCharacters())
            << test_case.Path;
    }
    // Takes the table away from the evaluator again, so that it keeps no pointer to it after the
    // comparison.
    evaluator.SetPropertyTable(nullptr);
}
