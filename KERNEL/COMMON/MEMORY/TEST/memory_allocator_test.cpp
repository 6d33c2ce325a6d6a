/*
 * Checks the allocator table, the small-block cache, aligned blocks, the dispatcher and the
 * allocator stack from outside, through the pointers they return and the counts they keep. A
 * recording allocator over malloc often stands at the bottom, and its two counters tell whether a
 * request was passed on or answered from a parked block. Its block headers carry its table index,
 * so ownership can be read back from a block alone. Parents and sub-allocators are declared before
 * the allocators that use them, because locals are destroyed in reverse order and the used ones
 * must live longer.
 */
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/MEMORY/memory_allocator.h"
#include "KERNEL/COMMON/MEMORY/memory_allocator_stack.h"
#include "KERNEL/COMMON/MEMORY/memory_dispatcher_allocator.h"
#include "KERNEL/COMMON/MEMORY/memory_small_block_allocator.h"
#include "KERNEL/COMMON/MEMORY/memory_tagging_allocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
// An allocator that records what reaches it and writes headers naming itself.
class RECORDING_ALLOCATOR : public MEMORY_ALLOCATOR
{
public:
    // Puts 8 bytes for the header in front of the data: a request for 16 bytes takes 24 from
    // malloc, and the caller gets the address 8 bytes in.
    void *Allocate(size_t byte_count, INT32 array_flag) override
    {
        ++AllocationCount;
        auto *block = static_cast<unsigned char *>(std::malloc(byte_count + 8));
        InitializeBlockHeader(reinterpret_cast<MEMORY_BLOCK_HEADER *>(block), UINT32(byte_count), array_flag,
                              GetAllocatorIndex(), false);
        return block + 8;
    }
    // Steps back the same 8 bytes that Allocate added, since std::free accepts only the pointer
    // malloc returned.
    void Free(void *address, INT32) override
    {
        ++FreeCount;
        std::free(static_cast<unsigned char *>(address) - 8);
    }
    // Decides by the index in the header alone and keeps no list of blocks; an address without a
    // header counts as not owned.
    bool Owns(const void *address) const override
    {
        const MEMORY_BLOCK_HEADER *header = GetPlainBlockHeader(address);
        return header != nullptr && header->GetAllocatorIndex() == GetAllocatorIndex();
    }

    INT32 AllocationCount = 0;
    INT32 FreeCount = 0;
};
} // namespace

TEST(AllocatorTable, IndicesAreHandedOutLowestFirstAndReturnedIndexReusedFirst)
{
    auto *first = new RECORDING_ALLOCATOR();
    auto *second = new RECORDING_ALLOCATOR();
    auto *third = new RECORDING_ALLOCATOR();
    EXPECT_LT(first->GetAllocatorIndex(), second->GetAllocatorIndex());
    EXPECT_LT(second->GetAllocatorIndex(), third->GetAllocatorIndex());
    EXPECT_EQ(GetAllocator(second->GetAllocatorIndex()), second);

    const INT32 count = GetAllocatorCount();
    const INT32 first_index = first->GetAllocatorIndex();
    const INT32 second_index = second->GetAllocatorIndex();
    // The order matters: the second index is returned last, so it must come back before the first
    // one, although the first is lower.
    delete first;
    delete second;
    EXPECT_EQ(GetAllocatorCount(), count - 2);
    EXPECT_EQ(GetAllocator(second_index), nullptr);

    auto *reused = new RECORDING_ALLOCATOR();
    EXPECT_EQ(reused->GetAllocatorIndex(), second_index) << "the last returned index comes back first";
    auto *next = new RECORDING_ALLOCATOR();
    EXPECT_EQ(next->GetAllocatorIndex(), first_index);
    // Returned in the reverse of the order taken, so that the table hands them out again as it did.
    delete third;
    delete reused;
    delete next;
}

TEST(SmallBlockAllocator, ParksBlocksWithinEachClassAllowance)
{
    RECORDING_ALLOCATOR parent;
    MEMORY_SMALL_BLOCK_ALLOCATOR allocator(&parent, 256, 16);

    std::vector<void *> blocks;
    // All 34 blocks must be live before the first is freed. Freeing inside this loop would let one
    // parked block serve each following request, and the class would never fill.
    for (INT32 index = 0; index < 34; ++index)
        blocks.push_back(allocator.Allocate(16, 0));
    for (void *block : blocks)
        allocator.Free(block, 0);
    EXPECT_EQ(allocator.GetCachedCount(0), 33) << "the smallest class keeps 33 blocks";
    EXPECT_EQ(parent.FreeCount, 1) << "the 34th goes to its owner";

    // 4096 bytes are 256 widths of 16, which is the last class, index 255. Both blocks are taken
    // before either is freed, so that two compete for the single place.
    void *largest[2] = {allocator.Allocate(4096, 0), allocator.Allocate(4096, 0)};
    allocator.Free(largest[0], 0);
    allocator.Free(largest[1], 0);
    EXPECT_EQ(allocator.GetCachedCount(255), 1) << "the largest class keeps one block";
}

TEST(SmallBlockAllocator, ParkedBlockServesLaterRequestsOfItsClass)
{
    RECORDING_ALLOCATOR parent;
    MEMORY_SMALL_BLOCK_ALLOCATOR allocator(&parent, 256, 16);

    // A block is parked by the whole widths it holds, so that it can serve the largest request of
    // its class. 12 bytes hold no whole width of 16 and go back to the parent.
    void *small = allocator.Allocate(12, 0);
    allocator.Free(small, 0);
    EXPECT_EQ(allocator.GetCachedCount(0), 0) << "a 12-byte block is below one class width";

    // 20 bytes hold one whole width, so the block is parked in class 0, whose requests need at
    // most 16 bytes.
    void *block = allocator.Allocate(20, 0);
    ASSERT_EQ(GetBlockByteCount(block), 20u);
    allocator.Free(block, 0);
    EXPECT_EQ(allocator.GetCachedCount(0), 1);
    EXPECT_FALSE(IsBlockStart(block)) << "a parked block is not in use";

    const INT32 allocation_count = parent.AllocationCount;
    // A request is rounded up where a block is rounded down: 9 bytes ask class 0 and get the
    // 20-byte block, without a call to the parent.
    void *reused = allocator.Allocate(9, 1);
    EXPECT_EQ(reused, block);
    EXPECT_EQ(parent.AllocationCount, allocation_count);
    EXPECT_TRUE(GetPlainBlockHeader(reused)->ItIsArray()) << "the header takes the new array flag";
    EXPECT_TRUE(IsBlockStart(reused));
    allocator.Free(reused, 1);
}

TEST(SmallBlockAllocator, ClassesOfAnyWidthServeTheirOwnSizesAndNoWidthPassesEverythingOn)
{
    RECORDING_ALLOCATOR parent;
    {
        MEMORY_SMALL_BLOCK_ALLOCATOR allocator(&parent, 8, 12);
        void *block = allocator.Allocate(24, 0);
        allocator.Free(block, 0);
        EXPECT_EQ(allocator.GetCachedCount(1), 1) << "24 bytes fill the second 12-byte class";
        const INT32 allocation_count = parent.AllocationCount;
        EXPECT_EQ(allocator.Allocate(13, 0), block) << "13 to 24 bytes ask the second class";
        EXPECT_EQ(parent.AllocationCount, allocation_count);
        allocator.Free(block, 0);
    }
    {
        MEMORY_SMALL_BLOCK_ALLOCATOR allocator(&parent, 8, 0);
        EXPECT_EQ(allocator.GetClassCount(), 0);
        // Taken after construction and compared as differences, because the cache's own class
        // tables also go through the parent and would upset absolute counts.
        const INT32 allocation_count = parent.AllocationCount;
        const INT32 free_count = parent.FreeCount;
        void *block = allocator.Allocate(16, 0);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(parent.AllocationCount, allocation_count + 1);
        allocator.Free(block, 0);
        EXPECT_EQ(parent.FreeCount, free_count + 1) << "nothing is parked without classes";
    }
}

TEST(SmallBlockAllocator, AfterFlushEverythingPassesThrough)
{
    RECORDING_ALLOCATOR parent;
    MEMORY_SMALL_BLOCK_ALLOCATOR allocator(&parent, 256, 16);
    void *block = allocator.Allocate(32, 0);
    allocator.Free(block, 0);
    const INT32 free_count = parent.FreeCount;
    allocator.Flush();
    EXPECT_EQ(parent.FreeCount, free_count + 3) << "the parked block and both class tables";
    EXPECT_EQ(allocator.GetClassCount(), 0);

    // With the classes gone, the freed block cannot be parked and adds one more free to the three
    // made by Flush.
    void *again = allocator.Allocate(32, 0);
    allocator.Free(again, 0);
    EXPECT_EQ(parent.FreeCount, free_count + 4);
}

TEST(SmallBlockAllocator, CountsBeyondTheHeaderAreRefusedNotWrapped)
{
    // Adding 8 header bytes to SIZE_MAX would wrap to 7, and rounding SIZE_MAX - 2 up to a
    // multiple of four would wrap to 0. Either would turn a huge request into a tiny block.
    for (const size_t byte_count : {SIZE_MAX, SIZE_MAX - 2, size_t(MEMORY_BLOCK_HEADER::BYTE_COUNT_MASK) + 1})
        EXPECT_EQ(AllocateMemory(byte_count, 0), nullptr) << byte_count;
}

TEST(Allocator, AlignedBlockIsAlignedAndFreesTheAllocatedBlock)
{
    RECORDING_ALLOCATOR allocator;
    void *aligned = allocator.AllocateAligned(10, 16, 0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 16, 0u);
    // The word just before the aligned data holds the distance back to the address that Allocate
    // returned. It is at least 1 and at most the alignment.
    const UINT32 padding = reinterpret_cast<UINT32 *>(aligned)[-1];
    EXPECT_GE(padding, 1u);
    EXPECT_LE(padding, 16u);
    // Must undo the padding before Free is reached: the recording allocator subtracts only its own
    // 8 bytes, and std::free would otherwise get a pointer malloc never returned.
    allocator.FreeAligned(aligned, 0);
    EXPECT_EQ(allocator.FreeCount, 1);
}

TEST(Allocator, DestroyingALiveAllocatorStillReturnsItsEntry)
{
    const INT32 count = GetAllocatorCount();
    {
        // The inner scope ends the allocator's life before the table is counted again, so the
        // entry must be given back by its destructor.
        MEMORY_SMALL_BLOCK_ALLOCATOR allocator(nullptr, 4, 16);
        void *block = allocator.Allocate(8, 0);
        EXPECT_EQ(allocator.GetLiveAllocationCount(), 1);
        FreeMemory(block, 0);
    }
    EXPECT_EQ(GetAllocatorCount(), count);
}

TEST(DispatcherAllocator, SendsRequestsByByteCountAndFreesThroughTheOwner)
{
    RECORDING_ALLOCATOR small;
    RECORDING_ALLOCATOR large;
    MEMORY_DISPATCHER_ALLOCATOR dispatcher;
    // The limit is inclusive: 64 bytes still go to the small allocator, 65 go on to the large one,
    // and 2048 exceed both limits and get null.
    dispatcher.AddSubAllocator(small, 64);
    dispatcher.AddSubAllocator(large, 1024);

    void *first = dispatcher.Allocate(64, 0);
    void *second = dispatcher.Allocate(65, 0);
    EXPECT_EQ(small.AllocationCount, 1);
    EXPECT_EQ(large.AllocationCount, 1);
    EXPECT_EQ(dispatcher.Allocate(2048, 0), nullptr);
    dispatcher.Free(first, 0);
    dispatcher.Free(second, 0);
    EXPECT_EQ(small.FreeCount, 1) << "each block goes to the first sub-allocator that owns it";
    EXPECT_EQ(large.FreeCount, 1);
    EXPECT_FALSE(dispatcher.IsUnfragmented());
}

TEST(AllocatorStack, TopAllocatorServesAndOwnerFrees)
{
    RECORDING_ALLOCATOR parent;
    RECORDING_ALLOCATOR pushed;
    MEMORY_ALLOCATOR_STACK stack(&parent);
    void *from_parent = stack.Allocate(8, 0);
    EXPECT_TRUE(stack.PushAllocator(pushed));
    void *from_pushed = stack.Allocate(8, 0);
    // The pushed allocator leaves the stack while its block is still live, so the later Free has
    // to find the owner through the block and not through the current top.
    EXPECT_TRUE(stack.PopAllocator());
    EXPECT_FALSE(stack.PopAllocator()) << "popping an empty stack is refused";
    EXPECT_EQ(parent.AllocationCount, 1);
    EXPECT_EQ(pushed.AllocationCount, 1);
    stack.Free(from_parent, 0);
    stack.Free(from_pushed, 0);
    EXPECT_EQ(stack.GetLiveAllocationCount(), 0);
}
