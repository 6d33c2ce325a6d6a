#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name_text_index.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr INT32 FIRST_SLOT_COUNT = 64;
constexpr UINT64 MIX_FACTOR = 0xFF51AFD7ED558CCDull;
constexpr uintptr_t CACHE_LINE_BYTE_COUNT = 64;

static_assert(sizeof(PRIMITIVE_NAME_TEXT_INDEX::SLOT) == CACHE_LINE_BYTE_COUNT);

// Tells whether the slot holds the text of character_count characters.
bool HoldsText(const PRIMITIVE_NAME_TEXT_INDEX::SLOT &slot, const char *characters, UINT32 character_count)
{
    constexpr UINT32 PREFIX_BYTE_COUNT = UINT32(PRIMITIVE_NAME_TEXT_INDEX::PREFIX_BYTE_COUNT);
    // A text that fits compares with its NUL; a longer one compares its first bytes, then
    // the rest from the entry's characters.
    if (character_count < PREFIX_BYTE_COUNT)
        return std::memcmp(slot.Prefix, characters, character_count + 1) == 0;
    return std::memcmp(slot.Prefix, characters, PREFIX_BYTE_COUNT) == 0 &&
           std::strcmp(slot.Characters + PREFIX_BYTE_COUNT, characters + PREFIX_BYTE_COUNT) == 0;
}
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

PRIMITIVE_NAME_TEXT_INDEX::SLOT *PRIMITIVE_NAME_TEXT_INDEX::FindSlot(const char *characters,
                                                                     UINT32 character_count, UINT32 hash_code)
{
    const INT32 slot_mask = SlotCount - 1;
    if (slot_mask < 0)
        return nullptr;
    for (INT32 slot_index = GetHomeSlot(hash_code);; slot_index = (slot_index + 1) & slot_mask)
    {
        SLOT &slot = Slots[slot_index];
        if (slot.Characters == nullptr)
            return nullptr;
        if (slot.HashCode == hash_code && HoldsText(slot, characters, character_count))
            return &slot;
    }
}

void PRIMITIVE_NAME_TEXT_INDEX::Insert(const char *characters, UINT32 character_count, UINT32 hash_code,
                                       INT32 entry_index, bool it_is_permanent)
{
    // Out of memory, a full room keeps its texts and files no more.
    if ((Count + 1) * 2 > SlotCount && !Grow() && Count + 1 >= SlotCount)
        return;
    SLOT slot;
    slot.Characters = characters;
    slot.HashCode = hash_code;
    slot.EntryIndex = entry_index;
    slot.ItIsPermanent = it_is_permanent ? 1u : 0u;
    const UINT32 copied_count =
        character_count < UINT32(PREFIX_BYTE_COUNT) ? character_count + 1 : UINT32(PREFIX_BYTE_COUNT);
    std::memcpy(slot.Prefix, characters, copied_count);
    std::memset(slot.Prefix + copied_count, 0, PREFIX_BYTE_COUNT - copied_count);
    AddSlot(slot);
}

void PRIMITIVE_NAME_TEXT_INDEX::AddSlot(const SLOT &slot)
{
    const INT32 slot_mask = SlotCount - 1;
    INT32 slot_index = GetHomeSlot(slot.HashCode);
    while (Slots[slot_index].Characters != nullptr)
        slot_index = (slot_index + 1) & slot_mask;
    Slots[slot_index] = slot;
    ++Count;
}

void PRIMITIVE_NAME_TEXT_INDEX::Remove(const char *characters, UINT32 character_count, UINT32 hash_code)
{
    SLOT *found_slot = FindSlot(characters, character_count, hash_code);
    if (found_slot == nullptr)
        return;
    const INT32 slot_mask = SlotCount - 1;
    INT32 hole_index = INT32(found_slot - Slots);
    // Each later slot of the run whose probe starts at or before the hole moves into it.
    for (INT32 slot_index = (hole_index + 1) & slot_mask; Slots[slot_index].Characters != nullptr;
         slot_index = (slot_index + 1) & slot_mask)
    {
        const INT32 home_index = GetHomeSlot(Slots[slot_index].HashCode);
        const INT32 distance_from_home = (slot_index - home_index) & slot_mask;
        const INT32 distance_from_hole = (slot_index - hole_index) & slot_mask;
        if (distance_from_home >= distance_from_hole)
        {
            Slots[hole_index] = Slots[slot_index];
            hole_index = slot_index;
        }
    }
    Slots[hole_index].Characters = nullptr;
    --Count;
}

bool PRIMITIVE_NAME_TEXT_INDEX::Grow()
{
    PRIMITIVE_PLAIN_ARRAY_OF_<SLOT> old_slot_array;
    old_slot_array.SwapItems(SlotArray);
    SLOT *const old_slots = Slots;
    const INT32 old_slot_count = SlotCount;
    const INT32 slot_count = old_slot_count == 0 ? FIRST_SLOT_COUNT : old_slot_count * 2;
    SlotArray.SetItemCount(slot_count + 1);
    if (SlotArray.GetItemCount() != slot_count + 1)
    {
        SlotArray.SwapItems(old_slot_array);
        return false;
    }
    const uintptr_t address = reinterpret_cast<uintptr_t>(SlotArray.GetItemArray());
    Slots = reinterpret_cast<SLOT *>((address + CACHE_LINE_BYTE_COUNT - 1) & ~(CACHE_LINE_BYTE_COUNT - 1));
    SlotCount = slot_count;
    for (INT32 slot_index = 0; slot_index < SlotCount; ++slot_index)
        Slots[slot_index].Characters = nullptr;
    Count = 0;
    for (INT32 slot_index = 0; slot_index < old_slot_count; ++slot_index)
    {
        if (old_slots[slot_index].Characters != nullptr)
            AddSlot(old_slots[slot_index]);
    }
    return true;
}
