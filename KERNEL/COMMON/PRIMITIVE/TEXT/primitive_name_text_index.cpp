#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name_text_index.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr INT32 FIRST_SLOT_COUNT = 64;
constexpr UINT64 FIRST_RECORD_CAPACITY = 4096;
constexpr UINT64 CACHE_LINE_BYTE_COUNT = 64;
// Places take the 24 bits of a slot above its hash bits; 0 marks an empty slot.
constexpr UINT64 PLACE_LIMIT = UINT64(1) << 24;
constexpr INT32 FIRST_RECORD_SHIFT = 3;
constexpr INT32 LAST_RECORD_SHIFT = 20;

static_assert(sizeof(PRIMITIVE_NAME_TEXT_INDEX::RECORD) == 12);

// The bytes a record of character_count characters takes, a multiple of 8.
UINT64 GetRecordByteCount(UINT32 character_count)
{
    return (sizeof(PRIMITIVE_NAME_TEXT_INDEX::RECORD) + UINT64(character_count) + 7) & ~UINT64(7);
}

// The offset from which a record goes, at or after offset: a multiple of 1 << record_shift.
UINT64 GetRecordOffset(UINT64 offset, INT32 record_shift)
{
    const UINT64 unit = UINT64(1) << record_shift;
    return (offset + unit - 1) & ~(unit - 1);
}

// Writes the record and its characters at the offset of the room.
void WriteRecord(char *records, UINT64 offset, const PRIMITIVE_NAME_TEXT_INDEX::RECORD &header,
                 const char *characters)
{
    std::memcpy(records + offset, &header, sizeof(header));
    std::memcpy(records + offset + sizeof(header), characters, header.CharacterCount);
}
} // namespace

void PRIMITIVE_NAME_TEXT_INDEX::Insert(const char *characters, UINT32 character_count, UINT32 hash_code,
                                       INT32 entry_index, bool it_is_permanent)
{
    // Out of memory, a full room keeps its texts and files no more.
    if ((Count + 1) * 2 > SlotCount && !GrowSlots() && Count + 1 >= SlotCount)
        return;
    RECORD header;
    header.EntryIndex = entry_index;
    header.ItIsPermanent = it_is_permanent ? 1u : 0u;
    header.CharacterCount = character_count;
    header.HashCode = hash_code;
    const SLOT slot = AddRecord(header, characters);
    if (slot != 0)
        AddSlot(slot);
}

void PRIMITIVE_NAME_TEXT_INDEX::AddSlot(SLOT slot)
{
    const INT32 slot_mask = SlotCount - 1;
    INT32 slot_index = GetHomeSlot(GetRecord(slot)->HashCode);
    while (Slots[slot_index] != 0)
        slot_index = (slot_index + 1) & slot_mask;
    Slots[slot_index] = slot;
    ++Count;
}

void PRIMITIVE_NAME_TEXT_INDEX::Remove(const char *characters, UINT32 character_count, UINT32 hash_code)
{
    INT32 hole_index = FindSlotIndex(characters, character_count, hash_code);
    if (hole_index < 0)
        return;
    LiveByteCount -= GetRecordByteCount(character_count);
    const INT32 slot_mask = SlotCount - 1;
    // Each later slot of the run whose probe starts at or before the hole moves into it.
    for (INT32 slot_index = (hole_index + 1) & slot_mask; Slots[slot_index] != 0;
         slot_index = (slot_index + 1) & slot_mask)
    {
        const INT32 home_index = GetHomeSlot(GetRecord(Slots[slot_index])->HashCode);
        const INT32 distance_from_home = (slot_index - home_index) & slot_mask;
        const INT32 distance_from_hole = (slot_index - hole_index) & slot_mask;
        if (distance_from_home >= distance_from_hole)
        {
            Slots[hole_index] = Slots[slot_index];
            hole_index = slot_index;
        }
    }
    Slots[hole_index] = 0;
    --Count;
}

bool PRIMITIVE_NAME_TEXT_INDEX::GrowSlots()
{
    PRIMITIVE_PLAIN_ARRAY_OF_<SLOT> old_slots;
    old_slots.SwapItems(Slots);
    const INT32 old_slot_count = SlotCount;
    const INT32 slot_count = old_slot_count == 0 ? FIRST_SLOT_COUNT : old_slot_count * 2;
    if (Slots.SetItemCount(slot_count) != slot_count)
    {
        Slots.SwapItems(old_slots);
        return false;
    }
    SlotCount = slot_count;
    for (INT32 slot_index = 0; slot_index < SlotCount; ++slot_index)
        Slots[slot_index] = 0;
    Count = 0;
    for (INT32 slot_index = 0; slot_index < old_slot_count; ++slot_index)
    {
        if (old_slots[slot_index] != 0)
            AddSlot(old_slots[slot_index]);
    }
    return true;
}

PRIMITIVE_NAME_TEXT_INDEX::SLOT PRIMITIVE_NAME_TEXT_INDEX::AddRecord(const RECORD &header,
                                                                     const char *characters)
{
    const UINT64 byte_count = GetRecordByteCount(header.CharacterCount);
    UINT64 offset = GetRecordOffset(RecordByteCount, RecordShift);
    if (offset + byte_count > RecordCapacity)
    {
        if (!RebuildRecords(byte_count))
            return 0;
        offset = GetRecordOffset(RecordByteCount, RecordShift);
    }
    WriteRecord(Records, offset, header, characters);
    RecordByteCount = offset + byte_count;
    LiveByteCount += byte_count;
    return SLOT(((offset >> RecordShift) + 1) << PLACE_SHIFT) | (header.HashCode & TAG_MASK);
}

bool PRIMITIVE_NAME_TEXT_INDEX::RebuildRecords(UINT64 extra_byte_count)
{
    // Twice the live records and the new one, so that the room doubles as it fills; starting
    // each on a multiple of the unit wastes less than a unit each. The unit grows until every
    // place fits a slot.
    UINT64 capacity = 0;
    INT32 record_shift = FIRST_RECORD_SHIFT;
    for (;; ++record_shift)
    {
        if (record_shift > LAST_RECORD_SHIFT)
            return false;
        capacity = 2 * (LiveByteCount + extra_byte_count);
        if (record_shift > FIRST_RECORD_SHIFT)
            capacity += UINT64(Count + 1) << record_shift;
        capacity = capacity < FIRST_RECORD_CAPACITY
                       ? FIRST_RECORD_CAPACITY
                       : (capacity + CACHE_LINE_BYTE_COUNT - 1) & ~(CACHE_LINE_BYTE_COUNT - 1);
        if ((capacity >> record_shift) + 1 < PLACE_LIMIT)
            break;
    }
    // The room's words are counted in 32 bits.
    const UINT64 word_count = (capacity + CACHE_LINE_BYTE_COUNT) / 8;
    if (word_count > UINT64(INT32_MAX))
        return false;
    PRIMITIVE_PLAIN_ARRAY_OF_<UINT64> record_array;
    if (record_array.SetItemCount(INT32(word_count)) != INT32(word_count))
        return false;
    const uintptr_t address = reinterpret_cast<uintptr_t>(record_array.GetItemArray());
    char *records =
        reinterpret_cast<char *>((address + CACHE_LINE_BYTE_COUNT - 1) & ~(CACHE_LINE_BYTE_COUNT - 1));
    UINT64 byte_count = 0;
    for (INT32 slot_index = 0; slot_index < SlotCount; ++slot_index)
    {
        SLOT &slot = Slots[slot_index];
        if (slot == 0)
            continue;
        const RECORD &record = *GetRecord(slot);
        const UINT64 record_byte_count = GetRecordByteCount(record.CharacterCount);
        const UINT64 offset = GetRecordOffset(byte_count, record_shift);
        WriteRecord(records, offset, record, record.GetCharacters());
        slot = SLOT(((offset >> record_shift) + 1) << PLACE_SHIFT) | (slot & TAG_MASK);
        byte_count = offset + record_byte_count;
    }
    RecordArray.SwapItems(record_array);
    Records = records;
    RecordShift = record_shift;
    RecordCapacity = capacity;
    RecordByteCount = byte_count;
    return true;
}
