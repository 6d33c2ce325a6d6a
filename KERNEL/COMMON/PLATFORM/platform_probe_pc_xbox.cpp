/*
 * Answers start-up questions about the processor clock and physical memory from the host's own
 * probes, passing the clock rate through one debug log line and clamping byte counts to 32 bits.
 */
#include "KERNEL/COMMON/PLATFORM/platform_probe_pc_xbox.h"

#include "HOST/CLOCK/host_probe.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

UINT32 GetProcessorFrequency()
{
    return ReportProcessorFrequency(GetHostProcessorFrequency());
}

UINT32 ReportProcessorFrequency(UINT32 megahertz)
{
    if (megahertz == 0)
        LogText("Could not open key registry\n");
    else
        LogFormat("Processor frequency :%d MHz\n", INT32(megahertz));
    return megahertz;
}

UINT32 GetTotalPhysicalMemory()
{
    HOST_MEMORY_STATUS status;
    GetHostMemoryStatus(status);
    return SaturateByteCount(status.TotalPhysicalByteCount);
}

UINT32 GetAvailablePhysicalMemory()
{
    HOST_MEMORY_STATUS status;
    GetHostMemoryStatus(status);
    return SaturateByteCount(status.AvailablePhysicalByteCount);
}

UINT32 SaturateByteCount(UINT64 byte_count)
{
    // 0x100000000 bytes (4 GiB) gives 0xFFFFFFFF here, where a plain cast would wrap to 0.
    return byte_count > 0xFFFFFFFFu ? 0xFFFFFFFFu : UINT32(byte_count);
}
