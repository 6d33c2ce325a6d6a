#include "TOOLS/DATA/data_problem_collector.h"

namespace
{
std::vector<std::string> &GetCollectedProblems()
{
    static std::vector<std::string> problems;
    return problems;
}

void CollectProblem(DIAGNOSTIC_KIND kind, const char *source_path, INT32 line, const char *, const char *text)
{
    if (kind == DIAGNOSTIC_KIND::Log)
        return;
    std::string place = source_path != nullptr ? source_path : "";
    if (!place.empty() && line > 0)
        place += ":" + std::to_string(line);
    GetCollectedProblems().push_back((place.empty() ? "" : place + ": ") + text);
}
} // namespace

DATA_PROBLEM_COLLECTOR::DATA_PROBLEM_COLLECTOR()
{
    GetCollectedProblems().clear();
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
    return problems;
}
