/*
 * Writes the memory log through one file shared by the whole program. Event lines and plain lines
 * go through WriteText, raw records go directly, and both end in WriteMemoryLog, which opens the
 * default file when none is open. WrittenByteCount follows the bytes written since opening, and
 * CloseMemoryLog cuts the file at that count.
 */
#include "KERNEL/COMMON/MEMORY/LOG/memory_log.h"

#include "HOST/FILE/host_file.h"

#include <cstdio>
#include <cstring>

namespace
{
HOST_FILE &GetLogFile()
{
    // Made on the first call, so it exists however early in the program's start a log function is
    // called.
    static HOST_FILE file;
    return file;
}

INT32 WrittenByteCount;

void WriteText(const char *text)
{
    WriteMemoryLog(text, INT32(std::strlen(text)));
}
} // namespace

bool OpenMemoryLog(const char *file_name)
{
    // Closing comes before the reset below, because it still needs the old count to cut the old
    // file.
    if (IsMemoryLogOpen())
        CloseMemoryLog();
    WrittenByteCount = 0;
    return GetLogFile().OpenForOutput(file_name);
}

bool IsMemoryLogOpen()
{
    return GetLogFile().IsOpen();
}

void WriteMemoryLog(const void *bytes, INT32 byte_count)
{
    // This comes before the size test, so even an empty write opens the log.
    if (!IsMemoryLogOpen() && !OpenMemoryLog(MEMORY_LOG_FILE_NAME))
        return;
    if (byte_count <= 0)
        return;
    std::uint32_t written_count = 0;
    GetLogFile().Write(bytes, std::uint32_t(byte_count), written_count);
    // Counts what the file took, which can be less than was asked for.
    WrittenByteCount += INT32(written_count);
}

void CloseMemoryLog()
{
    if (IsMemoryLogOpen())
    {
        HOST_FILE &file = GetLogFile();
        // When the seek fails the file is not cut, but it is still closed.
        if (file.Seek(WrittenByteCount))
            file.Truncate();
        file.Close();
    }
    WrittenByteCount = 0;
}

INT32 GetMemoryLogByteCount()
{
    return WrittenByteCount;
}

void WriteMemoryLogEvent(const MEMORY_LOG_EVENT &event)
{
    // The texts go out whole, between fixed-size pieces, so nothing is cut.
    char head[64];
    const char character = GetMemoryLogEventCharacter(event.Kind);
    const bool it_is_block = event.Kind == MEMORY_LOG_EVENT_KIND_AllocateByteArray ||
                             event.Kind == MEMORY_LOG_EVENT_KIND_DeallocateByteArray;
    if (it_is_block)
    {
        std::snprintf(head, sizeof(head), "%c,%016llX,", character,
                      static_cast<unsigned long long>(event.Address));
        WriteText(head);
    }
    else
    {
        std::snprintf(head, sizeof(head), "%c,", character);
        WriteText(head);
        WriteText(event.Name.GetNameCharacters());
        WriteText(",");
    }
    std::snprintf(head, sizeof(head), "%u,", event.ByteCount);
    WriteText(head);
    WriteText(event.SourcePath.GetNameCharacters());
    // No line is written as 0, which the replayer reads back as NO_INDEX.
    std::snprintf(head, sizeof(head), ",%d\r\n", event.Line == NO_INDEX ? 0 : event.Line);
    WriteText(head);
}

void WriteMemoryLogLine(char character, const char *text)
{
    const char head[3] = {character, ',', 0};
    WriteText(head);
    WriteText(text != nullptr ? text : "");
    WriteText("\r\n");
}

void WriteMemoryLogRecord(const void *record)
{
    WriteMemoryLog(record, MEMORY_LOG_RECORD_BYTE_COUNT);
}
