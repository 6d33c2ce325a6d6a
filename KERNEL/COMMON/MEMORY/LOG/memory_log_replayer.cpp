/*
 * Reads a memory log into a table of events and replays it in both directions. Read fetches the
 * file and ReadText cuts it into lines, which ReadLine turns into events. StepForward applies the
 * event at Position to the live-block tree and the active sections, and records in the event what
 * StepBackward needs to undo it. Seek is built on both. A faulty event is reported and refused or
 * corrected, and the replay goes on, so undoing has to tell applied events from refused ones.
 */
#include "KERNEL/COMMON/MEMORY/LOG/memory_log_replayer.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Reports the failed check in the log's own words; the replay goes on.
#define CHECK(expression, text)                                                                              \
    do                                                                                                       \
    {                                                                                                        \
        if (!(expression))                                                                                   \
            PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate " text);                               \
    } while (false)

namespace
{
// At index 0 to 4: the kind's character, the address or section name, the byte count, the source
// path and the source line.
constexpr INT32 FIELD_COUNT = 5;

// One line cut at its first four commas; the last field runs to the line's end.
struct LOG_LINE_FIELDS
{
    // Points into the line itself with no terminating zero, so it must be used with its character
    // count and only while the text lives.
    const char *Start[FIELD_COUNT];
    INT32 CharacterCount[FIELD_COUNT];
    INT32 Count;
};

void CutFields(const char *line, INT32 character_count, LOG_LINE_FIELDS &fields)
{
    fields.Count = 0;
    INT32 start = 0;
    // The index runs one past the last character, so that the line's end closes the last field.
    // "-,1000,4,,0" gives 5 fields of 1, 4, 1, 0 and 1 characters.
    for (INT32 index = 0; index <= character_count && fields.Count < FIELD_COUNT; ++index)
    {
        const bool it_ends_field =
            index == character_count || (line[index] == ',' && fields.Count < FIELD_COUNT - 1);
        if (!it_ends_field)
            continue;
        fields.Start[fields.Count] = line + start;
        fields.CharacterCount[fields.Count] = index - start;
        ++fields.Count;
        start = index + 1;
    }
}

// Copies a field into a buffer of MAXIMUM_FIELD_CHARACTER_COUNT + 1 characters; false when
// it does not fit.
bool CopyField(const LOG_LINE_FIELDS &fields, INT32 index, char *buffer, INT32 buffer_size)
{
    buffer[0] = 0;
    // A missing field counts as empty, so a short line such as "/" is accepted.
    if (index >= fields.Count)
        return true;
    // A field as long as the buffer is refused too, since the terminating zero needs the last
    // place.
    if (fields.CharacterCount[index] >= buffer_size)
        return false;
    std::memcpy(buffer, fields.Start[index], size_t(fields.CharacterCount[index]));
    buffer[fields.CharacterCount[index]] = 0;
    return true;
}

// Reads a number of the field in the base; 0 when the field is absent.
unsigned long long ReadNumberField(const LOG_LINE_FIELDS &fields, INT32 index, INT32 base)
{
    char buffer[32];
    // A field of 32 characters or more also gives 0.
    if (index >= fields.Count || fields.CharacterCount[index] >= INT32(sizeof(buffer)))
        return 0;
    std::memcpy(buffer, fields.Start[index], size_t(fields.CharacterCount[index]));
    buffer[fields.CharacterCount[index]] = 0;
    return std::strtoull(buffer, nullptr, base);
}
} // namespace

// The lowest address starts at the largest value and the highest end at 0, so the first block read
// replaces both.
MEMORY_LOG_REPLAYER::MEMORY_LOG_REPLAYER() : Position(0), LowestAddress(~UINT64(0)), HighestEndAddress(0)
{
}

void MEMORY_LOG_REPLAYER::Clear()
{
    ClearReplayState();
    EventTable.SetEmpty();
    LowestAddress = ~UINT64(0);
    HighestEndAddress = 0;
}

void MEMORY_LOG_REPLAYER::ClearReplayState()
{
    // The events stay, along with the names, links and byte counts that replaying wrote into them;
    // the next replay starts from those.
    SectionTable.SetEmpty();
    ActiveSectionIndexTable.SetEmpty();
    AllocationEventIndexTable.Clear();
    Position = 0;
}

void MEMORY_LOG_REPLAYER::Read(const char *file_path)
{
    Clear();
    // With an error already pending nothing is read, and the replayer is left empty.
    if (IsErrorPending())
        return;
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    const PRIMITIVE_TEXT path(file_path);
    PRIMITIVE_TEXT text;
    // The tests run in this order, so an empty path never reaches the file system and a missing
    // file is not opened. All three failures raise the same error.
    if (path.GetCharacterCount() == 0 || !system.HasInputFile(path) || !system.ReadTextFile(text, path))
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "can't read the memory log");
        return;
    }
    ReadText(text);
}

void MEMORY_LOG_REPLAYER::ReadText(const PRIMITIVE_TEXT &text)
{
    Clear();
    const char *characters = text.GetCharacters();
    const INT32 character_count = text.GetCharacterCount();
    INT32 line_index = 0;
    // The line index also grows over blank lines, so the line numbers in the messages match the
    // text.
    for (INT32 start = 0; start < character_count; ++line_index)
    {
        INT32 end = start;
        // A last line without a line feed ends at the end of the text and is read as well.
        while (end < character_count && characters[end] != '\n')
            ++end;
        // An over-long field stops the reading here; the events before it stay in the table.
        if (end > start && !ReadLine(characters + start, end - start, line_index))
            return;
        start = end + 1;
    }
}

bool MEMORY_LOG_REPLAYER::ReadLine(const char *line, INT32 character_count, INT32 line_index)
{
    // Drop the CR of a CR LF line end.
    if (character_count > 0 && line[character_count - 1] == '\r')
        --character_count;
    // A line that held only the CR is blank and makes no event.
    if (character_count == 0)
        return true;
    MEMORY_LOG_EVENT event;
    event.Kind = GetMemoryLogEventKind(line[0]);
    // An unknown character is reported, but its event is still stored, with kind None; StepForward
    // passes over it without effect.
    VALIDATE(event.Kind != MEMORY_LOG_EVENT_KIND_None);
    LOG_LINE_FIELDS fields;
    CutFields(line, character_count, fields);
    char event_name[MAXIMUM_FIELD_CHARACTER_COUNT + 1];
    char event_source_code_file_path[MAXIMUM_FIELD_CHARACTER_COUNT + 1];
    const bool it_is_block = event.Kind == MEMORY_LOG_EVENT_KIND_AllocateByteArray ||
                             event.Kind == MEMORY_LOG_EVENT_KIND_DeallocateByteArray;
    if (it_is_block)
    {
        event.Address = ReadNumberField(fields, 1, 16);
        // A block line has its address in this field. An allocation gets its section's name later,
        // in StepForward.
        event_name[0] = 0;
    }
    else if (!CopyField(fields, 1, event_name, sizeof(event_name)))
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__,
                              "can't validate ::strlen( event_name ) < sizeof( event_name )");
        char message[96];
        // The index counts from 0, the message from 1.
        std::snprintf(message, sizeof(message), "memory log name too long on line %d", line_index + 1);
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, message);
        return false;
    }
    if (!CopyField(fields, 3, event_source_code_file_path, sizeof(event_source_code_file_path)))
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__,
                              "can't validate ::strlen( event_source_code_file_path ) < sizeof( "
                              "event_source_code_file_path )");
        char message[96];
        std::snprintf(message, sizeof(message), "memory log source path too long on line %d", line_index + 1);
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, message);
        return false;
    }
    event.ByteCount = UINT32(ReadNumberField(fields, 2, 10));
    const INT32 source_line = INT32(std::strtol(fields.Count > 4 ? fields.Start[4] : "0", nullptr, 10));
    if (event_name[0] != 0)
        event.Name.SetText(event_name);
    if (source_line > 0)
    {
        event.SourcePath.SetText(event_source_code_file_path);
        event.Line = source_line;
    }
    if (it_is_block)
    {
        // Deallocations widen the range as well as allocations. The end is exclusive: address 1000
        // in hexadecimal with 100 bytes ends at 1064.
        if (event.Address < LowestAddress)
            LowestAddress = event.Address;
        if (event.Address + event.ByteCount > HighestEndAddress)
            HighestEndAddress = event.Address + event.ByteCount;
    }
    *static_cast<MEMORY_LOG_EVENT *>(EventTable.AddItem()) = event;
    return true;
}

INT32 MEMORY_LOG_REPLAYER::FindSectionIndex(const PRIMITIVE_NAME &name) const
{
    for (INT32 index = 0; index < SectionTable.GetItemCount(); ++index)
    {
        if (SectionTable[index].Name == name)
            return index;
    }
    return NO_INDEX;
}

INT32 MEMORY_LOG_REPLAYER::GetOrAddSectionIndex(const PRIMITIVE_NAME &name)
{
    const INT32 index = FindSectionIndex(name);
    if (index != NO_INDEX)
        return index;
    // Sections are only appended until the replay state is cleared, so an index stays valid in the
    // active list. A section begun again under the same name goes on with its old byte count.
    SectionTable.AppendItem(MEMORY_LOG_SECTION(name));
    return SectionTable.GetItemCount() - 1;
}

bool MEMORY_LOG_REPLAYER::HasActiveSectionIndex(INT32 section_index) const
{
    // Searches all the active sections and not just the innermost, so A begun inside B inside A is
    // found too.
    for (INT32 index = 0; index < ActiveSectionIndexTable.GetItemCount(); ++index)
    {
        if (ActiveSectionIndexTable[index] == section_index)
            return true;
    }
    return false;
}

void MEMORY_LOG_REPLAYER::AddToActiveSections(UINT32 byte_count)
{
    // Nested sections each count the bytes: 100 bytes allocated in B inside A add 100 to both.
    for (INT32 index = 0; index < ActiveSectionIndexTable.GetItemCount(); ++index)
        SectionTable[ActiveSectionIndexTable[index]].AllocatedByteCount += byte_count;
}

void MEMORY_LOG_REPLAYER::RemoveFromActiveSections(UINT32 byte_count)
{
    for (INT32 index = 0; index < ActiveSectionIndexTable.GetItemCount(); ++index)
    {
        UINT32 &AllocatedByteCount = SectionTable[ActiveSectionIndexTable[index]].AllocatedByteCount;
        const UINT32 allocated_byte_count = byte_count;
        // Fails when a section frees more than it counted. A block of 100 bytes allocated before A
        // began and freed inside it finds A at 0.
        VALIDATE(AllocatedByteCount >= allocated_byte_count);
        // Stops at 0, because the unsigned subtraction would otherwise wrap round to a huge count.
        AllocatedByteCount =
            AllocatedByteCount >= allocated_byte_count ? AllocatedByteCount - allocated_byte_count : 0;
    }
}

void MEMORY_LOG_REPLAYER::ApplyAllocation(MEMORY_LOG_EVENT &event)
{
    const UINT64 allocated_byte_array = event.Address;
    CHECK(!AllocationEventIndexTable.HasKey(allocated_byte_array),
          "!AllocationEventIndexTable.HasKey( allocated_byte_array )");
    // The check above only reports, so the refusal needs its own test. The first allocation keeps
    // the address.
    if (AllocationEventIndexTable.HasKey(allocated_byte_array))
        return;
    // Position is still this event's own index here; StepBackward compares with it to see whether
    // the allocation was applied.
    AllocationEventIndexTable.Insert(Position, allocated_byte_array);
    AddToActiveSections(event.ByteCount);
}

void MEMORY_LOG_REPLAYER::ApplyDeallocation(MEMORY_LOG_EVENT &event)
{
    // Clears the link of an earlier replay, so that a refused free is left with none and
    // StepBackward passes it by.
    event.RelatedEventIndex = NO_INDEX;
    const UINT64 deallocated_byte_array = event.Address;
    CHECK(AllocationEventIndexTable.HasKey(deallocated_byte_array),
          "AllocationEventIndexTable.HasKey( deallocated_byte_array )");
    if (!AllocationEventIndexTable.HasKey(deallocated_byte_array))
        return;
    const INT32 allocation_event_index = AllocationEventIndexTable.GetEventIndex(deallocated_byte_array);
    const MEMORY_LOG_EVENT &allocation_event = EventTable[allocation_event_index];
    const UINT64 allocated_byte_array = allocation_event.Address;
    const UINT32 allocated_byte_count = allocation_event.ByteCount;
    const UINT32 deallocated_byte_count = event.ByteCount;
    VALIDATE(deallocated_byte_array == allocated_byte_array);
    // A count of 0 means the log did not give one. A free of 4 bytes for a block of 8 is reported,
    // yet the whole block is still freed below.
    VALIDATE(deallocated_byte_count == 0 || deallocated_byte_count >= allocated_byte_count);
    // Takes over the allocation's size, so that undoing the free adds back just what is removed
    // here. A later replay then finds equal counts and passes the check.
    event.ByteCount = allocated_byte_count;
    event.RelatedEventIndex = allocation_event_index;
    RemoveFromActiveSections(allocated_byte_count);
    AllocationEventIndexTable.Remove(deallocated_byte_array);
}

void MEMORY_LOG_REPLAYER::ApplySectionBegin(const MEMORY_LOG_EVENT &event)
{
    // A name begun for the first time gets its section here and keeps it after the section ends.
    const INT32 active_section_index = GetOrAddSectionIndex(event.Name);
    CHECK(!HasActiveSectionIndex(active_section_index), "!HasActiveSectionIndex( active_section_index )");
    if (HasActiveSectionIndex(active_section_index))
        return;
    // Appended last, which makes it the innermost section.
    ActiveSectionIndexTable.AppendItem(active_section_index);
    SectionTable[active_section_index].BeginEventIndex = Position;
}

void MEMORY_LOG_REPLAYER::ApplySectionEnd(MEMORY_LOG_EVENT &event)
{
    event.RelatedEventIndex = NO_INDEX;
    VALIDATE(!ActiveSectionIndexTable.IsEmpty());
    if (ActiveSectionIndexTable.IsEmpty())
        return;
    const PRIMITIVE_NAME &section_name = event.Name;
    CHECK(SectionTable[GetActiveSectionIndex()].GetName() == section_name,
          "SectionTable[ GetActiveSectionIndex() ].GetName() == section_name");
    // Sections must end innermost first. With A active, an end of B is refused and A stays active.
    if (SectionTable[GetActiveSectionIndex()].GetName() != section_name)
        return;
    // The begin event, so that stepping back can activate the section again.
    event.RelatedEventIndex = SectionTable[GetActiveSectionIndex()].BeginEventIndex;
    // Reset only after the event has taken the index over. The list is shortened last, because the
    // lines before still look up the innermost section. The byte count is left alone.
    SectionTable[GetActiveSectionIndex()].BeginEventIndex = NO_INDEX;
    ActiveSectionIndexTable.SetItemCount(ActiveSectionIndexTable.GetItemCount() - 1);
}

bool MEMORY_LOG_REPLAYER::StepForward()
{
    if (Position >= EventTable.GetItemCount())
        return false;
    MEMORY_LOG_EVENT &event = EventTable[Position];
    // Done before the event is applied, so a begin is linked to the section around it and an end
    // to the very section it closes. The first begin of a log has no section around it and keeps
    // NO_INDEX.
    if (!ActiveSectionIndexTable.IsEmpty())
    {
        const MEMORY_LOG_SECTION &section = SectionTable[GetActiveSectionIndex()];
        // Other kinds keep their own names, which the section ends are matched by.
        if (event.Kind == MEMORY_LOG_EVENT_KIND_AllocateByteArray)
            event.Name = section.GetName();
        event.SectionEventIndex = section.GetBeginEventIndex();
    }
    switch (event.Kind)
    {
    case MEMORY_LOG_EVENT_KIND_AllocateByteArray:
        ApplyAllocation(event);
        break;
    case MEMORY_LOG_EVENT_KIND_DeallocateByteArray:
        ApplyDeallocation(event);
        break;
    case MEMORY_LOG_EVENT_KIND_BeginSection:
        ApplySectionBegin(event);
        break;
    case MEMORY_LOG_EVENT_KIND_EndSection:
        ApplySectionEnd(event);
        break;
    // Separators and events of no known kind only move the position.
    default:
        break;
    }
    // Moves on only after applying, as the functions above use Position as the index of the
    // current event.
    ++Position;
    return true;
}

bool MEMORY_LOG_REPLAYER::StepBackward()
{
    if (Position <= 0)
        return false;
    // Moves first, so that Position is the index of the event being undone. As events are undone
    // in reverse order, the active sections are again those the event was applied under.
    --Position;
    const MEMORY_LOG_EVENT &event = EventTable[Position];
    switch (event.Kind)
    {
    // For two allocations of 1000 at events 0 and 1, the tree holds 0, so undoing event 1 leaves
    // the block live.
    case MEMORY_LOG_EVENT_KIND_AllocateByteArray:
        // Only an allocation that entered the tree leaves it.
        if (AllocationEventIndexTable.GetEventIndex(event.Address) == Position)
        {
            AllocationEventIndexTable.Remove(event.Address);
            RemoveFromActiveSections(event.ByteCount);
        }
        break;
    case MEMORY_LOG_EVENT_KIND_DeallocateByteArray:
        // A refused free has no related event. The second test keeps the rule of Insert that the
        // address must not be in the tree yet.
        if (event.RelatedEventIndex != NO_INDEX && !AllocationEventIndexTable.HasKey(event.Address))
        {
            // Enters the allocation's index and not Position, so that a later step back over that
            // allocation recognises it as its own.
            AllocationEventIndexTable.Insert(event.RelatedEventIndex, event.Address);
            AddToActiveSections(event.ByteCount);
        }
        break;
    case MEMORY_LOG_EVENT_KIND_BeginSection:
    {
        const INT32 section_index = FindSectionIndex(event.Name);
        // A refused second begin of A at event 1 finds A's begin event still at 0, so A stays
        // active.
        if (!ActiveSectionIndexTable.IsEmpty() && GetActiveSectionIndex() == section_index &&
            SectionTable[section_index].BeginEventIndex == Position)
        {
            // The section itself stays in the table, so the indexes of the others do not shift.
            SectionTable[section_index].BeginEventIndex = NO_INDEX;
            ActiveSectionIndexTable.SetItemCount(ActiveSectionIndexTable.GetItemCount() - 1);
        }
        break;
    }
    case MEMORY_LOG_EVENT_KIND_EndSection:
    {
        const INT32 section_index = FindSectionIndex(event.Name);
        // Only an accepted end has a related event; a refused one closed nothing, so there is
        // nothing to activate again.
        if (section_index != NO_INDEX && event.RelatedEventIndex != NO_INDEX)
        {
            ActiveSectionIndexTable.AppendItem(section_index);
            SectionTable[section_index].BeginEventIndex = event.RelatedEventIndex;
        }
        break;
    }
    default:
        break;
    }
    return true;
}

void MEMORY_LOG_REPLAYER::Seek(INT32 position)
{
    if (position <= 0)
    {
        // Position 0 needs no stepping back. Unlike stepping, this also forgets the sections seen
        // so far.
        ClearReplayState();
        return;
    }
    if (position > EventTable.GetItemCount())
        position = EventTable.GetItemCount();
    // At most one of the two loops runs. The target lies between 0 and the event count, so each
    // step succeeds and the loops end.
    while (Position > position)
        StepBackward();
    while (Position < position)
        StepForward();
}

META_DEFINE_CLASS_BUILDER(MEMORY_LOG_REPLAYER)

void MEMORY_LOG_REPLAYER::DefineMetaType(META_TYPE &type)
{
    // The size comes from sizeof, so it follows the class when its fields change.
    DefineClassMetaType(type, "MEMORY_LOG_REPLAYER", sizeof(MEMORY_LOG_REPLAYER),
                        META_OBJECT::GetStaticMetaType());
}
