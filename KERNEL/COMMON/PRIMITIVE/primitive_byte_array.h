#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

// A counted array of bytes with a capacity and a growth step: the storage of a META_TEXT.
// With growth step 0 every change of count reallocates exactly the bytes needed.
class PRIMITIVE_BYTE_ARRAY : public META_COUNTED_OBJECT
{
public:
    // Empty: count, capacity and growth step 0, no storage.
    PRIMITIVE_BYTE_ARRAY() : ItemCount(0), Capacity(0), GrowthStep(0), CharacterTable(nullptr) {}
    // A copy of the other array's bytes.
    PRIMITIVE_BYTE_ARRAY(const PRIMITIVE_BYTE_ARRAY &other);
    // Copies the other array's bytes.
    PRIMITIVE_BYTE_ARRAY &operator=(const PRIMITIVE_BYTE_ARRAY &other);
    // Frees the storage.
    ~PRIMITIVE_BYTE_ARRAY() override;

    // Resizes to count bytes: count 0 frees the storage, a count below the capacity with a
    // growth step keeps the block, else a block of count + growth step bytes takes the kept bytes.
    void SetItemCount(INT32 count);
    // Returns the number of bytes.
    INT32 GetItemCount() const { return ItemCount; }
    // Returns the number of bytes the storage holds.
    INT32 GetCapacity() const { return Capacity; }
    // Returns the storage, null without one.
    char *GetItemArray() { return CharacterTable; }
    const char *GetItemArray() const { return CharacterTable; }

private:
    INT32 ItemCount;
    INT32 Capacity;
    INT32 GrowthStep;
    char *CharacterTable;
};
