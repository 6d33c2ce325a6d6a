/*
 * Checks the text DATA_PROGRESS writes while work advances, in both its log form and its terminal
 * form. GetProgressText sends the output to a temporary file, advances part by part and returns
 * what was written, and one table of cases compares that with the exact text expected.
 */
#include "TOOLS/DATA/data_progress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
// What the progress writes for the parts done, read back from a temporary file.
std::string GetProgressText(bool it_is_terminal, std::size_t total, std::size_t done)
{
    std::FILE *file = std::tmpfile();
    if (file == nullptr)
        return "(no temporary file)";
    {
        // The inner block ends the progress before the file is read. A terminal line stopped at 1
        // of 3 gets its line end only when the object is destroyed, so reading earlier would miss
        // it.
        DATA_PROGRESS progress(file, it_is_terminal, "tool: ", total, "drawn");
        for (std::size_t part = 0; part < done; ++part)
            progress.Advance();
    }
    std::string text;
    std::rewind(file);
    for (int character = std::fgetc(file); character != EOF; character = std::fgetc(file))
        text.push_back(char(character));
    std::fclose(file);
    return text;
}
} // namespace

TEST(DataProgress, ALogGetsALineAQuarterAndATerminalOneLineWrittenAgain)
{
    struct CASE
    {
        const char *Name;
        bool ItIsTerminal;
        std::size_t Total;
        std::size_t Done;
        std::string Text;
    };
    // With 20 parts a quarter is 5, so 12 parts give lines at 5 and 10 and none at 12. With a
    // total of 2, parts 3 to 5 write nothing.
    const CASE cases[] = {
        {"a log, every quarter", false, 1236, 1236,
         "tool: 309 of 1236 drawn\ntool: 618 of 1236 drawn\ntool: 927 of 1236 drawn\ntool: 1236 of 1236 "
         "drawn\n"},
        {"a log, fewer parts than quarters", false, 3, 3,
         "tool: 1 of 3 drawn\ntool: 2 of 3 drawn\ntool: 3 of 3 drawn\n"},
        {"a log, stopped short", false, 20, 12, "tool: 5 of 20 drawn\ntool: 10 of 20 drawn\n"},
        {"a log, parts beyond the total", false, 2, 5, "tool: 1 of 2 drawn\ntool: 2 of 2 drawn\n"},
        {"a terminal, to the end", true, 3, 3,
         "\rtool: 0 of 3 drawn\rtool: 1 of 3 drawn\rtool: 2 of 3 drawn\rtool: 3 of 3 drawn\n"},
        {"a terminal, stopped short: the line still ends", true, 3, 1,
         "\rtool: 0 of 3 drawn\rtool: 1 of 3 drawn\n"},
    };
    for (const CASE &test_case : cases)
        EXPECT_EQ(GetProgressText(test_case.ItIsTerminal, test_case.Total, test_case.Done), test_case.Text)
            << test_case.Name;
}
