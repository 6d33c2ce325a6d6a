#pragma once

#include "KERNEL/COMMON/MEMORY/LOG/memory_log_address_tree.h"
#include "KERNEL/COMMON/MEMORY/LOG/memory_log_event.h"
#include "KERNEL/COMMON/MEMORY/LOG/memory_log_section.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_rope_of_.h"

class PRIMITIVE_TEXT;

// Reads a memory log back and steps through its events forwards and backwards, keeping the
// live blocks and, per section name, the bytes allocated while the section was active. Its
// counts always describe the events before the position. Failed checks are reported and the
// replay goes on.
class MEMORY_LOG_REPLAYER : public META_OBJECT
{
public:
    // The longest name or source path a log line may hold, in characters.
    static constexpr INT32 MAXIMUM_FIELD_CHARACTER_COUNT = 1023;

    // No events, position 0.
    MEMORY_LOG_REPLAYER();

    // Clears everything and reads the events of the log file, found through the file system
    // (a logical or physical path), one per non-empty line. A file that cannot be read, or a
    // name or source path longer than 1023 characters, raises an error; the events before the
    // bad line stay.
    void Read(const char *file_path);
    // Clears everything and reads the events of the log text.
    void ReadText(const PRIMITIVE_TEXT &text);
    // Applies the event at the position and moves past it; false at the end.
    bool StepForward();
    // Moves back by one and undoes the event there; false at position 0.
    bool StepBackward();
    // Position 0 empties the sections, the active stack and the live blocks; any other position is
    // reached by stepping, and is clamped to the number of events.
    void Seek(INT32 position);

    // Returns the index of the next event to apply.
    INT32 GetPosition() const { return Position; }
    // Returns the number of events read.
    INT32 GetEventCount() const { return EventTable.GetItemCount(); }
    // Returns the event at the index; the index is not checked.
    const MEMORY_LOG_EVENT &GetEvent(INT32 index) const { return EventTable[index]; }
    // Returns the lowest block address met while reading (all ones when none).
    UINT64 GetLowestAddress() const { return LowestAddress; }
    // Returns the highest block end met while reading (0 when none).
    UINT64 GetHighestEndAddress() const { return HighestEndAddress; }
    // Returns the number of sections met while stepping.
    INT32 GetSectionCount() const { return SectionTable.GetItemCount(); }
    // Returns the section at the index; the index is not checked.
    const MEMORY_LOG_SECTION &GetSection(INT32 index) const { return SectionTable[index]; }
    // Returns the index of the section of the name, NO_INDEX when none was met.
    INT32 FindSectionIndex(const PRIMITIVE_NAME &name) const;
    // Returns the number of active sections.
    INT32 GetActiveSectionCount() const { return ActiveSectionIndexTable.GetItemCount(); }
    // Returns the number of live blocks.
    INT32 GetLiveBlockCount() const { return AllocationEventIndexTable.GetItemCount(); }
    // Returns the allocation event of the live block at the address, NO_INDEX when none.
    INT32 GetAllocationEventIndex(UINT64 address) const
    {
        return AllocationEventIndexTable.GetEventIndex(address);
    }

    META_DECLARE_CLASS()

private:
    // Empties the events and the replay state and resets the address range.
    void Clear();
    // Empties the sections, the active stack and the live blocks; position 0.
    void ClearReplayState();
    // Reads one line into a new event; false (with a pending error) on an over-long field.
    bool ReadLine(const char *line, INT32 character_count, INT32 line_index);
    // Tells whether the section is on the active stack.
    bool HasActiveSectionIndex(INT32 section_index) const;
    // Returns the innermost active section.
    INT32 GetActiveSectionIndex() const { return ActiveSectionIndexTable.GetLastItem(); }
    // Finds the section of the name or appends one.
    INT32 GetOrAddSectionIndex(const PRIMITIVE_NAME &name);
    // Adds the byte count to every active section.
    void AddToActiveSections(UINT32 byte_count);
    // Takes the byte count from every active section, each of which must hold it.
    void RemoveFromActiveSections(UINT32 byte_count);
    void ApplyAllocation(MEMORY_LOG_EVENT &event);
    void ApplyDeallocation(MEMORY_LOG_EVENT &event);
    void ApplySectionBegin(const MEMORY_LOG_EVENT &event);
    void ApplySectionEnd(MEMORY_LOG_EVENT &event);

    PRIMITIVE_PLAIN_ROPE_OF_<MEMORY_LOG_EVENT> EventTable;
    INT32 Position;
    UINT64 LowestAddress;
    UINT64 HighestEndAddress;
    PRIMITIVE_PLAIN_ARRAY_OF_<MEMORY_LOG_SECTION> SectionTable;
    PRIMITIVE_PLAIN_ARRAY_OF_<INT32> ActiveSectionIndexTable;
    MEMORY_LOG_ADDRESS_TREE AllocationEventIndexTable;
};
