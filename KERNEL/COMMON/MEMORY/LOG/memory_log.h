#pragma once

#include "KERNEL/COMMON/MEMORY/LOG/memory_log_event.h"

// The memory log: a text file of allocation events, one line each, ended by CR LF.
// Allocations and deallocations read "%c,%X,%u,%s,%d" (character, address, byte count, source
// path, line), the other events "%c,%s,%u,%s,%d" with the section name in place of the address.

// The log's file name when a write finds no log open.
constexpr const char *MEMORY_LOG_FILE_NAME = "memory.log";
// The byte count of a raw record.
constexpr INT32 MEMORY_LOG_RECORD_BYTE_COUNT = 280;

// Opens the file for writing, replacing any earlier file, after closing an open log; false
// when it cannot.
bool OpenMemoryLog(const char *file_name);
// Tells whether a log is open.
bool IsMemoryLogOpen();
// Writes the bytes, opening "memory.log" first when no log is open; a log that cannot be
// opened gets nothing. Adds the bytes to the written-byte count.
void WriteMemoryLog(const void *bytes, INT32 byte_count);
// Sets the file's end at the written-byte count, closes it and resets the count.
void CloseMemoryLog();
// Returns the bytes written since the log was opened.
INT32 GetMemoryLogByteCount();
// Writes the event's line.
void WriteMemoryLogEvent(const MEMORY_LOG_EVENT &event);
// Writes the line "%c,%s".
void WriteMemoryLogLine(char character, const char *text);
// Writes a raw record of 280 bytes.
void WriteMemoryLogRecord(const void *record);
