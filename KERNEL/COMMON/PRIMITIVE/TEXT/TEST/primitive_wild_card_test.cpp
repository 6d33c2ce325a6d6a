/*
 * Checks wild card patterns, which must cover a text from its first character to its last. The
 * pattern is itself a text that also carries its special characters: one for any run, one for a
 * single character and an optional escape. These are settings of the object, so the tests change
 * them, copy them and assign a new pattern under them.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_wild_card.h"

#include <gtest/gtest.h>

#include <string>

TEST(PrimitiveWildCard, WholeTextsMatchWholePatterns)
{
    struct CASE
    {
        const char *Pattern;
        const char *Text;
        bool ItMatches;
    };
    // An any-run may be empty, but '?' needs a character, so "a*b?" rejects "ab". A text that is
    // exactly one any-run character matches even a pattern it does not fit, as "x?" with "*"
    // shows; "**" gets no such treatment. The last row has no escape character set, so its
    // backslash is an ordinary character.
    const CASE cases[] = {
        {"*.txt", "a.txt", true},
        {"*.txt", ".txt", true},
        {"*.txt", "a.txt.bak", false},
        {"*.txt", "a.txt.txt", true},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"a*", "a", true},
        {"", "", true},
        {"", "a", false},
        {"*", "", true},
        {"*", "anything", true},
        {"**", "", true},
        {"x?", "*", true},
        {"x", "**", false},
        {"A*", "abc", false},
        {"*b*d", "abcbd", true},
        {"*b*d", "abcbe", false},
        {"a*b*c", "aXbYc", true},
        {"a*b?", "ab", false},
        {"a\\*", "a\\b", true},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(std::string(test_case.Pattern) + " / " + test_case.Text);
        const PRIMITIVE_WILD_CARD wild_card(test_case.Pattern);
        EXPECT_EQ(wild_card.IsMatching(PRIMITIVE_TEXT(test_case.Text)), test_case.ItMatches);
    }
}

TEST(PrimitiveWildCard, TheEscapeCharacterMakesTheNextCharacterLiteral)
{
    struct CASE
    {
        const char *Pattern;
        const char *Text;
        bool ItMatches;
    };
    // An escaped backslash is a literal one, so the '*' behind it is still a wild card and "\xy"
    // matches. A pattern that ends in a lone escape matches neither "a" nor "a\".
    const CASE cases[] = {
        {"a\\*", "a*", true},    {"a\\*", "ab", false}, {"a\\?", "a?", true},  {"a\\?", "ab", false},
        {"\\\\*", "\\xy", true}, {"a\\", "a", false},   {"a\\", "a\\", false}, {"*\\", "ab", false},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(std::string(test_case.Pattern) + " / " + test_case.Text);
        PRIMITIVE_WILD_CARD wild_card(test_case.Pattern);
        wild_card.SetEscapeCharacter('\\');
        EXPECT_EQ(wild_card.IsMatching(PRIMITIVE_TEXT(test_case.Text)), test_case.ItMatches);
    }
}

TEST(PrimitiveWildCard, CopiesKeepTheCharactersAndTextAssignmentKeepsThem)
{
    PRIMITIVE_WILD_CARD wild_card("a%");
    wild_card.SetAnyRunWildCard('%');
    wild_card.SetOneCharacterWildCard('_');
    EXPECT_TRUE(wild_card.IsMatching(PRIMITIVE_TEXT("abc")));
    EXPECT_FALSE(wild_card.IsMatching(PRIMITIVE_TEXT("ba")));

    PRIMITIVE_WILD_CARD copy(wild_card);
    EXPECT_TRUE(copy.IsEqualToCharacters("a%"));
    EXPECT_EQ(copy.GetAnyRunWildCard(), '%');
    // Assigning characters replaces the pattern alone: '_' takes "x" and '%' takes "yz" in the
    // next match. The single-character rule follows the setting too, so "%" matches now and "*"
    // does not.
    copy = "_b%";
    EXPECT_EQ(copy.GetOneCharacterWildCard(), '_');
    EXPECT_TRUE(copy.IsMatching(PRIMITIVE_TEXT("xbyz")));
    EXPECT_TRUE(copy.IsMatching(PRIMITIVE_TEXT("%")));
    EXPECT_FALSE(copy.IsMatching(PRIMITIVE_TEXT("*")));
}

TEST(PrimitiveWildCard, ManyAnyRunsStayFast)
{
    PRIMITIVE_TEXT text;
    for (INT32 index = 0; index < 2000; ++index)
        text.AppendCharacter('a');
    // Without a 'b' in the text the match must fail, and trying every way to share out 2000
    // characters among the runs would practically never end.
    const PRIMITIVE_WILD_CARD wild_card("*a*a*a*a*a*a*a*a*a*a*b");
    EXPECT_FALSE(wild_card.IsMatching(text));
    text.AppendCharacter('b');
    EXPECT_TRUE(wild_card.IsMatching(text));
}
