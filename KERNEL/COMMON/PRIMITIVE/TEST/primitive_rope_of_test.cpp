/*
 * Tests ropes, which keep their items in blocks of a settable number of items, so that a change of
 * count adds or frees whole blocks. The helpers fill a rope with its own indices and flatten it to
 * one string, which shows the effect of splitting, moving or indenting in a single comparison.
 * Where live allocations are counted, the ropes live in an inner scope and are gone before the
 * second count.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_rope_of_.h"
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_line_table.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The items of a text rope joined by '|', for compact comparisons.
std::string GetItems(const PRIMITIVE_TEXT_ROPE &rope)
{
    std::string items;
    for (INT32 index = 0; index < rope.GetItemCount(); ++index)
        items += std::string(index == 0 ? "" : "|") + rope[index].GetCharacters();
    return items;
}

void FillNumbered(PRIMITIVE_TEXT_ROPE &rope, INT32 count)
{
    rope.SetItemCount(count);
    for (INT32 index = 0; index < count; ++index)
        rope[index] = std::to_string(index).c_str();
}
} // namespace

// The block count is the item count divided by 128 and rounded up: 128 items take 1 block, 129
// take 2 and 1000 take 8. Existing blocks stay in place as others are added, so a pointer to an
// item remains valid while the rope grows.
TEST(PrimitiveRopeTest, BlocksComeAndGoAtTheBlockBoundaryAndItemsNeverMove)
{
    const INT32 live_count = GetLiveAllocationCount();
    {
        PRIMITIVE_LINE_TABLE lines;
        EXPECT_EQ(lines.GetBlockItemCount(), 128);
        EXPECT_EQ(lines.GetBlockCount(), 0);
        *static_cast<PRIMITIVE_TEXT *>(lines.AddItem()) = "first";
        EXPECT_EQ(lines.GetBlockCount(), 1);
        EXPECT_EQ(GetBlockByteCount(lines.GetItem(0)), 128 * sizeof(PRIMITIVE_TEXT));
        const PRIMITIVE_TEXT *first_item = lines.GetItem(0);

        lines.SetItemCount(128);
        EXPECT_EQ(lines.GetBlockCount(), 1);
        lines.SetItemCount(129);
        EXPECT_EQ(lines.GetBlockCount(), 2);
        // Index 128 is the first slot of the second block, so dropping that one item frees the
        // block.
        lines[128] = "last";
        lines.SetItemCount(128);
        EXPECT_EQ(lines.GetBlockCount(), 1);

        lines.SetItemCount(1000);
        EXPECT_EQ(lines.GetBlockCount(), 8);
        EXPECT_EQ(lines.GetItem(0), first_item);
        EXPECT_STREQ(lines[0].GetCharacters(), "first");
        EXPECT_TRUE(lines[999].IsEmpty());
        FillNumbered(lines, 1000);
        lines.SetItemCount(300);
        EXPECT_EQ(lines.GetBlockCount(), 3);
        EXPECT_STREQ(lines[299].GetCharacters(), "299");
    }
    // Every text and every block went back.
    EXPECT_EQ(GetLiveAllocationCount(), live_count);
}

TEST(PrimitiveRopeTest, ChangingTheBlockSizeKeepsEveryItem)
{
    const INT32 live_count = GetLiveAllocationCount();
    {
        PRIMITIVE_TEXT_ROPE rope;
        FillNumbered(rope, 300);
        // The 300 items are laid out again at each size: 7 gives 306 / 7 = 43 blocks, 1 gives 300,
        // 1000 gives 1 and 128 gives 427 / 128 = 3.
        for (INT32 block_item_count : {7, 1, 1000, 128})
        {
            rope.SetBlockItemCount(block_item_count);
            EXPECT_EQ(rope.GetBlockItemCount(), block_item_count);
            EXPECT_EQ(rope.GetBlockCount(), (300 + block_item_count - 1) / block_item_count);
            for (INT32 index = 0; index < 300; ++index)
                ASSERT_STREQ(rope[index].GetCharacters(), std::to_string(index).c_str()) << block_item_count;
        }

        PRIMITIVE_TEXT_ROPE other;
        other.SetBlockItemCount(5);
        FillNumbered(other, 12);
        PRIMITIVE_TEXT_ROPE copy(other);
        EXPECT_EQ(copy.GetBlockItemCount(), 5);
        EXPECT_EQ(GetItems(copy), GetItems(other));
        // Copy construction takes over the block size of its source, while assignment takes only
        // the items, so this rope stays at 128.
        rope = other;
        EXPECT_EQ(rope.GetBlockItemCount(), 128);
        EXPECT_EQ(GetItems(rope), "0|1|2|3|4|5|6|7|8|9|10|11");
    }
    EXPECT_EQ(GetLiveAllocationCount(), live_count);
}

TEST(PrimitiveRopeTest, RangesMoveItemsAcrossBlocks)
{
    PRIMITIVE_TEXT_ROPE rope;
    rope.SetBlockItemCount(3);
    FillNumbered(rope, 8);
    rope.ResizeRange(2, 2, 0);
    EXPECT_EQ(GetItems(rope), "0|1|4|5|6|7");
    // The arguments are a start, an old count and a new count. Opening two slots at 1 moves the
    // tail but leaves the old values 1 and 4 in the gap, so a caller must fill the slots itself.
    rope.ResizeRange(1, 0, 2);
    EXPECT_EQ(GetItems(rope), "0|1|4|1|4|5|6|7");

    const PRIMITIVE_TEXT replacements[] = {PRIMITIVE_TEXT("a"), PRIMITIVE_TEXT("b"), PRIMITIVE_TEXT("c")};
    rope.ReplaceRange(1, 2, 3, replacements);
    EXPECT_EQ(GetItems(rope), "0|a|b|c|1|4|5|6|7");
    // Items taken from the rope itself are copied before the rope moves them.
    rope.ReplaceRange(0, 1, 2, rope.GetItem(4));
    // The source items were 1 and 4 at indices 4 and 5. Growing the range by one slot moves c and
    // 1 to those indices, so reading the source after the move would insert the wrong items.
    EXPECT_EQ(GetItems(rope), "1|4|a|b|c|1|4|5|6|7");

    PRIMITIVE_ROPE_OF_<INT32> numbers;
    numbers.SetBlockItemCount(4);
    for (INT32 value = 0; value < 10; ++value)
        *static_cast<INT32 *>(numbers.AddItem()) = value;
    numbers.ResizeRange(0, 3, 0);
    EXPECT_EQ(numbers.GetItemCount(), 7);
    EXPECT_EQ(numbers.GetBlockCount(), 2);
    EXPECT_EQ(numbers[0], 3);
    EXPECT_EQ(numbers.GetLastItem(), 9);
}

TEST(PrimitiveRopeTest, SplitAndJoinText)
{
    struct CASE
    {
        const char *Text;
        bool ItDropsSeparators;
        // A separator ends an item and doesn't open a new one, so "a\nb\n" gives two items with no
        // empty third.
        const char *Items;
    } cases[] = {
        {"", false, ""},       {"x", false, "x"},   {"a\nb\n", false, "a\n|b\n"}, {"a\nb\n", true, "a|b"},
        {"a\nb", true, "a|b"}, {"\n\n", true, "|"}, {"\n\n", false, "\n|\n"},
    };
    PRIMITIVE_TEXT_ROPE rope;
    for (const CASE &test_case : cases)
    {
        rope.SetSplitText(PRIMITIVE_TEXT(test_case.Text), '\n', test_case.ItDropsSeparators);
        EXPECT_EQ(GetItems(rope), test_case.Items)
            << "'" << test_case.Text << "' " << test_case.ItDropsSeparators;
    }
    EXPECT_EQ(rope.GetItemCount(), 2);

    rope.SetSplitText(PRIMITIVE_TEXT("a\nb\n"), '\n', true);
    PRIMITIVE_TEXT text("old");
    // Joining replaces the old text and puts the separator after every item, the last included, so
    // the text split above comes back whole.
    rope.GetJoinedText(text, '\n', true);
    EXPECT_EQ(text.GetCharacterCount(), 4);
    EXPECT_STREQ(text.GetCharacters(), "a\nb\n");
    rope.GetJoinedText(text, '\n', false);
    EXPECT_STREQ(text.GetCharacters(), "ab");
    rope.SetEmpty();
    rope.GetJoinedText(text, '\n', true);
    EXPECT_TRUE(text.IsEmpty());
}

TEST(PrimitiveRopeTest, TextOperationsApplyToEveryLine)
{
    PRIMITIVE_LINE_TABLE lines;
    lines.SetBlockItemCount(2);
    lines.SetSplitText(PRIMITIVE_TEXT("\tif\n   \tgo\t\n\nx\n  y\n"), '\n', false);
    lines.ExpandTabulations();
    // Each tab becomes four blanks whatever its column: three blanks and a tab give seven.
    EXPECT_EQ(GetItems(lines), "    if\n|       go    \n|\n|x\n|  y\n");
    lines.SetIndentation(2);
    // SetIndentation replaces the leading blanks, while IndentLines adds to them. Trailing blanks
    // stay, and a line with only its newline is indented too.
    EXPECT_EQ(GetItems(lines), "  if\n|  go    \n|  \n|  x\n|  y\n");
    lines.IndentLines(1);
    EXPECT_EQ(GetItems(lines), "   if\n|   go    \n|   \n|   x\n|   y\n");
    // An empty line becomes the blanks alone; a width below 1 changes nothing.
    lines.SetSplitText(PRIMITIVE_TEXT("a|"), '|', true);
    lines.AddItem();
    lines.IndentLines(0);
    EXPECT_EQ(GetItems(lines), "a|");
    lines.IndentLines(3);
    EXPECT_EQ(GetItems(lines), "   a|   ");
}

TEST(PrimitiveRopeTest, LinesGoToAndComeFromTextArrays)
{
    const INT32 live_count = GetLiveAllocationCount();
    {
        PRIMITIVE_TEXT_ROPE rope;
        rope.SetBlockItemCount(2);
        FillNumbered(rope, 5);

        PRIMITIVE_TEXT_ARRAY texts;
        texts.SetItemCount(9);
        rope.CopyLines(texts);
        ASSERT_EQ(texts.GetItemCount(), 5);
        EXPECT_STREQ(texts[4].GetCharacters(), "4");

        PRIMITIVE_TEXT_REF_ARRAY references;
        references.SetItemCount(2);
        PRIMITIVE_TEXT *kept_text = new PRIMITIVE_TEXT("kept");
        references[1] = kept_text;
        rope.CopyLines(references);
        ASSERT_EQ(references.GetItemCount(), 5);
        // CopyLines writes into a text the array already refers to and fills the null slots with
        // texts, so kept_text stays the same object with a new value.
        EXPECT_EQ(references[1].Get(), kept_text);
        EXPECT_STREQ(kept_text->GetCharacters(), "1");
        EXPECT_STREQ(references[3]->GetCharacters(), "3");

        texts[0] = "zero";
        rope.SetLines(texts);
        EXPECT_EQ(GetItems(rope), "zero|1|2|3|4");
        references[2].Reset();
        references.SetItemCount(3);
        // A null reference is read as an empty line, hence the empty third item.
        rope.SetLines(references);
        EXPECT_EQ(GetItems(rope), "0|1|");
    }
    EXPECT_EQ(GetLiveAllocationCount(), live_count);
}
