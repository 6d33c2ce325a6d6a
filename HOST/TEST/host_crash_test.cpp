/*
 * Checks the call stack walk and the crash handler by making known frames and real fatal signals.
 * The walk runs in the test process itself, while the signals are raised inside EXPECT_EXIT, so
 * that a child process dies and the parent reads the report it left in the test folder. The
 * installed handler is state of the whole process: an install inside a death statement goes with
 * the child, but one made in the parent has to be undone before the test ends.
 */
#include "HOST/CRASH/host_crash_handler.h"
#include "HOST/CRASH/host_stack_walk.h"
#include "HOST/TEST/host_test_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

// Named functions of the test program, so that the walks have known frames to find.
__attribute__((noinline)) std::vector<HOST_STACK_FRAME> WalkFromHostTestFunction(int depth)
{
    if (depth > 0)
        return WalkFromHostTestFunction(depth - 1);
    return WalkHostCallStack();
}

// The volatile write cannot be dropped although nobody reads the value, and noinline keeps the
// function as a frame of its own, which the report test expects as #0.
__attribute__((noinline)) void CrashInHostTestFunction(int *address)
{
    *static_cast<volatile int *>(address) = 1;
}

namespace
{
void NameCrashReport(char *name, std::uint32_t name_capacity, const HOST_DATE_TIME &utc_time)
{
    std::snprintf(name, name_capacity, "crash_%i_%i_%i-%i_%i.txt", utc_time.Year, utc_time.Month,
                  utc_time.Day, utc_time.Hour, utc_time.Second);
}

TEST(HostStackWalkTest, FramesCarryDemangledNames)
{
    // The calls with depth 2, 1 and 0 are expected as frames 0 to 2, innermost first. Frame 3 is
    // then their caller, hence at least four frames.
    const std::vector<HOST_STACK_FRAME> frames = WalkFromHostTestFunction(2);
    ASSERT_GE(frames.size(), 4u);
    for (int index = 0; index < 3; ++index)
    {
        EXPECT_EQ(frames[index].SymbolName, "WalkFromHostTestFunction(int)") << index;
        EXPECT_GT(frames[index].SymbolOffset, 0u);
        EXPECT_NE(frames[index].ModuleName.find("host_tests"), std::string::npos);
    }
    EXPECT_NE(frames[3].SymbolName, "WalkFromHostTestFunction(int)");
    // An argument far beyond the real depth of the stack must give an empty list.
    EXPECT_EQ(WalkHostCallStack(1000).size(), 0u);
    EXPECT_EQ(DemangleHostSymbol("_ZN3abc3defEv"), "abc::def()");
    EXPECT_EQ(DemangleHostSymbol("main"), "main");
}

TEST(HostCrashDeathTest, FaultWritesTheReportAndEndsByTheSignal)
{
    HOST_TEST_FOLDER folder("crash");
    const std::string report_path = folder.Get("Report.txt");
    // The pattern is matched against what the child wrote to stderr; the report outlives the child
    // because it is on disk.
    EXPECT_EXIT(
        {
            InstallHostCrashHandler(report_path.c_str());
            CrashInHostTestFunction(reinterpret_cast<int *>(std::uintptr_t(16)));
        },
        testing::KilledBySignal(SIGSEGV), "crash report written to .*Report.txt");
    const std::string report = folder.ReadFile("Report.txt");
    EXPECT_NE(report.find("signal: 11 SIGSEGV"), std::string::npos) << report;
    // Address 16 lies in the unmapped first page, so the write faults, and the report shows it in
    // hexadecimal as 0x10.
    EXPECT_NE(report.find("address: 0x10\n"), std::string::npos) << report;
    EXPECT_NE(report.find("call stack:\n  #0 0x"), std::string::npos) << report;
    EXPECT_NE(report.find("functions:\n  #0 CrashInHostTestFunction(int*)\n"), std::string::npos) << report;
}

TEST(HostCrashDeathTest, AbortNamesTheReportFromTheCrashTime)
{
    HOST_TEST_FOLDER folder("crash");
    const std::string folder_path = folder.Get();
    // With a naming callback the first argument is the folder, and the callback supplies only the
    // file name.
    EXPECT_EXIT(
        {
            InstallHostCrashHandler(folder_path.c_str(), NameCrashReport);
            std::abort();
        },
        testing::KilledBySignal(SIGABRT), "SIGABRT");
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder.Get()))
        names.push_back(entry.path().filename().string());
    ASSERT_EQ(names.size(), 1u);
    // rfind with position 0 tests for a prefix; this one fits the years 2000 to 2099.
    EXPECT_EQ(names[0].rfind("crash_20", 0), 0u) << names[0];
    EXPECT_NE(folder.ReadFile(names[0]).find("signal: 6 SIGABRT"), std::string::npos);
}

TEST(HostCrashDeathTest, UnwritableReportIsSaidNotWritten)
{
    HOST_TEST_FOLDER folder("crash");
    // The folder "missing" is never made, so the report cannot be created there. The process must
    // still end by its own signal.
    const std::string report_path = folder.Get("missing/report.txt");
    EXPECT_EXIT(
        {
            InstallHostCrashHandler(report_path.c_str());
            std::raise(SIGFPE);
        },
        testing::KilledBySignal(SIGFPE), "crash report could not be written to .*missing/report.txt");

    const std::string missing_folder = folder.Get("missing");
    EXPECT_EXIT(
        {
            InstallHostCrashHandler(missing_folder.c_str(), NameCrashReport, "Caption");
            std::raise(SIGFPE);
        },
        testing::KilledBySignal(SIGFPE),
        "Caption\nsignal: 8(.|\n)*Caption: .*missing/crash_.*\\.txt \\(not written\\)\n");
    EXPECT_FALSE(InstallHostCrashHandler(nullptr, NameCrashReport, std::string(300, 'c').c_str()));
}

TEST(HostCrashTest, UninstallPutsBackThePreviousHandler)
{
    HOST_TEST_FOLDER folder("crash");
    struct sigaction before;
    // A null new action makes sigaction only read the current one.
    sigaction(SIGSEGV, nullptr, &before);
    EXPECT_FALSE(IsHostCrashHandlerInstalled());
    ASSERT_TRUE(InstallHostCrashHandler(folder.Get("report.txt").c_str()));
    EXPECT_TRUE(IsHostCrashHandlerInstalled());
    struct sigaction during;
    sigaction(SIGSEGV, nullptr, &during);
    EXPECT_NE(during.sa_sigaction, before.sa_sigaction);
    // After this refused install the uninstall must still restore the handler found before the
    // first one.
    EXPECT_FALSE(InstallHostCrashHandler(nullptr, nullptr));
    UninstallHostCrashHandler();
    EXPECT_FALSE(IsHostCrashHandlerInstalled());
    struct sigaction after;
    sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
}
} // namespace
