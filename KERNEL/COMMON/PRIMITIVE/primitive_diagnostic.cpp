/*
 * Turns failed checks, warnings, errors and log values into single text lines and hands them to
 * one installed hook. Plain texts go through Report, printf-style calls through ReportFormat, and
 * single values through LogValue, which formats first and then uses Report. The hook pointer is
 * the only state they share, and with no hook installed a call returns without output. Formatted
 * lines are built in stack buffers, so a hook that keeps a text must copy it before returning.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cstdarg>
#include <cstdio>

namespace
{
DIAGNOSTIC_HOOK DiagnosticHook;

constexpr size_t LINE_CAPACITY = 1024;

// A null text reaches the hook as "", so a hook can read the text without testing it; source_path
// and log_file are passed on even when null.
void Report(DIAGNOSTIC_KIND kind, const char *source_path, INT32 line, const char *log_file, const char *text)
{
    if (DiagnosticHook != nullptr)
        DiagnosticHook(kind, source_path, line, log_file, text != nullptr ? text : "");
}

// Tests the hook before formatting, so a silent run skips that work. vsnprintf cuts the result at
// 1023 characters plus the NUL. The argument list is used up here, and the caller still has to
// call va_end.
void ReportFormat(DIAGNOSTIC_KIND kind, const char *source_path, INT32 line, const char *log_file,
                  const char *format, va_list arguments)
{
    if (DiagnosticHook == nullptr)
        return;
    char text[LINE_CAPACITY];
    std::vsnprintf(text, sizeof(text), format, arguments);
    DiagnosticHook(kind, source_path, line, log_file, text);
}

// The format must suit VALUE as a variadic argument, which is why callers widen small integers and
// REAL32 before the call. The result is cut at 63 characters.
template <typename VALUE> void LogValue(const char *format, VALUE value)
{
    if (DiagnosticHook == nullptr)
        return;
    char text[64];
    std::snprintf(text, sizeof(text), format, value);
    Report(DIAGNOSTIC_KIND::Log, nullptr, NO_INDEX, nullptr, text);
}
} // namespace

// Returning the replaced hook lets a caller install its own for a while and then put the earlier
// one back.
DIAGNOSTIC_HOOK SetDiagnosticHook(DIAGNOSTIC_HOOK hook)
{
    const DIAGNOSTIC_HOOK previous = DiagnosticHook;
    DiagnosticHook = hook;
    return previous;
}

DIAGNOSTIC_HOOK GetDiagnosticHook()
{
    return DiagnosticHook;
}

void PRIMITIVE_AbortInFile(const char *source_path, INT32 line, const char *text)
{
    Report(DIAGNOSTIC_KIND::Abort, source_path, line, nullptr, text);
}

void WarnInFile(const char *source_path, INT32 line, const char *text)
{
    Report(DIAGNOSTIC_KIND::Warning, source_path, line, nullptr, text);
}

void WarnFormatInFile(const char *source_path, INT32 line, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    ReportFormat(DIAGNOSTIC_KIND::Warning, source_path, line, nullptr, format, arguments);
    va_end(arguments);
}

void ReportErrorInFile(const char *source_path, INT32 line, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    ReportFormat(DIAGNOSTIC_KIND::Error, source_path, line, nullptr, format, arguments);
    va_end(arguments);
}

void LogFormat(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    ReportFormat(DIAGNOSTIC_KIND::Log, nullptr, NO_INDEX, nullptr, format, arguments);
    va_end(arguments);
}

// The text is not used as a format, so a percent sign in it comes out unchanged.
void LogText(const char *text)
{
    Report(DIAGNOSTIC_KIND::Log, nullptr, NO_INDEX, nullptr, text);
}

void LogFormatToFile(const char *log_file, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    ReportFormat(DIAGNOSTIC_KIND::Log, nullptr, NO_INDEX, log_file, format, arguments);
    va_end(arguments);
}

void LogTextToFile(const char *log_file, const char *text)
{
    Report(DIAGNOSTIC_KIND::Log, nullptr, NO_INDEX, log_file, text);
}

void LogIndentation(INT32 level)
{
    if (DiagnosticHook == nullptr || level <= 0)
        return;
    char text[LINE_CAPACITY];
    // Keeps one byte for the NUL: level 3 gives 3 tabs, level 5000 gives 1023.
    const INT32 count = level < INT32(sizeof(text)) - 1 ? level : INT32(sizeof(text)) - 1;
    for (INT32 index = 0; index < count; ++index)
        text[index] = '\t';
    text[count] = 0;
    Report(DIAGNOSTIC_KIND::Log, nullptr, NO_INDEX, nullptr, text);
}

void LogInteger(const INT32 *value)
{
    LogValue("%d", *value);
}
void LogUnsignedInteger(const UINT32 *value)
{
    LogValue("%u", *value);
}
void LogShort(const INT16 *value)
{
    LogValue("%d", INT32(*value));
}
void LogUnsignedShort(const UINT16 *value)
{
    LogValue("%u", UINT32(*value));
}
void LogByte(const INT8 *value)
{
    LogValue("%d", INT32(*value));
}
void LogUnsignedByte(const UINT8 *value)
{
    // The cast supplies the unsigned value that %u expects; passed directly, a UINT8 would be
    // promoted to int.
    LogValue("%u", UINT32(*value));
}
void LogCharacter(const CHAR *value)
{
    LogValue("%c", *value);
}
void LogBool(const bool *value)
{
    LogValue("%s", *value ? "true" : "false");
}
void LogReal(const REAL32 *value)
{
    LogValue("%g", double(*value));
}
void LogDouble(const REAL64 *value)
{
    LogValue("%g", *value);
}

void LogWideText(const UINT16 *text)
{
    if (DiagnosticHook == nullptr)
        return;
    // Characters beyond 8 bits show as '?'.
    char line[LINE_CAPACITY];
    size_t count = 0;
    // A null text ends the loop at once and logs an empty line; a long one stops after 1023
    // characters, leaving room for the NUL.
    for (; text != nullptr && text[count] != 0 && count + 1 < sizeof(line); ++count)
        line[count] = text[count] < 0x100 ? char(text[count]) : '?';
    line[count] = 0;
    Report(DIAGNOSTIC_KIND::Log, nullptr, NO_INDEX, nullptr, line);
}

void LogError(const char *text)
{
    Report(DIAGNOSTIC_KIND::Error, nullptr, NO_INDEX, nullptr, text);
}

// The format is applied to the code alone, so it must hold a single conversion that takes an int.
void LogSystemError(const char *format, INT32 code)
{
    if (DiagnosticHook == nullptr)
        return;
    char text[LINE_CAPACITY];
    std::snprintf(text, sizeof(text), format, code);
    Report(DIAGNOSTIC_KIND::Error, nullptr, NO_INDEX, nullptr, text);
}

void LogMissingFile(const char *path, const char *note)
{
    if (DiagnosticHook == nullptr)
        return;
    char text[LINE_CAPACITY];
    // Null parts become "" because %s needs a valid string; the space between the two stays even
    // when one is empty.
    std::snprintf(text, sizeof(text), "%s %s", path != nullptr ? path : "", note != nullptr ? note : "");
    Report(DIAGNOSTIC_KIND::Error, nullptr, NO_INDEX, nullptr, text);
}
