/*
 * Installs the host's crash handler and hands it a function that names the dump. The report folder
 * is stored first and read when the installer is constructed. At a fault the host calls the namer,
 * which splits the UTC time into date and time of day and formats both. The name is built in the
 * caller's buffer, because allocating memory inside a signal handler can deadlock.
 */
#include "KERNEL/COMMON/DEBUG/debug_crash_handler.h"

#include "HOST/CRASH/host_crash_handler.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cmath>
#include <string>

namespace
{
// Appends to a NUL-terminated buffer, cutting what does not fit.
struct NAME_WRITER
{
    char *Name;
    UINT32 Capacity;
    UINT32 Length;

    void AppendCharacters(const char *characters)
    {
        // Keeps one place for the terminator, so Length stays below Capacity, which must be at
        // least 1.
        for (; *characters != 0 && Length + 1 < Capacity; ++characters)
            Name[Length++] = *characters;
        Name[Length] = 0;
    }
    void AppendNumber(INT32 value)
    {
        char digits[12];
        INT32 count = 0;
        // Negating as unsigned also works for -2147483648, whose magnitude does not fit in INT32.
        // The digits are then filled in from the end: 305 puts 5, 0 and 3 at places 11, 10 and 9.
        UINT32 magnitude = value < 0 ? 0u - UINT32(value) : UINT32(value);
        do
        {
            digits[sizeof(digits) - 1 - count++] = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0)
            digits[sizeof(digits) - 1 - count++] = '-';
        for (INT32 index = sizeof(digits) - count; index < INT32(sizeof(digits)); ++index)
        {
            const char character[2] = {digits[index], 0};
            AppendCharacters(character);
        }
    }
};

// The folder of the reports; empty for the program's folder.
std::string &GetCrashReportFolder()
{
    static std::string folder;
    return folder;
}

// The namer of the host's crash handler: runs inside the signal handler.
void NameCrashDump(char *name, std::uint32_t name_capacity, const HOST_DATE_TIME &utc_time)
{
    PRIMITIVE_DATE date;
    PRIMITIVE_TIME time_of_day;
    SetDateAndTimeOfDay(date, time_of_day, utc_time);
    FormatCrashDumpName(name, name_capacity, date, time_of_day);
}
} // namespace

void SetCrashReportFolder(const char *physical_folder_path)
{
    // A std::string must not be assigned a null pointer, so null becomes the empty text.
    GetCrashReportFolder() = physical_folder_path != nullptr ? physical_folder_path : "";
}

DEBUG_CRASH_HANDLER_INSTALLER::DEBUG_CRASH_HANDLER_INSTALLER()
    : ItIsInstalled(
          InstallHostCrashHandler(GetCrashReportFolder().empty() ? nullptr : GetCrashReportFolder().c_str(),
                                  NameCrashDump, "Crash dump file"))
{
    if (!ItIsInstalled)
        WARN("could not install the crash handler");
}

DEBUG_CRASH_HANDLER_INSTALLER &InstallCrashHandler()
{
    // Constructed once, so a failed installation is not tried again by later calls.
    static DEBUG_CRASH_HANDLER_INSTALLER installer;
    return installer;
}

void FormatCrashDumpName(char *name, UINT32 capacity, const PRIMITIVE_DATE &date,
                         const PRIMITIVE_TIME &time_of_day)
{
    // With no room even for the terminator, nothing may be written.
    if (capacity == 0)
        return;
    const REAL32 second_count = time_of_day.GetSecondCount();
    NAME_WRITER writer = {name, capacity, 0};
    name[0] = 0;
    writer.AppendCharacters("crash_");
    writer.AppendNumber(date.Year);
    writer.AppendCharacters("_");
    writer.AppendNumber(date.Month);
    writer.AppendCharacters("_");
    writer.AppendNumber(date.Day);
    writer.AppendCharacters("-");
    // 50829 seconds give hour 14, cut from 14.119, and second 9, as 847 whole minutes take 50820.
    writer.AppendNumber(INT32(second_count * (1.0f / 3600.0f)));
    writer.AppendCharacters("_");
    writer.AppendNumber(INT32(std::fmod(second_count, 60.0f)));
    writer.AppendCharacters(".mdmp");
}
