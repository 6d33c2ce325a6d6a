#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <string>
#include <vector>

// Collects the failed checks, errors and warnings that the engine's readers report while it
// lives (logs pass by), each as "<source>:<line>: <text>", "<source>: <text>" or the text alone.
class DATA_PROBLEM_COLLECTOR
{
public:
    // Starts collecting, in place of the diagnostic hook there was.
    DATA_PROBLEM_COLLECTOR();
    // Puts the former hook back.
    ~DATA_PROBLEM_COLLECTOR();
    DATA_PROBLEM_COLLECTOR(const DATA_PROBLEM_COLLECTOR &) = delete;
    DATA_PROBLEM_COLLECTOR &operator=(const DATA_PROBLEM_COLLECTOR &) = delete;

    // Answers the problems collected so far and forgets them.
    std::vector<std::string> TakeProblems();
    // Answers the problems' texts alone, without their source places, and forgets them.
    std::vector<std::string> TakeProblemTexts();

private:
    DIAGNOSTIC_HOOK PreviousHook;
};
