#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// The crash report: once installed, a fatal fault writes a text report (the signal, the
// faulting address and the call stack with its function names) into
// "crash_<year>_<month>_<day>-<hour>_<second>.mdmp" in the report folder (by default beside the
// program), and names that file on standard error under the caption "Crash dump file". The
// start-up does not install it.

// Sets the physical folder the reports go into when the handler is installed afterwards; null or
// empty puts back the program's folder.
void SetCrashReportFolder(const char *physical_folder_path);

// The installer: constructing it installs the handler.
class DEBUG_CRASH_HANDLER_INSTALLER
{
public:
    // Installs the handler; a failure is reported as a warning.
    DEBUG_CRASH_HANDLER_INSTALLER();
    virtual ~DEBUG_CRASH_HANDLER_INSTALLER() = default;

    // Tells whether the handler was installed.
    bool IsInstalled() const { return ItIsInstalled; }

private:
    bool ItIsInstalled;
};

// Constructs the static installer on the first call, which installs the handler; later calls
// return the same installer.
DEBUG_CRASH_HANDLER_INSTALLER &InstallCrashHandler();
// Writes the dump file's name for a UTC date and time of day into the buffer:
// "crash_%i_%i_%i-%i_%i.mdmp" with the year, the month, the day, the hour and the second
// within the minute. Formats without the C library, so it runs inside a signal handler.
void FormatCrashDumpName(char *name, UINT32 capacity, const PRIMITIVE_DATE &date,
                         const PRIMITIVE_TIME &time_of_day);
