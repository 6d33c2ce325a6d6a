/*
 * Serves allocations from one area that is completely covered by blocks laid end to end. The
 * blocks are chained in address order, and the free ones a second time in a free list. An
 * allocation walks the free list, may split the block it finds, unlinks it and writes the block's
 * offset just before the returned data, which is how a later free finds the record again. Freeing
 * puts the block at the head of the list and then tries to join it with a neighbour. Links and
 * counts must change together, since the consistency checks compare them.
 */
#include "KERNEL/COMMON/MEMORY/memory_first_fit_allocator.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cstring>

namespace
{
// Reports the failed check with its own text when the condition does not hold.
void Check(bool condition, const char *source_path, INT32 line, const char *text)
{
    if (!condition)
        PRIMITIVE_AbortInFile(source_path, line, text);
}

UINT8 *BytesOf(const void *address)
{
    // Casting const away lets const methods turn a const block into an offset with the same helper
    // that the writers use.
    return static_cast<UINT8 *>(const_cast<void *>(address));
}

// The word just before a used block's data holds the block's offset.
UINT32 ReadWordBefore(const void *address)
{
    UINT32 word;
    std::memcpy(&word, BytesOf(address) - 4, 4);
    return word;
}

void WriteWordBefore(void *address, UINT32 word)
{
    std::memcpy(BytesOf(address) - 4, &word, 4);
}
} // namespace

// This is a macro so that __FILE__ and __LINE__ name the check that failed and not the body of
// Check.
#define CHECK_FIRST_FIT(condition, text) Check(condition, __FILE__, __LINE__, text)

MEMORY_FIRST_FIT_ALLOCATOR::MEMORY_FIRST_FIT_ALLOCATOR()
    : FirstBlock(nullptr), PostBlock(nullptr), FirstFreeBlock(nullptr), BlockCount(0), FreeBlockCount(0),
      UsedByteCount(0)
{
}

// Offset 0 is the area's first block, so null needs a value of its own. The offset is not
// range-checked here. One equal to the area's byte count gives the post block, which is just an
// address and holds no record.
MEMORY_FIRST_FIT_ALLOCATOR::BLOCK *MEMORY_FIRST_FIT_ALLOCATOR::ToBlock(UINT32 offset) const
{
    return offset == NO_BLOCK ? nullptr : reinterpret_cast<BLOCK *>(AllocationByteArray + offset);
}

UINT32 MEMORY_FIRST_FIT_ALLOCATOR::ToOffset(const BLOCK *block) const
{
    return block == nullptr ? NO_BLOCK : UINT32(BytesOf(block) - AllocationByteArray);
}

void MEMORY_FIRST_FIT_ALLOCATOR::SetAllocationByteArray(void *byte_array, INT32 byte_count)
{
    // A refused area leaves the allocator as it was.
    if (!IsUsableArea(byte_array, byte_count, BLOCK_RECORD_BYTE_COUNT))
        return;
    MEMORY_AREA_ALLOCATOR::SetAllocationByteArray(byte_array, byte_count);
    FirstBlock = reinterpret_cast<BLOCK *>(AllocationByteArray);
    PostBlock = reinterpret_cast<BLOCK *>(AllocationByteArray + byte_count);
    FirstBlock->PriorBlock = NO_BLOCK;
    // A block's size is the distance to its next block, so the last block has to link to the
    // area's end.
    FirstBlock->NextBlock = ToOffset(PostBlock);
    FirstBlock->PriorFreeBlock = NO_BLOCK;
    FirstBlock->NextFreeBlock = NO_BLOCK;
    FirstFreeBlock = FirstBlock;
    BlockCount = 1;
    FreeBlockCount = 1;
    UsedByteCount = 0;
}

void *MEMORY_FIRST_FIT_ALLOCATOR::Allocate(size_t byte_count, INT32 array_flag)
{
    return AllocateAligned(byte_count, 4, array_flag);
}

void *MEMORY_FIRST_FIT_ALLOCATOR::AllocateAligned(size_t byte_count, size_t alignment, INT32)
{
    if (alignment < 4)
        alignment = 4;
    // Requests grow to a multiple of 4 so that every cut-off record lies on a 4-byte boundary.
    const size_t rounded_byte_count = (byte_count + 3) & ~size_t(3);
    // Near the top of size_t the addition wraps. The largest value plus 3 gives 2, which rounds
    // down to 0, and a result below the request gives the overflow away.
    if (rounded_byte_count < byte_count)
        return nullptr;
    BLOCK *block = FirstFreeBlock;
    UINT8 *data = nullptr;
    size_t need = 0;
    for (; block != nullptr; block = GetNextFreeBlock(block))
    {
        const uintptr_t data_start = reinterpret_cast<uintptr_t>(block) + BLOCK_RECORD_BYTE_COUNT;
        // The outer remainder turns a full step into none. With alignment 16, a start 4 bytes past
        // a boundary gets 12 bytes of padding, and a start on the boundary gets 0 instead of 16.
        const size_t padding = (alignment - data_start % alignment) % alignment;
        const size_t block_byte_count = size_t(GetBlockByteCount(block));
        const size_t overhead = BLOCK_RECORD_BYTE_COUNT + padding + BLOCK_SLACK_BYTE_COUNT;
        // Comparing with the overhead first keeps the unsigned subtraction from wrapping. A
        // request of 10 bytes without padding rounds to 12 and needs 16 + 0 + 8 + 12 = 36 bytes.
        if (block_byte_count >= overhead && block_byte_count - overhead >= rounded_byte_count)
        {
            data = reinterpret_cast<UINT8 *>(data_start + padding);
            need = overhead + rounded_byte_count;
            break;
        }
    }
    if (block == nullptr)
        return nullptr;

    // With a need of 36, a block of 100 bytes leaves 64 and is split. One of 96 leaves 60, so it
    // is handed out whole. The split comes before the unlinking because it links the new block in
    // behind this one.
    if (size_t(GetBlockByteCount(block)) - need >= size_t(MINIMUM_SPLIT_BYTE_COUNT))
        SplitFirstFitBlock(block, INT32(need));
    // Unlinking reads the free links, so it has to run before the used mark overwrites them.
    UnlinkFreeBlock(block);
    block->PriorFreeBlock = ToOffset(PostBlock);
    block->NextFreeBlock = ToOffset(PostBlock);

    --FreeBlockCount;
    // Measured after the split, so that just the part kept by this block is counted.
    UsedByteCount += GetBlockByteCount(block);
    ++LiveAllocationCount;
    // Without padding this word is the record's own last field, NextFreeBlock, so it must be
    // written after the links above. PriorFreeBlock is untouched and still marks the block as
    // used.
    WriteWordBefore(data, ToOffset(block));
    return data;
}

void MEMORY_FIRST_FIT_ALLOCATOR::SplitFirstFitBlock(BLOCK *block, INT32 byte_offset)
{
    BLOCK *new_block = reinterpret_cast<BLOCK *>(BytesOf(block) + byte_offset);
    BLOCK *next_block = GetNextBlock(block);
    new_block->PriorBlock = ToOffset(block);
    new_block->NextBlock = ToOffset(next_block);
    // The post block lies just past the area, so writing its PriorBlock would change memory
    // outside it.
    if (next_block != PostBlock)
        next_block->PriorBlock = ToOffset(new_block);
    block->NextBlock = ToOffset(new_block);

    BLOCK *next_free_block = GetNextFreeBlock(block);
    new_block->PriorFreeBlock = ToOffset(block);
    new_block->NextFreeBlock = ToOffset(next_free_block);
    if (next_free_block != nullptr)
        next_free_block->PriorFreeBlock = ToOffset(new_block);
    block->NextFreeBlock = ToOffset(new_block);

    ++BlockCount;
    ++FreeBlockCount;
}

void MEMORY_FIRST_FIT_ALLOCATOR::UnlinkFreeBlock(BLOCK *block)
{
    BLOCK *prior_free_block = GetPriorFreeBlock(block);
    BLOCK *next_free_block = GetNextFreeBlock(block);
    // When the block has neither neighbour the head becomes null, which is the empty list.
    if (block == FirstFreeBlock)
        FirstFreeBlock = next_free_block != nullptr ? next_free_block : prior_free_block;
    if (prior_free_block != nullptr)
        prior_free_block->NextFreeBlock = ToOffset(next_free_block);
    if (next_free_block != nullptr)
        next_free_block->PriorFreeBlock = ToOffset(prior_free_block);
}

MEMORY_FIRST_FIT_ALLOCATOR::BLOCK *MEMORY_FIRST_FIT_ALLOCATOR::FindUsedBlock(const void *address) const
{
    const UINT8 *data = static_cast<const UINT8 *>(address);
    // An address this low has no room for a record in front of it, so it is refused before the
    // word ahead of the data is read.
    if (AllocationByteArray == nullptr || data < BytesOf(FirstBlock) + BLOCK_RECORD_BYTE_COUNT ||
        data > BytesOf(PostBlock) || (reinterpret_cast<uintptr_t>(data) & 3) != 0)
        return nullptr;
    const UINT32 offset = ReadWordBefore(address);
    // For an address that was not handed out the word can be anything, so it is checked before it
    // is used as a block offset.
    if (offset >= UINT32(AllocationByteCount) || (offset & 3) != 0)
        return nullptr;
    BLOCK *block = ToBlock(offset);
    // The data need not follow the record directly, because alignment padding may lie between
    // them. It only has to stay within the block.
    if (IsFreeBlock(block) || data < BytesOf(block) + BLOCK_RECORD_BYTE_COUNT ||
        data > BytesOf(GetNextBlock(block)))
        return nullptr;
    return block;
}

void MEMORY_FIRST_FIT_ALLOCATOR::Free(void *address, INT32)
{
    if (address == nullptr)
        return;
    BLOCK *block = FindUsedBlock(address);
    if (block == nullptr)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate address is the data of a used block");
        return;
    }
    --LiveAllocationCount;
    ++FreeBlockCount;
    // Taken off before any merge, because joining the next block would change this block's byte
    // count.
    UsedByteCount -= GetBlockByteCount(block);

    // This overwrites the used mark. The block joins the list first so that either merge below
    // finds both of its blocks there.
    block->PriorFreeBlock = NO_BLOCK;
    block->NextFreeBlock = ToOffset(FirstFreeBlock);
    if (FirstFreeBlock != nullptr)
        FirstFreeBlock->PriorFreeBlock = ToOffset(block);
    FirstFreeBlock = block;

    BLOCK *prior_block = GetPriorBlock(block);
    BLOCK *next_block = GetNextBlock(block);
    // Merging into the prior block takes the freed block off the list again and leaves the prior
    // one in its place. Merging the next block keeps the freed one at the head. One merge at most
    // runs, so with both neighbours free the next one stays a separate block.
    if (prior_block != nullptr && IsFreeBlock(prior_block))
        MergeFirstFitBlocks(prior_block, block);
    else if (next_block != PostBlock && IsFreeBlock(next_block))
        MergeFirstFitBlocks(block, next_block);
}

void MEMORY_FIRST_FIT_ALLOCATOR::FreeAligned(void *address, INT32 array_flag)
{
    Free(address, array_flag);
}

// The first block grows simply by taking over the second one's NextBlock. Both must already be in
// the free list, and UsedByteCount is left to the caller.
void MEMORY_FIRST_FIT_ALLOCATOR::MergeFirstFitBlocks(BLOCK *block, BLOCK *merged_block)
{
    UnlinkFreeBlock(merged_block);
    BLOCK *next_block = GetNextBlock(merged_block);
    block->NextBlock = ToOffset(next_block);
    if (next_block != PostBlock)
        next_block->PriorBlock = ToOffset(block);
    --BlockCount;
    --FreeBlockCount;
}

void MEMORY_FIRST_FIT_ALLOCATOR::Log() const
{
    LogFormat("FirstBlock : %p\n", static_cast<void *>(FirstBlock));
    LogFormat("PostBlock : %p\n", static_cast<void *>(PostBlock));
    LogFormat("FirstFreeBlock : %p\n", static_cast<void *>(FirstFreeBlock));
    LogFormat("BlockCount : %d\n", BlockCount);
    LogFormat("FreeBlockCount : %d\n", FreeBlockCount);
    LogFormat("UsedByteCount : %d\n", UsedByteCount);
    if (AllocationByteArray == nullptr)
        return;
    BLOCK *block = FirstBlock;
    for (INT32 index = 0; index < BlockCount && block >= FirstBlock && block < PostBlock; ++index)
    {
        LogFirstFitBlock(block);
        block = GetNextBlock(block);
    }
}

void MEMORY_FIRST_FIT_ALLOCATOR::LogFirstFitBlock(const BLOCK *block) const
{
    LogFormat("[%p] %d bytes, pn(%p,%p)", static_cast<const void *>(block), GetBlockByteCount(block),
              static_cast<void *>(GetPriorBlock(block)), static_cast<void *>(GetNextBlock(block)));
    // In a used block these fields hold the used mark or the block's own offset, so they are not
    // list links.
    if (IsFreeBlock(block))
        LogFormat(", fpn(%p,%p)\n", static_cast<void *>(GetPriorFreeBlock(block)),
                  static_cast<void *>(GetNextFreeBlock(block)));
    else
        LogText("\n");
}

void MEMORY_FIRST_FIT_ALLOCATOR::CheckFirstFitBlock(const BLOCK *block) const
{
    CHECK_FIRST_FIT(block >= FirstBlock && block <= PostBlock,
                    "can't validate block >= FirstBlock && block <= PostBlock");
    // The post block passes the check above but has no record to read.
    if (block < FirstBlock || block >= PostBlock)
        return;
    const BLOCK *prior_block = GetPriorBlock(block);
    const BLOCK *next_block = GetNextBlock(block);
    CHECK_FIRST_FIT(
        prior_block == nullptr ||
            (prior_block < block && prior_block >= FirstBlock && prior_block < next_block),
        "can't validate block->PriorBlock == 0 || ( block->PriorBlock < block && block->PriorBlock >= "
        "FirstBlock && block->PriorBlock < block->NextBlock )");
    CHECK_FIRST_FIT(
        next_block > block && next_block > FirstBlock && next_block <= PostBlock,
        "can't validate block->NextBlock > block && block->NextBlock > FirstBlock && block->NextBlock "
        "<= PostBlock");
}

void MEMORY_FIRST_FIT_ALLOCATOR::CheckFirstFitFreeBlock(const BLOCK *free_block) const
{
    CHECK_FIRST_FIT(GetPriorFreeBlock(free_block) != PostBlock,
                    "can't validate free_block->PriorFreeBlock != PostBlock");
    CHECK_FIRST_FIT(GetNextFreeBlock(free_block) != PostBlock,
                    "can't validate free_block->NextFreeBlock != PostBlock");
}

void MEMORY_FIRST_FIT_ALLOCATOR::CheckFirstFitUsedBlock(const BLOCK *free_block) const
{
    CHECK_FIRST_FIT(GetPriorFreeBlock(free_block) == PostBlock,
                    "can't validate free_block->PriorFreeBlock == PostBlock");
    // The second case is an allocation without padding, where WriteWordBefore has put the block's
    // own offset into this field.
    CHECK_FIRST_FIT(GetNextFreeBlock(free_block) == PostBlock || GetNextFreeBlock(free_block) == free_block,
                    "can't validate free_block->NextFreeBlock == PostBlock || free_block->NextFreeBlock == "
                    "free_block");
}

void MEMORY_FIRST_FIT_ALLOCATOR::CheckFirstFitBlocks() const
{
    if (AllocationByteArray == nullptr)
        return;
    INT32 used_byte_count = 0;
    INT32 free_byte_count = 0;
    const BLOCK *block = FirstBlock;
    // A broken link stops the walk where it leaves the area, so the checks never read outside it.
    for (INT32 index = 0; index < BlockCount && block >= FirstBlock && block < PostBlock; ++index)
    {
        CheckFirstFitBlock(block);
        if (IsFreeBlock(block))
        {
            CheckFirstFitFreeBlock(block);
            free_byte_count += GetBlockByteCount(block);
        }
        else
        {
            CheckFirstFitUsedBlock(block);
            used_byte_count += GetBlockByteCount(block);
        }
        const BLOCK *next_block = GetNextBlock(block);
        // A link that does not lead forward could make the walk circle. Stopping here leaves the
        // block short of PostBlock, so the check after the loop reports it.
        if (next_block <= block)
            break;
        block = next_block;
    }
    CHECK_FIRST_FIT(block == PostBlock, "can't validate block == PostBlock");
    CHECK_FIRST_FIT(used_byte_count == UsedByteCount, "can't validate used_byte_count == UsedByteCount");
    CHECK_FIRST_FIT(free_byte_count + used_byte_count == AllocationByteCount,
                    "can't validate free_byte_count + used_byte_count == COUNT( AllocationByteCount )");

    free_byte_count = 0;
    const BLOCK *free_block = FirstFreeBlock;
    for (INT32 index = 0; index < FreeBlockCount && free_block >= FirstBlock && free_block < PostBlock;
         ++index)
    {
        free_byte_count += GetBlockByteCount(free_block);
        free_block = GetNextFreeBlock(free_block);
    }
    // This fails when the list is longer than FreeBlockCount or leaves the area. A list that is
    // too short also ends in null, and the byte sum below catches that.
    CHECK_FIRST_FIT(free_block == nullptr, "can't validate free_block == 0");
    CHECK_FIRST_FIT(free_byte_count + UsedByteCount == AllocationByteCount,
                    "can't validate free_byte_count + UsedByteCount == COUNT( AllocationByteCount )");
}
