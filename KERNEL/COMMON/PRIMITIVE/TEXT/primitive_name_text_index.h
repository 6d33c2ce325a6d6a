#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// The name table's index from texts to entry indexes. Open addressing with linear probing over
// a power-of-two room at most half used; a removal shifts the rest of its run back, so no slot
// is ever marked removed. A slot fills one cache line: its key's hash code, the entry index,
// whether the entry is permanent, the entry's own characters (which never move) and a copy of
// their first bytes, so that finding a name of up to PREFIX_BYTE_COUNT - 1 characters reads
// nothing but its slot.
class PRIMITIVE_NAME_TEXT_INDEX
{
public:
    static constexpr INT32 PREFIX_BYTE_COUNT = 48;

    struct SLOT
    {
        // Null for an empty slot.
        const char *Characters;
        UINT32 HashCode;
        INT32 EntryIndex : 31;
        UINT32 ItIsPermanent : 1;
        // The first characters and, when they fit, the NUL; zeros after it.
        char Prefix[PREFIX_BYTE_COUNT];
    };

    PRIMITIVE_NAME_TEXT_INDEX() = default;
    PRIMITIVE_NAME_TEXT_INDEX(const PRIMITIVE_NAME_TEXT_INDEX &) = delete;
    PRIMITIVE_NAME_TEXT_INDEX &operator=(const PRIMITIVE_NAME_TEXT_INDEX &) = delete;

    // The hash code of the characters, a word at a time; it lives only in this index.
    static UINT32 GetHashCode(const char *characters, UINT32 character_count);

    // The slot of the text of character_count characters, or null.
    SLOT *FindSlot(const char *characters, UINT32 character_count, UINT32 hash_code);
    // Files the text, which the index must not hold yet; the characters must outlive their slot.
    void Insert(const char *characters, UINT32 character_count, UINT32 hash_code, INT32 entry_index,
                bool it_is_permanent);
    // Takes the text out of the index; nothing when it is not held.
    void Remove(const char *characters, UINT32 character_count, UINT32 hash_code);
    // Returns the number of texts held.
    INT32 GetCount() const { return Count; }

private:
    // The slot where the probe of the hash code starts.
    INT32 GetHomeSlot(UINT32 hash_code) const { return INT32((UINT64(hash_code) * UINT64(SlotCount)) >> 32); }
    // Files a slot of a text the index does not hold, in the first free slot of its probe.
    void AddSlot(const SLOT &slot);
    // Doubles the room and files every text again; false, the room unchanged, out of memory.
    bool Grow();

    // One slot more than SlotCount, so that Slots can start on a cache line.
    PRIMITIVE_PLAIN_ARRAY_OF_<SLOT> SlotArray;
    SLOT *Slots = nullptr;
    INT32 SlotCount = 0;
    INT32 Count = 0;
};
