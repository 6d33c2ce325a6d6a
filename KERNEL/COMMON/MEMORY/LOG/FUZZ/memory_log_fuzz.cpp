/*
 * Fuzzes the memory log reader and replayer with arbitrary bytes. The target parses the input as
 * text, then steps through the events in both directions and seeks. The seeds come from the
 * engine's own log writer, so the fuzzer starts from well-formed logs.
 */
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/MEMORY/LOG/memory_log.h"
#include "KERNEL/COMMON/MEMORY/LOG/memory_log_replayer.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"

#include <string>

namespace
{
// Reads the input as a memory log, then replays it to the end and back to the start.
void ReadMemoryLog(const UINT8 *bytes, size_t byte_count)
{
    COUNTED_REF_TO_<MEMORY_LOG_REPLAYER> replayer(new MEMORY_LOG_REPLAYER);
    // The text passes as a C string, so input after the first zero byte is not read.
    replayer->ReadText(
        PRIMITIVE_TEXT(std::string(reinterpret_cast<const char *>(bytes), byte_count).c_str()));
    // Malformed input is expected here, so an error left by parsing is cleared before the replay
    // starts.
    ClearPendingError();
    while (replayer->StepForward())
    {
    }
    while (replayer->StepBackward())
    {
    }
    // Jumps from the start to the middle, event 2 of 5, after the single steps have been tried.
    replayer->Seek(replayer->GetEventCount() / 2);
    ClearPendingError();
}

// Appends the log the engine writes for the events.
void AppendLog(std::vector<FUZZ_INPUT> &seed_array, const TEST_FOLDER &folder,
               const std::vector<MEMORY_LOG_EVENT> &events)
{
    const std::string path = folder.GetPosixPath("memory.log").string();
    // A log that cannot be opened adds no seed.
    if (!OpenMemoryLog(path.c_str()))
        return;
    for (const MEMORY_LOG_EVENT &event : events)
        WriteMemoryLogEvent(event);
    WriteMemoryLogLine('#', "note");
    // Closed before the file is read back, so that the seed holds the complete log.
    CloseMemoryLog();
    const std::string text = folder.ReadFile("memory.log");
    seed_array.emplace_back(text.begin(), text.end());
}

MEMORY_LOG_EVENT MakeEvent(INT32 kind, const char *name, UINT64 address, UINT32 byte_count)
{
    MEMORY_LOG_EVENT event;
    event.Kind = kind;
    if (name != nullptr)
        event.Name.SetText(name);
    event.Address = address;
    event.ByteCount = byte_count;
    // Only events with an address, the allocations and deallocations, carry a source position;
    // sections and separators pass 0.
    if (address != 0)
    {
        event.SourcePath.SetText("KERNEL\\a.cpp");
        event.Line = 12;
    }
    return event;
}

void WriteMemoryLogSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    const TEST_FOLDER folder("fuzz_memory_log_seeds");
    AppendLog(seed_array, folder,
              {MakeEvent(MEMORY_LOG_EVENT_KIND_BeginSection, "A", 0, 0),
               MakeEvent(MEMORY_LOG_EVENT_KIND_AllocateByteArray, nullptr, 0x1000, 100),
               MakeEvent(MEMORY_LOG_EVENT_KIND_AddSeparator, "S", 0, 0),
               MakeEvent(MEMORY_LOG_EVENT_KIND_DeallocateByteArray, nullptr, 0x1000, 100),
               MakeEvent(MEMORY_LOG_EVENT_KIND_EndSection, "A", 0, 0)});
    // Frees only the first of two adjacent blocks (0x2000 + 16 = 0x2010), so this log ends with 32
    // bytes still allocated, unlike the balanced one above.
    AppendLog(seed_array, folder,
              {MakeEvent(MEMORY_LOG_EVENT_KIND_AllocateByteArray, nullptr, 0x2000, 16),
               MakeEvent(MEMORY_LOG_EVENT_KIND_AllocateByteArray, nullptr, 0x2010, 32),
               MakeEvent(MEMORY_LOG_EVENT_KIND_DeallocateByteArray, nullptr, 0x2000, 16)});
}
} // namespace

FUZZ_TARGET(memory_log, ReadMemoryLog, WriteMemoryLogSeeds);
