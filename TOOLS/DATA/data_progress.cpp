/*
 * Counts finished parts and decides when the count is worth writing: after each part on a
 * terminal, or when a new quarter is reached in a log.
 */
#include "TOOLS/DATA/data_progress.h"

#include <utility>

DATA_PROGRESS::DATA_PROGRESS(std::FILE *output, bool it_is_terminal, std::string prefix, std::size_t total,
                             std::string what)
    : Output(output), ItIsTerminal(it_is_terminal), Prefix(std::move(prefix)), Total(total),
      What(std::move(what))
{
    if (ItIsTerminal)
        Show();
}

DATA_PROGRESS::~DATA_PROGRESS()
{
    if (ItHasOpenLine)
    {
        std::fputc('\n', Output);
        std::fflush(Output);
    }
}

void DATA_PROGRESS::Advance()
{
    // Calls past the total are ignored, which also keeps a total of 0 from reaching the division
    // below.
    if (Done == Total)
        return;
    ++Done;
    if (ItIsTerminal)
    {
        Show();
        return;
    }
    // A quarter is due once the parts done reach its share of the total.
    const std::size_t due_quarter_count = Done == Total ? 4 : Done * 4 / Total;
    // With a total of 10, lines come at 3, 5, 8 and 10; with 2, the first part gives 2 quarters at
    // once and one line.
    if (due_quarter_count > ShownQuarterCount)
    {
        ShownQuarterCount = due_quarter_count;
        Show();
    }
}

void DATA_PROGRESS::Show()
{
    const std::string line = Prefix + std::to_string(Done) + " of " + std::to_string(Total) + " " + What;
    if (ItIsTerminal)
    {
        std::fprintf(Output, "\r%s", line.c_str());
        ItHasOpenLine = Done != Total;
        if (!ItHasOpenLine)
            std::fputc('\n', Output);
    }
    else
        std::fprintf(Output, "%s\n", line.c_str());
    std::fflush(Output);
}
