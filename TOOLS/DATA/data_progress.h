#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// The count of a long step's finished parts, shown while the step runs: on a terminal one line
// written again in place after each part, in a log one line at each quarter of the total.
class DATA_PROGRESS
{
public:
    // The line reads "<prefix><done> of <total> <what>" on the output, a terminal or not; on a
    // terminal it shows 0 at once.
    DATA_PROGRESS(std::FILE *output, bool it_is_terminal, std::string prefix, std::size_t total,
                  std::string what);
    // Ends a line left open on a terminal, so that what follows starts a line of its own.
    ~DATA_PROGRESS();
    DATA_PROGRESS(const DATA_PROGRESS &) = delete;
    DATA_PROGRESS &operator=(const DATA_PROGRESS &) = delete;

    // Counts one more part done and shows the count when it is due.
    void Advance();

private:
    void Show();

    std::FILE *Output;
    bool ItIsTerminal;
    std::string Prefix;
    std::size_t Total;
    std::string What;
    std::size_t Done = 0;
    // The quarters of the total shown so far in a log.
    std::size_t ShownQuarterCount = 0;
    bool ItHasOpenLine = false;
};
