#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The hardware probes of the game's start-up checks.

// Returns the clock rate of the first processor in MHz, 0 when it cannot be read; writes
// "Processor frequency :%d MHz\n" or "Could not open key registry\n" to the debug log.
UINT32 GetProcessorFrequency();
// Writes the debug line of a processor probe's answer (0: unknown) and returns the answer.
UINT32 ReportProcessorFrequency(UINT32 megahertz);
// Returns the total physical memory in bytes, 0xFFFFFFFF when it holds more.
UINT32 GetTotalPhysicalMemory();
// Returns the available physical memory in bytes, 0xFFFFFFFF when it holds more.
UINT32 GetAvailablePhysicalMemory();
// Returns the byte count, or 0xFFFFFFFF when it does not fit 32 bits.
UINT32 SaturateByteCount(UINT64 byte_count);
