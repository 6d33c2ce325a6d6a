/*
 * Checks how a command line is cut into arguments, how one is joined from a main-style vector, and
 * what the program entry hands to the wrapper. The helpers copy the arguments into strings at
 * once, because the vector points into a text that is gone after the call.
 */
#include "KERNEL/COMMON/PLATFORM/platform_entry_pc_xbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> Cut(const char *command_line)
{
    PRIMITIVE_TEXT text(command_line);
    PLATFORM_ARGUMENT_ARRAY argument_array;
    CutCommandLine(text, argument_array);
    std::vector<std::string> arguments;
    for (INT32 index = 0; index < argument_array.GetItemCount(); ++index)
        arguments.push_back(argument_array[index]);
    return arguments;
}

// The wrapper is a plain function pointer and can capture nothing, so it leaves what it saw here.
std::vector<std::string> SeenArguments;

INT32 RecordArguments(INT32 argument_count, char **argument_table)
{
    SeenArguments.assign(argument_table, argument_table + argument_count);
    // A non-zero value shows that the entry returns the wrapper's own result.
    return 7;
}
} // namespace

TEST(PlatformEntry, CutsAtBlanksOutsideQuotes)
{
    struct CASE
    {
        const char *CommandLine;
        std::vector<std::string> Arguments;
    };
    // The rows fix the edge cases: a tab does not separate, leading and trailing blanks give no
    // empty argument, a quote left open runs to the end, and quotes may begin inside a word.
    const CASE case_table[] = {
        {"", {"main.exe"}},
        {"a  \"b c\"  d", {"main.exe", "a", "\"b c\"", "d"}},
        {"a\tb", {"main.exe", "a\tb"}},
        {"\"\"", {"main.exe", "\"\""}},
        {"   a b   ", {"main.exe", "a", "b"}},
        {"   ", {"main.exe"}},
        {"a \"b c d", {"main.exe", "a", "\"b c d"}},
        {"x\"y z\"w v", {"main.exe", "x\"y z\"w", "v"}},
    };
    for (const CASE &row : case_table)
        EXPECT_EQ(Cut(row.CommandLine), row.Arguments) << "[" << row.CommandLine << "]";
}

TEST(PlatformEntry, JoinedArgumentsCutBackAsMainGaveThem)
{
    const char *const argument_table[] = {"./diza", "-window", "two words", "x"};
    PRIMITIVE_TEXT command_line;
    JoinCommandLine(command_line, 4, argument_table);
    EXPECT_STREQ(command_line.GetCharacters(), "-window \"two words\" x");
    EXPECT_EQ(Cut(command_line.GetCharacters()),
              (std::vector<std::string>{"main.exe", "-window", "\"two words\"", "x"}));

    // With a count of 1 there is only the program's name, which is not joined; the text of the
    // earlier call must be gone too.
    JoinCommandLine(command_line, 1, argument_table);
    EXPECT_EQ(command_line.GetCharacterCount(), 0);
}

TEST(PlatformEntry, RunsTheWrapperWithTheVectorAndStoresTheHandle)
{
    static const int image = 0;
    EXPECT_EQ(RunProgramEntry(&image, "a  \"b c\"  d", RecordArguments), 7);
    EXPECT_EQ(SeenArguments, (std::vector<std::string>{"main.exe", "a", "\"b c\"", "d"}));
    EXPECT_EQ(GetApplicationInstanceHandle(), &image);
}
