#pragma once

#include <cstdint>
#include <cstdio>

// Physical memory of the machine in bytes.
struct HOST_MEMORY_STATUS
{
    std::uint64_t TotalPhysicalByteCount;
    std::uint64_t AvailablePhysicalByteCount;
};

// Fills the memory status from the kernel (/proc/meminfo, else sysinfo); false when neither
// answers, and the status is then zero.
bool GetHostMemoryStatus(HOST_MEMORY_STATUS &status);
// Fills the memory status from a file in the form of /proc/meminfo ("MemTotal:", and
// "MemAvailable:" or else "MemFree:" + "Buffers:" + "Cached:", in kB); false when the file
// cannot be read or holds no total.
bool ReadHostMemoryStatus(HOST_MEMORY_STATUS &status, const char *meminfo_file_path);

// The rated clock of the first processor in MHz (cpufreq of /sys, else /proc/cpuinfo), 0 when
// unknown.
std::uint32_t GetHostProcessorFrequency();
// The clock in MHz from a cpufreq file holding kHz, else from the first "cpu MHz" line of a
// file in the form of /proc/cpuinfo; 0 when neither gives a value. Either path may be null.
std::uint32_t ReadHostProcessorFrequency(const char *cpufreq_file_path, const char *cpuinfo_file_path);

// Tells whether the stream writes to a terminal, where a line may be written again in place.
bool IsHostTerminal(std::FILE *stream);
