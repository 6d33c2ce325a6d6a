#pragma once

#include "HOST/CLOCK/host_date_time.h"

#include <cstdint>

// The crash handler catches the fatal signals (bad memory access, bus error, arithmetic
// fault, illegal instruction, abort) and writes a text report (the signal, the faulting
// address, the UTC time and the call stack with its symbol names) into a report file and to
// standard error; the process then ends by the signal as it would have without the handler.
// Everything the handler needs is prepared when it is installed: it allocates nothing before
// the report's last section, the demangled names.

// Makes the report's file name from the UTC time of the crash; it runs inside the signal
// handler, so it may only format into the buffer (no allocation, no locks).
typedef void (*HOST_CRASH_REPORT_NAMER)(char *name, std::uint32_t name_capacity,
                                        const HOST_DATE_TIME &utc_time);

// Installs the handler, writing to the physical path; false when the path is too long or the
// signals cannot be caught. A second installation replaces the first one's report path.
bool InstallHostCrashHandler(const char *report_path);
// Installs the handler, writing into the physical folder (null: the program's own folder)
// under the name the namer makes at the time of the crash; a mapped folder is made now. A caption (at most
// 255 characters) heads the report and its last line on standard error, "<caption>: <path>", which ends in "
// (not written)" when the file could not be written.
bool InstallHostCrashHandler(const char *folder_path, HOST_CRASH_REPORT_NAMER namer,
                             const char *caption = nullptr);
// Puts back the handlers that were there before the installation.
void UninstallHostCrashHandler();
// True while the handler is installed.
bool IsHostCrashHandlerInstalled();
