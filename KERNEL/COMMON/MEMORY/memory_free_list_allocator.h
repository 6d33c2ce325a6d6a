#pragma once

#include "KERNEL/COMMON/MEMORY/memory_area_allocator.h"

// Hands out blocks of its area from a doubly linked list of free blocks. Its blocks carry the
// engine header with its own index, so FreeMemory takes them back too. It keeps no live count.
class MEMORY_FREE_LIST_ALLOCATOR : public MEMORY_AREA_ALLOCATOR
{
public:
    // The start of a free block. Links are byte offsets from the area's start, so the record
    // keeps its 12 bytes with 64-bit addresses; NO_BLOCK stands for null.
    struct FREE_BLOCK
    {
        // The next free block, NO_BLOCK at the list's end.
        UINT32 NextBlock;
        // The previous free block, NO_BLOCK at the list's start.
        UINT32 PriorBlock;
        // The bytes of the block, header included.
        UINT32 ByteCount;
    };

    static constexpr UINT32 NO_BLOCK = 0xFFFFFFFFu;
    static constexpr INT32 MINIMUM_BLOCK_BYTE_COUNT = 12;
    // A block is split only when more than this many bytes would remain beyond the need.
    static constexpr INT32 SPLIT_BYTE_COUNT = 128;

    // Starts without an area.
    MEMORY_FREE_LIST_ALLOCATOR();

    // Makes the whole area one free block, the head of the list.
    void SetAllocationByteArray(void *byte_array, INT32 byte_count) override;
    // Tells whether the address lies in the area.
    bool Owns(const void *address) const override;
    // Takes the first free block larger than the need (the request and its header, at least 12
    // bytes, in multiples of 4); logs the allocator and answers null when none is.
    void *Allocate(size_t byte_count, INT32 array_flag) override;
    // Gives the block back, joining the free blocks that end where it begins and begin where it ends.
    void Free(void *address, INT32 array_flag) override;
    // Writes the free bytes, the free block count and the smallest and largest free block to the debug log.
    void Log() const override;
    // Tells whether the free memory is in one piece: one free block, or none.
    bool IsUnfragmented() const override;

    // Returns the head of the free list, null when no block is free.
    FREE_BLOCK *GetFirstFreeBlock() const { return ToBlock(FirstFreeBlock); }
    // Returns the next free block, null at the list's end.
    FREE_BLOCK *GetNextFreeBlock(const FREE_BLOCK *block) const { return ToBlock(block->NextBlock); }
    // Returns the number of free blocks.
    INT32 GetFreeBlockCount() const;

private:
    FREE_BLOCK *ToBlock(UINT32 offset) const;
    UINT32 ToOffset(const FREE_BLOCK *block) const;
    // Returns the header of an in-use block of this allocator whose data starts at the address, or null.
    const MEMORY_BLOCK_HEADER *FindOwnBlockHeader(const void *address) const;
    // Takes the block out of the list.
    void UnlinkFreeBlock(FREE_BLOCK *block);
    // Puts the block in the list where the replaced block stood.
    void ReplaceFreeBlock(FREE_BLOCK *replaced_block, FREE_BLOCK *block);

    UINT32 FirstFreeBlock;
};

static_assert(sizeof(MEMORY_FREE_LIST_ALLOCATOR::FREE_BLOCK) ==
              MEMORY_FREE_LIST_ALLOCATOR::MINIMUM_BLOCK_BYTE_COUNT);
