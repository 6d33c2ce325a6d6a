/*
 * Tests the primitive arrays: when they take and give up blocks, how ranges are replaced, how
 * items are constructed, moved and destroyed, and how arrays are written to bytes and read back.
 * The fixture notes the number of live allocations before a test, and many tests compare with it
 * at the end to show that no block was left behind. Arrays therefore often stand in an inner
 * scope, so that they are gone before the count is taken. Tests that provoke an error take or
 * clear it before they go on.
 */
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object_ref_array.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_ref_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint16_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint32_array.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Shared by the tests and set back to zero in SetUp, so a test sees the destructions since its own
// start.
INT32 DestroyedCount;

class TEST_OBJECT : public META_OBJECT
{
public:
    ~TEST_OBJECT() override { ++DestroyedCount; }
    // Lets one object keep another alive, so that destroying the first can destroy the second.
    META_OBJECT_REF Owned;
};

// Appends items one by one and returns the counts at which a new block was taken, with the
// capacity of each new block.
template <typename ARRAY> std::vector<std::pair<INT32, INT32>> GetGrowthSteps(ARRAY &array, INT32 last_count)
{
    std::vector<std::pair<INT32, INT32>> steps;
    for (INT32 count = 1; count <= last_count; ++count)
    {
        // A new block is recognised by its changed address. A block enlarged in place would go
        // unnoticed.
        const void *old_block = array.GetItemArray();
        array.AddItem();
        if (array.GetItemArray() != old_block)
            steps.push_back({count, array.GetCurrentCapacity()});
    }
    return steps;
}

class ArrayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DestroyedCount = 0;
        // The count before the test is the base line, since blocks from earlier code may still be
        // alive.
        LiveCount = GetLiveAllocationCount();
    }
    INT32 GetNewBlockCount() const { return GetLiveAllocationCount() - LiveCount; }

    INT32 LiveCount = 0;
};
} // namespace

TEST_F(ArrayTest, GrowthRuleGivesTheKernelCapacities)
{
    struct CASE
    {
        INT32 Request;
        INT32 Capacity;
        UINT32 GrowthWord;
        INT32 Answer;
    };
    const UINT32 index_word = 0xC0000080u;
    // In the rows that grow beyond the first items, the answer is the next multiple above the
    // request: of 2 for the default word, of 4 for 0xC0000002 and of 256 for the index word. An
    // exact multiple moves on as well, so 4 gives 6 and 512 gives 768. The rows with request 0
    // show when emptying keeps the block: a capacity of 1 or 255 stays, 2 or 256 goes. The last
    // two words differ: one keeps a capacity of 8 when emptied, the other answers a request of 5
    // with exactly 5.
    const CASE cases[] = {
        {0, 0, PRIMITIVE_ARRAY_DEFAULT_GROWTH_WORD, 0},
        {1, 0, PRIMITIVE_ARRAY_DEFAULT_GROWTH_WORD, 1},
        {2, 0, PRIMITIVE_ARRAY_DEFAULT_GROWTH_WORD, 2},
        {3, 0, PRIMITIVE_ARRAY_DEFAULT_GROWTH_WORD, 4},
        {4, 0, PRIMITIVE_ARRAY_DEFAULT_GROWTH_WORD, 6},
        {5, 0, PRIMITIVE_ARRAY_DEFAULT_GROWTH_WORD, 6},
        {10, 0, PRIMITIVE_ARRAY_DEFAULT_GROWTH_WORD, 12},
        {7, 0, PRIMITIVE_ARRAY_DEFAULT_GROWTH_WORD, 8},
        {8, 0, PRIMITIVE_ARRAY_DEFAULT_GROWTH_WORD, 10},
        {9, 0, PRIMITIVE_ARRAY_DEFAULT_GROWTH_WORD, 10},
        {100, 0, PRIMITIVE_ARRAY_DEFAULT_GROWTH_WORD, 102},
        {1000001, 0, PRIMITIVE_ARRAY_DEFAULT_GROWTH_WORD, 1000002},
        {5, 0, 0xC0000002u, 8},
        {9, 0, 0xC0000002u, 12},
        {0, 1, PRIMITIVE_ARRAY_DEFAULT_GROWTH_WORD, 1},
        {0, 2, PRIMITIVE_ARRAY_DEFAULT_GROWTH_WORD, 0},
        {3, 12, PRIMITIVE_ARRAY_DEFAULT_GROWTH_WORD, 4},
        {2, 128, index_word, 128},
        {129, 128, index_word, 256},
        {257, 256, index_word, 512},
        {512, 0, index_word, 768},
        {0, 255, index_word, 255},
        {0, 256, index_word, 0},
        {0, 8, 0x40000001u, 8},
        {5, 0, 0x80000001u, 5},
    };
    for (const CASE &row : cases)
        EXPECT_EQ(GetArrayCapacity(row.Request, row.Capacity, row.GrowthWord), row.Answer)
            << row.Request << " with capacity " << row.Capacity;
}

TEST_F(ArrayTest, AppendingOneByOneTakesBlocksByTheRule)
{
    PRIMITIVE_UINT32_ARRAY values;
    // A new block is taken at count 4 although the block of 4 would still hold that item; its
    // capacity becomes 6.
    EXPECT_EQ(GetGrowthSteps(values, 12),
              (std::vector<std::pair<INT32, INT32>>{
                  {1, 1}, {2, 2}, {3, 4}, {4, 6}, {6, 8}, {8, 10}, {10, 12}, {12, 14}}));
    PRIMITIVE_INDEX_ARRAY indices;
    // The second item jumps straight to 128. Here a block is filled to the end before the next is
    // taken: 128 items fit, and the 129th brings 256.
    EXPECT_EQ(GetGrowthSteps(indices, 300),
              (std::vector<std::pair<INT32, INT32>>{{1, 1}, {2, 128}, {129, 256}, {257, 512}}));
    indices.SetEmpty();
    EXPECT_EQ(indices.GetItemArray(), nullptr);

    PRIMITIVE_UINT32_ARRAY sized;
    // Setting the count on an empty array takes just what is asked, 3, where appending three items
    // would have led to a capacity of 4.
    sized.SetItemCount(3);
    EXPECT_EQ(sized.GetCurrentCapacity(), 3);
}

TEST_F(ArrayTest, EmptyingKeepsOnlySmallBlocks)
{
    PRIMITIVE_UINT32_ARRAY single, pair;
    single.SetItemCount(1);
    pair.SetItemCount(2);
    single.SetEmpty();
    pair.SetEmpty();
    // A block for one item is kept for reuse, a block for two is given back.
    EXPECT_NE(single.GetItemArray(), nullptr);
    EXPECT_EQ(pair.GetItemArray(), nullptr);
    PRIMITIVE_INDEX_ARRAY indices;
    indices.SetItemCount(200);
    const INT32 *block = indices.GetItemArray();
    indices.SetItemCount(0);
    // The block for 200 items survives with the same address, while the index array of the
    // previous test, grown to 512, gave its block up.
    EXPECT_EQ(indices.GetItemArray(), block);
    EXPECT_EQ(indices.SetItemCount(0), 0);
}

TEST_F(ArrayTest, OnlyGrowthWordArraysZeroTheirNewItems)
{
    // The two array types hold the same items and go through the same steps, so a difference at
    // the end comes from the type alone.
    PRIMITIVE_ARRAY_OF_<UINT32> zeroing;
    PRIMITIVE_UINT32_ARRAY keeping;
    zeroing.SetItemCount(6);
    keeping.SetItemCount(6);
    for (INT32 index = 0; index < 6; ++index)
        zeroing[index] = keeping[index] = 7;
    // Within the first block's capacity of 6: no new block, the same storage.
    zeroing.SetItemCount(2);
    keeping.SetItemCount(2);
    // Items 2 and 3 held 7 before the arrays shrank to 2. Growing back to 4 uncovers them again:
    // one array has zeroed them, the other still shows the old 7. Users of the second kind must
    // write new items before they read them.
    zeroing.SetItemCount(4);
    keeping.SetItemCount(4);
    EXPECT_EQ(zeroing.GetCurrentCapacity(), 6);
    EXPECT_EQ(keeping.GetCurrentCapacity(), 6);
    EXPECT_EQ(zeroing[3], 0u);
    EXPECT_EQ(keeping[3], 7u);
    EXPECT_EQ(zeroing.GetGrowthWord(), PRIMITIVE_ARRAY_DEFAULT_GROWTH_WORD);
}

TEST_F(ArrayTest, RangesOpenCloseAndReplace)
{
    PRIMITIVE_UINT32_ARRAY values;
    const UINT32 items[] = {1, 2, 3, 4, 5};
    values.SetItems(items, 5);
    // At index 1, two items shrink to none: 1, 2, 3, 4, 5 becomes 1, 4, 5.
    values.ResizeRange(1, 2, 0);
    ASSERT_EQ(values.GetItemCount(), 3);
    EXPECT_EQ(std::vector<UINT32>(values.GetItemArray(), values.GetItemArray() + 3),
              (std::vector<UINT32>{1, 4, 5}));
    const UINT32 inserted[] = {8, 9};
    // Replacing no items by two is an insertion: 8 and 9 go in before the 4.
    values.ReplaceRange(1, 0, 2, inserted);
    EXPECT_EQ(std::vector<UINT32>(values.GetItemArray(), values.GetItemArray() + 5),
              (std::vector<UINT32>{1, 8, 9, 4, 5}));
    // An item of the array itself survives the array's growth.
    values.AppendItem(values[0]).AppendItem(values[4]);
    EXPECT_EQ(values[5], 1u);
    EXPECT_EQ(values[6], 5u);

    INT32 index = 0;
    EXPECT_TRUE(values.FindItem(4, index));
    EXPECT_EQ(index, 3);
    PRIMITIVE_PLAIN_ARRAY_OF_<UINT32> plain;
    plain.SetItems(values.GetItemArray(), values.GetItemCount());
    EXPECT_EQ(plain.GetItemCount(), 7);
    EXPECT_EQ(plain.GetLastItem(), 5u);
    PRIMITIVE_UINT32_ARRAY empty;
    // A miss overwrites the index with NO_INDEX, so the 3 from the earlier hit does not survive.
    EXPECT_FALSE(empty.FindItem(4, index));
    EXPECT_EQ(index, NO_INDEX);
}

TEST_F(ArrayTest, TextItemsMoveAndDieWithTheArray)
{
    {
        PRIMITIVE_TEXT_ARRAY texts;
        for (const char *word : {"alpha", "beta", "gamma", "delta", "epsilon"})
            texts.AppendItem(PRIMITIVE_TEXT(word));
        // Removes "beta". The next replacement turns "alpha" into "x" and "y", which brings the
        // count back to 5.
        texts.ResizeRange(1, 1, 0);
        const PRIMITIVE_TEXT replacement[] = {PRIMITIVE_TEXT("x"), PRIMITIVE_TEXT("y")};
        texts.ReplaceRange(0, 1, 2, replacement);
        ASSERT_EQ(texts.GetItemCount(), 5);
        const char *expected[] = {"x", "y", "gamma", "delta", "epsilon"};
        for (INT32 index = 0; index < 5; ++index)
            EXPECT_STREQ(texts[index].GetCharacters(), expected[index]);
        PRIMITIVE_TEXT_ARRAY copy(texts);
        EXPECT_TRUE(copy[4].IsEqualToText(texts[4]));
        // Four texts must be destroyed here and the last one with the array. The copy has to free
        // its own texts too, or the count after the scope would not be zero.
        texts.SetItemCount(1);
    }
    EXPECT_EQ(GetNewBlockCount(), 0);
}

// An item that appends its number to a list when it is destroyed.
struct ORDER_ITEM
{
    // An item whose list was not set records nothing, so items can be destroyed before the test
    // has filled them in.
    ~ORDER_ITEM()
    {
        if (List != nullptr)
            List->push_back(Number);
    }
    std::vector<INT32> *List = nullptr;
    INT32 Number = 0;
};

TEST_F(ArrayTest, ItemsAreDestroyedFromTheLastToTheFirst)
{
    // Declared outside the scope of the array, because the items write to it while the array is
    // being destroyed.
    std::vector<INT32> order;
    {
        PRIMITIVE_PLAIN_ARRAY_OF_<ORDER_ITEM> items;
        items.SetItemCount(4);
        for (INT32 index = 0; index < 4; ++index)
        {
            items[index].List = &order;
            items[index].Number = index;
        }
        items.SetItemCount(3);
        // Exactly one entry is expected. If shrinking destroyed and rebuilt the items it keeps,
        // their numbers would show up here as well.
        EXPECT_EQ(order, std::vector<INT32>{3});
    }
    EXPECT_EQ(order, (std::vector<INT32>{3, 2, 1, 0}));
}

TEST_F(ArrayTest, AlignedStorageStartsAtAMultipleOfTheAlignment)
{
    for (INT32 alignment : {8, 16, 64, 256})
    {
        PRIMITIVE_TEXT *texts = PRIMITIVE_TEXT_ARRAY::AllocateAlignedStorage(3, alignment);
        ASSERT_NE(texts, nullptr) << alignment;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(texts) % UINT32(alignment), 0u) << alignment;
        // The storage comes with constructed items, so a text can be read and assigned without
        // further setup.
        EXPECT_TRUE(texts[2].IsEmpty());
        texts[1] = "kept";
        PRIMITIVE_TEXT_ARRAY view;
        view.AttachStorage(texts, 3);
        EXPECT_STREQ(view[1].GetCharacters(), "kept");
        // The view gives the storage up before it is freed below. Otherwise the view would still
        // hold items that no longer exist when it is destroyed.
        view.DetachStorage();
        PRIMITIVE_TEXT_ARRAY::FreeAlignedStorage(texts, 3);
        // The text "kept" took memory of its own, so a count of zero also shows that the items
        // were destroyed and not just their storage freed.
        EXPECT_EQ(GetNewBlockCount(), 0) << alignment;
    }
    // The three values fail for different reasons: 4 is a power of two but not above 4, 12 is
    // above 4 but no power of two, and 0 is neither.
    for (INT32 alignment : {0, 4, 12})
    {
        EXPECT_EQ(PRIMITIVE_UINT32_ARRAY::AllocateAlignedStorage(2, alignment), nullptr) << alignment;
        ASSERT_TRUE(IsErrorPending()) << alignment;
        EXPECT_STREQ(GetPendingError()->GetMessage(), "array alignment is not a power of two above 4");
        // The error is cleared so that the check in the next round sees a new one and not this
        // one.
        ClearPendingError();
    }
    EXPECT_EQ(GetNewBlockCount(), 0);
}

TEST_F(ArrayTest, ReferenceItemsTakeTheirReferenceBeforeReleasing)
{
    TEST_OBJECT *outer = new TEST_OBJECT;
    TEST_OBJECT *inner = new TEST_OBJECT;
    outer->Owned = inner;
    {
        META_OBJECT_REF_ARRAY references;
        references.AppendItem(META_OBJECT_REF(outer));
        // The temporary reference has gone by now, so the slot holds the one that is left.
        EXPECT_EQ(outer->GetReferenceCount(), 1);
        // The inner object lives only through the outer one, which the slot releases.
        const META_OBJECT_REF replacement(inner);
        references.ReplaceRange(0, 1, 1, &replacement);
        // The outer object died with its slot and released its own reference to the inner one. The
        // two that remain belong to the replacement and the slot.
        EXPECT_EQ(DestroyedCount, 1);
        EXPECT_EQ(inner->GetReferenceCount(), 2);
        for (INT32 count = 0; count < 5; ++count)
            references.AppendItem(references[0]);
        // Six slots and the replacement make 7. The item appended comes from the array itself, so
        // it must survive the array's growth.
        EXPECT_EQ(inner->GetReferenceCount(), 7);
        EXPECT_TRUE(references.HasItem(inner));
        references.ResizeRange(0, 4, 0);
        // Four of the six slots are removed, which leaves two slots and the replacement.
        EXPECT_EQ(inner->GetReferenceCount(), 3);
    }
    // Leaving the scope releases the last references to the inner object, the second one to be
    // destroyed.
    EXPECT_EQ(DestroyedCount, 2);
    EXPECT_EQ(GetNewBlockCount(), 0);
}

TEST_F(ArrayTest, LinkItemsToDeadObjectsReadAsNull)
{
    TEST_OBJECT *object = new TEST_OBJECT;
    COUNTED_REF_TO_<TEST_OBJECT> keeper(object);
    PRIMITIVE_COUNTED_ARRAY_OF_<COUNTED_LINK_TO_<TEST_OBJECT>> links;
    links.SetItemCount(1);
    links[0] = object;
    EXPECT_TRUE(links.HasItem(object));
    // Resets the single counted reference, so the object dies while the link still keeps its
    // storage.
    keeper.Reset();
    EXPECT_FALSE(links.HasItem(object));
    // The object's storage and the array's block.
    EXPECT_EQ(GetNewBlockCount(), 2);
    // Moving to a new block drops the link to the dead object: its storage goes.
    links.SetItemCount(2);
    EXPECT_EQ(links[0].GetAddress(), nullptr);
    // What remains is the array's own block.
    EXPECT_EQ(GetNewBlockCount(), 1);
    links.SetEmpty();
    EXPECT_EQ(GetNewBlockCount(), 0);

    TEST_OBJECT *dead = new TEST_OBJECT;
    // The link keeps the storage in place after the object's death, so that the pointer can still
    // be handed to the array below.
    COUNTED_LINK_TO_<TEST_OBJECT> storage_keeper(dead);
    // Taking the first reference and dropping it at once destroys the object.
    COUNTED_REF_TO_<TEST_OBJECT>(dead).Reset();
    PRIMITIVE_TEXT_REF_ARRAY texts;
    texts.AppendItem(COUNTED_REF_TO_<PRIMITIVE_TEXT>(new PRIMITIVE_TEXT("held")));
    EXPECT_EQ(texts[0]->GetReferenceCount(), 1);
    META_OBJECT_REF_ARRAY references;
    references.SetItemCount(1);
    references[0] = dead;
    // A reference can't revive a dead object: assigning one leaves the slot null.
    EXPECT_EQ(references[0].Get(), nullptr);
}

TEST_F(ArrayTest, BinaryFormRoundTripsInBulkAndItemByItem)
{
    PRIMITIVE_UINT16_ARRAY values;
    const UINT16 items[] = {0x0102, 0xFFFE, 7};
    values.SetItems(items, 3);
    std::vector<UINT8> bulk(size_t(values.GetBinaryByteCount())), item_wise(bulk.size());
    values.WriteBinaryForm(bulk.data(), false);
    values.WriteBinaryForm(item_wise.data(), true);
    // Four bytes hold the count, low byte first, then two bytes hold each item: 0x0102 becomes 02
    // 01 and 0xFFFE becomes FE FF. That makes 10 bytes, and the item-wise form must give the same
    // ones.
    EXPECT_EQ(bulk, (std::vector<UINT8>{3, 0, 0, 0, 0x02, 0x01, 0xFE, 0xFF, 7, 0}));
    EXPECT_EQ(item_wise, bulk);
    for (bool it_is_item_wise : {false, true})
    {
        PRIMITIVE_UINT16_ARRAY read;
        EXPECT_EQ(read.ReadBinaryForm(bulk.data(), INT32(bulk.size()), it_is_item_wise), 10);
        ASSERT_EQ(read.GetItemCount(), 3);
        EXPECT_EQ(read[1], 0xFFFE);
    }
    PRIMITIVE_UINT16_ARRAY cut;
    // One byte is missing from the 10. The bulk read then takes nothing, answers 0, raises an
    // error and leaves the array empty.
    EXPECT_EQ(cut.ReadBinaryForm(bulk.data(), 9, false), 0);
    EXPECT_TRUE(IsErrorPending());
    ClearPendingError();
    EXPECT_EQ(cut.GetItemCount(), 0);

    PRIMITIVE_TEXT_ARRAY texts, read_texts;
    texts.AppendItem(PRIMITIVE_TEXT("ab")).AppendItem(PRIMITIVE_TEXT()).AppendItem(PRIMITIVE_TEXT("c"));
    std::vector<UINT8> text_bytes(size_t(texts.GetBinaryByteCount()));
    texts.WriteBinaryForm(text_bytes.data());
    // Four bytes for the count, then a length of four bytes before each text and no closing zero:
    // 6 for "ab", 4 for the empty text and 5 for "c", 19 in all.
    EXPECT_EQ(text_bytes.size(), 4u + 6u + 4u + 5u);
    EXPECT_EQ(read_texts.ReadBinaryForm(text_bytes.data(), INT32(text_bytes.size())),
              INT32(text_bytes.size()));
    ASSERT_EQ(read_texts.GetItemCount(), 3);
    EXPECT_STREQ(read_texts[0].GetCharacters(), "ab");
    // An empty text is read back without a block of its own.
    EXPECT_EQ(read_texts[1].GetItemArray(), nullptr);
    EXPECT_STREQ(read_texts[2].GetCharacters(), "c");
    // With 18 of the 19 bytes the last text is cut. The answer is 14, the bytes of the count and
    // the two whole texts, in contrast to the 0 of the bulk read above.
    EXPECT_EQ(read_texts.ReadBinaryForm(text_bytes.data(), INT32(text_bytes.size()) - 1),
              INT32(text_bytes.size()) - 5);
    EXPECT_TRUE(IsErrorPending());
    ClearPendingError();
}

TEST_F(ArrayTest, GrowthWordArraysAnswerTheirOwnInstanceType)
{
    PRIMITIVE_ARRAY_OF_<UINT32> numbers;
    META_TYPE *number_type = numbers.GetMetaType();
    EXPECT_STREQ(number_type->GetName().GetCharacters(), "PRIMITIVE_ARRAY_OF_<UINT32>");
    EXPECT_EQ(number_type->GetItemType(), GetStaticMetaTypeOf<UINT32>());
    EXPECT_EQ(number_type->GetAncestor(0)->GetType(), META_COLLECTION::GetStaticMetaType());
    // Arrays of pointers of any kind share one type of pointer-sized items.
    PRIMITIVE_ARRAY_OF_<char *> arguments;
    PRIMITIVE_ARRAY_OF_<PRIMITIVE_TEXT *> blocks;
    EXPECT_STREQ(arguments.GetMetaType()->GetName().GetCharacters(), "PRIMITIVE_ARRAY_OF_<UINT64>");
    // The types are compared by address, so both pointer arrays must answer the same type object,
    // not merely one of equal name.
    EXPECT_EQ(blocks.GetMetaType(), arguments.GetMetaType());
    // The byte count is the size of the array object itself, not that of its items.
    EXPECT_EQ(arguments.GetMetaType()->GetByteCount(), INT32(sizeof(arguments)));
}

// A block the allocator refuses (past 256 MiB) is an error the caller sees; the items stay as
// they were and nothing is written past the block, for arrays and both kinds of text.
TEST_F(ArrayTest, RefusedGrowthRaisesAndKeepsTheItems)
{
    // At two bytes an item this asks for 300,000,000 bytes, more than the 268,435,456 of 256 MiB,
    // while the count itself still fits an INT32.
    const INT32 huge_count = 150000000;
    const UINT16 units[3] = {'x', 'y', 'z'};
    PRIMITIVE_UINT16_ARRAY array;
    array.SetItems(units, 3);
    PRIMITIVE_TEXT text("ab");
    FOREIGN_TEXT foreign_text;
    foreign_text.AppendCharacters(units, 2);
    // The functions share one signature so that a single loop can run them; each grows one
    // container and ignores the rest. They capture nothing, which is what lets a lambda convert to
    // a plain function pointer.
    const struct
    {
        const char *Name;
        void (*Grow)(PRIMITIVE_UINT16_ARRAY &, PRIMITIVE_TEXT &, FOREIGN_TEXT &, const UINT16 *, INT32);
    } case_table[] = {
        {"count", [](PRIMITIVE_UINT16_ARRAY &a, PRIMITIVE_TEXT &, FOREIGN_TEXT &, const UINT16 *, INT32 count)
         { a.SetItemCount(count); }},
        {"range", [](PRIMITIVE_UINT16_ARRAY &a, PRIMITIVE_TEXT &, FOREIGN_TEXT &, const UINT16 *items,
                     INT32 count) { a.ReplaceRange(1, 1, count, items); }},
        {"text", [](PRIMITIVE_UINT16_ARRAY &, PRIMITIVE_TEXT &t, FOREIGN_TEXT &, const UINT16 *items,
                    INT32 count) { t.AppendCharacters(reinterpret_cast<const char *>(items), count * 2); }},
        {"foreign text", [](PRIMITIVE_UINT16_ARRAY &, PRIMITIVE_TEXT &, FOREIGN_TEXT &f, const UINT16 *items,
                            INT32 count) { f.AppendCharacters(items, count); }},
    };
    // The containers live through all cases and are checked after each, so a case that damaged
    // another container would be noticed too.
    for (const auto &test_case : case_table)
    {
        // The count is far beyond the given units: any copy would read past them.
        test_case.Grow(array, text, foreign_text, units, huge_count);
        EXPECT_EQ(TakePendingErrorMessage(), "out of memory") << test_case.Name;
        ASSERT_EQ(array.GetItemCount(), 3) << test_case.Name;
        EXPECT_EQ(array[2], 'z');
        EXPECT_STREQ(text.GetCharacters(), "ab") << test_case.Name;
        EXPECT_EQ(foreign_text.GetCharacterCount(), 2) << test_case.Name;
    }
}
