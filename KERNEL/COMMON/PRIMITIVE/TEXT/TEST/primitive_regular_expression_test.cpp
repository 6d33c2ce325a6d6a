/*
 * Checks how patterns are parsed, matched and searched, with '#' standing for one arbitrary
 * character by default and '\' as the escape. Tables of pattern, text and expected result drive
 * the larger tests, while shorter ones step through a single expression object. That object keeps
 * the pattern together with figures derived from it, and the tests follow when those figures
 * become stale and when matching or Prepare renews them. The search tests pin down where a range
 * begins and ends, since anchors and restarts depend on the searched range and not on the whole
 * text. The last tests bound the work spent on patterns that backtrack heavily.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_regular_expression.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace
{
typedef std::vector<std::pair<INT32, INT32>> RANGE_LIST;

// Turns the table into plain pairs of first index and length, so that one EXPECT_EQ can compare a
// whole result, including its order and the number of matches.
RANGE_LIST GetRanges(const PRIMITIVE_TEXT_RANGE_TABLE &range_table)
{
    RANGE_LIST range_list;
    for (INT32 index = 0; index < range_table.GetItemCount(); ++index)
        range_list.emplace_back(range_table[index].FirstItemIndex, range_table[index].ItemCount);
    return range_list;
}

// Besides returning the ranges, each call checks that the returned flag agrees with the table:
// true goes with at least one range, false with an empty table.
RANGE_LIST FindAll(const char *pattern, const char *text, bool overlapping)
{
    PRIMITIVE_REGULAR_EXPRESSION expression(pattern);
    PRIMITIVE_TEXT_RANGE_TABLE range_table;
    const bool it_found = expression.FindAll(PRIMITIVE_TEXT(text), overlapping, range_table);
    EXPECT_EQ(it_found, range_table.GetItemCount() != 0);
    return GetRanges(range_table);
}
} // namespace

TEST(PrimitiveRegularExpression, WholeMatchesFollowTheSyntax)
{
    struct CASE
    {
        const char *Pattern;
        const char *Text;
        bool ItMatches;
    };
    // A whole match must use up the complete text, so "cat|dog" rejects "catdog" although both
    // halves match separately. An empty alternative is legal, which lets "a|" accept the empty
    // text. Malformed patterns match nothing: "[]a" has an empty set and "ab\" ends in an escape
    // with nothing after it. In "#*c" against "abcc" the repetition can take four characters and
    // must then return one for the final c, while "#+#+#+" needs at least three characters and
    // fails on two.
    const CASE cases[] = {
        {"ab*c", "ac", true},
        {"ab*c", "abc", true},
        {"ab*c", "abbbc", true},
        {"ab*c", "abbxc", false},
        {"ab+c", "ac", false},
        {"ab+c", "abbc", true},
        {"ab?c", "ac", true},
        {"ab?c", "abbc", false},
        {"a#c", "abc", true},
        {"a#c", "a#c", true},
        {"a\\#c", "a#c", true},
        {"a\\#c", "abc", false},
        {"[xyz]1", "y1", true},
        {"[xyz]1", "a1", false},
        {"[^xyz]1", "a1", true},
        {"[^xyz]1", "x1", false},
        {"[]a", "a", false},
        {"[ab]*c", "abbac", true},
        {"cat|dog", "dog", true},
        {"cat|dog", "cat", true},
        {"cat|dog", "cow", false},
        {"cat|dog", "catdog", false},
        {"a|", "", true},
        {"^ab$", "ab", true},
        {"a$b", "ab", false},
        {"", "", true},
        {"", "a", false},
        {"abc", "abc", true},
        {"abc", "abcd", false},
        {"ab\\", "ab", false},
        // Backtracking: a greedy term gives characters back to the rest of the pattern.
        {"#*c", "abcc", true},
        {"a#*b#*c", "aXbYbZc", true},
        {"#?c", "c", true},
        {"a?a", "a", true},
        {"[ab]+b", "ab", true},
        {"#*ab", "abab", true},
        {"#+#+#+", "ab", false},
        {"x#*y", "xyyy", true},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(std::string(test_case.Pattern) + " / " + test_case.Text);
        PRIMITIVE_REGULAR_EXPRESSION expression(test_case.Pattern);
        EXPECT_EQ(expression.IsMatching(PRIMITIVE_TEXT(test_case.Text)), test_case.ItMatches);
    }
}

// The leftmost position wins first, and only then the longest alternative at that position. For
// "a|ab|abc" in "xabcd" the three alternatives match at index 1, and the result has length 3
// although the shorter ones stand earlier in the pattern. "b#*b" in "abcbdb" runs from index 1 to
// the last b at index 5, giving length 5.
TEST(PrimitiveRegularExpression, FindReportsTheFirstPositionAndTheLongestAlternative)
{
    struct CASE
    {
        const char *Pattern;
        const char *Text;
        INT32 Index;
        INT32 Length;
    };
    const CASE cases[] = {
        {"cat|dog", "hotdog", 3, 3}, {"ab*", "xabbbc", 1, 4}, {"a|ab|abc", "xabcd", 1, 3},
        {"b#*b", "abcbdb", 1, 5},    {"$", "ab", 2, 0},       {"x*", "ab", 0, 0},
        {"c$", "abc", 2, 1},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(std::string(test_case.Pattern) + " / " + test_case.Text);
        PRIMITIVE_REGULAR_EXPRESSION expression(test_case.Pattern);
        // No case expects -1, so a Find that returned true without setting its results would be
        // noticed.
        INT32 index = -1;
        INT32 length = -1;
        ASSERT_TRUE(expression.Find(PRIMITIVE_TEXT(test_case.Text), index, length));
        EXPECT_EQ(index, test_case.Index);
        EXPECT_EQ(length, test_case.Length);
    }
    // The '^' anchor refers to the start of the searched range. Searching "ab" from 0 fails, but
    // from 1 the b stands at the start of the range. The reported index still counts from the
    // beginning of the text, hence 1 and not 0.
    PRIMITIVE_REGULAR_EXPRESSION expression("^b");
    INT32 index = 0;
    INT32 length = 0;
    EXPECT_FALSE(expression.Find(PRIMITIVE_TEXT("ab"), index, length));
    EXPECT_TRUE(expression.FindFrom(PRIMITIVE_TEXT("ab"), 1, index, length));
    EXPECT_EQ(index, 1);
}

TEST(PrimitiveRegularExpression, FindAllRestartsItsRangeAfterEachMatch)
{
    EXPECT_EQ(FindAll("ab$", "abab", false), (RANGE_LIST{{2, 2}}));
    // After the match at 0 the remaining range starts at 2, where '^' holds again, so the second
    // "ab" is found too. '$' in the line before stays tied to the end of the text and accepts only
    // the last pair.
    EXPECT_EQ(FindAll("^ab", "abab", false), (RANGE_LIST{{0, 2}, {2, 2}}));
    EXPECT_EQ(FindAll("aa", "aaaa", false), (RANGE_LIST{{0, 2}, {2, 2}}));
    // With overlapping on, the next search starts one character after the previous match began
    // instead of after its end. That gives starts 0, 1 and 2 in "aaaa", and none at 3 because only
    // one character is left there.
    EXPECT_EQ(FindAll("aa", "aaaa", true), (RANGE_LIST{{0, 2}, {1, 2}, {2, 2}}));
    EXPECT_EQ(FindAll("x", "abc", false), RANGE_LIST{});
}

// An empty match does not advance by its own length, so the search has to step one character on or
// it would repeat forever. The position after the last character is still tried. In "abb" the
// pattern "b*" gives an empty match at 0, takes both b's at 1, and ends with an empty match at 3.
TEST(PrimitiveRegularExpression, EmptyMatchesStillMoveFindAllOn)
{
    EXPECT_EQ(FindAll("", "ab", false), (RANGE_LIST{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(FindAll("b*", "abb", false), (RANGE_LIST{{0, 0}, {1, 2}, {3, 0}}));
    EXPECT_EQ(FindAll("$", "ab", true), (RANGE_LIST{{2, 0}}));
}

TEST(PrimitiveRegularExpression, RangesOutsideTheTextMatchNothing)
{
    // This pattern accepts an arbitrary run of characters, even an empty one, so a false result
    // below can come only from the check of the range.
    PRIMITIVE_REGULAR_EXPRESSION expression("#*");
    const PRIMITIVE_TEXT text("abc");
    INT32 index = 0;
    INT32 length = 0;
    PRIMITIVE_TEXT_RANGE_TABLE range_table;
    // A leftover entry shows that FindAllInRange empties the table even when it rejects the range.
    range_table.AppendRange(7, 7);
    EXPECT_FALSE(expression.FindInRange(text, -1, 2, index, length));
    EXPECT_FALSE(expression.FindInRange(text, 1, -1, index, length));
    EXPECT_FALSE(expression.FindInRange(text, 2, 2, index, length));
    EXPECT_FALSE(expression.FindFrom(text, 4, index, length));
    EXPECT_FALSE(expression.IsMatchingRange(text, 0, 4));
    // Index plus count does not fit a signed 32-bit integer here, so a bounds check that simply
    // adds the two would overflow instead of rejecting the range.
    EXPECT_FALSE(expression.FindAllInRange(text, 0x7FFFFFFF, 2, false, range_table));
    EXPECT_TRUE(range_table.IsEmpty());
    EXPECT_TRUE(expression.IsMatchingRange(text, 1, 2));
    // A start equal to the text length is a valid empty range, while the start of 4 tried above
    // lies outside the three characters.
    EXPECT_TRUE(expression.IsMatchingFrom(text, 3));
}

TEST(PrimitiveRegularExpression, ChangedCharactersTakeEffectAtTheNextMatch)
{
    PRIMITIVE_REGULAR_EXPRESSION expression("a.c");
    const PRIMITIVE_TEXT text("abc");
    EXPECT_FALSE(expression.IsMatching(text));
    // Matching prepares a changed pattern first and clears the flag. Changing a special character
    // sets it again, because the same pattern text now has another meaning: '.' was a literal
    // before and matches the b afterwards.
    EXPECT_FALSE(expression.GetPatternWasChanged());
    expression.SetAnyCharacter('.');
    EXPECT_TRUE(expression.GetPatternWasChanged());
    EXPECT_TRUE(expression.IsMatching(text));

    expression.SetUnionCharacter('/');
    // Assigning new pattern text leaves the chosen special characters in place, so '/' separates
    // the alternatives "x" and "abc". Appending d turns the second into "abcd", which no longer
    // fits.
    expression = "x/abc";
    EXPECT_TRUE(expression.IsMatching(text));
    expression.AppendCharacter('d');
    EXPECT_TRUE(expression.GetPatternWasChanged());
    EXPECT_FALSE(expression.IsMatching(text));
    EXPECT_EQ(expression.GetAnyCharacter(), '.');
}

// The counts are sums over the pattern for a reference length of 10. In "ab*c" the minimum is
// 1+0+1 = 2 and the maximum 1+10+1 = 12. '*' and '+' count as multiple matches, '?' does not. With
// alternatives the sums run over both, so "cat|dog" gives 6 and not 3.
TEST(PrimitiveRegularExpression, PrepareFindsCountsHeadAndTail)
{
    struct CASE
    {
        const char *Pattern;
        INT32 Minimum;
        INT32 Maximum;
        INT32 MultipleMatchCount;
        bool ItHasMultipleTerms;
        const char *HeaderText;
        INT32 HeaderPatternCharacterCount;
        const char *TrailerText;
        INT32 TrailerPatternCharacterCount;
    };
    // Head and tail are the literal runs at the two ends. Their texts have the escapes removed,
    // but the pattern counts include them: "\#x" gives the text "#x" and the count 3. An anchor or
    // a repeated term at an end leaves that side empty, as "^ab$" and "a+b?#" show.
    const CASE cases[] = {
        {"ab*c", 2, 12, 1, false, "a", 1, "c", 1},
        {"\\#x[ab]y\\$", 5, 5, 0, false, "#x", 3, "y$", 3},
        {"a+b?#", 2, 12, 1, false, "", 0, "", 0},
        {"^ab$", 2, 2, 0, false, "", 0, "", 0},
        {"cat|dog", 6, 6, 0, true, "cat|dog", 7, "", 0},
        {"a#b#cd", 6, 6, 0, false, "a", 1, "cd", 2},
        {"", 0, 0, 0, false, "", 0, "", 0},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Pattern);
        PRIMITIVE_REGULAR_EXPRESSION expression(test_case.Pattern);
        expression.Prepare(10);
        EXPECT_FALSE(expression.GetPatternWasChanged());
        EXPECT_EQ(expression.GetReferenceCharacterCount(), 10);
        EXPECT_EQ(expression.GetMinimumReferenceCharacterMatchingCount(), test_case.Minimum);
        EXPECT_EQ(expression.GetMaximumReferenceCharacterMatchingCount(), test_case.Maximum);
        EXPECT_EQ(expression.GetMultipleMatchCount(), test_case.MultipleMatchCount);
        EXPECT_EQ(expression.GetPatternHasMultipleTerms(), test_case.ItHasMultipleTerms);
        EXPECT_STREQ(expression.GetHeaderText().GetCharacters(), test_case.HeaderText);
        EXPECT_EQ(expression.GetHeaderPatternCharacterCount(), test_case.HeaderPatternCharacterCount);
        EXPECT_STREQ(expression.GetTrailerText().GetCharacters(), test_case.TrailerText);
        EXPECT_EQ(expression.GetTrailerPatternCharacterCount(), test_case.TrailerPatternCharacterCount);
    }
}

// Each unbounded repetition adds the reference count to the maximum, so "a*b+c" gives 10+10+1 = 21
// and then 4+4+1 = 9. The minimum of 0+1+1 = 2 does not depend on that count.
TEST(PrimitiveRegularExpression, PrepareForANewCountMovesOnlyTheMaximum)
{
    PRIMITIVE_REGULAR_EXPRESSION expression("a*b+c");
    expression.Prepare(10);
    EXPECT_EQ(expression.GetMaximumReferenceCharacterMatchingCount(), 21);
    expression.Prepare(4);
    EXPECT_EQ(expression.GetMaximumReferenceCharacterMatchingCount(), 9);
    EXPECT_EQ(expression.GetMinimumReferenceCharacterMatchingCount(), 2);
    EXPECT_EQ(expression.GetReferenceCharacterCount(), 4);
}

// The copy constructor takes over the special characters and the prepared figures, so the copy
// needs no new Prepare. Assign takes only the pattern text: the target keeps its own '#' and is
// marked as changed, because its old figures belong to the old pattern.
TEST(PrimitiveRegularExpression, CopiesKeepCharactersAndAssignmentKeepsThem)
{
    PRIMITIVE_REGULAR_EXPRESSION expression("a.c");
    expression.SetAnyCharacter('.');
    expression.Prepare(3);
    const PRIMITIVE_REGULAR_EXPRESSION copy(expression);
    EXPECT_TRUE(copy.IsEqualToCharacters("a.c"));
    EXPECT_EQ(copy.GetAnyCharacter(), '.');
    EXPECT_FALSE(copy.GetPatternWasChanged());
    EXPECT_EQ(copy.GetMinimumReferenceCharacterMatchingCount(), 3);

    PRIMITIVE_REGULAR_EXPRESSION other("x#");
    other.Assign(expression);
    EXPECT_TRUE(other.IsEqualToCharacters("a.c"));
    EXPECT_EQ(other.GetAnyCharacter(), '#');
    EXPECT_TRUE(other.GetPatternWasChanged());
    // Self-assignment must not clear the text before reading it.
    other.Assign(other);
    EXPECT_TRUE(other.IsEqualToCharacters("a.c"));
}

// The text holds no b, so a plain backtracking search would try an enormous number of ways to
// divide 200 characters among eight repetitions before failing.
TEST(PrimitiveRegularExpression, HostilePatternsFinishQuickly)
{
    PRIMITIVE_TEXT text;
    for (INT32 index = 0; index < 200; ++index)
        text.AppendCharacter('a');
    PRIMITIVE_REGULAR_EXPRESSION expression("#*#*#*#*#*#*#*#*b");
    INT32 index = 0;
    INT32 length = 0;
    EXPECT_FALSE(expression.Find(text, index, length));
    EXPECT_FALSE(expression.IsMatching(text));
    expression = "a*a*a*a*a*a*a*a*";
    EXPECT_TRUE(expression.IsMatching(text));
    text.AppendCharacter('b');
    EXPECT_FALSE(expression.IsMatching(text));
}

// Repetitions that backtrack against each other give no match past the step bound of one
// search, with an error, instead of a search that never ends; a plain search stays well inside.
TEST(PrimitiveRegularExpression, SearchesEndWithinTheirSteps)
{
    std::string pattern;
    for (INT32 index = 0; index < 60; ++index)
        pattern += "a*";
    pattern += "b";
    // Without a b in the subject the search cannot succeed, and the sixty repetitions leave far
    // too many divisions to try them one by one.
    const std::string subject(3000, 'a');
    PRIMITIVE_REGULAR_EXPRESSION expression(pattern.c_str());
    const PRIMITIVE_TEXT text(subject.c_str());
    INT32 index = 0, length = 0;
    PRIMITIVE_TEXT_RANGE_TABLE range_table;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(expression.Find(text, index, length));
    EXPECT_EQ(TakePendingErrorMessage(), "regular expression too complex");
    EXPECT_FALSE(expression.FindAll(text, false, range_table));
    EXPECT_EQ(TakePendingErrorMessage(), "regular expression too complex");
    // The extra "a*" removes the literal b from the end of the pattern. A mere comparison with the
    // last character can therefore not settle the whole match, and the step bound has to end it.
    PRIMITIVE_REGULAR_EXPRESSION whole((pattern + "a*").c_str());
    EXPECT_FALSE(whole.IsMatching(text));
    EXPECT_EQ(TakePendingErrorMessage(), "regular expression too complex");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));

    PRIMITIVE_REGULAR_EXPRESSION plain("a+b");
    // One repetition over 3000 characters is ordinary work: it must succeed, leave no error
    // pending and return 3000+1 characters.
    EXPECT_TRUE(plain.Find(PRIMITIVE_TEXT((subject + "b").c_str()), index, length));
    EXPECT_EQ(TakePendingErrorMessage(), "");
    EXPECT_EQ(length, 3001);
}
