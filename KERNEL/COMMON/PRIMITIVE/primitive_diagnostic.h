#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The diagnostic entry points: failed checks, warnings and debug logs. They print nothing
// unless a diagnostic hook is installed (a debugging run or a test that captures them), and
// execution always goes on after them.

enum class DIAGNOSTIC_KIND
{
    Abort,
    Warning,
    Error,
    Log
};

// Receives one finished diagnostic line; source path is null and line NO_INDEX when none,
// log_file names the log of the *ToFile entry points, null otherwise.
typedef void (*DIAGNOSTIC_HOOK)(DIAGNOSTIC_KIND kind, const char *source_path, INT32 line,
                                const char *log_file, const char *text);

// Installs the hook (null for none) and returns the previous one.
DIAGNOSTIC_HOOK SetDiagnosticHook(DIAGNOSTIC_HOOK hook);
// Returns the installed hook.
DIAGNOSTIC_HOOK GetDiagnosticHook();

// A failed check: the text is "can't validate " followed by the expression.
void PRIMITIVE_AbortInFile(const char *source_path, INT32 line, const char *text);
// A warning.
void WarnInFile(const char *source_path, INT32 line, const char *text);
// A warning with one printf argument.
void WarnFormatInFile(const char *source_path, INT32 line, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
// A failed file operation with one printf argument.
void ReportErrorInFile(const char *source_path, INT32 line, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
// A debug line.
void LogFormat(const char *format, ...) __attribute__((format(printf, 1, 2)));
// A plain debug text.
void LogText(const char *text);
// A line for a named log.
void LogFormatToFile(const char *log_file, const char *format, ...) __attribute__((format(printf, 2, 3)));
// A plain text for a named log.
void LogTextToFile(const char *log_file, const char *text);
// The indentation before a value line of the reflection dumps.
void LogIndentation(INT32 level);
// The value after "[%p] %s = " in the reflection dumps, one entry point per value type.
void LogInteger(const INT32 *value);
void LogUnsignedInteger(const UINT32 *value);
void LogShort(const INT16 *value);
void LogUnsignedShort(const UINT16 *value);
void LogByte(const INT8 *value);
void LogUnsignedByte(const UINT8 *value);
void LogCharacter(const CHAR *value);
void LogBool(const bool *value);
void LogReal(const REAL32 *value);
void LogDouble(const REAL64 *value);
// The same for a NUL-terminated UTF-16 text.
void LogWideText(const UINT16 *text);
// An error message such as "no value".
void LogError(const char *text);
// A system error with its code.
void LogSystemError(const char *format, INT32 code);
// A file that could not be loaded.
void LogMissingFile(const char *path, const char *note);

// Reports "can't validate " and the expression when it is false; execution goes on.
#define VALIDATE(expression)                                                                                 \
    do                                                                                                       \
    {                                                                                                        \
        if (!(expression))                                                                                   \
            PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate " #expression);                        \
    } while (false)

// A warning at the calling source line.
#define WARN(text) WarnInFile(__FILE__, __LINE__, text)
// A warning with one printf argument at the calling source line.
#define WARN_FORMAT(format, argument) WarnFormatInFile(__FILE__, __LINE__, format, argument)
// A failed file operation at the calling source line.
#define REPORT_ERROR(format, argument) ReportErrorInFile(__FILE__, __LINE__, format, argument)
