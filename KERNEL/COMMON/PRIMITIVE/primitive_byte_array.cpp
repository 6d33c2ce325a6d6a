/*
 * Manages the heap block behind a counted byte array. Copying goes through assignment, which sizes
 * the block with SetItemCount and then copies the bytes.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_byte_array.h"

#include "KERNEL/COMMON/MEMORY/memory.h"

#include <cstring>

// The fields must be zero and null first, because the assignment reads the old count and frees the
// old block.
PRIMITIVE_BYTE_ARRAY::PRIMITIVE_BYTE_ARRAY(const PRIMITIVE_BYTE_ARRAY &other)
    : META_COUNTED_OBJECT(other), ItemCount(0), Capacity(0), GrowthStep(0), CharacterTable(nullptr)
{
    *this = other;
}

PRIMITIVE_BYTE_ARRAY &PRIMITIVE_BYTE_ARRAY::operator=(const PRIMITIVE_BYTE_ARRAY &other)
{
    if (this == &other)
        return *this;
    SetItemCount(other.ItemCount);
    if (ItemCount > 0)
        std::memcpy(CharacterTable, other.CharacterTable, size_t(ItemCount));
    return *this;
}

PRIMITIVE_BYTE_ARRAY::~PRIMITIVE_BYTE_ARRAY()
{
    FreeMemory(CharacterTable, 1);
    CharacterTable = nullptr;
}

void PRIMITIVE_BYTE_ARRAY::SetItemCount(INT32 count)
{
    if (count == ItemCount)
        return;
    if (count == 0)
    {
        FreeMemory(CharacterTable, 1);
        ItemCount = 0;
        Capacity = 0;
        CharacterTable = nullptr;
        return;
    }
    // With growth step 8, a resize to 10 allocates 18 bytes, and later counts from 1 to 17 reuse
    // that block.
    if (count < Capacity && GrowthStep > 0)
    {
        ItemCount = count;
        return;
    }
    const INT32 capacity = count + GrowthStep;
    char *block = static_cast<char *>(AllocateMemory(size_t(capacity), 1));
    // The old block is still untouched here, so a failed allocation leaves the array as it was.
    if (block == nullptr)
        return;
    const INT32 kept_count = ItemCount < count ? ItemCount : count;
    if (kept_count > 0)
        std::memcpy(block, CharacterTable, size_t(kept_count));
    FreeMemory(CharacterTable, 1);
    CharacterTable = block;
    Capacity = capacity;
    ItemCount = count;
}
