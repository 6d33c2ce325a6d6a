#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// The name table's index from texts to entry indexes. Open addressing with linear probing over
// a power-of-two room at most half used; a removal shifts the rest of its run back, so no slot
// is ever marked removed. A slot keeps its key's hash code and characters (the entry's own,
// which never move) and whether the entry is permanent, so that finding a name reads no entry.
class PRIMITIVE_NAME_TEXT_INDEX
{
public:
    struct SLOT
    {
        // Null for an empty slot.
        const char *Characters;
        UINT32 HashCode;
        INT32 EntryIndex : 31;
        UINT32 ItIsPermanent : 1;
    };

    // The hash code of the characters, a word at a time; it lives only in this index.
    static UINT32 GetHashCode(const char *characters, UINT32 character_count);

    // The slot of the text, or null.
    SLOT *FindSlot(const char *characters, UINT32 hash_code);
    // Files the text, which the index must not hold yet; the characters must outlive their slot.
    void Insert(const char *characters, UINT32 hash_code, INT32 entry_index, bool it_is_permanent);
    // Takes the text out of the index; nothing when it is not held.
    void Remove(const char *characters, UINT32 hash_code);
    // Returns the number of texts held.
    INT32 GetCount() const { return Count; }

private:
    // The slot where the probe of the hash code starts.
    INT32 GetHomeSlot(UINT32 hash_code) const
    {
        return INT32((UINT64(hash_code) * UINT64(SlotArray.GetItemCount())) >> 32);
    }
    // Doubles the room and files every text again; false, the room unchanged, out of memory.
    bool Grow();

    PRIMITIVE_PLAIN_ARRAY_OF_<SLOT> SlotArray;
    INT32 Count = 0;
};
