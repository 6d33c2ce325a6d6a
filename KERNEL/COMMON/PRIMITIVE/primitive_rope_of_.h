#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_container_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <new>
#include <type_traits>

// The number of items per block of a new rope.
constexpr INT32 PRIMITIVE_ROPE_DEFAULT_BLOCK_ITEM_COUNT = 128;

// The storage and the algorithms of both rope forms: an array whose items live in blocks of a
// fixed number of items, reached through a table of block pointers. Growing allocates whole
// blocks and never moves an item; item i is item i mod n of block i / n. BASE gives the header
// (plain or counted).
template <typename ITEM, typename BASE> class PRIMITIVE_ROPE_BODY_OF_ : public BASE
{
public:
    typedef ITEM ITEM_TYPE;

    // Empty, with the default block size.
    PRIMITIVE_ROPE_BODY_OF_() : ItemCount(0), BlockItemCount(0) { SetDefaultBlockItemCount(); }
    // Empty with the other rope's block size, then a copy of its items.
    PRIMITIVE_ROPE_BODY_OF_(const PRIMITIVE_ROPE_BODY_OF_ &other)
        : BASE(other), ItemCount(0), BlockItemCount(other.BlockItemCount)
    {
        CopyFrom(other);
    }
    // Copies the other rope's items; the block size stays.
    PRIMITIVE_ROPE_BODY_OF_ &operator=(const PRIMITIVE_ROPE_BODY_OF_ &other)
    {
        CopyFrom(other);
        return *this;
    }
    // Destroys every item and frees every block.
    ~PRIMITIVE_ROPE_BODY_OF_() override { SetItemCount(0); }

    // Removes every item.
    void SetEmpty() override { SetItemCount(0); }
    // Grows by one item and returns its address.
    void *AddItem() override
    {
        SetItemCount(ItemCount + 1);
        return GetItem(ItemCount - 1);
    }
    // Returns the number of items the storage must hold for the count: the count.
    virtual INT32 GetStorageCount(INT32 count) const { return count; }
    // Resizes to count items, allocating or freeing whole blocks, and returns the count.
    virtual INT32 SetItemCount(INT32 count)
    {
        if (count != ItemCount)
        {
            ResizeBlocks(count);
            ItemCount = count;
        }
        return ItemCount;
    }

    // Returns the number of items.
    INT32 GetItemCount() const { return ItemCount; }
    // Tells whether the rope holds no item.
    bool IsEmpty() const { return ItemCount == 0; }
    // Returns the number of items per block.
    INT32 GetBlockItemCount() const { return BlockItemCount; }
    // Returns the number of blocks held.
    INT32 GetBlockCount() const { return BlockTable.GetItemCount(); }
    // Returns the address of the item; the index is not checked.
    ITEM *GetItem(INT32 index) { return BlockTable[index / BlockItemCount] + index % BlockItemCount; }
    const ITEM *GetItem(INT32 index) const
    {
        return BlockTable[index / BlockItemCount] + index % BlockItemCount;
    }
    // Returns the item; the index is not checked.
    ITEM &operator[](INT32 index) { return *GetItem(index); }
    const ITEM &operator[](INT32 index) const { return *GetItem(index); }
    // Returns the item at count - 1.
    ITEM &GetLastItem() { return *GetItem(ItemCount - 1); }

    // Changes the number of items per block, moving every item into new blocks; nothing when
    // it does not change. A count below 1 is refused.
    void SetBlockItemCount(INT32 block_item_count)
    {
        VALIDATE(block_item_count >= 1);
        if (block_item_count == BlockItemCount || block_item_count < 1)
            return;
        PRIMITIVE_ARRAY_OF_<ITEM *> old_block_table;
        old_block_table.CopyFrom(BlockTable);
        const INT32 old_item_count = ItemCount;
        const INT32 old_block_item_count = BlockItemCount;
        ItemCount = 0;
        BlockTable.SetEmpty();
        BlockItemCount = block_item_count;
        SetItemCount(old_item_count);
        for (INT32 index = 0; index < old_item_count; ++index)
            *GetItem(index) = old_block_table[index / old_block_item_count][index % old_block_item_count];
        for (INT32 block_index = 0; block_index < old_block_table.GetItemCount(); ++block_index)
        {
            const bool it_is_last = block_index == old_block_table.GetItemCount() - 1;
            const INT32 fill =
                it_is_last ? (old_item_count - 1) % old_block_item_count + 1 : old_block_item_count;
            DestroyItems(old_block_table[block_index], 0, fill);
            FreeMemory(old_block_table[block_index], 1);
        }
    }
    // Sets 128 items per block.
    void SetDefaultBlockItemCount() { SetBlockItemCount(PRIMITIVE_ROPE_DEFAULT_BLOCK_ITEM_COUNT); }

    // Sets the count to the other's, then assigns every item from the last to the first.
    void CopyFrom(const PRIMITIVE_ROPE_BODY_OF_ &other)
    {
        if (&other == this)
            return;
        SetItemCount(other.ItemCount);
        for (INT32 index = ItemCount - 1; index >= 0; --index)
            *GetItem(index) = *other.GetItem(index);
    }
    // Turns the items [first, first + old_count) into room for new_count items, moving the
    // tail; the room keeps copies of what stood there.
    void ResizeRange(INT32 first, INT32 old_count, INT32 new_count)
    {
        if (new_count < old_count)
        {
            const INT32 distance = old_count - new_count;
            for (INT32 index = first + old_count; index < ItemCount; ++index)
                *GetItem(index - distance) = *GetItem(index);
            SetItemCount(ItemCount - distance);
        }
        else if (new_count > old_count)
        {
            const INT32 distance = new_count - old_count;
            const INT32 old_item_count = ItemCount;
            SetItemCount(ItemCount + distance);
            for (INT32 index = old_item_count - 1; index >= first + old_count; --index)
                *GetItem(index + distance) = *GetItem(index);
        }
    }
    // Replaces the items [first, first + old_count) by the new_count given items.
    void ReplaceRange(INT32 first, INT32 old_count, INT32 new_count, const ITEM *items)
    {
        if (ItHoldsAddress(items))
        {
            // The items would be overwritten by the move: work on copies.
            PRIMITIVE_PLAIN_ARRAY_OF_<ITEM> copy;
            copy.SetItems(items, new_count);
            ReplaceRange(first, old_count, new_count, copy.GetItemArray());
            return;
        }
        ResizeRange(first, old_count, new_count);
        for (INT32 index = 0; index < new_count; ++index)
            *GetItem(first + index) = items[index];
    }

protected:
    // Tells whether the address lies in one of the blocks.
    bool ItHoldsAddress(const void *address) const
    {
        const unsigned char *byte = static_cast<const unsigned char *>(address);
        for (INT32 block_index = 0; block_index < BlockTable.GetItemCount(); ++block_index)
        {
            const unsigned char *first = reinterpret_cast<const unsigned char *>(BlockTable[block_index]);
            if (byte >= first && byte < first + size_t(BlockItemCount) * sizeof(ITEM))
                return true;
        }
        return false;
    }

private:
    static constexpr bool IT_HAS_PLAIN_ITEMS =
        std::is_trivially_default_constructible_v<ITEM> && std::is_trivially_destructible_v<ITEM>;

    // Constructs the items [first, end) of the block.
    static void CreateItems(ITEM *block, INT32 first, INT32 end)
    {
        if constexpr (!IT_HAS_PLAIN_ITEMS)
        {
            for (INT32 index = first; index < end; ++index)
                new (block + index) ITEM();
        }
    }
    // Destroys the items [first, end) of the block, from the last to the first.
    static void DestroyItems(ITEM *block, INT32 first, INT32 end)
    {
        if constexpr (!IT_HAS_PLAIN_ITEMS)
        {
            for (INT32 index = end - 1; index >= first; --index)
                block[index].~ITEM();
        }
    }
    // Returns the number of items of the last block of a rope of count items.
    INT32 GetLastBlockFill(INT32 count) const { return (count - 1) % BlockItemCount + 1; }
    // Allocates or frees whole blocks and constructs or destroys items for the new count.
    void ResizeBlocks(INT32 count)
    {
        const INT32 needed_block_count = (count + BlockItemCount - 1) / BlockItemCount;
        INT32 held_block_count = BlockTable.GetItemCount();
        if (count < ItemCount)
        {
            INT32 fill = GetLastBlockFill(ItemCount);
            while (held_block_count > needed_block_count)
            {
                ITEM *&block = BlockTable[held_block_count - 1];
                DestroyItems(block, 0, fill);
                FreeMemory(block, 1);
                block = nullptr;
                --held_block_count;
                fill = BlockItemCount;
            }
            BlockTable.SetItemCount(needed_block_count);
            if (needed_block_count > 0)
                DestroyItems(BlockTable[needed_block_count - 1], GetLastBlockFill(count), fill);
        }
        else if (count > ItemCount)
        {
            BlockTable.SetItemCount(needed_block_count);
            if (held_block_count > 0)
            {
                const INT32 end =
                    needed_block_count > held_block_count ? BlockItemCount : GetLastBlockFill(count);
                CreateItems(BlockTable[held_block_count - 1], GetLastBlockFill(ItemCount), end);
            }
            for (INT32 block_index = held_block_count; block_index < needed_block_count; ++block_index)
            {
                ITEM *block = static_cast<ITEM *>(AllocateMemory(size_t(BlockItemCount) * sizeof(ITEM), 1));
                BlockTable[block_index] = block;
                const INT32 end =
                    block_index < needed_block_count - 1 ? BlockItemCount : GetLastBlockFill(count);
                CreateItems(block, 0, end);
            }
        }
    }

    INT32 ItemCount;
    PRIMITIVE_ARRAY_OF_<ITEM *> BlockTable;
    INT32 BlockItemCount;
};

// The stream form of a reflected rope, that of the arrays: the item count, then each item in
// order through the item type. Reading empties the rope and sizes it to the count first; it
// stops at the first pending error.
template <typename ROPE> class PRIMITIVE_ROPE_TYPE_OF_ : public META_TYPE
{
public:
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        typedef typename ROPE::ITEM_TYPE ITEM;
        ROPE &rope = *static_cast<ROPE *>(address);
        const INT32 count =
            SerializeItemCount(stream, rope.GetItemCount(), GetContainerValueMinimumByteCount<ITEM>());
        if (count < 0)
            return;
        if (!IsOutputStream(stream))
        {
            rope.SetEmpty();
            rope.SetItemCount(count);
        }
        for (INT32 index = 0; index < count && !IsErrorPending(); ++index)
            SerializeContainerValue(rope[index], stream, false);
    }
};

// A rope without counted header, held as a member value inside another object.
template <typename ITEM>
class PRIMITIVE_PLAIN_ROPE_OF_ : public PRIMITIVE_ROPE_BODY_OF_<ITEM, PRIMITIVE_PLAIN_COLLECTION>
{
};

// A counted rope: the rope body behind a counted header.
template <typename ITEM> class PRIMITIVE_ROPE_OF_ : public PRIMITIVE_ROPE_BODY_OF_<ITEM, META_COLLECTION>
{
public:
    PRIMITIVE_DECLARE_GENERIC_CONTAINER(PRIMITIVE_ROPE_OF_, PRIMITIVE_ROPE_TYPE_OF_<PRIMITIVE_ROPE_OF_>,
                                        META_COLLECTION, ITEM)
    // "PRIMITIVE_ROPE_OF_<item>": the item type as template argument and item type.
    static void DefineMetaType(META_TYPE &type)
    {
        type.SetItemType(GetStaticMetaTypeOf<ITEM>());
        DefineGenericMetaType(type, "PRIMITIVE_ROPE_OF_", INT32(sizeof(PRIMITIVE_ROPE_OF_)),
                              {GetStaticMetaTypeOf<ITEM>()});
    }
};
