/*
 * Checks searching, extracting, splitting and replacing within a text. Most tests run a table
 * through one method and compare both the returned count or index and the resulting characters.
 * Searching, replacing and field splitting share the same notions: a quote character hides what it
 * encloses, an escape keeps a quote from ending that part, and a terminator hides what follows it.
 * Further cases cover ranges that stop short of a match, empty patterns and operations in which a
 * text is its own argument.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string ToString(const PRIMITIVE_TEXT &text)
{
    return std::string(text.GetCharacters(), size_t(text.GetCharacterCount()));
}
} // namespace

TEST(PrimitiveTextOperations, PrefixAndSuffixTests)
{
    const PRIMITIVE_TEXT text("Hello.TXT");
    EXPECT_TRUE(text.HasPrefix("Hello"));
    // One character longer than the text, so it must fail even though the first nine characters
    // agree.
    EXPECT_FALSE(text.HasPrefix("Hello.TXT!"));
    EXPECT_TRUE(text.HasSuffix(".TXT"));
    EXPECT_FALSE(text.HasSuffix(".txt"));
    EXPECT_TRUE(text.HasSuffixIgnoringCase(".txt"));
    EXPECT_TRUE(text.HasPrefixIgnoringCase("hELLO"));
    EXPECT_TRUE(text.HasPrefixCharacters("Hel"));
    EXPECT_FALSE(text.HasPrefixCharacters("Help"));
    EXPECT_TRUE(text.HasSuffixCharacters("TXT"));
    // Aligning this suffix with the end would put its first character before index 0, so the
    // length has to be checked before the comparison.
    EXPECT_FALSE(text.HasSuffixCharacters("xHello.TXT"));
    EXPECT_TRUE(text.HasPrefixCharactersIgnoringCase("HELLO."));
    EXPECT_TRUE(text.HasSuffixCharactersIgnoringCase(".tXt"));
    // Index 3 and count 2 select exactly "lo". The next line fails although a point really follows
    // in the text, because the prefix may not reach past the range.
    EXPECT_TRUE(text.HasPrefixInRange("lo", 3, 2));
    EXPECT_FALSE(text.HasPrefixInRange("lo.", 3, 2));
    EXPECT_TRUE(text.HasSuffixInRange("lo", 0, 5));
    EXPECT_TRUE(text.BeginsWithCharacter('H'));
    EXPECT_TRUE(text.EndsWithCharacterIgnoringCase('t'));
    EXPECT_FALSE(text.EndsWithCharacter('t'));
    EXPECT_TRUE(text.BeginsWithCharacterIgnoringCase('h'));
    // An empty text has no first or last character, and its terminating zero does not count as
    // one.
    EXPECT_FALSE(PRIMITIVE_TEXT().BeginsWithCharacter(0));
    EXPECT_FALSE(PRIMITIVE_TEXT().EndsWithCharacter(0));
    // Compares three characters from index 6 with those from index 1 of the other text, skipping
    // its x. A count of zero matches whatever the texts hold, as "zz" shows two lines on.
    EXPECT_TRUE(text.MatchesTextAt(6, 3, "xTXT", 1));
    EXPECT_FALSE(text.MatchesTextAt(6, 3, "xTXY", 1));
    EXPECT_TRUE(text.MatchesTextAt(0, 0, "zz", 0));
    EXPECT_TRUE(text.MatchesCharactersAt(5, "x.TXT", 1));
    // The four characters from index 5 agree, but the text ends before the S.
    EXPECT_FALSE(text.MatchesCharactersAt(5, ".TXTS", 0));
}

TEST(PrimitiveTextOperations, CountingAndFindingCharacters)
{
    const PRIMITIVE_TEXT text("  a,b,c");
    EXPECT_EQ(text.CountCharacter(','), 2);
    EXPECT_EQ(text.GetLeadingSpaceCount(), 2);
    EXPECT_TRUE(text.HasCharacter('c'));
    // The terminating zero counts as present here, unlike in the tests for the first and last
    // character.
    EXPECT_TRUE(text.HasCharacter(0));
    EXPECT_FALSE(text.HasCharacter('z'));
    INT32 index = 0;
    EXPECT_TRUE(text.FindCharacter(index, ','));
    EXPECT_EQ(index, 3);
    EXPECT_TRUE(text.FindCharacterFrom(index, ',', 4));
    EXPECT_EQ(index, 5);
    EXPECT_FALSE(text.FindCharacter(index, 'z'));
    // A failed search overwrites the earlier index with NO_INDEX, so a caller cannot go on using
    // the previous hit by mistake.
    EXPECT_EQ(index, NO_INDEX);
    // The only a stands at index 2, before the start of this search.
    EXPECT_FALSE(text.FindCharacterFrom(index, 'a', 3));
    EXPECT_EQ(index, NO_INDEX);
}

TEST(PrimitiveTextOperations, Extracting)
{
    const PRIMITIVE_TEXT text("key=value");
    EXPECT_EQ(ToString(text.GetTextRange(1, 2)), "ey");
    EXPECT_EQ(ToString(text.GetLeftText(3)), "key");
    EXPECT_EQ(ToString(text.GetTrailingText(5)), "value");
    EXPECT_EQ(ToString(text.GetTextFromIndex(4)), "value");
    EXPECT_EQ(ToString(text.GetTextBeforeCharacter('=')), "key");
    EXPECT_EQ(ToString(text.GetTextAfterCharacter('=')), "value");
    // When the character does not occur, the part before it is the whole text and the part after
    // it is empty. The copy below must also replace the old content of its target instead of
    // leaving it.
    EXPECT_EQ(ToString(text.GetTextBeforeCharacter('#')), "key=value");
    PRIMITIVE_TEXT out("old");
    text.CopyTextAfterCharacter(out, '#');
    EXPECT_EQ(out.GetCharacterCount(), 0);
    EXPECT_TRUE(out.IsValid());

    // A text may copy a range of itself.
    PRIMITIVE_TEXT self("abcdef");
    self.CopyTextRange(self, 2, 3);
    EXPECT_EQ(ToString(self), "cde");
    EXPECT_TRUE(self.IsValid());
}

TEST(PrimitiveTextOperations, CopyLineAlwaysEndsWithOneLineFeed)
{
    const PRIMITIVE_TEXT text("first\nsecond\nlast");
    struct CASE
    {
        INT32 Index;
        const char *Line;
    };
    // A line feed belongs to the line it ends, so index 5 still gives the first line and 6 the
    // second. The last line has no line feed of its own and receives one. Index 17 equals the
    // length of the text and still selects the last line.
    const CASE cases[] = {{0, "first\n"},  {5, "first\n"}, {6, "second\n"},
                          {9, "second\n"}, {15, "last\n"}, {17, "last\n"}};
    PRIMITIVE_TEXT line;
    for (const CASE &tested : cases)
    {
        text.CopyLine(line, tested.Index);
        EXPECT_EQ(ToString(line), tested.Line) << tested.Index;
    }
    PRIMITIVE_TEXT().CopyLine(line, 0);
    EXPECT_EQ(ToString(line), "\n");
}

TEST(PrimitiveTextOperations, GetLineAtKeepsTheLineAsItStands)
{
    const PRIMITIVE_TEXT text("first\nsecond\nlast");
    struct CASE
    {
        INT32 Index;
        const char *Line;
    };
    // Unlike CopyLine, nothing is added to the last line. An index far beyond the end, such as 40,
    // also gives the last line, and an empty text gives an empty one.
    const CASE cases[] = {{0, "first\n"}, {5, "first\n"}, {9, "second\n"}, {15, "last"}, {40, "last"}};
    for (const CASE &tested : cases)
        EXPECT_EQ(ToString(text.GetLineAt(tested.Index)), tested.Line) << tested.Index;
    EXPECT_EQ(ToString(PRIMITIVE_TEXT().GetLineAt(0)), "");
}

TEST(PrimitiveTextOperations, FieldCounts)
{
    struct CASE
    {
        const char *Text;
        char Separator, Quote, Open, Close;
        const char *Terminator;
        INT32 FieldCount;
        INT32 EndIndex;
    };
    // An empty text has no fields, but each separator opens another one, so "," has two and "a,b,"
    // three. Separators inside quotes or brackets do not count. The scan ends at the terminator,
    // at a closing bracket that was never opened, or at the end of the text, and the last column
    // is the index where it stopped: 4 for "a,b // c,d", where the slashes begin.
    const CASE cases[] = {
        {"", ',', 0, 0, 0, nullptr, 0, 0},
        {"abc", ',', 0, 0, 0, nullptr, 1, 3},
        {"a,b,", ',', 0, 0, 0, nullptr, 3, 4},
        {"a,'b,c',d", ',', '\'', 0, 0, nullptr, 3, 9},
        {"f(a,b),c", ',', 0, '(', ')', nullptr, 2, 8},
        {"a),b", ',', 0, '(', ')', nullptr, 1, 1},
        {"a,b // c,d", ',', 0, 0, 0, "//", 2, 4},
        {"// a,b", ',', 0, 0, 0, "//", 0, 0},
        {"'a//b',c", ',', '\'', 0, 0, "//", 2, 8},
        {",", ',', 0, 0, 0, nullptr, 2, 1},
    };
    for (const CASE &tested : cases)
    {
        INT32 end_index = -1;
        const PRIMITIVE_TEXT text(tested.Text);
        EXPECT_EQ(text.GetFieldCount(tested.Separator, tested.Quote, 0, tested.Terminator, tested.Open,
                                     tested.Close, &end_index),
                  tested.FieldCount)
            << tested.Text;
        EXPECT_EQ(end_index, tested.EndIndex) << tested.Text;
    }
}

TEST(PrimitiveTextOperations, FieldsKeepTheirQuotesEscapesAndBrackets)
{
    struct CASE
    {
        const char *Text;
        INT32 FieldIndex;
        char Separator, Quote, Escape, Open, Close;
        const char *Field;
    };
    // A field is copied as written, with its quotes, escapes and spaces. The escaped quote in the
    // fourth case leaves the quoted part open, so the comma after it does not split. A field that
    // does not exist comes back empty, just like the empty field in "a,,c"; telling them apart
    // takes GetFieldCount.
    const CASE cases[] = {
        {"a,'b,c',d", 1, ',', '\'', 0, 0, 0, "'b,c'"},
        {"a,'b,c',d", 2, ',', '\'', 0, 0, 0, "d"},
        {"f(a,b),c", 0, ',', 0, 0, '(', ')', "f(a,b)"},
        {"\"a^\",b\",c", 0, ',', '"', '^', 0, 0, "\"a^\",b\""},
        {"x = 1", 1, '=', 0, 0, 0, 0, " 1"},
        {"a,,c", 1, ',', 0, 0, 0, 0, ""},
        {"a,b", 2, ',', 0, 0, 0, 0, ""},
        {"a),b", 1, ',', 0, 0, '(', ')', ""},
    };
    for (const CASE &tested : cases)
    {
        // The earlier content makes sure that an empty field really clears the target.
        PRIMITIVE_TEXT field("previous");
        PRIMITIVE_TEXT(tested.Text)
            .CopyField(field, tested.FieldIndex, tested.Separator, tested.Quote, tested.Escape, nullptr,
                       tested.Open, tested.Close);
        EXPECT_EQ(ToString(field), tested.Field) << tested.Text << " field " << tested.FieldIndex;
    }
    INT32 end_index = -1;
    // The backslash is an ordinary separator here because the escape character is zero. The end
    // index names the separator after the field: "path" fills 0 to 3, "to" fills 5 and 6, and the
    // next backslash stands at 7.
    EXPECT_EQ(ToString(PRIMITIVE_TEXT("path\\to\\file").GetField(1, '\\', 0, 0, nullptr, 0, 0, &end_index)),
              "to");
    EXPECT_EQ(end_index, 7);
}

TEST(PrimitiveTextOperations, FindTextRules)
{
    struct CASE
    {
        const char *Text;
        const char *Pattern;
        bool ItIsWholeWord;
        char Quote;
        const char *Terminator;
        bool ItIsFound;
        INT32 Index;
    };
    // A whole word must not touch another word character on either side: in "cats cat" the hit at
    // 0 is refused because of the s, and the one at 5 is taken. A terminator hides text only up to
    // the end of its line, so in the case with the line feed the x at 5 is skipped and the one at
    // 7 found. Inside quotes the terminator has no effect.
    const CASE cases[] = {
        {"a cat.", "cat", true, 0, nullptr, true, 2},  {"concat", "cat", true, 0, nullptr, false, 0},
        {"concat", "cat", false, 0, nullptr, true, 3}, {"cats cat", "cat", true, 0, nullptr, true, 5},
        {"'x'", "x", false, '\'', nullptr, false, 0},  {"'y' x", "x", false, '\'', nullptr, true, 4},
        {"a // x\nx", "x", false, 0, "//", true, 7},   {"a // x", "x", false, 0, "//", false, 0},
        {"'//' x", "x", false, '\'', "//", true, 5},   {"abc", "abcd", false, 0, nullptr, false, 0},
        {"", "a", false, 0, nullptr, false, 0},
    };
    for (const CASE &tested : cases)
    {
        INT32 index = -1;
        const bool it_is_found = PRIMITIVE_TEXT(tested.Text)
                                     .FindTextAnywhere(index, tested.Pattern, tested.ItIsWholeWord,
                                                       tested.Quote, 0, tested.Terminator);
        EXPECT_EQ(it_is_found, tested.ItIsFound) << tested.Text << " / " << tested.Pattern;
        // The index is compared only after a hit; the zeros in the failing rows are fillers and
        // promise nothing about its value.
        if (tested.ItIsFound)
        {
            EXPECT_EQ(index, tested.Index) << tested.Text << " / " << tested.Pattern;
        }
    }
}

TEST(PrimitiveTextOperations, FindTextInRangesAndEscapes)
{
    const PRIMITIVE_TEXT text("ab ab ab");
    INT32 index = -1;
    // The range covers indices 1 to 5, which leaves only the middle pair complete. The range from
    // 4 to 6 below holds the last a but not its b, so the match does not fit and the search fails.
    EXPECT_TRUE(text.FindText(index, "ab", 1, 5));
    EXPECT_EQ(index, 3);
    EXPECT_FALSE(text.FindText(index, "ab", 4, 3));
    EXPECT_TRUE(text.FindTextFrom(index, "ab", 4));
    EXPECT_EQ(index, 6);
    // The whole-word rule looks at the character before only past the start of the range.
    EXPECT_TRUE(PRIMITIVE_TEXT("xcat").FindText(index, "cat", 1, 3, true));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(PRIMITIVE_TEXT("fat cat").FindWord(index, "cat"));
    EXPECT_EQ(index, 4);
    // An escaped quote does not end the quoted part.
    EXPECT_TRUE(PRIMITIVE_TEXT("\"a^\" x\" x").FindTextAnywhere(index, "x", false, '"', '^'));
    EXPECT_EQ(index, 8);
}

TEST(PrimitiveTextOperations, ReplaceText)
{
    struct CASE
    {
        const char *Text;
        const char *Pattern;
        const char *Replacement;
        bool ItIsWholeWord;
        char Quote;
        const char *Terminator;
        const char *Result;
        INT32 Count;
    };
    // The rules for words, quotes and terminators are those of the search, and the result counts
    // the replacements made. Four a's replaced by ten characters each let the text grow from 4 to
    // 40, while an empty replacement shrinks it. An empty pattern replaces nothing, as it would
    // otherwise match everywhere without advancing.
    const CASE cases[] = {
        {"a a a", "a", "bb", false, 0, nullptr, "bb bb bb", 3},
        {"a # a", "a", "bb", false, 0, "#", "bb # a", 1},
        {"a # a\na", "a", "b", false, 0, "#", "b # a\na", 1},
        {"cat concat cat", "cat", "dog", true, 0, nullptr, "dog concat dog", 2},
        {"concat cat", "cat", "dog", true, 0, nullptr, "concat dog", 1},
        {"concat cats", "cat", "dog", true, 0, nullptr, "concat cats", 0},
        {"x 'x' x", "x", "y", false, '\'', nullptr, "y 'x' y", 2},
        {"'#' a", "a", "b", false, '\'', "#", "'#' b", 1},
        {"aaaa", "a", "bbbbbbbbbb", false, 0, nullptr, "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", 4},
        {"remove me", " me", "", false, 0, nullptr, "remove", 1},
        {"abc", "", "x", false, 0, nullptr, "abc", 0},
        {"", "a", "b", false, 0, nullptr, "", 0},
    };
    for (const CASE &tested : cases)
    {
        PRIMITIVE_TEXT text(tested.Text);
        EXPECT_EQ(text.ReplaceText(tested.Pattern, tested.Replacement, tested.ItIsWholeWord, tested.Quote, 0,
                                   tested.Terminator),
                  tested.Count)
            << tested.Text;
        EXPECT_EQ(ToString(text), tested.Result) << tested.Text;
        EXPECT_TRUE(text.IsValid());
    }
    PRIMITIVE_TEXT text("\"a^\"a\" a");
    EXPECT_EQ(text.ReplaceText("a", "b", false, '"', '^'), 1);
    EXPECT_EQ(ToString(text), "\"a^\"a\" b");
    PRIMITIVE_TEXT word("a.a aa");
    // The point separates words, so both a's around it are replaced, while the pair "aa" is one
    // word and stays.
    EXPECT_EQ(word.ReplaceWord("a", "b"), 2);
    EXPECT_EQ(ToString(word), "b.b aa");
    // The pattern may be the text itself.
    PRIMITIVE_TEXT self("same");
    EXPECT_EQ(self.ReplaceText(self, "new"), 1);
    EXPECT_EQ(ToString(self), "new");
    PRIMITIVE_TEXT doubled("ab");
    // The replacement is the text being edited, so its characters must be taken as they were
    // before the change: "ab" in place of the a, followed by the old b, gives "abb".
    EXPECT_EQ(doubled.ReplaceText("a", doubled), 1);
    EXPECT_EQ(ToString(doubled), "abb");
}

TEST(PrimitiveTextOperations, RangeReplacements)
{
    PRIMITIVE_TEXT text("aXaXaXa");
    EXPECT_EQ(text.ReplaceFirst("X", "--"), 1);
    EXPECT_EQ(ToString(text), "a--aXaXa");
    text = "aXaXaXa";
    // The X's stand at 1, 3 and 5. Index 2 with count 3 covers 2 to 4 and so reaches only the
    // middle one, although the replacement makes the text longer.
    EXPECT_EQ(text.ReplaceAllInRange("X", "yy", 2, 3), 1);
    EXPECT_EQ(ToString(text), "aXayyaXa");
    text = "aXaXaXa";
    EXPECT_EQ(text.ReplaceAllFromIndex("X", "", 2), 2);
    EXPECT_EQ(ToString(text), "aXaaa");
    text = "aXaXaXa";
    EXPECT_EQ(text.ReplaceFirstFromIndex("X", "Y", 2), 1);
    EXPECT_EQ(ToString(text), "aXaYaXa");
    text = "aXaXaXa";
    // First means first within the range: indices 4 to 6 hold only the X at 5.
    EXPECT_EQ(text.ReplaceFirstInRange("X", "Y", 4, 3), 1);
    EXPECT_EQ(ToString(text), "aXaXaYa");
    // A replacement that holds the pattern is not replaced again.
    text = "xx";
    EXPECT_EQ(text.ReplaceAllInRange("x", "xx", 0, 2), 2);
    EXPECT_EQ(ToString(text), "xxxx");
    EXPECT_EQ(text.ReplaceAllInRange("", "y", 0, 4), 0);
    // Five characters cannot fit into a range of four, so nothing is replaced.
    EXPECT_EQ(text.ReplaceAllInRange("xxxxx", "y", 0, 4), 0);
}

TEST(PrimitiveTextOperations, ExchangeAndCharacterEdits)
{
    PRIMITIVE_TEXT text("left right left");
    // Replacing left by right and then right by left would leave "left" three times. The third
    // argument does not occur in the text and can stand in for one word during the swap. The count
    // covers both directions, two and one.
    EXPECT_EQ(text.ExchangeTexts("left", "right", "@@"), 3);
    EXPECT_EQ(ToString(text), "right left right");

    text = "a.b.c";
    EXPECT_EQ(text.ReplaceCharacter('.', '\\'), 2);
    EXPECT_EQ(ToString(text), "a\\b\\c");
    text.RemoveCharacter('\\');
    EXPECT_EQ(ToString(text), "abc");
    text = "xxx";
    text.RemoveCharacter('x');
    EXPECT_EQ(text.GetCharacterCount(), 0);
    // Removing the last character leaves no item array behind, not merely a count of zero.
    EXPECT_EQ(text.GetItemArray(), nullptr);
}

TEST(PrimitiveTextOperations, CutAtTerminator)
{
    struct CASE
    {
        const char *Text;
        const char *Result;
    };
    // The cut falls exactly at the terminator, so the space before it remains. A terminator inside
    // quotes is passed over, and an escaped quote keeps the quoted part open up to the next plain
    // one. A single slash is not a terminator, even as the last character, where there is no
    // second one to compare.
    const CASE cases[] = {
        {"value = 3 // comment", "value = 3 "},
        {"\"a // b\" // c", "\"a // b\" "},
        {"\"a ^\" // b\" // c", "\"a ^\" // b\" "},
        {"no comment", "no comment"},
        {"// all", ""},
        {"a / b \"//\"", "a / b \"//\""},
        {"a /", "a /"},
        {"", ""},
    };
    for (const CASE &tested : cases)
    {
        PRIMITIVE_TEXT text(tested.Text);
        text.CutAtTerminator("//", '"', '^');
        EXPECT_EQ(ToString(text), tested.Result) << tested.Text;
    }
}

TEST(PrimitiveTextOperations, DifferenceReport)
{
    const PRIMITIVE_TEXT first("same\nuse old here\nsame\nold\n");
    const PRIMITIVE_TEXT second("same\nuse new here\nsame\nnew\n");
    PRIMITIVE_TEXT report;
    report.SetDifferenceText(first, second, "old", "new", "line ", ":");
    EXPECT_EQ(ToString(report), "line 2:\n< use old here\n> use new here\nline 4:\n< old\n> new\n");

    // Equal texts must also clear the report that the previous call left in the same object.
    report.SetDifferenceText(first, first, "old", "new", "line ", ":");
    EXPECT_EQ(report.GetCharacterCount(), 0);
    // A difference old and new do not explain still ends the walk.
    report.SetDifferenceText("ab", "xy", "q", "q", "", "");
    EXPECT_EQ(ToString(report), "1\n< ab\n> xy\n");
}
