#include "HOST/CLOCK/host_date_time.h"
#include "KERNEL/COMMON/DEBUG/debug_crash_handler.h"
#include "KERNEL/COMMON/DEBUG/debug_stack_walker.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

// Named functions, so that the walks and the report have known frames.
__attribute__((noinline)) void WalkFromDebugTestFunction(PRIMITIVE_TEXT &report)
{
    DEBUG_STACK_WALKER::GetInstance().CopyCallStack(report, 0);
}

__attribute__((noinline)) void CrashInDebugTestFunction(int *address)
{
    *static_cast<volatile int *>(address) = 1;
}

namespace
{
std::string FormatName(const HOST_DATE_TIME &date_time, UINT32 capacity = 64)
{
    PRIMITIVE_DATE date;
    PRIMITIVE_TIME time_of_day;
    SetDateAndTimeOfDay(date, time_of_day, date_time);
    char name[64] = "unchanged";
    FormatCrashDumpName(name, capacity, date, time_of_day);
    return name;
}

// The text with the characters a POSIX extended regular expression gives a meaning escaped.
std::string EscapeRegularExpression(const std::string &text)
{
    std::string escaped;
    for (const char character : text)
    {
        if (std::string("\\^$.|?*+()[]{}").find(character) != std::string::npos)
            escaped += '\\';
        escaped += character;
    }
    return escaped;
}

std::set<std::string> FindCrashDumps(const std::filesystem::path &folder)
{
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind("crash_", 0) == 0 && entry.path().extension() == ".mdmp")
            names.insert(name);
    }
    return names;
}
} // namespace

TEST(DebugCrashHandler, DumpNameHasNoLeadingZerosAndNoMinutes)
{
    struct CASE
    {
        HOST_DATE_TIME DateTime;
        const char *Name;
    };
    const CASE case_table[] = {
        {{2010, 3, 5, 9, 8, 7, 900}, "crash_2010_3_5-9_7.mdmp"},
        {{1999, 12, 31, 23, 59, 58, 500}, "crash_1999_12_31-23_58.mdmp"},
        {{2024, 1, 1, 0, 0, 0, 0}, "crash_2024_1_1-0_0.mdmp"},
        {{2024, 6, 30, 12, 34, 56, 500}, "crash_2024_6_30-12_56.mdmp"},
    };
    for (const CASE &row : case_table)
        EXPECT_EQ(FormatName(row.DateTime), row.Name);
    EXPECT_EQ(FormatName({2010, 3, 5, 9, 8, 7, 900}, 10), "crash_201") << "cut to the buffer";
}

TEST(DebugStackWalker, OneStaticWalkerNamesTheCallers)
{
    EXPECT_EQ(&DEBUG_STACK_WALKER::GetInstance(), &DEBUG_STACK_WALKER::GetInstance());
    PRIMITIVE_TEXT report;
    WalkFromDebugTestFunction(report);
    const std::string text = report.GetCharacters();
    EXPECT_EQ(text.rfind("#0 0x", 0), 0u) << text;
    const size_t first_line_end = text.find('\n');
    EXPECT_NE(text.substr(0, first_line_end).find("(WalkFromDebugTestFunction(PRIMITIVE_TEXT&)+0x"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("kernel_tests"), std::string::npos);
}

TEST(DebugCrashHandlerDeathTest, FaultWritesTheDumpBesideTheProgram)
{
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::set<std::string> before = FindCrashDumps(folder);
    // The report goes to standard error too, ending with the dump's path beside the program; a
    // dump that could not be written would end in " (not written)". Runs of the program side by
    // side may write dumps of the same name, so only standard error is read.
    EXPECT_EXIT(
        {
            if (!InstallCrashHandler().IsInstalled())
                std::exit(3);
            CrashInDebugTestFunction(reinterpret_cast<int *>(std::uintptr_t(16)));
        },
        testing::KilledBySignal(SIGSEGV),
        "Crash dump file\nsignal: 11 SIGSEGV(.|\n)*\n  #0 CrashInDebugTestFunction\\(int\\*\\)\n(.|\n)*"
        "Crash dump file: " +
            EscapeRegularExpression(folder.string()) + "/crash_[0-9]+_[0-9]+_[0-9]+-[0-9]+_[0-9]+\\.mdmp\n$");

    // The dumps written since, this run's and those of runs beside it, go.
    for (const std::string &name : FindCrashDumps(folder))
    {
        if (before.count(name) != 0)
            continue;
        std::stringstream report;
        report << std::ifstream(folder / name).rdbuf();
        if (report.str().find("CrashInDebugTestFunction") != std::string::npos)
            std::filesystem::remove(folder / name);
    }
}
