#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

#include <cstring>

// The name table's index from texts to entry indexes. Open addressing with linear probing over
// a power-of-two room of 4-byte slots at most half used; a removal shifts the rest of its run
// back, so no slot is ever marked removed. A slot holds 8 bits of its text's hash code and the
// place of its record: the entry index, whether the entry is permanent, the hash code and a copy
// of the characters, packed one after another in a room of the index's own. Finding a name
// reads its slot, which the small slot room mostly keeps in cache, and one record.
class PRIMITIVE_NAME_TEXT_INDEX
{
public:
    // A filed text; its characters follow it, without NUL.
    struct RECORD
    {
        INT32 EntryIndex : 31;
        UINT32 ItIsPermanent : 1;
        UINT32 CharacterCount;
        UINT32 HashCode;

        // Returns the first character.
        const char *GetCharacters() const { return reinterpret_cast<const char *>(this + 1); }
    };

    PRIMITIVE_NAME_TEXT_INDEX() = default;
    PRIMITIVE_NAME_TEXT_INDEX(const PRIMITIVE_NAME_TEXT_INDEX &) = delete;
    PRIMITIVE_NAME_TEXT_INDEX &operator=(const PRIMITIVE_NAME_TEXT_INDEX &) = delete;

    // The hash code of the characters, a word at a time; it lives only in this index.
    static UINT32 GetHashCode(const char *characters, UINT32 character_count)
    {
        constexpr UINT64 MIX_FACTOR = 0xFF51AFD7ED558CCDull;
        UINT64 hash_code = 0x9E3779B97F4A7C15ull ^ character_count;
        UINT32 remaining_count = character_count;
        for (; remaining_count >= 8; remaining_count -= 8, characters += 8)
        {
            UINT64 word;
            std::memcpy(&word, characters, 8);
            hash_code = (hash_code ^ word) * MIX_FACTOR;
            hash_code ^= hash_code >> 29;
        }
        if (remaining_count != 0)
        {
            UINT64 word = 0;
            std::memcpy(&word, characters, remaining_count);
            hash_code = (hash_code ^ word) * MIX_FACTOR;
        }
        hash_code ^= hash_code >> 33;
        hash_code *= 0xC4CEB9FE1A85EC53ull;
        hash_code ^= hash_code >> 33;
        return UINT32(hash_code);
    }

    // The record of the text of character_count characters, or null.
    RECORD *FindRecord(const char *characters, UINT32 character_count, UINT32 hash_code) const
    {
        const INT32 slot_index = FindSlotIndex(characters, character_count, hash_code);
        return slot_index < 0 ? nullptr : GetRecord(Slots[slot_index]);
    }
    // Files the text, which the index must not hold yet.
    void Insert(const char *characters, UINT32 character_count, UINT32 hash_code, INT32 entry_index,
                bool it_is_permanent);
    // Takes the text out of the index; nothing when it is not held.
    void Remove(const char *characters, UINT32 character_count, UINT32 hash_code);
    // Returns the number of texts held.
    INT32 GetCount() const { return Count; }

private:
    // A slot: the record's place (its byte offset in units of 1 << RecordShift, plus 1) above
    // the low 8 bits of the hash code; 0 for an empty slot.
    typedef UINT32 SLOT;
    static constexpr UINT32 TAG_MASK = 0xFF;
    static constexpr INT32 PLACE_SHIFT = 8;

    // The slot where the probe of the hash code starts.
    INT32 GetHomeSlot(UINT32 hash_code) const { return INT32((UINT64(hash_code) * UINT64(SlotCount)) >> 32); }
    // Returns the record of a filled slot.
    RECORD *GetRecord(SLOT slot) const
    {
        return reinterpret_cast<RECORD *>(Records + (UINT64((slot >> PLACE_SHIFT) - 1) << RecordShift));
    }
    // The index of the slot holding the text, or -1.
    INT32 FindSlotIndex(const char *characters, UINT32 character_count, UINT32 hash_code) const
    {
        const INT32 slot_mask = SlotCount - 1;
        if (slot_mask < 0)
            return -1;
        const SLOT *slots = Slots.GetItemArray();
        for (INT32 slot_index = GetHomeSlot(hash_code);; slot_index = (slot_index + 1) & slot_mask)
        {
            const SLOT slot = slots[slot_index];
            if (slot == 0)
                return -1;
            if ((slot & TAG_MASK) == (hash_code & TAG_MASK))
            {
                const RECORD *record = GetRecord(slot);
                if (record->HashCode == hash_code && record->CharacterCount == character_count &&
                    std::memcmp(record->GetCharacters(), characters, character_count) == 0)
                    return slot_index;
            }
        }
    }
    // Files a slot of a text the index does not hold, in the first free slot of its probe.
    void AddSlot(SLOT slot);
    // Doubles the slot room and files every slot again; false, the room unchanged, out of memory.
    bool GrowSlots();
    // Copies a record to the end of the record room and returns its slot; 0, nothing copied,
    // when the room cannot hold it.
    SLOT AddRecord(const RECORD &header, const char *characters);
    // Moves the live records into a fresh room that holds at least extra_byte_count bytes more;
    // false, the room unchanged, out of memory.
    bool RebuildRecords(UINT64 extra_byte_count);

    PRIMITIVE_PLAIN_ARRAY_OF_<SLOT> Slots;
    INT32 SlotCount = 0;
    INT32 Count = 0;
    // One cache line more than the room, so that Records can start on a line.
    PRIMITIVE_PLAIN_ARRAY_OF_<UINT64> RecordArray;
    char *Records = nullptr;
    // Records start on multiples of 1 << RecordShift bytes, so that every place fits its slot.
    INT32 RecordShift = 3;
    UINT64 RecordCapacity = 0;
    UINT64 RecordByteCount = 0;
    // The bytes of the records of the texts held; those of removed texts stay in the room
    // until it is rebuilt.
    UINT64 LiveByteCount = 0;
};
