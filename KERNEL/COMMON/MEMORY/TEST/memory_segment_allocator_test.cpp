/*
 * Checks how a segment allocator divides a caller's byte array into used and free segments. A used
 * segment holds an alignment gap of 1 to 16 bytes, a header if asked for, and the block; freeing
 * it joins it with free neighbours. The expected addresses are worked out from these sizes, and
 * the segment lists are read to confirm the split.
 */
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/MEMORY/memory_segment_allocator.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <gtest/gtest.h>

namespace
{
class SegmentAllocator : public testing::Test
{
protected:
    UINT8 *At(INT32 offset) { return Area + offset; }

    // The 16-byte alignment makes offsets in the area stand for alignment too, so the expected
    // offsets hold wherever the fixture lies.
    alignas(16) UINT8 Area[512];
};

TEST_F(SegmentAllocator, AlignmentGapIsNeverZero)
{
    MEMORY_SEGMENT_ALLOCATOR allocator;
    allocator.SetAllocationByteArray(Area, sizeof(Area));
    // Offset 0 is aligned already, yet the gap is a full 16; the segment covers [0, 36).
    EXPECT_EQ(allocator.Allocate(20, 0), At(16));
    // 36 is 4 past a multiple of 16: the gap is 12.
    EXPECT_EQ(allocator.Allocate(8, 0), At(48));
    EXPECT_EQ(allocator.GetUsedSegmentList().GetItemCount(), 2);
    // The free rest starts right behind the second block, 48 + 8; the gaps belong to the used
    // segments.
    EXPECT_EQ(allocator.GetFreeSegmentList().GetFirstNode()->Item.Offset, 56);
    EXPECT_EQ(allocator.GetLiveAllocationCount(), 2);
}

// Free segments of 64, 32 and 48 bytes (and the rest of the area) between used ones.
TEST_F(SegmentAllocator, BestFitTakesTheSmallestFittingSegment)
{
    const struct
    {
        const char *Name;
        bool ItTakesFirstFit;
        INT32 Expected;
    } cases[] = {{"best fit", false, 96 + 16}, {"first fit", true, 240 + 16}};
    for (const auto &row : cases)
    {
        MEMORY_SEGMENT_ALLOCATOR allocator;
        // Without headers a block starts right after its gap.
        allocator.SetAllocationByteArray(Area, sizeof(Area), false, row.ItTakesFirstFit);
        void *a = allocator.Allocate(48, 0); // [0, 64)
        allocator.Allocate(16, 0);           // [64, 96)
        void *b = allocator.Allocate(16, 0); // [96, 128)
        allocator.Allocate(16, 0);           // [128, 160)
        void *c = allocator.Allocate(32, 0); // [160, 208)
        allocator.Allocate(16, 0);           // [208, 240)
        allocator.Free(a, 0);
        allocator.Free(b, 0);
        allocator.Free(c, 0);
        // The 16-byte blocks in between stay used and keep the freed segments from merging.
        EXPECT_EQ(allocator.GetFreeSegmentList().GetItemCount(), 4) << row.Name;
        // The request needs 16 + 8 = 24 bytes. Best fit picks the 32 at offset 96; first fit goes
        // by list order, not address, and takes the rest at 240.
        EXPECT_EQ(allocator.Allocate(8, 0), At(row.Expected)) << row.Name;
    }
}

TEST_F(SegmentAllocator, FreeMergesWithBothNeighbours)
{
    MEMORY_SEGMENT_ALLOCATOR allocator;
    allocator.SetAllocationByteArray(Area, sizeof(Area));
    void *a = allocator.Allocate(16, 0);
    void *b = allocator.Allocate(16, 0);
    void *c = allocator.Allocate(16, 0);
    allocator.Free(a, 0);
    allocator.Free(c, 0);
    // The third segment has already merged with the rest of the area, so the two are [0, 32) and
    // [64, 512).
    EXPECT_EQ(allocator.GetFreeSegmentList().GetItemCount(), 2);
    allocator.Free(b, 0);
    ASSERT_EQ(allocator.GetFreeSegmentList().GetItemCount(), 1);
    EXPECT_EQ(allocator.GetFreeSegmentList().GetFirstNode()->Item.Offset, 0);
    EXPECT_EQ(allocator.GetFreeSegmentList().GetFirstNode()->Item.ByteCount, INT32(sizeof(Area)));
    EXPECT_EQ(allocator.GetUsedSegmentList().GetItemCount(), 0);
    EXPECT_EQ(allocator.GetLiveAllocationCount(), 0);
}

TEST_F(SegmentAllocator, RequestsThatDoNotFitAnswerNull)
{
    MEMORY_SEGMENT_ALLOCATOR allocator;
    EXPECT_EQ(allocator.Allocate(8, 0), nullptr);
    allocator.SetAllocationByteArray(Area, 64);
    // With the gap of 16 this needs 65 bytes, one too many.
    EXPECT_EQ(allocator.Allocate(49, 0), nullptr);
    // Cut to 32 bits this size would be 0, so it must be refused at full width.
    EXPECT_EQ(allocator.Allocate(size_t(1) << 40, 0), nullptr);
    // 16 + 48 fills the area exactly, and no empty free segment may remain.
    EXPECT_EQ(allocator.Allocate(48, 0), At(16));
    EXPECT_TRUE(allocator.GetFreeSegmentList().IsEmpty());
}

TEST_F(SegmentAllocator, HeaderBlocksGoBackThroughFreeMemory)
{
    MEMORY_SEGMENT_ALLOCATOR allocator;
    allocator.SetAllocationByteArray(Area, sizeof(Area), true, true);
    void *block = allocator.Allocate(24, 1);
    // The gap of 16 is followed by the 8-byte header.
    EXPECT_EQ(block, At(16 + 8));
    EXPECT_EQ(GetBlockByteCount(block), 24u);
    EXPECT_EQ(GetPlainBlockHeader(block)->GetAllocatorIndex(), allocator.GetAllocatorIndex());
    // FreeMemory finds this allocator through the index in the header, so the allocator must still
    // be alive here.
    FreeMemory(block, 1);
    EXPECT_EQ(allocator.GetUsedSegmentList().GetItemCount(), 0);
    EXPECT_EQ(allocator.GetFreeSegmentList().GetFirstNode()->Item.ByteCount, INT32(sizeof(Area)));
}

TEST_F(SegmentAllocator, FreeingAForeignAddressIsReported)
{
    TEST_DIAGNOSTICS diagnostics;
    MEMORY_SEGMENT_ALLOCATOR allocator;
    allocator.SetAllocationByteArray(Area, sizeof(Area));
    allocator.Allocate(8, 0);
    // The only used segment is [0, 24), so this address belongs to no block; the free is reported
    // and the lists stay as they are.
    allocator.Free(At(40), 0);
    EXPECT_EQ(diagnostics.GetCount(DIAGNOSTIC_KIND::Abort), 1);
    EXPECT_EQ(allocator.GetUsedSegmentList().GetItemCount(), 1);
}
} // namespace
