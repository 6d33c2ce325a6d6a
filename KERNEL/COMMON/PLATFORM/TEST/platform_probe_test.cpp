/*
 * Checks the processor and memory probes with fixed inputs first and then on the machine running
 * the test, where only the log's form and the relations between the values can be foretold.
 */
#include "KERNEL/COMMON/PLATFORM/platform_probe_pc_xbox.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <gtest/gtest.h>

#include <string>

TEST(PlatformProbe, ProcessorFrequencyIsLoggedOrZero)
{
    TEST_DIAGNOSTICS diagnostics;
    EXPECT_EQ(ReportProcessorFrequency(0), 0u);
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log), "Could not open key registry\n");
    // The collected texts are joined, so the earlier message has to go before the next is
    // compared.
    diagnostics.Clear();
    EXPECT_EQ(ReportProcessorFrequency(2400), 2400u);
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log), "Processor frequency :2400 MHz\n");

    diagnostics.Clear();
    const UINT32 megahertz = GetProcessorFrequency();
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log),
              megahertz == 0 ? std::string("Could not open key registry\n")
                             : "Processor frequency :" + std::to_string(megahertz) + " MHz\n");
}

TEST(PlatformProbe, MemoryCountsSaturateInsteadOfWrapping)
{
    EXPECT_EQ(SaturateByteCount(268435456u), 268435456u);
    EXPECT_EQ(SaturateByteCount(0xFFFFFFFFu), 0xFFFFFFFFu);
    // Cut to 32 bits, 8 GiB would become 0.
    EXPECT_EQ(SaturateByteCount(8ull << 30), 0xFFFFFFFFu) << "an 8 GiB machine passes the 256 MiB check";
    // Wrapping would turn this count into 5.
    EXPECT_EQ(SaturateByteCount(0x100000000ull + 5), 0xFFFFFFFFu);

    const UINT32 total = GetTotalPhysicalMemory();
    const UINT32 available = GetAvailablePhysicalMemory();
    // This needs a machine with at least 256 MiB of memory.
    EXPECT_GE(total, 268435456u);
    EXPECT_GT(available, 0u);
    EXPECT_LE(available, total);
}
