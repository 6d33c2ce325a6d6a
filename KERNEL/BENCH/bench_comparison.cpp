#include "KERNEL/BENCH/bench_comparison.h"

#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
struct COMPARISON
{
    std::string Name;
    std::string ReferenceLabel;
    REAL64 GoalRatio = 0.0;
    REAL64 EngineSeconds = -1.0;
    REAL64 ReferenceSeconds = -1.0;
};

std::vector<COMPARISON> &GetComparisons()
{
    static std::vector<COMPARISON> comparisons;
    return comparisons;
}

COMPARISON *FindComparison(const std::string &name)
{
    for (COMPARISON &comparison : GetComparisons())
    {
        if (comparison.Name == name)
            return &comparison;
    }
    return nullptr;
}

// Prints a time of seconds in the unit that keeps three digits before the point at most.
std::string FormatSeconds(REAL64 seconds)
{
    char text[32];
    if (seconds >= 1.0)
        std::snprintf(text, sizeof(text), "%8.3f s ", seconds);
    else if (seconds >= 1e-3)
        std::snprintf(text, sizeof(text), "%8.3f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof(text), "%8.3f us", seconds * 1e6);
    return text;
}

// Prints one line per comparison once every run is over; other runs print alone.
class COMPARISON_REPORTER : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context &context) override
    {
        std::printf("%-40s %-13s %-24s %-7s %s\n", "comparison (time of one run)", "engine", "reference",
                    "ratio", "goal");
        return true;
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
        {
            if (run.run_type != Run::RT_Iteration)
                continue;
            // The registered name, without the suffixes of fixed iterations or manual time.
            const std::string full_name = run.run_name.function_name;
            if (run.error_occurred)
            {
                std::printf("%-40s failed: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
                continue;
            }
            if (run.iterations == 0)
                continue;
            const REAL64 seconds = run.real_accumulated_time / REAL64(run.iterations);
            const size_t slash = full_name.rfind('/');
            COMPARISON *comparison =
                slash == std::string::npos ? nullptr : FindComparison(full_name.substr(0, slash));
            if (comparison == nullptr)
            {
                std::printf("%-40s %s\n", run.benchmark_name().c_str(), FormatSeconds(seconds).c_str());
                continue;
            }
            // Of repeated runs the fastest counts: the others met more of the machine's noise.
            const std::string side = full_name.substr(slash + 1);
            REAL64 &side_seconds =
                side == "engine" ? comparison->EngineSeconds : comparison->ReferenceSeconds;
            if (side_seconds < 0.0 || seconds < side_seconds)
                side_seconds = seconds;
        }
    }

    void Finalize() override
    {
        for (const COMPARISON &comparison : GetComparisons())
        {
            if (comparison.EngineSeconds >= 0.0 && comparison.ReferenceSeconds >= 0.0)
                PrintComparison(comparison);
        }
        std::fflush(stdout);
    }

private:
    static void PrintComparison(const COMPARISON &comparison)
    {
        const REAL64 ratio = comparison.EngineSeconds / comparison.ReferenceSeconds;
        const std::string reference =
            FormatSeconds(comparison.ReferenceSeconds) + " " + comparison.ReferenceLabel;
        std::printf("%-40s %s  %-24s %5.2f   %s %.2f\n", comparison.Name.c_str(),
                    FormatSeconds(comparison.EngineSeconds).c_str(), reference.c_str(), ratio,
                    ratio <= comparison.GoalRatio ? "met    <=" : "missed <=", comparison.GoalRatio);
    }
};
} // namespace

namespace
{
// Notes the comparison for the report; answers the prefix of its two sides' names.
std::string AddComparison(const char *name, const char *reference_label, REAL64 goal_ratio)
{
    COMPARISON comparison;
    comparison.Name = name;
    comparison.ReferenceLabel = reference_label;
    comparison.GoalRatio = goal_ratio;
    GetComparisons().push_back(comparison);
    return std::string(name) + "/";
}
} // namespace

void RegisterComparison(const char *name, const char *reference_label, REAL64 goal_ratio,
                        BENCH_FUNCTION engine_function, BENCH_FUNCTION reference_function)
{
    const std::string prefix = AddComparison(name, reference_label, goal_ratio);
    benchmark::RegisterBenchmark((prefix + "engine").c_str(), engine_function)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "reference").c_str(), reference_function)
        ->Unit(benchmark::kMillisecond);
}

void RegisterTimedComparison(const char *name, const char *reference_label, REAL64 goal_ratio,
                             BENCH_FUNCTION engine_function, BENCH_FUNCTION reference_function,
                             INT32 iteration_count)
{
    const std::string prefix = AddComparison(name, reference_label, goal_ratio);
    for (const auto &[side, function] :
         {std::pair("engine", engine_function), std::pair("reference", reference_function)})
        benchmark::RegisterBenchmark((prefix + side).c_str(), function)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(iteration_count)
            ->Repetitions(1);
}

void RegisterFastestTimedComparison(const char *name, const char *reference_label, REAL64 goal_ratio,
                                    BENCH_FUNCTION engine_function, BENCH_FUNCTION reference_function,
                                    INT32 run_count)
{
    const std::string prefix = AddComparison(name, reference_label, goal_ratio);
    // The library runs the benchmarks in the order they were registered.
    for (INT32 run = 0; run < run_count; ++run)
        for (const auto &[side, function] :
             {std::pair("engine", engine_function), std::pair("reference", reference_function)})
            benchmark::RegisterBenchmark((prefix + side).c_str(), function)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(1);
}

namespace
{
// Prints the failures the engine reports, as the game does: a benchmark whose engine side
// failed says so beside its figures.
void PrintReportedError(DIAGNOSTIC_KIND kind, const char *, INT32, const char *, const char *text)
{
    if (kind != DIAGNOSTIC_KIND::Error || text == nullptr)
        return;
    int length = int(std::strlen(text));
    while (length > 0 && text[length - 1] == '\n')
        --length;
    std::fprintf(stderr, "error reported: %.*s\n", length, text);
}
} // namespace

int main(int argument_count, char **arguments)
{
    SetDiagnosticHook(&PrintReportedError);
    // Each side runs five times in a row and its fastest run counts, the first ones warming up;
    // timed comparisons run once. Flags given on the command line come after this one and win.
    std::vector<char *> argument_array(arguments, arguments + argument_count);
    char repetitions[] = "--benchmark_repetitions=5";
    argument_array.insert(argument_array.begin() + (argument_count > 0 ? 1 : 0), repetitions);
    int full_count = int(argument_array.size());
    argument_array.push_back(nullptr);
    benchmark::Initialize(&full_count, argument_array.data());
    argument_count = full_count;
    arguments = argument_array.data();
    if (benchmark::ReportUnrecognizedArguments(argument_count, arguments))
        return 1;
    // The modules start as in the game: the file system, the grammar rules of the scripts.
    InitializeModules();
    COMPARISON_REPORTER reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    ShutdownModules();
    return 0;
}
