#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

// The kinds of the memory log's events, each written as one line led by its character.
enum MEMORY_LOG_EVENT_KIND : INT32
{
    MEMORY_LOG_EVENT_KIND_None = -1,
    MEMORY_LOG_EVENT_KIND_AllocateByteArray = 0,
    MEMORY_LOG_EVENT_KIND_DeallocateByteArray = 1,
    MEMORY_LOG_EVENT_KIND_AddSeparator = 2,
    MEMORY_LOG_EVENT_KIND_BeginSection = 3,
    MEMORY_LOG_EVENT_KIND_EndSection = 4
};

// The number of event kinds with a line character.
constexpr INT32 MEMORY_LOG_EVENT_KIND_COUNT = 5;

// Returns the name of the kind ("AllocateByteArray" .. "EndSection"), "" for any other.
const char *GetMemoryLogEventName(INT32 kind);
// Returns the line character of the kind ('+', '-', '/', '{', '}'), 0 for any other.
char GetMemoryLogEventCharacter(INT32 kind);
// Returns the kind of the line character, MEMORY_LOG_EVENT_KIND_None for any other.
INT32 GetMemoryLogEventKind(char character);

// One event of the memory log: an allocation, a deallocation, a separator or a section's
// begin or end, where it came from, and what replaying linked it to.
struct MEMORY_LOG_EVENT
{
    // Unset: kind -1, no address, no source, no related event or section.
    MEMORY_LOG_EVENT()
        : Kind(MEMORY_LOG_EVENT_KIND_None), Address(0), ByteCount(0), Line(NO_INDEX),
          RelatedEventIndex(NO_INDEX), SectionEventIndex(NO_INDEX)
    {
    }

    INT32 Kind;
    // The section's name; an allocation takes the innermost active section's name when replayed.
    PRIMITIVE_NAME Name;
    // The block's address.
    UINT64 Address;
    UINT32 ByteCount;
    // The source path of the code behind the event, empty when none.
    PRIMITIVE_NAME SourcePath;
    // The source line, NO_INDEX when none.
    INT32 Line;
    // A deallocation's allocation event or a section end's begin event, NO_INDEX when none.
    INT32 RelatedEventIndex;
    // The begin event of the innermost section active at the event, NO_INDEX when none.
    INT32 SectionEventIndex;
};
