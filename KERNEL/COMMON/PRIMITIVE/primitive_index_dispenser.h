#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_int32_array.h"

// Hands out the indices 0 to n - 1 of a fixed-size table and takes them back in constant
// time, through a free list kept in an array of next-free links: the link of a free index
// names the next free one (NO_INDEX ends the list), the link of a taken index is 0.
class PRIMITIVE_INDEX_DISPENSER : public META_OBJECT
{
public:
    // No index: index count 0, no free index.
    PRIMITIVE_INDEX_DISPENSER();
    // Dispenses the indices 0 to index_count - 1.
    explicit PRIMITIVE_INDEX_DISPENSER(INT32 index_count);
    // The link array goes; the object is marked dead.
    ~PRIMITIVE_INDEX_DISPENSER() override = default;

    // Stores the count, sizes the link array and makes every index free in increasing order;
    // indices taken before are forgotten. A count below 1 raises an error and changes nothing.
    void SetIndexCount(INT32 index_count);
    // Makes every index free in increasing order, keeping the count.
    void ResetFreeList();
    // Returns the first free index and takes it. With no free index left it raises an error
    // and returns NO_INDEX.
    INT32 TakeIndex();
    // Makes a taken index the first free one: the last given back is the first taken again.
    // An index outside 0 to n - 1 raises an error and changes nothing.
    void GiveBackIndex(INT32 index);

    // Returns the number of indices.
    INT32 GetIndexCount() const { return IndexCount; }
    // Returns the first free index, NO_INDEX when none is left.
    INT32 GetFirstFreeIndex() const { return FirstFreeIndex; }
    // Tells whether an index is left to take.
    bool HasFreeIndex() const { return FirstFreeIndex != NO_INDEX; }

    META_DECLARE_CLASS()

private:
    INT32 IndexCount;
    INT32 FirstFreeIndex;
    PRIMITIVE_INT32_ARRAY NextFreeIndexArray;
};
