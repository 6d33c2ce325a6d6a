/*
 * Asks the system for memory sizes, the processor's clock and whether a stream is a terminal. The
 * Get functions hand the kernel's own paths to the Read functions, which accept any file of the
 * same form and share FindLineValue as their parser. Memory and clock each have a second source,
 * tried when the first gives nothing.
 */
#include "HOST/CLOCK/host_probe.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/sysinfo.h>
#include <unistd.h>

namespace
{
// Reads the value of the first line that begins with the key into value; false when absent.
bool FindLineValue(const char *file_path, const char *key, double &value)
{
    FILE *file = std::fopen(file_path, "re");
    if (file == nullptr)
        return false;
    const size_t key_length = std::strlen(key);
    char line[512];
    bool it_is_found = false;
    while (!it_is_found && std::fgets(line, sizeof(line), file) != nullptr)
    {
        // An empty key matches every line, which is how a cpufreq file holding a bare number is
        // read.
        if (std::strncmp(line, key, key_length) != 0)
            continue;
        const char *rest = line + key_length;
        // Skips the padding between key and number: "cpu MHz", two tabs and ": 2400.000" give
        // 2400.
        while (*rest == ' ' || *rest == '\t' || *rest == ':')
            ++rest;
        char *end;
        value = std::strtod(rest, &end);
        // A matching line without a number does not count, and the search goes on to the next
        // line.
        it_is_found = end != rest;
    }
    std::fclose(file);
    return it_is_found;
}

std::uint32_t RoundToMegahertz(double value)
{
    // Written as a negation so that NaN is refused too; the upper bound keeps the cast within 32
    // bits.
    if (!(value > 0.0) || value > 4294967295.0)
        return 0;
    return std::uint32_t(value + 0.5);
}
} // namespace

bool ReadHostMemoryStatus(HOST_MEMORY_STATUS &status, const char *meminfo_file_path)
{
    status = {};
    double total_kilobytes;
    if (!FindLineValue(meminfo_file_path, "MemTotal:", total_kilobytes))
        return false;
    double available_kilobytes = 0.0;
    if (!FindLineValue(meminfo_file_path, "MemAvailable:", available_kilobytes))
    {
        // These start at zero because a line that is absent leaves its value untouched and then
        // adds nothing to the sum.
        double free_kilobytes = 0.0, buffer_kilobytes = 0.0, cached_kilobytes = 0.0;
        FindLineValue(meminfo_file_path, "MemFree:", free_kilobytes);
        FindLineValue(meminfo_file_path, "Buffers:", buffer_kilobytes);
        FindLineValue(meminfo_file_path, "Cached:", cached_kilobytes);
        available_kilobytes = free_kilobytes + buffer_kilobytes + cached_kilobytes;
    }
    status.TotalPhysicalByteCount = std::uint64_t(total_kilobytes) * 1024;
    status.AvailablePhysicalByteCount = std::uint64_t(available_kilobytes) * 1024;
    return true;
}

bool GetHostMemoryStatus(HOST_MEMORY_STATUS &status)
{
    if (ReadHostMemoryStatus(status, "/proc/meminfo"))
        return true;
    struct sysinfo information;
    if (sysinfo(&information) != 0)
        return false;
    // sysinfo counts in units of mem_unit bytes; widening before the product keeps it in 64 bits.
    status.TotalPhysicalByteCount = std::uint64_t(information.totalram) * information.mem_unit;
    status.AvailablePhysicalByteCount =
        (std::uint64_t(information.freeram) + information.bufferram) * information.mem_unit;
    return true;
}

std::uint32_t ReadHostProcessorFrequency(const char *cpufreq_file_path, const char *cpuinfo_file_path)
{
    double value;
    if (cpufreq_file_path != nullptr && FindLineValue(cpufreq_file_path, "", value))
    {
        // A file holding 3600000 kHz gives 3600; a result of 0 falls through to the cpuinfo file.
        const std::uint32_t megahertz = RoundToMegahertz(value / 1000.0);
        if (megahertz != 0)
            return megahertz;
    }
    if (cpuinfo_file_path != nullptr && FindLineValue(cpuinfo_file_path, "cpu MHz", value))
        return RoundToMegahertz(value);
    return 0;
}

std::uint32_t GetHostProcessorFrequency()
{
    return ReadHostProcessorFrequency("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq",
                                      "/proc/cpuinfo");
}

bool IsHostTerminal(std::FILE *stream)
{
    // fileno needs a real stream, so null is answered before it is called.
    return stream != nullptr && isatty(fileno(stream)) == 1;
}
