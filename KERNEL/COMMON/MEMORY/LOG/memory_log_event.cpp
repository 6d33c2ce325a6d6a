/*
 * Translates between an event's kind, its character in the log and its name, all from one table,
 * so that writer and replayer agree.
 */
#include "KERNEL/COMMON/MEMORY/LOG/memory_log_event.h"

namespace
{
struct EVENT_KIND_ENTRY
{
    char Character;
    const char *Name;
};

// An entry's position is its kind, so the order must follow the enumeration: '{' stands at 3, the
// value of BeginSection.
constexpr EVENT_KIND_ENTRY EventKindTable[MEMORY_LOG_EVENT_KIND_COUNT] = {{'+', "AllocateByteArray"},
                                                                          {'-', "DeallocateByteArray"},
                                                                          {'/', "AddSeparator"},
                                                                          {'{', "BeginSection"},
                                                                          {'}', "EndSection"}};

bool IsEventKind(INT32 kind)
{
    // Guards the table lookups, as kinds may be -1 for lines of no known kind.
    return kind >= 0 && kind < MEMORY_LOG_EVENT_KIND_COUNT;
}
} // namespace

const char *GetMemoryLogEventName(INT32 kind)
{
    return IsEventKind(kind) ? EventKindTable[kind].Name : "";
}

char GetMemoryLogEventCharacter(INT32 kind)
{
    return IsEventKind(kind) ? EventKindTable[kind].Character : 0;
}

INT32 GetMemoryLogEventKind(char character)
{
    for (INT32 kind = 0; kind < MEMORY_LOG_EVENT_KIND_COUNT; ++kind)
    {
        if (EventKindTable[kind].Character == character)
            return kind;
    }
    return MEMORY_LOG_EVENT_KIND_None;
}
