/*
 * Carves requests out of one area through a doubly linked list of free blocks that is in no
 * address order. The same bytes have two roles: a free block starts with its list record, a used
 * one with an 8-byte header whose byte count lets Free work out the block's full size again.
 * Allocate takes the first block that is large enough and leaves a large remainder in its place on
 * the list. Free joins the block with free neighbours on both sides, so free memory that touches
 * becomes one block.
 */
#include "KERNEL/COMMON/MEMORY/memory_free_list_allocator.h"

#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <algorithm>
#include <climits>

// Offset 0 is a real block, the area's first, so the empty list needs NO_BLOCK.
MEMORY_FREE_LIST_ALLOCATOR::MEMORY_FREE_LIST_ALLOCATOR() : FirstFreeBlock(NO_BLOCK)
{
}

MEMORY_FREE_LIST_ALLOCATOR::FREE_BLOCK *MEMORY_FREE_LIST_ALLOCATOR::ToBlock(UINT32 offset) const
{
    return offset == NO_BLOCK ? nullptr : reinterpret_cast<FREE_BLOCK *>(AllocationByteArray + offset);
}

UINT32 MEMORY_FREE_LIST_ALLOCATOR::ToOffset(const FREE_BLOCK *block) const
{
    return block == nullptr ? NO_BLOCK : UINT32(reinterpret_cast<const UINT8 *>(block) - AllocationByteArray);
}

void MEMORY_FREE_LIST_ALLOCATOR::SetAllocationByteArray(void *byte_array, INT32 byte_count)
{
    if (!IsUsableArea(byte_array, byte_count, MINIMUM_BLOCK_BYTE_COUNT))
        return;
    MEMORY_AREA_ALLOCATOR::SetAllocationByteArray(byte_array, byte_count);
    FREE_BLOCK *block = reinterpret_cast<FREE_BLOCK *>(AllocationByteArray);
    block->NextBlock = NO_BLOCK;
    block->PriorBlock = NO_BLOCK;
    block->ByteCount = UINT32(byte_count);
    FirstFreeBlock = 0;
}

bool MEMORY_FREE_LIST_ALLOCATOR::Owns(const void *address) const
{
    const UINT8 *location = static_cast<const UINT8 *>(address);
    return AllocationByteArray != nullptr && location >= AllocationByteArray &&
           location < AllocationByteArray + AllocationByteCount;
}

void MEMORY_FREE_LIST_ALLOCATOR::UnlinkFreeBlock(FREE_BLOCK *block)
{
    FREE_BLOCK *prior_block = ToBlock(block->PriorBlock);
    FREE_BLOCK *next_block = ToBlock(block->NextBlock);
    if (prior_block != nullptr)
        prior_block->NextBlock = block->NextBlock;
    else
        FirstFreeBlock = block->NextBlock;
    if (next_block != nullptr)
        next_block->PriorBlock = block->PriorBlock;
}

// This moves links only, and the caller sets the new block's byte count. The replaced block's
// record must still be intact, so this has to run before a header is written over it.
void MEMORY_FREE_LIST_ALLOCATOR::ReplaceFreeBlock(FREE_BLOCK *replaced_block, FREE_BLOCK *block)
{
    block->NextBlock = replaced_block->NextBlock;
    block->PriorBlock = replaced_block->PriorBlock;
    if (FREE_BLOCK *prior_block = ToBlock(block->PriorBlock))
        prior_block->NextBlock = ToOffset(block);
    else
        FirstFreeBlock = ToOffset(block);
    if (FREE_BLOCK *next_block = ToBlock(block->NextBlock))
        next_block->PriorBlock = ToOffset(block);
}

void *MEMORY_FREE_LIST_ALLOCATOR::Allocate(size_t byte_count, INT32 array_flag)
{
    // This limit keeps the additions and the rounding below within the INT32 range.
    if (byte_count > size_t(INT32_MAX) - 16)
        return nullptr;
    // The minimum lets the block hold a list record once it is given back. A request of 10 bytes
    // needs 18, rounded to 20, and one of 0 bytes needs 8, raised to 12.
    UINT32 need = std::max(UINT32(byte_count) + 8, UINT32(MINIMUM_BLOCK_BYTE_COUNT));
    need = (need + 3) & ~3u;

    FREE_BLOCK *block = GetFirstFreeBlock();
    // A block of exactly the needed size is passed over too.
    while (block != nullptr && block->ByteCount <= need)
        block = GetNextFreeBlock(block);
    if (block == nullptr)
    {
        Log();
        return nullptr;
    }

    // With a need of 20, a block of 148 bytes is handed out whole, while one of 152 is split and
    // leaves 132.
    if (block->ByteCount > need + SPLIT_BYTE_COUNT)
    {
        // The need is at least 12 bytes, so the remainder's record cannot overlap the old record,
        // which is still read below.
        FREE_BLOCK *remainder = reinterpret_cast<FREE_BLOCK *>(reinterpret_cast<UINT8 *>(block) + need);
        remainder->ByteCount = block->ByteCount - need;
        ReplaceFreeBlock(block, remainder);
    }
    else
    {
        // The header has to record the whole block, or the spare bytes would be lost to the list
        // when it is freed.
        need = block->ByteCount;
        UnlinkFreeBlock(block);
    }
    MEMORY_BLOCK_HEADER *header = reinterpret_cast<MEMORY_BLOCK_HEADER *>(block);
    // The header goes over the block's list record, so the list must be finished with that record
    // by now.
    InitializeBlockHeader(header, need - 8, array_flag, AllocatorIndex, false);
    return header + 1;
}

const MEMORY_BLOCK_HEADER *MEMORY_FREE_LIST_ALLOCATOR::FindOwnBlockHeader(const void *address) const
{
    const UINT8 *location = static_cast<const UINT8 *>(address);
    // Closer to the start than this, the header would begin before the area.
    if (!Owns(address) || location < AllocationByteArray + 8)
        return nullptr;
    const MEMORY_BLOCK_HEADER *header = GetPlainBlockHeader(address);
    if (header == nullptr || header->GetAllocatorIndex() != AllocatorIndex || !header->ItIsInUse() ||
        header->GetByteCount() > UINT32(AllocationByteArray + AllocationByteCount - location))
        return nullptr;
    return header;
}

void MEMORY_FREE_LIST_ALLOCATOR::Free(void *address, INT32)
{
    if (address == nullptr)
        return;
    const MEMORY_BLOCK_HEADER *header = FindOwnBlockHeader(address);
    if (header == nullptr)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__,
                              "can't validate Owns( address ) && IsBlockStart( address )");
        return;
    }
    FREE_BLOCK *block = reinterpret_cast<FREE_BLOCK *>(const_cast<MEMORY_BLOCK_HEADER *>(header));
    // Undoes the subtraction of 8 in Allocate. The size is read now because the header shares its
    // bytes with the links written below.
    const UINT32 byte_count = header->GetByteCount() + 8;
    const UINT8 *start = reinterpret_cast<const UINT8 *>(block);
    const UINT8 *end = start + byte_count;

    FREE_BLOCK *block_before = nullptr;
    FREE_BLOCK *block_after = nullptr;
    // The list is not sorted, so the scan can stop early only once both neighbours are found.
    for (FREE_BLOCK *free_block = GetFirstFreeBlock();
         free_block != nullptr && (block_before == nullptr || block_after == nullptr);
         free_block = GetNextFreeBlock(free_block))
    {
        const UINT8 *free_start = reinterpret_cast<const UINT8 *>(free_block);
        if (free_start + free_block->ByteCount == start)
            block_before = free_block;
        else if (free_start == end)
            block_after = free_block;
    }

    block->ByteCount = byte_count;
    // The block before grows and keeps its place in the list, so the freed block needs no entry of
    // its own.
    if (block_before != nullptr)
    {
        block_before->ByteCount += byte_count;
        block = block_before;
    }
    else
    {
        block->PriorBlock = NO_BLOCK;
        block->NextBlock = FirstFreeBlock;
        if (FREE_BLOCK *head = GetFirstFreeBlock())
            head->PriorBlock = ToOffset(block);
        FirstFreeBlock = ToOffset(block);
    }
    // Here block is whichever one now holds the freed bytes. With 40 free bytes before, 20 freed
    // and 100 free after, it grows to 60 above and to 160 here.
    if (block_after != nullptr)
    {
        block->ByteCount += block_after->ByteCount;
        UnlinkFreeBlock(block_after);
    }
}

INT32 MEMORY_FREE_LIST_ALLOCATOR::GetFreeBlockCount() const
{
    INT32 count = 0;
    for (const FREE_BLOCK *block = GetFirstFreeBlock(); block != nullptr; block = GetNextFreeBlock(block))
        ++count;
    return count;
}

void MEMORY_FREE_LIST_ALLOCATOR::Log() const
{
    INT32 available_byte_count = 0;
    INT32 block_count = 0;
    INT32 minimum_byte_count = 0;
    INT32 maximum_byte_count = 0;
    for (const FREE_BLOCK *block = GetFirstFreeBlock(); block != nullptr; block = GetNextFreeBlock(block))
    {
        const INT32 byte_count = INT32(block->ByteCount);
        available_byte_count += byte_count;
        // The first block sets the minimum, because a start value of 0 would never be replaced.
        minimum_byte_count = block_count == 0 ? byte_count : std::min(minimum_byte_count, byte_count);
        maximum_byte_count = std::max(maximum_byte_count, byte_count);
        ++block_count;
    }
    LogText("MEMORY_FREE_LIST_ALLOCATOR::Log() : \n");
    LogFormat("\tAvailable Memory : %i\n", available_byte_count);
    LogFormat("\tBlock Count : %i\n", block_count);
    LogFormat("\tMinimum block size : %i\n", minimum_byte_count);
    LogFormat("\tMaximum block size : %i\n", maximum_byte_count);
}

bool MEMORY_FREE_LIST_ALLOCATOR::IsUnfragmented() const
{
    const FREE_BLOCK *head = GetFirstFreeBlock();
    // Since Free joins blocks that touch, a second entry means that used memory separates two free
    // pieces.
    return head == nullptr || GetNextFreeBlock(head) == nullptr;
}
