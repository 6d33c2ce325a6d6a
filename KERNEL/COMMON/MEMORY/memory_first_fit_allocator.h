#pragma once

#include "KERNEL/COMMON/MEMORY/memory_area_allocator.h"

// Cuts its area into contiguous blocks, each led by a 16-byte record, and hands out the first
// free block that fits. Its blocks carry no engine header: only its own Free takes them back.
class MEMORY_FIRST_FIT_ALLOCATOR : public MEMORY_AREA_ALLOCATOR
{
public:
    // The record at the start of every block. Links are byte offsets from the area's start,
    // so the record keeps its 16 bytes with 64-bit addresses; NO_BLOCK stands for null.
    struct BLOCK
    {
        // The block before it in address order; NO_BLOCK for the first block.
        UINT32 PriorBlock;
        // The block after it in address order, the area's end for the last block.
        UINT32 NextBlock;
        // Free block: the previous free block, NO_BLOCK at the list's start; used block: the area's end.
        UINT32 PriorFreeBlock;
        // Free block: the next free block, NO_BLOCK at the list's end; used block: the area's end.
        UINT32 NextFreeBlock;
    };

    static constexpr UINT32 NO_BLOCK = 0xFFFFFFFFu;
    static constexpr INT32 BLOCK_RECORD_BYTE_COUNT = 16;
    // Bytes a block keeps beyond its record, padding and request.
    static constexpr INT32 BLOCK_SLACK_BYTE_COUNT = 8;
    // A block is split only when at least this many bytes would remain.
    static constexpr INT32 MINIMUM_SPLIT_BYTE_COUNT = 64;

    // Starts without an area.
    MEMORY_FIRST_FIT_ALLOCATOR();

    // Makes the whole area one free block.
    void SetAllocationByteArray(void *byte_array, INT32 byte_count) override;
    // Allocates at a 4-byte boundary.
    void *Allocate(size_t byte_count, INT32 array_flag) override;
    // Takes a block back to the head of the free list and merges it with one free neighbour,
    // the one before it first.
    void Free(void *address, INT32 array_flag) override;
    // Takes the first free block that fits the request (rounded up to a multiple of 4) at the
    // alignment (at least 4), splitting it when 64 bytes or more would remain; null when none fits.
    void *AllocateAligned(size_t byte_count, size_t alignment, INT32 array_flag) override;
    // The same as Free.
    void FreeAligned(void *address, INT32 array_flag) override;
    // Writes the counts and one line per block to the debug log.
    void Log() const override;

    // Reports every rule a block breaks.
    void CheckFirstFitBlock(const BLOCK *block) const;
    // Reports a free block whose free links are those of a used block.
    void CheckFirstFitFreeBlock(const BLOCK *free_block) const;
    // Reports a used block whose free links are not those of a used block.
    void CheckFirstFitUsedBlock(const BLOCK *free_block) const;
    // Walks the blocks and the free list and reports every count that does not add up.
    void CheckFirstFitBlocks() const;
    // Writes the debug line of one block.
    void LogFirstFitBlock(const BLOCK *block) const;

    // Returns the first block of the area.
    BLOCK *GetFirstBlock() const { return FirstBlock; }
    // Returns the address just past the area.
    BLOCK *GetPostBlock() const { return PostBlock; }
    // Returns the head of the free list, null when no block is free.
    BLOCK *GetFirstFreeBlock() const { return FirstFreeBlock; }
    // Returns the number of blocks.
    INT32 GetBlockCount() const { return BlockCount; }
    // Returns the number of free blocks.
    INT32 GetFreeBlockCount() const { return FreeBlockCount; }
    // Returns the bytes of the used blocks, records included.
    INT32 GetUsedByteCount() const { return UsedByteCount; }

    // Returns the block before the block in address order, null for the first one.
    BLOCK *GetPriorBlock(const BLOCK *block) const { return ToBlock(block->PriorBlock); }
    // Returns the block after the block in address order, the post block for the last one.
    BLOCK *GetNextBlock(const BLOCK *block) const { return ToBlock(block->NextBlock); }
    // Returns the previous free block (null at the list's start, the post block for a used block).
    BLOCK *GetPriorFreeBlock(const BLOCK *block) const { return ToBlock(block->PriorFreeBlock); }
    // Returns the next free block (null at the list's end, the post block for a used block).
    BLOCK *GetNextFreeBlock(const BLOCK *block) const { return ToBlock(block->NextFreeBlock); }
    // Returns the byte count of the block, its record included.
    INT32 GetBlockByteCount(const BLOCK *block) const
    {
        return INT32(reinterpret_cast<const UINT8 *>(GetNextBlock(block)) -
                     reinterpret_cast<const UINT8 *>(block));
    }
    // Tells whether the block is free.
    bool IsFreeBlock(const BLOCK *block) const { return block->PriorFreeBlock != ToOffset(PostBlock); }

private:
    BLOCK *ToBlock(UINT32 offset) const;
    UINT32 ToOffset(const BLOCK *block) const;
    // Returns the block whose data starts at the address, or null when the address is no such data.
    BLOCK *FindUsedBlock(const void *address) const;
    // Cuts a free block off at the given byte offset into the block; it follows the block in
    // both chains.
    void SplitFirstFitBlock(BLOCK *block, INT32 byte_offset);
    // Takes the block out of the free list; the head moves to its next free block, or to its
    // previous one when it has no next.
    void UnlinkFreeBlock(BLOCK *block);
    // Joins the second block, which follows the first in address order, into the first.
    void MergeFirstFitBlocks(BLOCK *block, BLOCK *merged_block);

    BLOCK *FirstBlock;
    BLOCK *PostBlock;
    BLOCK *FirstFreeBlock;
    INT32 BlockCount;
    INT32 FreeBlockCount;
    INT32 UsedByteCount;
};

static_assert(sizeof(MEMORY_FIRST_FIT_ALLOCATOR::BLOCK) ==
              MEMORY_FIRST_FIT_ALLOCATOR::BLOCK_RECORD_BYTE_COUNT);
