/*
 * Tests an array that takes count + step slots when it needs a new block. Objects that count their
 * own destruction show when a slot gives up its reference, and the live allocations measured
 * against SetUp show whether blocks and objects were freed. The arrays live in inner scopes, so
 * the final counts are read after their destructors.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_stepped_array_of_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

#include <gtest/gtest.h>

namespace
{
// Shared by all the test objects, so SetUp must reset it before each test.
INT32 DestroyedCount;

class STEPPED_TEST_OBJECT : public META_OBJECT
{
public:
    ~STEPPED_TEST_OBJECT() override { ++DestroyedCount; }
};

// A record that begins with a counted reference, as the qualified types of the meta types do.
struct STEPPED_TEST_RECORD
{
    COUNTED_REF_TO_<STEPPED_TEST_OBJECT> Object;
    UINT8 Flags[3] = {};
};

typedef PRIMITIVE_STEPPED_REF_ARRAY_OF_<STEPPED_TEST_OBJECT> STEPPED_TEST_ARRAY;

class SteppedArrayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DestroyedCount = 0;
        // The type is built on first use: build it before the blocks are counted.
        META_COUNTED_OBJECT::GetStaticMetaType();
        LiveCount = GetLiveAllocationCount();
    }
    INT32 GetNewBlockCount() const { return GetLiveAllocationCount() - LiveCount; }

    INT32 LiveCount = 0;
};
} // namespace

TEST_F(SteppedArrayTest, StepZeroTakesABlockOfExactlyTheCountAtEveryChange)
{
    {
        STEPPED_TEST_ARRAY array;
        EXPECT_EQ(array.GetMetaType(), META_COUNTED_OBJECT::GetStaticMetaType());
        STEPPED_TEST_OBJECT *first = new STEPPED_TEST_OBJECT;
        STEPPED_TEST_OBJECT *second = new STEPPED_TEST_OBJECT;
        array.AppendItem(COUNTED_REF_TO_<STEPPED_TEST_OBJECT>(first));
        array.AppendItem(COUNTED_REF_TO_<STEPPED_TEST_OBJECT>(second));
        EXPECT_EQ(array.GetCapacity(), 2);
        // The temporary references have ended, so the array holds the only one.
        EXPECT_EQ(first->GetReferenceCount(), 1);

        const void *block = array.GetItemArray();
        array.SetItemCount(3);
        EXPECT_NE(array.GetItemArray(), block);
        EXPECT_EQ(array.GetCapacity(), 3);
        EXPECT_TRUE(array[2].IsNull());
        EXPECT_EQ(array[1].Get(), second);
        // Changing blocks must not leave a second reference behind from the old one.
        EXPECT_EQ(second->GetReferenceCount(), 1);

        // Shrinking takes a smaller block and releases what it leaves behind.
        block = array.GetItemArray();
        array.SetItemCount(1);
        EXPECT_NE(array.GetItemArray(), block);
        EXPECT_EQ(array.GetCapacity(), 1);
        EXPECT_EQ(DestroyedCount, 1);
        EXPECT_EQ(array[0].Get(), first);

        // Appending an item of the array itself survives the change of block.
        array.AppendItem(array[0]);
        EXPECT_EQ(array[1].Get(), first);
        EXPECT_EQ(first->GetReferenceCount(), 2);
        INT32 index = 0;
        // Both slots hold the same object, and the search answers the first of them.
        EXPECT_TRUE(array.FindItem(array[1], index));
        EXPECT_EQ(index, 0);

        STEPPED_TEST_ARRAY copy(array);
        EXPECT_EQ(copy.GetItemCount(), 2);
        // Two slots in the array and two in the copy make 4.
        EXPECT_EQ(first->GetReferenceCount(), 4);

        array.SetItemCount(0);
        EXPECT_EQ(array.GetItemArray(), nullptr);
        EXPECT_EQ(array.GetCapacity(), 0);
        EXPECT_EQ(first->GetReferenceCount(), 2);
        EXPECT_FALSE(array.FindItem(copy[0], index));
        // A failed search overwrites the index with NO_INDEX, here replacing 0.
        EXPECT_EQ(index, NO_INDEX);
    }
    EXPECT_EQ(DestroyedCount, 2);
    EXPECT_EQ(GetNewBlockCount(), 0);
}

TEST_F(SteppedArrayTest, StepKeepsSlotsBeyondTheCountUntilTheBlockChanges)
{
    {
        STEPPED_TEST_ARRAY array(4);
        array.SetItemCount(1);
        // The block has 1 + 4 = 5 slots, so the counts 2 to 4 in the loop fit and the block stays.
        EXPECT_EQ(array.GetCapacity(), 5);
        const void *block = array.GetItemArray();
        for (INT32 index = 0; index < 4; ++index)
        {
            if (index > 0)
                array.SetItemCount(index + 1);
            array[index] = new STEPPED_TEST_OBJECT;
        }
        EXPECT_EQ(array.GetItemArray(), block);
        // This raw pointer stays valid after the count drops to 2 because the slots beyond the
        // count keep their references.
        STEPPED_TEST_OBJECT *last = array[3].Get();

        // A smaller count within the capacity keeps the slots, and growth shows them again.
        array.SetItemCount(2);
        EXPECT_EQ(array.GetItemArray(), block);
        EXPECT_EQ(DestroyedCount, 0);
        array.SetItemCount(4);
        EXPECT_EQ(array[3].Get(), last);

        // Reaching the capacity takes count + step slots; the slots beyond the count are
        // released with the old block.
        array.SetItemCount(2);
        // A count of 5 equals the capacity, which already forces a new block of 5 + 4 = 9 slots.
        // Only the two items within the count move over, so the objects of slots 2 and 3 are
        // destroyed and those slots read null.
        array.SetItemCount(5);
        EXPECT_NE(array.GetItemArray(), block);
        EXPECT_EQ(array.GetCapacity(), 9);
        EXPECT_EQ(DestroyedCount, 2);
        EXPECT_TRUE(array[2].IsNull());
        EXPECT_TRUE(array[4].IsNull());

        array.SetEmpty();
        EXPECT_EQ(DestroyedCount, 4);
        EXPECT_EQ(array.GetCapacity(), 0);
    }
    EXPECT_EQ(GetNewBlockCount(), 0);
}

TEST_F(SteppedArrayTest, PlainValuesAndRecordsWithAReference)
{
    {
        PRIMITIVE_STEPPED_ARRAY_OF_<UINT32> values;
        values.AppendItem(0xDEADBEEF);
        values.SetItemCount(3);
        EXPECT_EQ(values[0], 0xDEADBEEFu);
        // Slots added by a larger count start at zero.
        EXPECT_EQ(values[1], 0u);
        EXPECT_EQ(values[2], 0u);

        PRIMITIVE_STEPPED_ARRAY_OF_<STEPPED_TEST_RECORD> records;
        STEPPED_TEST_RECORD record;
        record.Object = new STEPPED_TEST_OBJECT;
        record.Flags[2] = 7;
        records.AppendItem(record);
        records.AppendItem(record);
        // One reference is in the local record and one in each of the two copies; shrinking to one
        // item then gives one back.
        EXPECT_EQ(record.Object->GetReferenceCount(), 3);
        EXPECT_EQ(records[1].Flags[2], 7);
        records.SetItemCount(1);
        EXPECT_EQ(record.Object->GetReferenceCount(), 2);
        record.Object.Reset();
        // The array's remaining record is now the sole owner, so the object lives until the scope
        // ends.
        EXPECT_EQ(DestroyedCount, 0);
    }
    EXPECT_EQ(DestroyedCount, 1);
    EXPECT_EQ(GetNewBlockCount(), 0);
}
