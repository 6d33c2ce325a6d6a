/*
 * Checks two index structures: a dispenser that hands out indices from a free list, and a table
 * that packs unsigned numbers of a chosen bit width into 32-bit words. Misuse is reported through
 * a pending error that stays set until it is cleared, so the tests read it after a bad call and
 * clear it before the next one. The table tests fill a table with known values, change its width,
 * items or copy, and compare what reads back.
 */
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_compressed_natural_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_dispenser.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The pending error outlives a single call, so it is cleared on both sides of a test: none
// inherits an error, and none passes one on.
class IndexTableTest : public testing::Test
{
protected:
    void SetUp() override { ClearPendingError(); }
    void TearDown() override { ClearPendingError(); }
};

// Fills a table of the width with values that use every bit of it.
std::vector<UINT32> FillTable(PRIMITIVE_COMPRESSED_NATURAL_TABLE &table, INT32 item_count, UINT32 bit_count)
{
    // Shifting a 32-bit one by 32 places is undefined, so the full width gets its mask directly. A
    // width of 5 gives (1 << 5) - 1 = 31.
    const UINT32 mask = bit_count == 32 ? 0xFFFFFFFFu : (1u << bit_count) - 1u;
    std::vector<UINT32> values;
    table.SetBitCount(bit_count);
    table.SetItemCount(item_count);
    for (INT32 index = 0; index < item_count; ++index)
    {
        // The product wraps modulo 2^32 and the mask keeps its low bits; at width 5 the first
        // three values are 17, 2 and 19. The kept values fit the width, so they can be compared
        // directly with what is read back.
        values.push_back((0x9E3779B1u * UINT32(index + 1)) & mask);
        table.SetItem(values.back(), index, bit_count);
    }
    return values;
}

std::vector<UINT32> GetItems(const PRIMITIVE_COMPRESSED_NATURAL_TABLE &table)
{
    std::vector<UINT32> items;
    for (INT32 index = 0; index < table.GetItemCount(); ++index)
        items.push_back(table.GetItem(index));
    return items;
}
} // namespace

TEST_F(IndexTableTest, DispenserHandsOutIndicesInOrderAndTakesTheLastGivenBackFirst)
{
    PRIMITIVE_INDEX_DISPENSER dispenser(3);
    EXPECT_EQ(dispenser.GetIndexCount(), 3);
    EXPECT_EQ(dispenser.TakeIndex(), 0);
    EXPECT_EQ(dispenser.TakeIndex(), 1);
    EXPECT_EQ(dispenser.TakeIndex(), 2);
    EXPECT_EQ(dispenser.GetFirstFreeIndex(), NO_INDEX);
    EXPECT_FALSE(dispenser.HasFreeIndex());

    // The free list works as a stack: 1 is given back first and 0 last, so 0 comes out first.
    dispenser.GiveBackIndex(1);
    dispenser.GiveBackIndex(0);
    EXPECT_EQ(dispenser.TakeIndex(), 0);
    EXPECT_EQ(dispenser.TakeIndex(), 1);
    EXPECT_FALSE(IsErrorPending());

    // All three indices are still out here; the reset makes them free again without their being
    // given back.
    dispenser.ResetFreeList();
    EXPECT_EQ(dispenser.TakeIndex(), 0);
    // Changing the count also rebuilds the free list: index 0, taken just before, is handed out
    // again. Indices still in use do not survive this call as reserved.
    dispenser.SetIndexCount(5);
    std::vector<INT32> taken;
    while (dispenser.HasFreeIndex())
        taken.push_back(dispenser.TakeIndex());
    EXPECT_EQ(taken, (std::vector<INT32>{0, 1, 2, 3, 4}));
}

TEST_F(IndexTableTest, DispenserRaisesInsteadOfLeavingItsTable)
{
    PRIMITIVE_INDEX_DISPENSER dispenser(1);
    EXPECT_EQ(dispenser.TakeIndex(), 0);
    // An exhausted dispenser returns NO_INDEX as well as raising the error.
    EXPECT_EQ(dispenser.TakeIndex(), NO_INDEX);
    ASSERT_TRUE(IsErrorPending());
    EXPECT_STREQ(GetPendingError()->GetMessage(), "the index dispenser has no free index left");
    ClearPendingError();

    // With one index only 0 is valid, so these lie below the range, one past its end, and at the
    // marker for no index. Each is refused and the free list stays empty.
    for (INT32 index : {-1, 1, NO_INDEX})
    {
        dispenser.GiveBackIndex(index);
        EXPECT_TRUE(IsErrorPending()) << index;
        ClearPendingError();
    }
    EXPECT_FALSE(dispenser.HasFreeIndex());

    // A count of zero is refused and the old count of 1 stays in force.
    dispenser.SetIndexCount(0);
    EXPECT_TRUE(IsErrorPending());
    ClearPendingError();
    EXPECT_EQ(dispenser.GetIndexCount(), 1);

    PRIMITIVE_INDEX_DISPENSER empty_dispenser;
    EXPECT_EQ(empty_dispenser.TakeIndex(), NO_INDEX);
    EXPECT_TRUE(IsErrorPending());
}

TEST_F(IndexTableTest, HeapDispenserFreesItsLinks)
{
    // The dispenser's type is built by its first construction and kept: build it before counting.
    PRIMITIVE_INDEX_DISPENSER::GetStaticMetaType();
    const INT32 live_count = GetLiveAllocationCount();
    COUNTED_REF_TO_<PRIMITIVE_INDEX_DISPENSER> dispenser(new PRIMITIVE_INDEX_DISPENSER(20));
    EXPECT_EQ(dispenser->TakeIndex(), 0);
    // Drops the only reference, so the dispenser and the storage for its 20 links must both go.
    dispenser.Reset();
    EXPECT_EQ(GetLiveAllocationCount(), live_count);
}

TEST_F(IndexTableTest, CompressedItemsStraddleWords)
{
    PRIMITIVE_COMPRESSED_NATURAL_TABLE table;
    const std::vector<UINT32> values = FillTable(table, 10, 5);
    // Ten items of 5 bits take 50 bits, hence two words.
    EXPECT_EQ(table.GetBitPackTable().GetItemCount(), 2);
    EXPECT_EQ(GetItems(table), values);
    // Item 6 takes bits 30 to 34: its two low bits end word 0, its three high bits begin word 1.
    table.SetItem(0x1F, 6, 5);
    EXPECT_EQ(table.GetItem(6), 0x1Fu);
    EXPECT_EQ(table.GetBitPackTable()[0] >> 30, 3u);
    EXPECT_EQ(table.GetBitPackTable()[1] & 7u, 7u);
    // Item 5 ends at bit 29 and item 7 starts at bit 35, directly beside the bits just written, so
    // a mask or shift that is off by one would damage one of them.
    EXPECT_EQ(table.GetItem(5), values[5]);
    EXPECT_EQ(table.GetItem(7), values[7]);
    // Only the low bits of a value are kept.
    table.SetItem(0xFFFFFFE0u | 4u, 6, 5);
    EXPECT_EQ(table.GetItem(6), 4u);
    EXPECT_EQ(table.GetItem(7), values[7]);
}

TEST_F(IndexTableTest, EveryWidthReadsBackWhatWasWritten)
{
    for (UINT32 bit_count = 1; bit_count <= 32; ++bit_count)
    {
        PRIMITIVE_COMPRESSED_NATURAL_TABLE table;
        const std::vector<UINT32> values = FillTable(table, 37, bit_count);
        // The word count is rounded up: 37 items of 5 bits take 185 bits, and (185 + 31) / 32
        // gives 6 words.
        EXPECT_EQ(table.GetBitPackTable().GetItemCount(), INT32((37 * bit_count + 31) / 32)) << bit_count;
        EXPECT_EQ(GetItems(table), values) << bit_count;
    }
    PRIMITIVE_COMPRESSED_NATURAL_TABLE table;
    FillTable(table, 3, 32);
    // At 32 bits each item fills exactly one word, so item and word share their index.
    EXPECT_EQ(table.GetBitPackTable()[1], table.GetItem(1));
}

TEST_F(IndexTableTest, WideningKeepsEveryValue)
{
    for (UINT32 old_bit_count : {3u, 5u, 31u})
    {
        PRIMITIVE_COMPRESSED_NATURAL_TABLE table;
        const std::vector<UINT32> values = FillTable(table, 25, old_bit_count);
        // Widening moves the items: at 3 bits item 24 starts at bit 72, at 7 bits at bit 168.
        table.SetBitCount(old_bit_count == 3 ? 7 : 32);
        EXPECT_EQ(GetItems(table), values) << old_bit_count;
        // Two bits could not hold these values, and a request for a smaller width leaves them
        // readable unchanged.
        table.SetBitCount(2);
        EXPECT_EQ(GetItems(table), values) << old_bit_count;
    }
}

TEST_F(IndexTableTest, CompressedTableEdges)
{
    PRIMITIVE_COMPRESSED_NATURAL_TABLE table;
    // A width of 0 needs no words at all, yet the items exist and read as 0.
    table.SetItemCount(4);
    EXPECT_EQ(table.GetItem(3), 0u);
    EXPECT_EQ(table.GetBitPackTable().GetItemCount(), 0);
    // Widening from 0 bits clears the words.
    table.SetBitCount(9);
    EXPECT_EQ(GetItems(table), (std::vector<UINT32>{0, 0, 0, 0}));

    table.SetItem(300, 2, 9);
    table.SetMaximumItem(300);
    PRIMITIVE_COMPRESSED_NATURAL_TABLE copy(table);
    // Written after the copy was made; the copy still reads 300, so it has words of its own.
    table.SetItem(1, 2, 9);
    EXPECT_EQ(copy.GetItem(2), 300u);
    EXPECT_EQ(copy.GetMaximumItem(), 300u);
    EXPECT_EQ(copy.GetBitCount(), 9u);

    // 32 is the largest width; a larger one raises the error and leaves the table at 9 bits.
    table.SetBitCount(33);
    EXPECT_TRUE(IsErrorPending());
    ClearPendingError();
    EXPECT_EQ(table.GetBitCount(), 9u);

    table.Clear();
    EXPECT_EQ(table.GetItemCount(), 0);
    EXPECT_EQ(table.GetBitCount(), 0u);
    EXPECT_EQ(table.GetMaximumItem(), 0u);
    EXPECT_EQ(table.GetBitPackTable().GetItemCount(), 0);
}
