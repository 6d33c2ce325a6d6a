/*
 * Checks a growable text that keeps a NUL behind its characters: its storage, editing, comparison,
 * hash, binary form and quoted form. Storage is watched through the block address and the
 * capacity, because the moment a new block is taken is part of the tested behavior. ToString
 * copies by count, so it also shows bytes behind a NUL, which the C string checks cannot see. Two
 * tests depend on state outside the text: the pending error, which has to be cleared after use,
 * and the count of live allocations, which is compared with its value at the start.
 */
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_hash.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace
{
std::string ToString(const PRIMITIVE_TEXT &text)
{
    return std::string(text.GetCharacters(), size_t(text.GetCharacterCount()));
}
} // namespace

TEST(PrimitiveText, NewTextHasNoStorageAndReadsEmpty)
{
    PRIMITIVE_TEXT text;
    EXPECT_EQ(text.GetCharacterCount(), 0);
    // The item array is null here, while GetCharacters still returns a readable "". Code that
    // needs a C string must go through GetCharacters.
    EXPECT_EQ(text.GetItemArray(), nullptr);
    EXPECT_STREQ(text.GetCharacters(), "");
    EXPECT_TRUE(text.IsValid());
    EXPECT_EQ(text.GetReferenceCount(), 0);
}

TEST(PrimitiveText, SetItemCountFollowsTheGrowthRule)
{
    struct STEP
    {
        INT32 Count;
        INT32 Capacity;
        bool ItKeepsTheBlock;
    };
    // A shorter count keeps the block whatever its size; a longer one takes a new block when its
    // stepped request passes the block, even though its characters and NUL would fit.
    const STEP steps[] = {{5, 8, false},   {6, 8, true},  {7, 12, false}, {8, 12, true},   {3, 12, true},
                          {40, 44, false}, {3, 44, true}, {42, 44, true}, {43, 48, false}, {1, 48, true}};
    // The expected capacities are the next multiple of 4 strictly above the count plus its NUL.
    // Count 6 needs 7 bytes and gets 8; count 7 needs 8 bytes and gets 12. The same text goes
    // through all steps, so each row depends on the capacity left by the row before it.
    PRIMITIVE_TEXT text;
    for (const STEP &step : steps)
    {
        const char *old_block = text.GetItemArray();
        text.SetItemCount(step.Count);
        SCOPED_TRACE(step.Count);
        EXPECT_EQ(text.GetCharacterCount(), step.Count);
        EXPECT_EQ(text.GetCurrentCapacity(), step.Capacity);
        EXPECT_EQ(text.GetItemArray() == old_block, step.ItKeepsTheBlock);
        // The NUL must follow the count at each step, also after shrinking inside a larger block.
        EXPECT_EQ(text.GetItemArray()[step.Count], 0);
        EXPECT_TRUE(text.IsValid());
    }
    // Count 0 is the exception to keeping the block: the storage is given up, and the text is back
    // in the state of a new one.
    text.SetItemCount(0);
    EXPECT_EQ(text.GetItemArray(), nullptr);
    EXPECT_STREQ(text.GetCharacters(), "");
}

TEST(PrimitiveText, AppendingOneCharacterAtATimeTakesANewBlockWhenFull)
{
    PRIMITIVE_TEXT text;
    std::vector<INT32> growth_counts, capacities;
    for (INT32 count = 1; count <= 15; ++count)
    {
        const char *old_block = text.GetItemArray();
        // Appends 'a', 'b' and so on, one letter for each count.
        text.AppendCharacter(char('a' + count - 1));
        if (text.GetItemArray() != old_block)
        {
            growth_counts.push_back(count);
            capacities.push_back(text.GetCurrentCapacity());
        }
    }
    // The first character takes a block of 4. Count 3 needs 4 bytes with its NUL, which already
    // asks for 8, and from there a new block comes every four characters.
    EXPECT_EQ(growth_counts, (std::vector<INT32>{1, 3, 7, 11, 15}));
    EXPECT_EQ(capacities, (std::vector<INT32>{4, 8, 12, 16, 20}));
    EXPECT_STREQ(text.GetCharacters(), "abcdefghijklmno");
}

TEST(PrimitiveText, AssignmentCopiesAndTerminates)
{
    PRIMITIVE_TEXT text("hello");
    EXPECT_STREQ(text.GetCharacters(), "hello");
    PRIMITIVE_TEXT copy(text);
    EXPECT_STREQ(copy.GetCharacters(), "hello");
    // Each text owns its block, so changing the copy leaves the source alone.
    EXPECT_NE(copy.GetItemArray(), text.GetItemArray());
    // A null pointer is accepted as an empty string and also releases the block.
    copy.AssignCString(nullptr);
    EXPECT_EQ(copy.GetCharacterCount(), 0);
    EXPECT_EQ(copy.GetItemArray(), nullptr);
    copy = text;
    // Self-assignment must keep the characters, so the block may not be released before it has
    // been read.
    copy = copy;
    EXPECT_STREQ(copy.GetCharacters(), "hello");
    copy.SetCharacter('x');
    EXPECT_STREQ(copy.GetCharacters(), "x");
    // Characters taken from the text itself survive the text's own growth.
    text.AppendCharacters(text.GetCharacters() + 3);
    // The text is now "hellolo" and is doubled. The source is the block that has to grow, so its
    // characters must still be readable after the growth.
    text.Append(text);
    EXPECT_STREQ(text.GetCharacters(), "hellolohellolo");
    // Here the source overlaps the target: the text is replaced by its own tail from index 5.
    text.AssignCString(text.GetCharacters() + 5);
    EXPECT_STREQ(text.GetCharacters(), "lohellolo");
}

TEST(PrimitiveText, ConcatenationsBuildNewTexts)
{
    const PRIMITIVE_TEXT path("dir\\file");
    EXPECT_STREQ(PRIMITIVE_TEXT::AddCharactersBefore("could not open input file : ", path).GetCharacters(),
                 "could not open input file : dir\\file");
    EXPECT_STREQ(PRIMITIVE_TEXT::AddText(path, path).GetCharacters(), "dir\\filedir\\file");
    EXPECT_STREQ(PRIMITIVE_TEXT::AddCharactersAfter(path, ".txt").GetCharacters(), "dir\\file.txt");
    EXPECT_STREQ(PRIMITIVE_TEXT::AddCharacterAfter(path, '!').GetCharacters(), "dir\\file!");
    EXPECT_STREQ(PRIMITIVE_TEXT::AddCharacters("ab", "cd").GetCharacters(), "abcd");
    // Joining two empty strings takes no block, so the result looks like a new text.
    EXPECT_EQ(PRIMITIVE_TEXT::AddCharacters("", "").GetItemArray(), nullptr);
    PRIMITIVE_TEXT text("b");
    // The calls chain and act on the same text: "b" becomes "ab", then "<ab", then "<abcd", since
    // the count of 2 takes just "cd" from "cde".
    text.PrependCharacters("a").PrependText(PRIMITIVE_TEXT("<")).AppendCharacters("cde", 2);
    EXPECT_STREQ(text.GetCharacters(), "<abcd");
    EXPECT_TRUE(PRIMITIVE_TEXT::GetEmptyText().IsEmpty());
}

TEST(PrimitiveText, ComparisonsFollowTheirOwnRules)
{
    struct CASE
    {
        const char *Left;
        const char *Right;
        bool ItIsEqual;
        bool ItIsLess;
        bool ItIsGreater;
    };
    // Order is by characters first and by length only when one text is a prefix of the other: "b"
    // is greater than "abc", while "ab" is less than "abc".
    const CASE cases[] = {
        {"ab", "ab", true, false, false},  {"", "", true, false, false},     {"a", "ab", false, true, false},
        {"ab", "abc", false, true, false}, {"b", "abc", false, false, true}, {"", "a", false, true, false},
    };
    for (const CASE &row : cases)
    {
        SCOPED_TRACE(std::string(row.Left) + " / " + row.Right);
        const PRIMITIVE_TEXT left(row.Left), right(row.Right);
        EXPECT_EQ(left.IsEqualToText(right), row.ItIsEqual);
        EXPECT_EQ(left.IsDifferentFromText(right), !row.ItIsEqual);
        EXPECT_EQ(left.IsEqualToCharacters(row.Right), row.ItIsEqual);
        EXPECT_EQ(left.IsLessThanText(right), row.ItIsLess);
        EXPECT_EQ(left.IsGreaterThanText(right), row.ItIsGreater);
    }
    EXPECT_TRUE(IsEqualIgnoringCase("File.TXT", "file.txt"));
    EXPECT_FALSE(IsEqualIgnoringCase("file", "file.txt"));
    // '[' and '{' differ by the same bit, 0x20, as 'A' and 'a'. Folding case by that bit alone
    // would wrongly make them equal, so it has to be limited to letters.
    EXPECT_FALSE(IsEqualIgnoringCase("[", "{"));
}

TEST(PrimitiveText, EqualityAndHashSeeEveryByteUpToTheFirstNul)
{
    // Every count around the word sizes the comparison and the hash step by.
    for (INT32 count = 1; count <= 40; ++count)
    {
        SCOPED_TRACE(count);
        // The bytes lie between 'A' and 'r', so none is NUL, and flipping bit 0x20 cannot produce
        // one either. The NULs in this test are the ones placed on purpose.
        std::string bytes;
        for (INT32 index = 0; index < count; ++index)
            bytes += char('A' + (index * 7 + count) % 50);
        PRIMITIVE_TEXT text;
        text.AppendCharacters(bytes.data(), count);
        EXPECT_TRUE(text.IsEqualToText(PRIMITIVE_TEXT(bytes.c_str())));
        EXPECT_EQ(text.GetHashCode(), GetTextHashCode(bytes.c_str()));
        for (INT32 position = 0; position < count; ++position)
        {
            SCOPED_TRACE(position);
            std::string changed = bytes;
            // One changed bit at any position must show in both the comparison and the hash, which
            // catches a byte skipped between word steps or at the tail.
            changed[size_t(position)] ^= 0x20;
            const PRIMITIVE_TEXT other(changed.c_str());
            EXPECT_FALSE(text.IsEqualToText(other));
            EXPECT_NE(text.GetHashCode(), other.GetHashCode());
            // A NUL ends both the characters and the hash: what follows it does not count.
            std::string cut = bytes;
            cut[size_t(position)] = 0;
            PRIMITIVE_TEXT with_nul, other_with_nul;
            with_nul.AppendCharacters(cut.data(), count);
            // Both texts keep the same count and the same NUL at position, but differ in the last
            // byte behind it. When position is the last byte, the NUL itself has to stay, so the
            // two texts are identical.
            cut[size_t(count - 1)] = position == count - 1 ? 0 : '#';
            other_with_nul.AppendCharacters(cut.data(), count);
            EXPECT_TRUE(with_nul.IsEqualToText(other_with_nul));
            // The expected hash is that of the part before the NUL; for position 0 this is the
            // hash of the empty string.
            EXPECT_EQ(with_nul.GetHashCode(), GetTextHashCode(bytes.substr(0, size_t(position)).c_str()));
        }
    }
}

TEST(PrimitiveText, ResizeRangeMovesTheTail)
{
    PRIMITIVE_TEXT text("abc");
    // The one character at index 1 gives way to three, so 'c' moves from index 2 to 4 and the NUL
    // to 5. The opened slots are not checked, because ResizeRange only makes room; ReplaceRange
    // below fills them.
    text.ResizeRange(1, 1, 3);
    ASSERT_EQ(text.GetCharacterCount(), 5);
    EXPECT_EQ(text.GetItemArray()[0], 'a');
    EXPECT_EQ(text.GetItemArray()[4], 'c');
    EXPECT_EQ(text.GetItemArray()[5], 0);
    EXPECT_EQ(text.ReplaceRange(1, 3, PRIMITIVE_TEXT("XYZ")), 3);
    EXPECT_STREQ(text.GetCharacters(), "aXYZc");
    // Four characters shrink to one slot. That slot still holds the old 'a', and 'c' closes up
    // behind it.
    text.ResizeRange(0, 4, 1);
    EXPECT_EQ(ToString(text), "ac");
    EXPECT_TRUE(text.IsValid());
}

TEST(PrimitiveText, BinaryFormIsTheCountThenTheBytes)
{
    const PRIMITIVE_TEXT text("abc");
    std::vector<UINT8> bytes(size_t(text.GetBinaryByteCount()));
    text.WriteBinaryForm(bytes.data());
    // The count is stored in four bytes, lowest byte first, and no NUL is written.
    EXPECT_EQ(bytes, (std::vector<UINT8>{3, 0, 0, 0, 'a', 'b', 'c'}));

    PRIMITIVE_TEXT read("old");
    // The result is the number of bytes used, 4 for the count and 3 for the characters, so a
    // caller can go on reading behind it.
    EXPECT_EQ(read.ReadBinaryForm(bytes.data(), INT32(bytes.size())), 7);
    EXPECT_STREQ(read.GetCharacters(), "abc");
    EXPECT_TRUE(read.IsValid());

    const UINT8 empty[] = {0, 0, 0, 0};
    EXPECT_EQ(read.ReadBinaryForm(empty, 4), 4);
    EXPECT_EQ(read.GetItemArray(), nullptr);
}

TEST(PrimitiveText, BadBinaryFormRaisesADataErrorAndChangesNothing)
{
    // In turn: fewer than the four bytes of a count, a count of 4 with three characters behind it,
    // and a count that reads as -1.
    const std::vector<UINT8> cases[] = {{3, 0}, {4, 0, 0, 0, 'a', 'b', 'c'}, {0xFF, 0xFF, 0xFF, 0xFF}};
    for (const std::vector<UINT8> &bytes : cases)
    {
        PRIMITIVE_TEXT text("keep");
        EXPECT_EQ(text.ReadBinaryForm(bytes.data(), INT32(bytes.size())), 0);
        ASSERT_TRUE(IsErrorPending());
        EXPECT_NE(dynamic_cast<PRIMITIVE_DATA_ERROR *>(GetPendingError()), nullptr);
        // The pending error outlives the call that raised it. Left in place, it would let the next
        // case pass its check without raising one.
        ClearPendingError();
        EXPECT_STREQ(text.GetCharacters(), "keep");
    }
}

TEST(PrimitiveText, QuotedFormEscapesAndRoundTrips)
{
    PRIMITIVE_TEXT text("a\"b\n");
    EXPECT_STREQ(text.GetQuotedText('"', '^').GetCharacters(), "\"a^\"b^n\"");

    // The bytes run downward so that NUL comes last. IsEqualToText stops at the first NUL, and in
    // upward order it would compare nothing.
    PRIMITIVE_TEXT every_byte;
    for (INT32 byte = 255; byte >= 0; --byte)
        every_byte.AppendCharacter(char(byte));
    const PRIMITIVE_TEXT quoted = every_byte.GetQuotedText('"', '^');
    EXPECT_TRUE(quoted.IsQuotedText('"', '^'));
    EXPECT_TRUE(quoted.GetUnquotedText('"', '^').IsEqualToText(every_byte) &&
                ToString(quoted.GetUnquotedText('"', '^')) == ToString(every_byte));
    // A NUL is written as the escape and two hexadecimal digits, and the escape character is
    // doubled.
    EXPECT_NE(ToString(quoted).find("^00"), std::string::npos);
    EXPECT_NE(ToString(quoted).find("^^"), std::string::npos);

    struct CASE
    {
        const char *Text;
        const char *Unquoted;
        bool ItIsQuoted;
    };
    // Unquoting returns something even for texts that are not properly quoted. A missing closing
    // quote gives "", a bare quote inside is kept, and an escaped last quote does not count as
    // closing. The bad hexadecimal escape ^4G is dropped, yet the text still counts as quoted.
    const CASE cases[] = {
        {"\"x\"", "x", true},        {"\"x", "", false},    {"x", "", false},       {"\"^\"\"", "\"", true},
        {"\"a\"b\"", "a\"b", false}, {"\"^4G\"", "", true}, {"\"^41\"", "A", true}, {"\"a^\"", "a", false},
    };
    for (const CASE &row : cases)
    {
        SCOPED_TRACE(row.Text);
        const PRIMITIVE_TEXT case_text(row.Text);
        EXPECT_EQ(case_text.IsQuotedText('"', '^'), row.ItIsQuoted);
        EXPECT_STREQ(case_text.GetUnquotedText('"', '^').GetCharacters(), row.Unquoted);
    }
    // The text is both source and target. Escape character 0 turns escaping off, so the inner
    // quote and the line feed stay as they are.
    text.CopyQuotedText(text, '\'', 0);
    EXPECT_STREQ(text.GetCharacters(), "'a\"b\n'");
}

TEST(PrimitiveText, DestroyingATextMarksItDeadAndFreesItsBlock)
{
    const INT32 live_count = GetLiveAllocationCount();
    // The object is built in a local buffer, so its bytes can still be looked at after the
    // destructor has run. The live count therefore rises by the character block alone.
    alignas(PRIMITIVE_TEXT) unsigned char storage[sizeof(PRIMITIVE_TEXT)];
    PRIMITIVE_TEXT *text = new (storage) PRIMITIVE_TEXT("abc");
    EXPECT_EQ(GetLiveAllocationCount(), live_count + 1);
    text->~PRIMITIVE_TEXT();
    EXPECT_EQ(GetLiveAllocationCount(), live_count);
    const META_COUNTED_OBJECT *object = reinterpret_cast<const META_COUNTED_OBJECT *>(storage);
    EXPECT_TRUE(META_COUNTED_OBJECT::IsDead(object));
}

TEST(PrimitiveText, ReserveGivesAnEmptyTextABlock)
{
    PRIMITIVE_TEXT text;
    text.Reserve(100);
    // Room for 100 characters includes one more byte for the NUL. The count stays 0, so the text
    // still reads as "".
    EXPECT_GE(text.GetCurrentCapacity(), 101);
    EXPECT_EQ(text.GetCharacterCount(), 0);
    EXPECT_STREQ(text.GetCharacters(), "");
    const char *block = text.GetItemArray();
    text.AssignCString("abc");
    // Assigning a short string must use the reserved block; a new one would make Reserve
    // pointless.
    EXPECT_EQ(text.GetItemArray(), block);
}
