/*
 * Gathers reported problems into two process-wide lists, with and without places, through a hook
 * that stays installed for a collector's lifetime. Taking either form empties both lists, so each
 * problem is handed out once.
 */
#include "TOOLS/DATA/data_problem_collector.h"

namespace
{
std::vector<std::string> &GetCollectedProblems()
{
    static std::vector<std::string> problems;
    return problems;
}

// The texts of the collected problems, without their places.
std::vector<std::string> &GetCollectedTexts()
{
    static std::vector<std::string> texts;
    return texts;
}

void CollectProblem(DIAGNOSTIC_KIND kind, const char *source_path, INT32 line, const char *, const char *text)
{
    if (kind == DIAGNOSTIC_KIND::Log)
        return;
    std::string place = source_path != nullptr ? source_path : "";
    if (!place.empty() && line > 0)
        place += ":" + std::to_string(line);
    GetCollectedProblems().push_back((place.empty() ? "" : place + ": ") + text);
    GetCollectedTexts().push_back(text);
}
} // namespace

DATA_PROBLEM_COLLECTOR::DATA_PROBLEM_COLLECTOR()
{
    // The lists are shared by all collectors, so a new one starts by dropping whatever was not yet
    // taken.
    GetCollectedProblems().clear();
    GetCollectedTexts().clear();
    PreviousHook = SetDiagnosticHook(CollectProblem);
}

DATA_PROBLEM_COLLECTOR::~DATA_PROBLEM_COLLECTOR()
{
    SetDiagnosticHook(PreviousHook);
}

std::vector<std::string> DATA_PROBLEM_COLLECTOR::TakeProblems()
{
    std::vector<std::string> problems;
    problems.swap(GetCollectedProblems());
    GetCollectedTexts().clear();
    return problems;
}

std::vector<std::string> DATA_PROBLEM_COLLECTOR::TakeProblemTexts()
{
    std::vector<std::string> texts;
    texts.swap(GetCollectedTexts());
    GetCollectedProblems().clear();
    return texts;
}
