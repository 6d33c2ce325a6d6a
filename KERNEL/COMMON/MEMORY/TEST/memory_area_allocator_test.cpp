/*
 * Checks three allocators that serve requests from a byte array handed to them: first fit, free
 * list, and a stack growing down from the array's end. The fixture owns the array and captures
 * failed checks and log text, so the tests compare exact offsets, byte counts and messages. The
 * allocators keep their records inside the array, which lets a test read a record at a known
 * offset or damage it on purpose. An allocator must receive its area before it can serve, and
 * captured messages add up until they are cleared.
 */
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/MEMORY/memory_area_allocator.h"
#include "KERNEL/COMMON/MEMORY/memory_first_fit_allocator.h"
#include "KERNEL/COMMON/MEMORY/memory_free_list_allocator.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using BLOCK = MEMORY_FIRST_FIT_ALLOCATOR::BLOCK;

// Captures failed checks and debug logs for the test's lifetime.
class AreaAllocator : public testing::Test
{
protected:
    // Fills the area with a non-zero pattern, so a record field that an allocator forgets to set
    // does not pass for a zero link or count.
    void SetUp() override { std::memset(Area, 0xCD, sizeof(Area)); }

    UINT8 *At(INT32 offset) { return Area + offset; }
    // Views the bytes at the offset as a first-fit record. This is meaningful only where a block
    // starts, such as 0 and 124 after a request for 100 bytes.
    BLOCK *BlockAt(INT32 offset) { return reinterpret_cast<BLOCK *>(Area + offset); }

    // The failed checks so far, and the debug log.
    std::vector<std::string> FailedChecks() const { return Diagnostics.GetTexts(DIAGNOSTIC_KIND::Abort); }
    std::string LogLines() const { return Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log); }

    TEST_DIAGNOSTICS Diagnostics;
    // The fixed alignment makes the address remainders by 16 the same in each run: offset 140, for
    // instance, leaves 12.
    alignas(16) UINT8 Area[1000];
};

// Forms expected log text with %p itself, because the spelling of a pointer, and of null above
// all, depends on the C library. Arguments beyond those the format uses are ignored, and text is
// cut at 255 characters.
std::string Format(const char *format, const void *first, const void *second = nullptr,
                   const void *third = nullptr)
{
    char text[256];
    std::snprintf(text, sizeof(text), format, first, second, third);
    return text;
}
} // namespace

TEST_F(AreaAllocator, FirstFitCutsTheFirstBlockAndMergesItBackOnFree)
{
    MEMORY_FIRST_FIT_ALLOCATOR allocator;
    allocator.SetAllocationByteArray(Area, 1000);

    // The block takes 100 + 16 + 8 = 124 bytes. Its data follows the 16-byte record, and the
    // remaining 876 bytes become a free block.
    void *data = allocator.Allocate(100, 0);
    EXPECT_EQ(data, At(16));
    EXPECT_EQ(allocator.GetFirstFreeBlock(), BlockAt(124)) << "a free block is cut at area + 124";
    EXPECT_EQ(allocator.GetBlockCount(), 2);
    EXPECT_EQ(allocator.GetFreeBlockCount(), 1);
    // Used bytes include the record and the slack, not only the 100 requested.
    EXPECT_EQ(allocator.GetUsedByteCount(), 124);
    EXPECT_EQ(allocator.GetLiveAllocationCount(), 1);
    EXPECT_EQ(allocator.GetNextBlock(BlockAt(0)), BlockAt(124));
    EXPECT_EQ(allocator.GetPriorBlock(BlockAt(124)), BlockAt(0));
    allocator.CheckFirstFitBlocks();

    allocator.Free(data, 0);
    EXPECT_EQ(allocator.GetBlockCount(), 1) << "the freed block merges with the free block after it";
    EXPECT_EQ(allocator.GetFreeBlockCount(), 1);
    EXPECT_EQ(allocator.GetUsedByteCount(), 0);
    EXPECT_EQ(allocator.GetFirstFreeBlock(), BlockAt(0));
    EXPECT_EQ(allocator.GetNextBlock(BlockAt(0)), allocator.GetPostBlock());
    EXPECT_EQ(allocator.GetLiveAllocationCount(), 0);
    allocator.CheckFirstFitBlocks();
    EXPECT_TRUE(FailedChecks().empty());
}

TEST_F(AreaAllocator, FirstFitSplitsOnlyWhenSixtyFourBytesRemain)
{
    struct CASE
    {
        const char *Name;
        size_t ByteCount;
        INT32 BlockCount;
        // Also tells the outcome: 0 means that the request must be refused.
        INT32 UsedByteCount;
    };
    // 16 bytes of record and 8 of slack go with every request out of 1000.
    const CASE cases[] = {
        {"64 spare bytes split", 912, 2, 936},
        {"63 spare bytes stay with the block", 913, 1, 1000},
        {"no spare byte", 976, 1, 1000},
        {"one byte too many", 977, 1, 0},
    };
    for (const CASE &test_case : cases)
    {
        MEMORY_FIRST_FIT_ALLOCATOR allocator;
        allocator.SetAllocationByteArray(Area, 1000);
        void *data = allocator.Allocate(test_case.ByteCount, 0);
        EXPECT_EQ(data != nullptr, test_case.UsedByteCount != 0) << test_case.Name;
        EXPECT_EQ(allocator.GetBlockCount(), test_case.BlockCount) << test_case.Name;
        EXPECT_EQ(allocator.GetUsedByteCount(), test_case.UsedByteCount) << test_case.Name;
        allocator.CheckFirstFitBlocks();
        // In the last case the pointer is null, and the empty list of failed checks at the end
        // shows that freeing null is accepted silently.
        allocator.Free(data, 0);
    }
    EXPECT_TRUE(FailedChecks().empty());
}

TEST_F(AreaAllocator, FirstFitTakesTheFirstFittingFreeBlockAndMergesWithOneNeighbour)
{
    MEMORY_FIRST_FIT_ALLOCATOR allocator;
    allocator.SetAllocationByteArray(Area, 1000);
    void *first = allocator.Allocate(100, 0);  // block at 0, 124 bytes
    void *second = allocator.Allocate(100, 0); // block at 124
    void *third = allocator.Allocate(100, 0);  // block at 248, the free rest at 372
    ASSERT_EQ(second, At(140));
    ASSERT_EQ(third, At(264));

    // Both neighbours are in use, so nothing merges, and the 124-byte block goes in front of the
    // 628-byte rest in the free list.
    allocator.Free(second, 0);
    EXPECT_EQ(allocator.GetFirstFreeBlock(), BlockAt(124)) << "a freed block heads the free list";
    EXPECT_EQ(allocator.GetFreeBlockCount(), 2);
    // The need is 50 + 24 = 74 bytes, which leaves 50 of the 124. That is below the 64 needed for
    // a split, so the block count stays at 4.
    EXPECT_EQ(allocator.Allocate(50, 0), At(140)) << "the first free block that fits is taken whole";
    EXPECT_EQ(allocator.GetBlockCount(), 4);
    allocator.Free(At(140), 0);

    allocator.Free(first, 0);
    EXPECT_EQ(allocator.GetBlockCount(), 3) << "with no block before it, it merges with the one after";
    EXPECT_EQ(allocator.GetBlockByteCount(BlockAt(0)), 248);

    // The free block before it grows from 248 to 372 bytes, while the free rest starting at 372 is
    // left apart. Adjacent free blocks are therefore a valid state, which the block check below
    // must accept.
    allocator.Free(third, 0);
    EXPECT_EQ(allocator.GetBlockCount(), 2) << "only the block before it is merged";
    EXPECT_EQ(allocator.GetFreeBlockCount(), 2) << "two adjacent free blocks remain";
    EXPECT_EQ(allocator.GetBlockByteCount(BlockAt(0)), 372);
    EXPECT_EQ(allocator.GetUsedByteCount(), 0);
    EXPECT_EQ(allocator.GetLiveAllocationCount(), 0);
    allocator.CheckFirstFitBlocks();
    EXPECT_TRUE(FailedChecks().empty());
}

TEST_F(AreaAllocator, FirstFitAlignsTheData)
{
    MEMORY_FIRST_FIT_ALLOCATOR allocator;
    allocator.SetAllocationByteArray(Area, 1000);
    void *first = allocator.Allocate(100, 0); // the next block's data would start at area + 140
    // Offset 140 leaves 12 when divided by 16, so plain placement would fail both alignments. The
    // area itself is aligned only to 16, so the remainder by 64 can differ between runs.
    for (size_t alignment : {size_t(16), size_t(64)})
    {
        void *data = allocator.AllocateAligned(10, alignment, 0);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(data) % alignment, 0u) << alignment;
        allocator.CheckFirstFitBlocks();
        allocator.FreeAligned(data, 0);
    }
    allocator.Free(first, 0);
    // One block again means that no bytes skipped for alignment were left behind as a separate
    // block.
    EXPECT_EQ(allocator.GetBlockCount(), 1);
    allocator.CheckFirstFitBlocks();
    EXPECT_TRUE(FailedChecks().empty());
}

TEST_F(AreaAllocator, FirstFitRefusesAnAddressItDidNotHandOut)
{
    MEMORY_FIRST_FIT_ALLOCATOR allocator;
    allocator.SetAllocationByteArray(Area, 1000);
    void *data = allocator.Allocate(100, 0);
    // Offset 200 lies inside the free block that starts at 124, and the next call misses the true
    // data address by 4. Neither may change the lists or the live count.
    allocator.Free(At(200), 0);
    allocator.Free(static_cast<UINT8 *>(data) + 4, 0);
    allocator.Free(data, 0);
    // The address still follows a block record, but that block is now free, so the second call is
    // refused and the live count stays at 0.
    allocator.Free(data, 0);
    EXPECT_EQ(FailedChecks().size(), 3u) << "a free-block address, a shifted address and a second free";
    EXPECT_EQ(allocator.GetBlockCount(), 1);
    EXPECT_EQ(allocator.GetFreeBlockCount(), 1);
    EXPECT_EQ(allocator.GetLiveAllocationCount(), 0);
}

TEST_F(AreaAllocator, FirstFitChecksReportEveryBrokenRule)
{
    struct CASE
    {
        const char *Name;
        // Damages one record of a valid two-block area, with the used block at 0 and the free one
        // at 124. A plain function pointer suffices because the lambdas capture nothing.
        void (*Break)(MEMORY_FIRST_FIT_ALLOCATOR &allocator, BLOCK *used_block, BLOCK *free_block);
        // The complete list of messages in the order they are reported, so an additional or
        // missing report fails the case too.
        std::vector<std::string> Expected;
    };
    // Links are byte offsets into the area, and the area's byte count, 1000, in PriorFreeBlock
    // marks a block as used. A free block so marked adds its 876 bytes to the used sum: the total
    // still comes to 1000, but no longer matches the recorded 124. A next link of 2000 ends the
    // walk early, so the end check and both sums fail as well. A free link of 124 in the block at
    // 124 points to itself, and the check must still come to an end.
    const CASE cases[] = {
        {"next link beyond the area",
         [](MEMORY_FIRST_FIT_ALLOCATOR &, BLOCK *used_block, BLOCK *) { used_block->NextBlock = 2000; },
         {"can't validate block->NextBlock > block && block->NextBlock > FirstBlock && block->NextBlock <= "
          "PostBlock",
          "can't validate block == PostBlock", "can't validate used_byte_count == UsedByteCount",
          "can't validate free_byte_count + used_byte_count == COUNT( AllocationByteCount )"}},
        {"prior link after the block",
         [](MEMORY_FIRST_FIT_ALLOCATOR &, BLOCK *, BLOCK *free_block) { free_block->PriorBlock = 500; },
         {"can't validate block->PriorBlock == 0 || ( block->PriorBlock < block && block->PriorBlock >= "
          "FirstBlock && block->PriorBlock < block->NextBlock )"}},
        {"free block marked used",
         [](MEMORY_FIRST_FIT_ALLOCATOR &allocator, BLOCK *, BLOCK *free_block)
         { free_block->PriorFreeBlock = UINT32(allocator.GetAllocationByteCount()); },
         {"can't validate free_block->NextFreeBlock == PostBlock || free_block->NextFreeBlock == free_block",
          "can't validate used_byte_count == UsedByteCount"}},
        {"used block with a free link",
         [](MEMORY_FIRST_FIT_ALLOCATOR &, BLOCK *used_block, BLOCK *) { used_block->NextFreeBlock = 124; },
         {"can't validate free_block->NextFreeBlock == PostBlock || free_block->NextFreeBlock == "
          "free_block"}},
        {"free list looping",
         [](MEMORY_FIRST_FIT_ALLOCATOR &, BLOCK *, BLOCK *free_block) { free_block->NextFreeBlock = 124; },
         {"can't validate free_block == 0"}},
    };
    for (const CASE &test_case : cases)
    {
        MEMORY_FIRST_FIT_ALLOCATOR allocator;
        allocator.SetAllocationByteArray(Area, 1000);
        allocator.Allocate(100, 0);
        // Drops messages from earlier rounds and from the setup, so that only the reports caused
        // by this damage are compared.
        Diagnostics.Clear();
        test_case.Break(allocator, BlockAt(0), BlockAt(124));
        allocator.CheckFirstFitBlocks();
        EXPECT_EQ(FailedChecks(), test_case.Expected) << test_case.Name;
    }
}

TEST_F(AreaAllocator, FirstFitLogsItsCountsAndBlocks)
{
    MEMORY_FIRST_FIT_ALLOCATOR allocator;
    allocator.SetAllocationByteArray(Area, 1000);
    allocator.Allocate(100, 0);
    allocator.Log();

    // Blocks are logged by address with their prior and next neighbours. The free block also shows
    // its free-list links, both null because it is alone in that list.
    std::string expected = Format("FirstBlock : %p\n", At(0)) + Format("PostBlock : %p\n", At(1000)) +
                           Format("FirstFreeBlock : %p\n", At(124)) +
                           "BlockCount : 2\nFreeBlockCount : 1\nUsedByteCount : 124\n" +
                           Format("[%p] 124 bytes, pn(%p,%p)\n", At(0), nullptr, At(124)) +
                           Format("[%p] 876 bytes, pn(%p,%p)", At(124), At(0), At(1000)) +
                           Format(", fpn(%p,%p)\n", nullptr, nullptr);
    EXPECT_EQ(LogLines(), expected);
}

TEST_F(AreaAllocator, SettingASecondAreaIsReportedAndTakesIt)
{
    MEMORY_FIRST_FIT_ALLOCATOR allocator;
    allocator.SetAllocationByteArray(Area, 500);
    EXPECT_TRUE(FailedChecks().empty());
    // The report does not stop the call: the second area replaces the first, and the next request
    // is served at 500 + 16 = 516.
    allocator.SetAllocationByteArray(At(500), 500);
    ASSERT_EQ(FailedChecks().size(), 1u);
    EXPECT_EQ(FailedChecks()[0], "can't validate !HasAllocationByteArray()");
    EXPECT_EQ(allocator.Allocate(10, 0), At(516));

    MEMORY_FIRST_FIT_ALLOCATOR too_small;
    // 8 bytes cannot hold the 16-byte record, so the allocator stays without an area and answers
    // requests with null.
    too_small.SetAllocationByteArray(Area, 8);
    EXPECT_FALSE(too_small.HasAllocationByteArray()) << "an area without room for one record is refused";
    EXPECT_EQ(too_small.Allocate(1, 0), nullptr);
}

TEST_F(AreaAllocator, FreeListHandsOutOnlyBlocksLargerThanTheNeed)
{
    MEMORY_FREE_LIST_ALLOCATOR allocator;
    allocator.SetAllocationByteArray(Area, 200);
    // The need is 192 + 8 = 200 bytes, equal to the only free block, and a block must be strictly
    // larger. The refusal writes the log compared next, before another request can add to it.
    EXPECT_EQ(allocator.Allocate(192, 0), nullptr) << "a block of exactly the need is not taken";
    EXPECT_EQ(LogLines(),
              "MEMORY_FREE_LIST_ALLOCATOR::Log() : \n\tAvailable Memory : 200\n\tBlock Count : 1\n"
              "\tMinimum block size : 200\n\tMaximum block size : 200\n");

    void *data = allocator.Allocate(189, 1);
    EXPECT_EQ(data, nullptr) << "the need of 197 bytes rounds up to 200";
    // 188 + 8 = 196 is below 200, so the block is taken. The 4 bytes left over are too few to
    // split off and stay with it, giving 200 - 8 = 192 data bytes.
    data = allocator.Allocate(188, 1);
    ASSERT_EQ(data, At(8));
    EXPECT_EQ(GetBlockByteCount(data), 192u) << "the whole block is used, no 128-byte remainder";
    EXPECT_EQ(GetPlainBlockHeader(data)->GetAllocatorIndex(), allocator.GetAllocatorIndex());
    EXPECT_TRUE(GetPlainBlockHeader(data)->ItIsArray());
    EXPECT_EQ(allocator.GetFirstFreeBlock(), nullptr);
    EXPECT_TRUE(allocator.IsUnfragmented()) << "no free block: nothing is split";
    allocator.Free(data, 1);
    EXPECT_EQ(allocator.GetFreeBlockCount(), 1);
    EXPECT_EQ(allocator.GetFirstFreeBlock()->ByteCount, 200u);
}

TEST_F(AreaAllocator, FreeListSplitsLargeBlocksAndJoinsFreedNeighbours)
{
    MEMORY_FREE_LIST_ALLOCATOR allocator;
    allocator.SetAllocationByteArray(Area, 1000);
    // 1 + 8 = 9 bytes round up to 12, which leaves 4 for data. The next two blocks take 100 bytes
    // each, so they start at 12 and 112 and the free rest at 212.
    void *first = allocator.Allocate(1, 0); // need 12
    void *second = allocator.Allocate(92, 0);
    void *third = allocator.Allocate(92, 0);
    EXPECT_EQ(first, At(8));
    EXPECT_EQ(GetBlockByteCount(first), 4u);
    EXPECT_EQ(second, At(20));
    EXPECT_EQ(third, At(120));
    EXPECT_EQ(allocator.GetFirstFreeBlock(),
              reinterpret_cast<MEMORY_FREE_LIST_ALLOCATOR::FREE_BLOCK *>(At(212)));
    EXPECT_TRUE(IsHeapObject(second));
    EXPECT_TRUE(allocator.Owns(second));
    EXPECT_FALSE(allocator.Owns(Area + 1000));

    allocator.Free(first, 0);
    // This block borders the free rest and joins it: 100 + 788 = 888 bytes. The first block has a
    // used neighbour and stays alone with its 12.
    FreeMemory(third, 0); // the header names the allocator
    EXPECT_EQ(allocator.GetFreeBlockCount(), 2);
    EXPECT_FALSE(allocator.IsUnfragmented());
    Diagnostics.Clear();
    allocator.Log();
    EXPECT_EQ(LogLines(),
              "MEMORY_FREE_LIST_ALLOCATOR::Log() : \n\tAvailable Memory : 900\n\tBlock Count : 2\n"
              "\tMinimum block size : 12\n\tMaximum block size : 888\n");

    // Closes the gap between the two free blocks: 12 + 100 + 888 = 1000.
    allocator.Free(second, 0);
    EXPECT_EQ(allocator.GetFreeBlockCount(), 1) << "the block joins the one before it and the one after";
    EXPECT_TRUE(allocator.IsUnfragmented());
    EXPECT_EQ(allocator.GetFirstFreeBlock(),
              reinterpret_cast<MEMORY_FREE_LIST_ALLOCATOR::FREE_BLOCK *>(At(0)));
    EXPECT_EQ(allocator.GetFirstFreeBlock()->ByteCount, 1000u);

    allocator.Free(At(500), 0);
    EXPECT_EQ(FailedChecks().size(), 1u) << "an address it did not hand out is refused";
    EXPECT_EQ(allocator.GetFirstFreeBlock()->ByteCount, 1000u);
}

TEST_F(AreaAllocator, StackAreaReleasesTheTopWithEveryFreedBlockBeneath)
{
    MEMORY_AREA_ALLOCATOR allocator;
    allocator.SetAllocationByteArray(Area, 100);
    // The area has room, but only AllocateFromStackArea hands it out; the general call does not
    // touch it.
    EXPECT_EQ(allocator.Allocate(4, 0), nullptr) << "an area allocator answers null itself";

    // Blocks are laid from the end downwards: 20 bytes put the first at 80 with data at 88, 28
    // more put the next at 52, and 12 more put the last at 40.
    void *bottom = allocator.AllocateFromStackArea(10, 0); // 12 bytes + 8 at the area's end
    void *middle = allocator.AllocateFromStackArea(20, 1);
    void *top = allocator.AllocateFromStackArea(4, 0);
    EXPECT_EQ(bottom, At(88));
    EXPECT_EQ(middle, At(60));
    EXPECT_EQ(top, At(48));
    // Counted from the area's end, as 20 + 28 + 12, so it equals the bytes in use and not an
    // offset from the start.
    EXPECT_EQ(allocator.GetStackTopOffset(), 60);
    EXPECT_TRUE(IsBlockStart(middle));
    EXPECT_EQ(GetBlockByteCount(bottom), 12u);
    EXPECT_EQ(allocator.GetLiveAllocationCount(), 3);
    // 33 rounds up to 36, and the 8-byte header makes 44.
    EXPECT_EQ(allocator.AllocateFromStackArea(33, 0), nullptr) << "44 bytes do not fit in the 40 left";

    // Only marks the block as free, since its bytes cannot be reclaimed while the top block lies
    // beyond it.
    allocator.FreeToStackArea(middle);
    EXPECT_EQ(allocator.GetStackTopOffset(), 60) << "a block under the top stays";
    EXPECT_FALSE(IsBlockStart(middle));

    // Releases 12 bytes for the top and then 28 for the block freed earlier, stopping at the
    // bottom block, which is still in use.
    allocator.FreeToStackArea(top);
    EXPECT_EQ(allocator.GetStackTopOffset(), 20) << "the top goes with the freed block beneath it";
    EXPECT_EQ(GetPlainBlockHeader(top), nullptr) << "a released block loses its magic";
    EXPECT_EQ(allocator.AllocateFromStackArea(20, 0), At(60));

    // Freed from beneath again, so the stack shrinks to 0 only when the block at 60, now the top,
    // follows.
    allocator.FreeToStackArea(bottom);
    allocator.FreeToStackArea(At(60));
    EXPECT_EQ(allocator.GetStackTopOffset(), 0);
    EXPECT_EQ(allocator.GetLiveAllocationCount(), 0);

    // The release cleared the block's header mark, which is how a second free of the same address
    // is recognised.
    allocator.FreeToStackArea(bottom);
    EXPECT_EQ(FailedChecks().size(), 1u) << "a released block is refused";
}
