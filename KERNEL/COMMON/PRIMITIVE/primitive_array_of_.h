#pragma once

#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/OBJECT/meta_collection.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// Growth word of an array: bit 31 lets an emptied array give its block back, bit 30 turns on
// stepped growth, bits 0 to 29 hold the step base.
constexpr UINT32 PRIMITIVE_ARRAY_GROWTH_ReleasesEmptyBlock = 0x80000000u;
constexpr UINT32 PRIMITIVE_ARRAY_GROWTH_Stepped = 0x40000000u;
constexpr UINT32 PRIMITIVE_ARRAY_GROWTH_StepBaseMask = 0x3FFFFFFFu;
// The kernel's growth rule: stepped, step base 1, emptied blocks given back.
constexpr UINT32 PRIMITIVE_ARRAY_DEFAULT_GROWTH_WORD = 0xC0000001u;
// The template argument that makes an array keep its growth word in a field.
constexpr UINT32 PRIMITIVE_ARRAY_GROWTH_WORD_FIELD = 0;

// Returns the capacity in items to use for a request of storage_count items, by the growth
// word, for an array whose block holds capacity items (0 without a block).
INT32 GetArrayCapacity(INT32 storage_count, INT32 capacity, UINT32 growth_word);

// The base of the plain arrays: a virtual table and no counted header.
class PRIMITIVE_PLAIN_COLLECTION
{
public:
    virtual ~PRIMITIVE_PLAIN_COLLECTION() = default;
    // Removes every item.
    virtual void SetEmpty() = 0;
    // Adds one item at the end and returns its address.
    virtual void *AddItem() = 0;
};

// Stands in for the growth word field of the arrays whose word is compiled in.
struct PRIMITIVE_ARRAY_NO_GROWTH_WORD
{
};

// The storage and the algorithms of every array form: an item count and one heap block taken
// with the array flag, whose capacity is the block's own byte count over the item size. BASE
// gives the header (counted or plain); GROWTH_WORD is the compiled-in growth word, or
// PRIMITIVE_ARRAY_GROWTH_WORD_FIELD for a word kept in the array; new items are zeroed when
// IT_ZEROES_NEW_ITEMS, else plain items keep what the block holds.
template <typename ITEM, typename BASE, UINT32 GROWTH_WORD, bool IT_ZEROES_NEW_ITEMS>
class PRIMITIVE_ARRAY_BODY_OF_ : public BASE
{
public:
    typedef ITEM ITEM_TYPE;

    // Empty: count 0, no block.
    PRIMITIVE_ARRAY_BODY_OF_() : ItemCount(0), ItemArray(nullptr) { InitializeGrowthWord(); }
    // Empty, then a copy of the other array's items.
    PRIMITIVE_ARRAY_BODY_OF_(const PRIMITIVE_ARRAY_BODY_OF_ &other)
        : BASE(other), ItemCount(0), ItemArray(nullptr)
    {
        InitializeGrowthWord();
        CopyFrom(other);
    }
    // Copies the other array's items.
    PRIMITIVE_ARRAY_BODY_OF_ &operator=(const PRIMITIVE_ARRAY_BODY_OF_ &other)
    {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }
    // Removes every item and frees the block.
    ~PRIMITIVE_ARRAY_BODY_OF_() override { ReleaseStorage(); }

    // Removes every item.
    void SetEmpty() override { SetItemCount(0); }
    // Grows by one item and returns the address of the new last item.
    void *AddItem() override
    {
        SetItemCount(ItemCount + 1);
        return ItemArray + ItemCount - 1;
    }
    // Returns the number of items the block must hold for the count.
    virtual INT32 GetStorageCount(INT32 count) const { return count; }
    // Resizes to count items by the growth rule and returns the new count.
    virtual INT32 SetItemCount(INT32 count)
    {
        const INT32 storage_count = GetStorageCount(count);
        if (storage_count == GetStorageCount(ItemCount))
            return ItemCount;
        // The first block holds exactly what was asked for.
        const INT32 capacity = ItemArray != nullptr ? GetCapacity(storage_count) : storage_count;
        SetStorage(count, storage_count, capacity);
        return ItemCount;
    }

    // Returns the number of items.
    INT32 GetItemCount() const { return ItemCount; }
    // Tells whether the array holds no item.
    bool IsEmpty() const { return ItemCount == 0; }
    // Tells whether 0 <= index < count.
    bool IsValidIndex(INT32 index) const { return index >= 0 && index < ItemCount; }
    // Returns the item at the index; the index is not checked.
    ITEM &operator[](INT32 index) { return ItemArray[index]; }
    const ITEM &operator[](INT32 index) const { return ItemArray[index]; }
    // Returns the item at count - 1.
    ITEM &GetLastItem() { return ItemArray[ItemCount - 1]; }
    const ITEM &GetLastItem() const { return ItemArray[ItemCount - 1]; }
    // Returns the first item's address, null without a block.
    ITEM *GetItemArray() { return ItemArray; }
    const ITEM *GetItemArray() const { return ItemArray; }
    // Returns the number of items the block holds, 0 without a block.
    INT32 GetCurrentCapacity() const
    {
        return ItemArray != nullptr ? INT32(GetBlockByteCount(ItemArray) / sizeof(ITEM)) : 0;
    }
    // Returns the growth word.
    UINT32 GetGrowthWord() const
    {
        if constexpr (GROWTH_WORD == PRIMITIVE_ARRAY_GROWTH_WORD_FIELD)
            return GrowthWord;
        else
            return GROWTH_WORD;
    }

    // Returns the capacity to use for a request of storage_count items.
    INT32 GetCapacity(INT32 storage_count) const
    {
        return GetArrayCapacity(storage_count, GetCurrentCapacity(), GetGrowthWord());
    }
    // The block work behind SetItemCount: the block grows to capacity items when it holds
    // fewer, and is freed at capacity 0; then the count becomes count.
    void SetStorage(INT32 count, INT32 storage_count, INT32 capacity)
    {
        const INT32 old_storage_count = GetStorageCount(ItemCount);
        const INT32 old_capacity = GetCurrentCapacity();
        if (storage_count == old_storage_count && capacity == old_capacity)
            return;
        if (capacity == 0)
        {
            RemoveItems(ItemArray, 0, old_storage_count);
            FreeMemory(ItemArray, 1);
            ItemArray = nullptr;
        }
        else if (capacity > old_capacity)
        {
            ITEM *block = static_cast<ITEM *>(AllocateMemory(size_t(capacity) * sizeof(ITEM), 1));
            if (block == nullptr)
            {
                // A refused block leaves the items as they were, and says so.
                if (!IsErrorPending())
                    RAISE_ERROR(PRIMITIVE_ERROR, "out of memory");
                return;
            }
            const INT32 kept_count = storage_count < old_storage_count ? storage_count : old_storage_count;
            MoveItems(block, ItemArray, kept_count);
            CreateItems(block, kept_count, storage_count);
            RemoveItems(ItemArray, 0, old_storage_count);
            FreeMemory(ItemArray, 1);
            ItemArray = block;
        }
        else if (storage_count > old_storage_count)
            CreateItems(ItemArray, old_storage_count, storage_count);
        else if (storage_count < old_storage_count)
            RemoveItems(ItemArray, storage_count, old_storage_count);
        ItemCount = count;
    }
    // Grows the block in advance so that it holds count items; the count does not change.
    void Reserve(INT32 count)
    {
        const INT32 capacity = GetCapacity(GetStorageCount(count));
        if (GetCurrentCapacity() < capacity)
            SetStorage(ItemCount, GetStorageCount(ItemCount), capacity);
    }
    // Turns the items [first, first + old_count) into room for new_count items, moving the
    // tail; the room keeps copies of what stood there.
    void ResizeRange(INT32 first, INT32 old_count, INT32 new_count)
    {
        if (new_count < old_count)
        {
            const INT32 distance = old_count - new_count;
            for (INT32 index = first + old_count; index < ItemCount; ++index)
                ItemArray[index - distance] = ItemArray[index];
            SetItemCount(ItemCount - distance);
        }
        else if (new_count > old_count)
        {
            const INT32 distance = new_count - old_count;
            const INT32 old_item_count = ItemCount;
            if (distance > INT32_MAX - ItemCount)
            {
                if (!IsErrorPending())
                    RAISE_ERROR(PRIMITIVE_ERROR, "out of memory");
                return;
            }
            if (SetItemCount(ItemCount + distance) != old_item_count + distance)
                return;
            for (INT32 index = old_item_count - 1; index >= first + old_count; --index)
                ItemArray[index + distance] = ItemArray[index];
        }
    }
    // Replaces the items [first, first + old_count) by the new_count given items.
    void ReplaceRange(INT32 first, INT32 old_count, INT32 new_count, const ITEM *items)
    {
        if (ItHoldsAddress(items))
        {
            // The items would move or die with the block: work on copies.
            PRIMITIVE_ARRAY_BODY_OF_ copy;
            copy.SetItems(items, new_count);
            ReplaceRange(first, old_count, new_count, copy.ItemArray);
            return;
        }
        const INT64 new_item_count = INT64(ItemCount) - old_count + new_count;
        ResizeRange(first, old_count, new_count);
        if (ItemCount != new_item_count)
            return;
        for (INT32 index = 0; index < new_count; ++index)
            ItemArray[first + index] = items[index];
    }
    // Sets the count, then assigns each given item, from the last to the first.
    void SetItems(const ITEM *items, INT32 count)
    {
        if (items == ItemArray && count == ItemCount)
            return;
        if (ItHoldsAddress(items))
        {
            PRIMITIVE_ARRAY_BODY_OF_ copy;
            copy.SetItems(items, count);
            SetItems(copy.ItemArray, count);
            return;
        }
        if (SetItemCount(count) != count)
            return;
        for (INT32 index = count - 1; index >= 0; --index)
            ItemArray[index] = items[index];
    }
    // Appends one copy of the item and returns the array.
    PRIMITIVE_ARRAY_BODY_OF_ &AppendItem(const ITEM &item)
    {
        ReplaceRange(ItemCount, 0, 1, &item);
        return *this;
    }
    // Exchanges the items, count and block, with the other array; nothing is copied and the
    // growth words stay.
    void SwapItems(PRIMITIVE_ARRAY_BODY_OF_ &other)
    {
        std::swap(ItemCount, other.ItemCount);
        std::swap(ItemArray, other.ItemArray);
    }
    // Sets the count to the other's and copies its items.
    void CopyFrom(const PRIMITIVE_ARRAY_BODY_OF_ &other)
    {
        if (&other == this)
            return;
        SetItemCount(other.ItemCount);
        const INT32 storage_count = GetStorageCount(ItemCount);
        if constexpr (std::is_trivially_copyable_v<ITEM>)
        {
            if (storage_count > 0)
                std::memcpy(ItemArray, other.ItemArray, size_t(storage_count) * sizeof(ITEM));
        }
        else
        {
            for (INT32 index = 0; index < storage_count; ++index)
                ItemArray[index] = other.ItemArray[index];
        }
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
    // Tells whether an item of an array of references or links holds the object; a dead
    // item compares as null.
    template <typename OBJECT> bool HasItem(const OBJECT *object) const
    {
        for (INT32 index = 0; index < ItemCount; ++index)
        {
            const auto *target = ItemArray[index].Get();
            if ((META_COUNTED_OBJECT::IsNullOrDead(target) ? nullptr : target) == object)
                return true;
        }
        return false;
    }

    // Returns the byte count of the binary form of an array of plain values: 4 bytes of count,
    // then the items.
    INT32 GetBinaryByteCount() const requires std::is_trivially_copyable_v<ITEM>
    {
        return 4 + ItemCount * INT32(sizeof(ITEM));
    }
    // Writes the binary form to GetBinaryByteCount bytes: the count as a 32-bit little-endian
    // integer, then the items in memory order, as one block or item by item.
    void WriteBinaryForm(UINT8 *bytes, bool it_is_item_wise) const requires std::is_trivially_copyable_v<ITEM>
    {
        static_assert(std::endian::native == std::endian::little, "items are written in memory order");
        const UINT32 count = UINT32(ItemCount);
        for (INT32 byte_index = 0; byte_index < 4; ++byte_index)
            bytes[byte_index] = UINT8(count >> (8 * byte_index));
        if (ItemCount <= 0)
            return;
        if (!it_is_item_wise)
            std::memcpy(bytes + 4, ItemArray, size_t(ItemCount) * sizeof(ITEM));
        else
        {
            for (INT32 index = 0; index < ItemCount; ++index)
                std::memcpy(bytes + 4 + size_t(index) * sizeof(ITEM), ItemArray + index, sizeof(ITEM));
        }
    }
    // Reads the binary form from at most byte_count bytes and returns the number of bytes used.
    // A negative count or fewer bytes than the count announces raise a PRIMITIVE_DATA_ERROR
    // and change nothing.
    INT32 ReadBinaryForm(const UINT8 *bytes, INT32 byte_count,
                         bool it_is_item_wise) requires std::is_trivially_copyable_v<ITEM>
    {
        if (byte_count < 4)
        {
            RAISE_ERROR(PRIMITIVE_DATA_ERROR, "array count cut short");
            return 0;
        }
        UINT32 count = 0;
        for (INT32 byte_index = 0; byte_index < 4; ++byte_index)
            count |= UINT32(bytes[byte_index]) << (8 * byte_index);
        if (INT32(count) < 0 || INT64(count) * INT64(sizeof(ITEM)) > INT64(byte_count) - 4)
        {
            RAISE_ERROR(PRIMITIVE_DATA_ERROR, "array items cut short");
            return 0;
        }
        SetItemCount(INT32(count));
        if (!it_is_item_wise)
            std::memcpy(static_cast<void *>(ItemArray), bytes + 4, size_t(count) * sizeof(ITEM));
        else
        {
            for (UINT32 index = 0; index < count; ++index)
                std::memcpy(static_cast<void *>(ItemArray + index), bytes + 4 + size_t(index) * sizeof(ITEM),
                            sizeof(ITEM));
        }
        return 4 + INT32(count * sizeof(ITEM));
    }

    // Stores a block and a count as they are; the array describes storage it does not own.
    void AttachStorage(ITEM *block, INT32 count)
    {
        ItemArray = block;
        ItemCount = count;
    }
    // Forgets the block and the count without freeing anything.
    void DetachStorage()
    {
        ItemArray = nullptr;
        ItemCount = 0;
    }

    // Returns a block of count new items whose start is a multiple of the alignment, a power
    // of two above 4: count x item size + alignment bytes are taken, the start moves up to the
    // next multiple and the distance is stored in the 32-bit word just before it. An alignment
    // of another kind raises a PRIMITIVE_ERROR and returns null. Free it with
    // FreeAlignedStorage; attach it to an array only as storage the array does not own.
    static ITEM *AllocateAlignedStorage(INT32 count, INT32 alignment)
    {
        if (alignment <= 4 || !std::has_single_bit(UINT32(alignment)))
        {
            RAISE_ERROR(PRIMITIVE_ERROR, "array alignment is not a power of two above 4");
            return nullptr;
        }
        if (count < 0)
        {
            RAISE_ERROR(PRIMITIVE_ERROR, "negative array item count");
            return nullptr;
        }
        unsigned char *block =
            static_cast<unsigned char *>(AllocateMemory(size_t(count) * sizeof(ITEM) + size_t(alignment), 1));
        if (block == nullptr)
            return nullptr;
        // Heap blocks are 4-aligned, so the distance is at least 4: the word fits before the start.
        const UINT32 distance =
            UINT32(alignment) - UINT32(reinterpret_cast<std::uintptr_t>(block) % UINT32(alignment));
        unsigned char *start = block + distance;
        std::memcpy(start - sizeof(UINT32), &distance, sizeof(UINT32));
        ITEM *items = reinterpret_cast<ITEM *>(start);
        CreateItems(items, 0, count);
        return items;
    }
    // Destroys the count items of a block made by AllocateAlignedStorage, from the last to the
    // first, and frees the block; null does nothing.
    static void FreeAlignedStorage(ITEM *items, INT32 count)
    {
        if (items == nullptr)
            return;
        RemoveItems(items, 0, count);
        unsigned char *start = reinterpret_cast<unsigned char *>(items);
        UINT32 distance = 0;
        std::memcpy(&distance, start - sizeof(UINT32), sizeof(UINT32));
        FreeMemory(start - distance, 1);
    }

protected:
    // Tells whether the address lies in the array's block.
    bool ItHoldsAddress(const void *address) const
    {
        if (ItemArray == nullptr || address == nullptr)
            return false;
        const unsigned char *first = reinterpret_cast<const unsigned char *>(ItemArray);
        const unsigned char *byte = static_cast<const unsigned char *>(address);
        return byte >= first && byte < first + GetBlockByteCount(ItemArray);
    }

    INT32 ItemCount;
    ITEM *ItemArray;
    [[no_unique_address]] std::conditional_t<GROWTH_WORD == PRIMITIVE_ARRAY_GROWTH_WORD_FIELD, UINT32,
                                             PRIMITIVE_ARRAY_NO_GROWTH_WORD>
        GrowthWord;

private:
    void InitializeGrowthWord()
    {
        if constexpr (GROWTH_WORD == PRIMITIVE_ARRAY_GROWTH_WORD_FIELD)
            GrowthWord = PRIMITIVE_ARRAY_DEFAULT_GROWTH_WORD;
    }
    // Constructs the items [first, end) of the block as new items.
    static void CreateItems(ITEM *block, INT32 first, INT32 end)
    {
        for (INT32 index = first; index < end; ++index)
        {
            if constexpr (IT_ZEROES_NEW_ITEMS)
                new (block + index) ITEM();
            else
                new (block + index) ITEM;
        }
    }
    // Copy-constructs count items into a new block, from the last to the first.
    static void MoveItems(ITEM *block, const ITEM *old_block, INT32 count)
    {
        if constexpr (std::is_trivially_copyable_v<ITEM>)
        {
            if (count > 0)
                std::memcpy(static_cast<void *>(block), old_block, size_t(count) * sizeof(ITEM));
        }
        else
        {
            for (INT32 index = count - 1; index >= 0; --index)
                new (block + index) ITEM(old_block[index]);
        }
    }
    // Destroys the items [first, end), from the last to the first.
    static void RemoveItems(ITEM *block, INT32 first, INT32 end)
    {
        if constexpr (!std::is_trivially_destructible_v<ITEM>)
        {
            for (INT32 index = end - 1; index >= first; --index)
                block[index].~ITEM();
        }
    }
    void ReleaseStorage()
    {
        RemoveItems(ItemArray, 0, ItemCount);
        FreeMemory(ItemArray, 1);
        ItemArray = nullptr;
        ItemCount = 0;
    }
};

// A counted array whose growth word is a field (0xC0000001 by default); its new items are zeroed.
template <typename ITEM>
class PRIMITIVE_ARRAY_OF_
    : public PRIMITIVE_ARRAY_BODY_OF_<ITEM, META_COLLECTION, PRIMITIVE_ARRAY_GROWTH_WORD_FIELD, true>
{
public:
    // Replaces the growth word.
    void SetGrowthWord(UINT32 growth_word) { this->GrowthWord = growth_word; }
    // Returns the instance's type "PRIMITIVE_ARRAY_OF_<item>" (defined with the generic builders
    // in meta_generic_type_of_.h).
    META_TYPE *GetMetaType() const override;
};

// A counted array whose growth word is compiled in; new plain items keep what the block holds.
template <typename ITEM, UINT32 GROWTH_WORD = PRIMITIVE_ARRAY_DEFAULT_GROWTH_WORD>
class PRIMITIVE_COUNTED_ARRAY_OF_ : public PRIMITIVE_ARRAY_BODY_OF_<ITEM, META_COLLECTION, GROWTH_WORD, false>
{
};

// An array without counted header, held as a member value inside another object.
template <typename ITEM, UINT32 GROWTH_WORD = PRIMITIVE_ARRAY_DEFAULT_GROWTH_WORD>
class PRIMITIVE_PLAIN_ARRAY_OF_
    : public PRIMITIVE_ARRAY_BODY_OF_<ITEM, PRIMITIVE_PLAIN_COLLECTION, GROWTH_WORD, false>
{
};
