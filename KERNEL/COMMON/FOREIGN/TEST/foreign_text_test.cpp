/*
 * Exercises FOREIGN_TEXT, and the rope that holds pieces of a split text, from file reading to
 * quoting and the binary form. The tests build texts from UTF-16 literals, run an operation and
 * compare the units as a std::u16string; many also ask IsValid, since the ending 0 unit must
 * survive each change of storage. Problems arrive in two ways: a diagnostic, gathered by
 * TEST_DIAGNOSTICS, or a pending error, which is shared state and must be cleared by the test that
 * causes it.
 */
#include "KERNEL/COMMON/FOREIGN/TEST/foreign_test_diagnostics.h"
#include "KERNEL/COMMON/FOREIGN/TEST/foreign_test_folder.h"
#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/FOREIGN/foreign_text_rope.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <gtest/gtest.h>

TEST(ForeignTextTest, ReadFileDecodesLittleEndianUnitsAfterTheMark)
{
    FOREIGN_TEST_FOLDER folder("read");
    struct CASE
    {
        const char *Name;
        // The file's raw content, taken in pairs with the low byte first. FE FF therefore reads as
        // 0xFFFE, not 0xFEFF, and the pair 0, 'a' after it as 0x6100.
        std::vector<UINT8> Bytes;
        std::u16string Expected;
        // True when the first unit is not the mark, or the file is too short to hold one; exactly
        // one diagnostic is then expected.
        bool ItReportsMark;
    } cases[] = {
        {"only the mark", {0xFF, 0xFE}, u"", false},
        {"two units", FOREIGN_TEST_FOLDER::GetFileBytes(u"a\u00E9\u4E2D"), u"a\u00E9\u4E2D", false},
        {"odd byte count drops the last byte", {0xFF, 0xFE, 'h', 0, 'i', 0, 'x'}, u"hi", false},
        {"no mark: the first unit is skipped", FOREIGN_TEST_FOLDER::GetFileBytes(u"xyz", false), u"yz", true},
        {"big-endian mark is no mark", {0xFE, 0xFF, 0, 'a'}, u"\u6100", true},
        {"empty file", {}, u"", true},
        {"one byte", {0xFF}, u"", true},
    };
    for (const CASE &test_case : cases)
    {
        folder.WriteBytes("text.txt", test_case.Bytes);
        // A new collector for each case keeps the lines of earlier cases out of the comparison.
        TEST_DIAGNOSTICS diagnostics;
        // The old content shows that a file without units empties the text, while a missing file
        // leaves it alone.
        FOREIGN_TEXT text = MakeForeignText(u"old");
        text.ReadFile(folder.GetPhysicalPath("text.txt"));
        EXPECT_EQ(GetString(text), test_case.Expected) << test_case.Name;
        EXPECT_TRUE(text.IsValid()) << test_case.Name;
        // A missing mark is only a diagnostic; the read itself still succeeds.
        EXPECT_FALSE(IsErrorPending()) << test_case.Name;
        const std::vector<std::string> expected_lines =
            test_case.ItReportsMark
                ? std::vector<std::string>{"KERNEL/COMMON/FOREIGN/foreign_text.cpp: can't validate "
                                           "unicode_identifier == 0xFEFF"}
                : std::vector<std::string>{};
        EXPECT_EQ(GetDiagnosticLines(diagnostics), expected_lines) << test_case.Name;
    }
}

TEST(ForeignTextTest, ReadFileOfAMissingFileKeepsTheTextAndLeavesNoError)
{
    FOREIGN_TEST_FOLDER folder("missing");
    FOREIGN_TEXT text = MakeForeignText(u"kept");
    text.ReadFile(folder.GetPhysicalPath("absent.txt"));
    EXPECT_EQ(GetString(text), u"kept");
    EXPECT_FALSE(IsErrorPending());
    // Depth 0 means that an error trap opened during the read was closed again, on the failing
    // path too.
    EXPECT_EQ(GetErrorTrapDepth(), 0);
}

TEST(ForeignTextTest, SplitTextCutsAtTheSeparator)
{
    struct CASE
    {
        const char16_t *Text;
        // When false, the separator stays at the end of its piece: "a\nb\n" gives "a\n" and "b\n".
        bool ItDropsSeparator;
        // A separator at the very end starts no further piece: "a\n" gives one piece, "\n" one
        // empty piece and "" none.
        std::vector<std::u16string> Lines;
    } cases[] = {
        {u"a\n\nb", true, {u"a", u"", u"b"}},
        {u"a\n", true, {u"a"}},
        {u"", true, {}},
        {u"a\nb\n", false, {u"a\n", u"b\n"}},
        {u"\n", true, {u""}},
        {u"no separator", true, {u"no separator"}},
    };
    for (const CASE &test_case : cases)
    {
        // Each case needs its own rope, because SplitText does not empty the rope first.
        FOREIGN_TEXT_ROPE rope;
        rope.SplitText(MakeForeignText(test_case.Text), u'\n', test_case.ItDropsSeparator);
        std::vector<std::u16string> lines;
        for (INT32 index = 0; index < rope.GetItemCount(); ++index)
        {
            lines.push_back(GetString(rope[index]));
            EXPECT_TRUE(rope[index].IsValid());
        }
        EXPECT_EQ(lines, test_case.Lines) << "case " << (&test_case - cases);
    }
    // Splitting appends to what the rope holds.
    FOREIGN_TEXT_ROPE rope;
    rope.SplitText(MakeForeignText(u"x"), u'\n', true);
    rope.SplitText(MakeForeignText(u"y\nz"), u'\n', true);
    ASSERT_EQ(rope.GetItemCount(), 3);
    EXPECT_EQ(GetString(rope[2]), u"z");
}

TEST(ForeignTextTest, EightBitConversionsRoundTripEveryByte)
{
    PRIMITIVE_TEXT bytes;
    // The values start at 1 because 0 ends a text, so value v lands at index v - 1.
    for (INT32 value = 1; value < 256; ++value)
        bytes.AppendCharacter(char(value));
    FOREIGN_TEXT text;
    text.SetFromText(bytes);
    ASSERT_EQ(text.GetCharacterCount(), 255);
    EXPECT_EQ(text.GetCharacters()[0x41 - 1], 0x41);
    // Widening extends the sign of the byte: 0x80 becomes 0xFF80 and 0xFF becomes 0xFFFF, while
    // values below 0x80 stay as they are.
    EXPECT_EQ(text.GetCharacters()[0x80 - 1], 0xFF80);
    EXPECT_EQ(text.GetCharacters()[0xFF - 1], 0xFFFF);
    PRIMITIVE_TEXT back;
    EXPECT_EQ(text.CopyToText(back), 255);
    // Going back keeps the low byte, so 0xFF80 is 0x80 again and the widening loses nothing.
    EXPECT_TRUE(back == bytes);
    // Units beyond a byte keep their low byte.
    MakeForeignText(u"\u4E41").CopyToText(back);
    EXPECT_TRUE(back.IsEqualToCharacters("A"));
}

TEST(ForeignTextTest, StorageFollowsTheTextRule)
{
    FOREIGN_TEXT text;
    // A new text owns no storage, yet GetCharacters still gives a readable 0 unit.
    EXPECT_EQ(text.GetItemArray(), nullptr);
    EXPECT_EQ(text.GetCharacters()[0], 0);
    text.Reserve(8);
    EXPECT_NE(text.GetItemArray(), nullptr);
    EXPECT_EQ(text.GetCharacterCount(), 0);
    // The storage count includes the ending 0: 3 units need 4 places, but an empty text needs
    // none.
    EXPECT_EQ(text.GetStorageCount(0), 0);
    EXPECT_EQ(text.GetStorageCount(3), 4);
    text.SetCharacters(GetUnits(u"abc"));
    EXPECT_EQ(text.GetItemArray()[3], 0);
    text.SetItemCount(1);
    EXPECT_EQ(GetString(text), u"a");
    // Shrinking must write a new end: the place that held 'b' becomes 0.
    EXPECT_EQ(text.GetItemArray()[1], 0);
    text.SetItemCount(0);
    EXPECT_EQ(text.GetCharacters()[0], 0);
    EXPECT_TRUE(text.IsValid());
    text.SetCharacters(nullptr);
    EXPECT_EQ(text.GetCharacterCount(), 0);

    // Appending a range of the text itself reads it before the block moves.
    text.SetCharacters(GetUnits(u"xy"));
    // Each round doubles the text, so 2 units become 2 * 32 = 64, half of them 'y'.
    for (INT32 round = 0; round < 5; ++round)
        text.AppendCharacters(text.GetItemAddress(0), text.GetCharacterCount());
    EXPECT_EQ(text.GetCharacterCount(), 64);
    EXPECT_EQ(text.CountCharacter(u'y'), 32);

    EXPECT_EQ(GetString(FOREIGN_TEXT::AddCharacters(GetUnits(u"ab"), GetUnits(u"cd"))), u"abcd");
    EXPECT_EQ(GetString(FOREIGN_TEXT::AddCharacterAfter(MakeForeignText(u"ab"), u'!')), u"ab!");
    EXPECT_EQ(GetString(FOREIGN_TEXT::AddCharactersAfter(MakeForeignText(u"ab"), GetUnits(u"cd"))), u"abcd");
    FOREIGN_TEXT range = MakeForeignText(u"abcdef");
    // The numbers are a start and a count: the three units "bcd" from index 1 give way to the two
    // of "XY".
    range.ReplaceRange(1, 3, MakeForeignText(u"XY"));
    EXPECT_EQ(GetString(range), u"aXYef");
    EXPECT_EQ(FOREIGN_TEXT::GetEmptyText().GetCharacterCount(), 0);
    EXPECT_EQ(&FOREIGN_TEXT::GetEmptyText(), &FOREIGN_TEXT::GetEmptyText());
}

TEST(ForeignTextTest, SharedTextOperationsWorkOverSixteenBitUnits)
{
    FOREIGN_TEXT text = MakeForeignText(u"a\nb\n");
    // The last line feed starts no new line, so no spaces follow it; a wholly empty text, below,
    // still counts as one line.
    text.IndentLines(2);
    EXPECT_EQ(GetString(text), u"  a\n  b\n");
    FOREIGN_TEXT empty;
    empty.IndentLines(3);
    EXPECT_EQ(GetString(empty), u"   ");

    INT32 index = 0;
    EXPECT_FALSE(MakeForeignText(u"abc").FindCharacter(index, u'z'));
    // A failed search overwrites the index with NO_INDEX, so an earlier value is not kept.
    EXPECT_EQ(index, NO_INDEX);
    // Starting at 1 passes over the match at index 0 and finds the one at 2.
    EXPECT_TRUE(MakeForeignText(u"\u00E9t\u00E9").FindCharacterFrom(index, u'\u00E9', 1));
    EXPECT_EQ(index, 2);

    FOREIGN_TEXT sentence = MakeForeignText(u"{minute} min, {minute}{minute}");
    // The new text contains the searched one. Each match is replaced once and the inserted text is
    // not searched again, or the replacing would never end.
    EXPECT_EQ(sentence.ReplaceText(MakeForeignText(u"{minute}"), MakeForeignText(u"{minute}3")), 3);
    EXPECT_EQ(GetString(sentence), u"{minute}3 min, {minute}3{minute}3");

    FOREIGN_TEXT units = MakeForeignText(u"\u00C9a\u00C9b");
    EXPECT_EQ(units.ReplaceCharacter(u'\u00C9', u'e'), 2);
    units.RemoveCharacter(u'a');
    EXPECT_EQ(GetString(units), u"eeb");
    FOREIGN_TEXT mixed = MakeForeignText(u"Stra\u00DFe \u00C4");
    mixed.ConvertToUppercase();
    EXPECT_EQ(GetString(mixed), u"STRA\u00DFE \u00C4");
    FOREIGN_TEXT padded = MakeForeignText(u" \t -42 \r\n");
    padded.Trim();
    EXPECT_EQ(GetString(padded), u"-42");
    EXPECT_TRUE(padded.IsInteger());
    // The argument is the value returned when the text holds no integer, as the empty text shows
    // next.
    EXPECT_EQ(padded.GetInteger(7), -42);
    EXPECT_EQ(FOREIGN_TEXT().GetInteger(7), 7);
    EXPECT_FLOAT_EQ(MakeForeignText(u"2.5").GetReal(0.0f), 2.5f);
    EXPECT_TRUE(MakeForeignText(u"true").GetBool(false));
    EXPECT_TRUE(MakeForeignText(u"Hello World").HasPrefixCharactersIgnoringCase(GetUnits(u"hello")));
    FOREIGN_TEXT camel = MakeForeignText(u"move_to_target");
    camel.ConvertToCamelCase();
    EXPECT_EQ(GetString(camel), u"MoveToTarget");
}

TEST(ForeignTextTest, QuotedFormEscapesControlUnitsAndKeepsUnitsFrom0x80)
{
    // 0xD800 is half of a surrogate pair; standing alone, it must pass through as a unit like the
    // others.
    const FOREIGN_TEXT text = MakeForeignText(u"a\"b\n\x01'^\u00E9\u4E2D\xD800\t");
    const FOREIGN_TEXT quoted = text.GetQuotedText(u'"', u'^');
    // Both kinds of quote and the escape character itself get a '^' in front, line feed and tab
    // become ^n and ^t, and unit 1 becomes ^01 with two hexadecimal digits.
    EXPECT_EQ(GetString(quoted), u"\"a^\"b^n^01^'^^\u00E9\u4E2D\xD800^t\"");
    EXPECT_TRUE(quoted.IsQuotedText(u'"', u'^'));
    EXPECT_EQ(GetString(quoted.GetUnquotedText(u'"', u'^')), GetString(text));
    // Every unit below 0x100 survives the round trip, the hexadecimal escapes included.
    std::u16string every_unit;
    // Unit 0 is left out because MakeForeignText reads only up to the first 0.
    for (char16_t unit = 1; unit < 0x100; ++unit)
        every_unit += unit;
    const FOREIGN_TEXT all = MakeForeignText(every_unit.c_str());
    FOREIGN_TEXT round_trip;
    all.CopyQuotedText(round_trip, u'"', u'^');
    // Source and target are the same text, so the unquoting must also work in place.
    round_trip.CopyUnquotedText(round_trip, u'"', u'^');
    EXPECT_EQ(GetString(round_trip), every_unit);

    // A bare quote inside breaks the form, and in the next case the last quote is escaped, so
    // nothing closes the text.
    EXPECT_FALSE(MakeForeignText(u"\"a\"b\"").IsQuotedText(u'"', u'^'));
    EXPECT_FALSE(MakeForeignText(u"\"a^\"").IsQuotedText(u'"', u'^'));
    // A text that is not in quoted form gives an empty result, not its own units.
    EXPECT_EQ(GetString(MakeForeignText(u"x").GetUnquotedText(u'"', u'^')), u"");
    EXPECT_EQ(GetString(MakeForeignText(u"ab").GetQuotedText(u'\'', 0)), u"'ab'");
}

TEST(ForeignTextTest, DifferenceReportNamesTheChangedLine)
{
    FOREIGN_TEXT report;
    report.SetDifferenceReport(MakeForeignText(u"one\ntwo a\nthree"), MakeForeignText(u"one\ntwo bb\nthree"),
                               MakeForeignText(u"a"), MakeForeignText(u"bb"), GetUnits(u"line "),
                               GetUnits(u":"));
    // Lines are counted from 1, and '<' marks the line of the first text, '>' that of the second.
    EXPECT_EQ(GetString(report), u"line 2:\n< two a\n> two bb\n");
}

TEST(ForeignTextTest, BinaryFormIsTheCountThenLittleEndianUnits)
{
    const FOREIGN_TEXT text = MakeForeignText(u"A\u20AC");
    // Four bytes of count and two units of two bytes each make 8.
    ASSERT_EQ(text.GetBinaryByteCount(), 8);
    UINT8 bytes[8] = {};
    // Both ways of writing must give the same bytes, and each must read back its own output.
    for (bool it_is_item_wise : {false, true})
    {
        text.WriteBinaryForm(bytes, it_is_item_wise);
        const UINT8 expected[8] = {2, 0, 0, 0, 'A', 0, 0xAC, 0x20};
        EXPECT_EQ(std::vector<UINT8>(bytes, bytes + 8), std::vector<UINT8>(expected, expected + 8));
        FOREIGN_TEXT read;
        EXPECT_EQ(read.ReadBinaryForm(bytes, 8, it_is_item_wise), 8);
        EXPECT_TRUE(read == text);
        EXPECT_TRUE(read.IsValid());
    }
    FOREIGN_TEXT cut = MakeForeignText(u"kept");
    // With 7 bytes the count of 2 cannot be met, as it needs 8. The read returns 0, leaves an
    // error pending and does not touch the text.
    EXPECT_EQ(cut.ReadBinaryForm(bytes, 7, false), 0);
    EXPECT_TRUE(IsErrorPending());
    ClearPendingError();
    EXPECT_EQ(GetString(cut), u"kept");
}
