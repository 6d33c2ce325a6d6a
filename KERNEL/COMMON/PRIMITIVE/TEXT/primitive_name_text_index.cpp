#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name_text_index.h"

#include <cstring>

namespace
{
constexpr INT32 FIRST_SLOT_COUNT = 64;
constexpr UINT64 MIX_FACTOR = 0xFF51AFD7ED558CCDull;
} // namespace

UINT32 PRIMITIVE_NAME_TEXT_INDEX::GetHashCode(const char *characters, UINT32 character_count)
{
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

PRIMITIVE_NAME_TEXT_INDEX::SLOT *PRIMITIVE_NAME_TEXT_INDEX::FindSlot(const char *characters, UINT32 hash_code)
{
    const INT32 slot_mask = SlotArray.GetItemCount() - 1;
    if (slot_mask < 0)
        return nullptr;
    SLOT *slots = SlotArray.GetItemArray();
    for (INT32 slot_index = GetHomeSlot(hash_code);; slot_index = (slot_index + 1) & slot_mask)
    {
        SLOT &slot = slots[slot_index];
        if (slot.Characters == nullptr)
            return nullptr;
        if (slot.HashCode == hash_code && std::strcmp(slot.Characters, characters) == 0)
            return &slot;
    }
}

void PRIMITIVE_NAME_TEXT_INDEX::Insert(const char *characters, UINT32 hash_code, INT32 entry_index,
                                       bool it_is_permanent)
{
    // Out of memory, a full room keeps its texts and files no more.
    if ((Count + 1) * 2 > SlotArray.GetItemCount() && !Grow() && Count + 1 >= SlotArray.GetItemCount())
        return;
    const INT32 slot_mask = SlotArray.GetItemCount() - 1;
    SLOT *slots = SlotArray.GetItemArray();
    INT32 slot_index = GetHomeSlot(hash_code);
    while (slots[slot_index].Characters != nullptr)
        slot_index = (slot_index + 1) & slot_mask;
    slots[slot_index] = SLOT{characters, hash_code, entry_index, it_is_permanent ? 1u : 0u};
    ++Count;
}

void PRIMITIVE_NAME_TEXT_INDEX::Remove(const char *characters, UINT32 hash_code)
{
    SLOT *found_slot = FindSlot(characters, hash_code);
    if (found_slot == nullptr)
        return;
    const INT32 slot_mask = SlotArray.GetItemCount() - 1;
    SLOT *slots = SlotArray.GetItemArray();
    INT32 hole_index = INT32(found_slot - slots);
    // Each later slot of the run whose probe starts at or before the hole moves into it.
    for (INT32 slot_index = (hole_index + 1) & slot_mask; slots[slot_index].Characters != nullptr;
         slot_index = (slot_index + 1) & slot_mask)
    {
        const INT32 home_index = GetHomeSlot(slots[slot_index].HashCode);
        const INT32 distance_from_home = (slot_index - home_index) & slot_mask;
        const INT32 distance_from_hole = (slot_index - hole_index) & slot_mask;
        if (distance_from_home >= distance_from_hole)
        {
            slots[hole_index] = slots[slot_index];
            hole_index = slot_index;
        }
    }
    slots[hole_index].Characters = nullptr;
    --Count;
}

bool PRIMITIVE_NAME_TEXT_INDEX::Grow()
{
    PRIMITIVE_PLAIN_ARRAY_OF_<SLOT> old_slot_array;
    old_slot_array.SwapItems(SlotArray);
    const INT32 old_slot_count = old_slot_array.GetItemCount();
    const INT32 slot_count = old_slot_count == 0 ? FIRST_SLOT_COUNT : old_slot_count * 2;
    SlotArray.SetItemCount(slot_count);
    if (SlotArray.GetItemCount() != slot_count)
    {
        SlotArray.SwapItems(old_slot_array);
        return false;
    }
    SLOT *slots = SlotArray.GetItemArray();
    for (INT32 slot_index = 0; slot_index < SlotArray.GetItemCount(); ++slot_index)
        slots[slot_index].Characters = nullptr;
    Count = 0;
    for (INT32 slot_index = 0; slot_index < old_slot_count; ++slot_index)
    {
        const SLOT &slot = old_slot_array[slot_index];
        if (slot.Characters != nullptr)
            Insert(slot.Characters, slot.HashCode, slot.EntryIndex, slot.ItIsPermanent != 0);
    }
    return true;
}
