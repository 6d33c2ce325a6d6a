#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/MEMORY/memory.h"

#include <new>

// The stepped array: a counted object that keeps its capacity and its growth step in fields.
// Its items are counted references (the stepped reference array), plain values or records that
// begin with a counted reference; copying an item takes its reference. Every slot up to the
// capacity holds an item: new slots hold empty (zeroed) items.
//
// A count that reaches the capacity, or any change of count when the step is below 1, takes a
// new block of count + step slots. With a step of 1 or more a smaller count within the
// capacity only stores the count: the slots beyond keep their items, and a later growth within
// the capacity shows them again. Count 0 frees the block. Constructed with step 0 (the buckets
// of hash tables, the lists of meta types) each change of count takes a block of exactly count
// slots. The array answers the counted object's type and adds no virtual operation.
template <typename ITEM> class PRIMITIVE_STEPPED_ARRAY_OF_ : public META_COUNTED_OBJECT
{
public:
    typedef ITEM ITEM_TYPE;

    // Empty: count, capacity and block 0, with the growth step.
    explicit PRIMITIVE_STEPPED_ARRAY_OF_(INT32 step = 0)
        : ItemCount(0), Capacity(0), Step(step), ItemArray(nullptr)
    {
    }
    // Empty with the other's step, then a copy of its items.
    PRIMITIVE_STEPPED_ARRAY_OF_(const PRIMITIVE_STEPPED_ARRAY_OF_ &other)
        : META_COUNTED_OBJECT(), ItemCount(0), Capacity(0), Step(other.Step), ItemArray(nullptr)
    {
        CopyFrom(other);
    }
    // Copies the other's items.
    PRIMITIVE_STEPPED_ARRAY_OF_ &operator=(const PRIMITIVE_STEPPED_ARRAY_OF_ &other)
    {
        CopyFrom(other);
        return *this;
    }
    // Releases every slot and frees the block.
    ~PRIMITIVE_STEPPED_ARRAY_OF_() override { ReleaseStorage(); }

    // Returns the number of items.
    INT32 GetItemCount() const { return ItemCount; }
    // Tells whether the array holds no item.
    bool IsEmpty() const { return ItemCount == 0; }
    // Returns the number of slots of the block, 0 without a block.
    INT32 GetCapacity() const { return Capacity; }
    // Returns the growth step.
    INT32 GetStep() const { return Step; }
    // Returns the item at the index; the index is not checked.
    ITEM &operator[](INT32 index) { return ItemArray[index]; }
    const ITEM &operator[](INT32 index) const { return ItemArray[index]; }
    // Returns the first item's address, null without a block.
    ITEM *GetItemArray() { return ItemArray; }
    const ITEM *GetItemArray() const { return ItemArray; }

    // Resizes to count items as the class comment says; returns the new count.
    INT32 SetItemCount(INT32 count)
    {
        if (count == ItemCount)
            return ItemCount;
        if (count <= 0)
        {
            ReleaseStorage();
            return ItemCount;
        }
        if (count >= Capacity || Step < 1)
        {
            const INT32 capacity = count + (Step > 0 ? Step : 0);
            ITEM *block = static_cast<ITEM *>(AllocateMemory(size_t(capacity) * sizeof(ITEM), 1));
            if (block == nullptr)
                return ItemCount;
            // The new slots take their references before the old ones are released.
            const INT32 kept_count = count < ItemCount ? count : ItemCount;
            for (INT32 index = 0; index < kept_count; ++index)
                new (block + index) ITEM(ItemArray[index]);
            for (INT32 index = kept_count; index < capacity; ++index)
                new (block + index) ITEM();
            RemoveSlots();
            ItemArray = block;
            Capacity = capacity;
        }
        ItemCount = count;
        return ItemCount;
    }
    // Removes every item and frees the block.
    void SetEmpty() { SetItemCount(0); }
    // Grows by one item, a copy of the given one; returns the array.
    PRIMITIVE_STEPPED_ARRAY_OF_ &AppendItem(const ITEM &item)
    {
        // The item may lie in the block that is about to be replaced.
        const ITEM copy(item);
        SetItemCount(ItemCount + 1);
        ItemArray[ItemCount - 1] = copy;
        return *this;
    }
    // Sets the count to the other's and copies its items.
    void CopyFrom(const PRIMITIVE_STEPPED_ARRAY_OF_ &other)
    {
        if (&other == this)
            return;
        SetItemCount(other.ItemCount);
        for (INT32 index = 0; index < ItemCount; ++index)
            ItemArray[index] = other.ItemArray[index];
    }
    // Finds the first item equal to the value: true with its index, else false with NO_INDEX.
    bool FindItem(const ITEM &value, INT32 &index) const
    {
        for (index = 0; index < ItemCount; ++index)
        {
            if (ItemArray[index] == value)
                return true;
        }
        index = NO_INDEX;
        return false;
    }

private:
    // Destroys every slot up to the capacity, from the last to the first, and frees the block.
    void RemoveSlots()
    {
        for (INT32 index = Capacity - 1; index >= 0; --index)
            ItemArray[index].~ITEM();
        FreeMemory(ItemArray, 1);
        ItemArray = nullptr;
        Capacity = 0;
    }
    void ReleaseStorage()
    {
        ItemCount = 0;
        if (ItemArray != nullptr)
            RemoveSlots();
    }

    INT32 ItemCount;
    INT32 Capacity;
    INT32 Step;
    ITEM *ItemArray;
};

// The stepped reference array: counted references to objects of the target class.
template <typename TARGET>
using PRIMITIVE_STEPPED_REF_ARRAY_OF_ = PRIMITIVE_STEPPED_ARRAY_OF_<COUNTED_REF_TO_<TARGET>>;
