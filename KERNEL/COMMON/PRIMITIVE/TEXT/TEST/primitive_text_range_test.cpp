/*
 * Checks an array of index and count pairs, and the table that fills such an array by cutting a
 * text at a separator. GetRanges copies the array into standard pairs, so one comparison covers a
 * whole result. A pair holds a position in the text, not characters.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_range_table.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
std::vector<std::pair<INT32, INT32>> GetRanges(const PRIMITIVE_TEXT_RANGE_ARRAY &range_array)
{
    std::vector<std::pair<INT32, INT32>> range_list;
    for (INT32 index = 0; index < range_array.GetItemCount(); ++index)
        range_list.emplace_back(range_array[index].FirstItemIndex, range_array[index].ItemCount);
    return range_list;
}
} // namespace

TEST(PrimitiveTextRange, NewItemsAreEmptyAndMovedItemsKeepTheirFields)
{
    PRIMITIVE_TEXT_RANGE_ARRAY range_array;
    PRIMITIVE_TEXT_RANGE *range = static_cast<PRIMITIVE_TEXT_RANGE *>(range_array.AddItem());
    EXPECT_EQ(range, &range_array.GetLastItem());
    EXPECT_EQ(*range, PRIMITIVE_TEXT_RANGE(0, 0));
    range_array.AppendRange(5, 2);
    range_array.AppendRange(9, 1);
    // One item at index 0 becomes three, so the tail moves up by two: (5, 2) goes from index 1 to
    // index 3.
    range_array.ResizeRange(0, 1, 3);
    EXPECT_EQ(GetRanges(range_array).back(), std::make_pair(9, 1));
    EXPECT_EQ(range_array[3], PRIMITIVE_TEXT_RANGE(5, 2));
    range_array.ResizeRange(0, 3, 0);
    EXPECT_EQ(GetRanges(range_array), (std::vector<std::pair<INT32, INT32>>{{5, 2}, {9, 1}}));
}

TEST(PrimitiveTextRange, SetFromTextRecordsThePiecesBetweenSeparators)
{
    PRIMITIVE_TEXT_RANGE_TABLE range_table;
    // The piece between the two commas is kept, as count 0 at position 3.
    range_table.SetFromText(PRIMITIVE_TEXT("ab,,c"), ',');
    EXPECT_EQ(GetRanges(range_table), (std::vector<std::pair<INT32, INT32>>{{0, 2}, {3, 0}, {4, 1}}));
    range_table.SetFromText(PRIMITIVE_TEXT(","), ',');
    EXPECT_EQ(GetRanges(range_table), (std::vector<std::pair<INT32, INT32>>{{0, 0}, {1, 0}}));
    // A lone separator yields two empty pieces, but an empty text yields no piece.
    range_table.SetFromText(PRIMITIVE_TEXT(""), ',');
    EXPECT_TRUE(range_table.IsEmpty());
}
