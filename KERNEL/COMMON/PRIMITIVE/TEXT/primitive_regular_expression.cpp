/*
 * Searches and matches texts against a pattern whose special characters are fields of the
 * expression itself. A public call checks its range, lets Prepare store the range's length as the
 * reference count that caps repeated terms, and then builds a matcher. The matcher reads the
 * pattern into terms, splits them into alternatives at union characters, and tries these by
 * backtracking, comparing literal heads and tails directly. Prepare has to run before the matcher
 * is built, because the matcher takes the reference count from the expression. One step budget is
 * passed by reference through a whole search, and running out of it raises an error instead of
 * giving a result.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_regular_expression.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <limits>
#include <unordered_set>

namespace
{
// What a term accepts. ReadTerm chooses the kind, and MakeAlternatives, MatchTerms and Accepts act
// on it.
enum REGULAR_EXPRESSION_TERM_KIND
{
    // A character, given or escaped.
    REGULAR_EXPRESSION_TERM_KIND_Literal,
    // Accepts one character, whatever it is.
    REGULAR_EXPRESSION_TERM_KIND_Any,
    // Accepts one character by its presence in, or absence from, a list in the pattern.
    REGULAR_EXPRESSION_TERM_KIND_Set,
    // Takes no character: it holds only at the start of the range being matched. Line breaks
    // inside the text play no part.
    REGULAR_EXPRESSION_TERM_KIND_StartOfLine,
    // Takes no character: it holds only at the end of the range being matched.
    REGULAR_EXPRESSION_TERM_KIND_EndOfLine,
    // Separates two alternatives. MakeAlternatives leaves it outside both, so the matcher never
    // walks over it.
    REGULAR_EXPRESSION_TERM_KIND_Union,
    // An escape character that ends the pattern: it accepts nothing.
    REGULAR_EXPRESSION_TERM_KIND_Nothing
};

// One term of a pattern as read from its characters, with its repetition bounds.
struct REGULAR_EXPRESSION_TERM
{
    REGULAR_EXPRESSION_TERM_KIND Kind;
    // The character of a literal term.
    char Character;
    // The pattern characters of the term, its cardinality character included.
    INT32 PatternCount;
    // The listed characters of a set.
    INT32 SetIndex;
    // Leaves out the negation and closing characters. It may be 0.
    INT32 SetCount;
    bool ItIsNegated;
    // The cardinality character, or the null character when the term has none.
    char Cardinality;
    // The term can stand in a literal head or tail, where Character is compared with exactly one
    // text character and no counts are tried.
    bool ItIsPlain;
    // Set for the zero-or-more and one-or-more cardinalities. Their upper bound depends on the
    // range searched, so it is not stored in the term.
    bool ItRepeatsUpToReference;
    // Repetition bounds; ItRepeatsUpToReference terms go up to the reference count.
    INT32 Minimum;
    // Stays 1 for a term that repeats up to the reference count, so the real bound has to be read
    // through GetTermMaximum.
    INT32 Maximum;
    // Sums of the bounds of the terms after this one in its alternative.
    INT64 RestMinimum;
    // Wider than the term's own bounds, because several repeated terms can each add a whole
    // reference count.
    INT64 RestMaximum;
};

typedef PRIMITIVE_PLAIN_ARRAY_OF_<REGULAR_EXPRESSION_TERM> REGULAR_EXPRESSION_TERM_ARRAY;

// Terms [FirstTermIndex, EndTermIndex) between union characters, with their sums of bounds
// and their literal head and tail.
struct REGULAR_EXPRESSION_ALTERNATIVE
{
    INT32 FirstTermIndex;
    INT32 EndTermIndex;
    // The fewest characters the alternative can take, used to refuse a position before anything is
    // compared.
    INT64 Minimum;
    // The most characters it can take under the current reference count.
    INT64 Maximum;
    INT32 HeadTermCount;
    // Stays 0 when the head already covers the whole alternative, so that no term is counted
    // twice.
    INT32 TailTermCount;
};

typedef PRIMITIVE_PLAIN_ARRAY_OF_<REGULAR_EXPRESSION_ALTERNATIVE> REGULAR_EXPRESSION_ALTERNATIVE_ARRAY;

// A cardinality character has its meaning only right after another term. At the start of a
// pattern, or after a term that already has one, ReadTerm takes it as a literal: "a**" is a
// repeated 'a' followed by a literal '*'.
bool IsCardinalityCharacter(const PRIMITIVE_REGULAR_EXPRESSION &expression, char character)
{
    return character == expression.GetZeroOrOneCardinalityCharacter() ||
           character == expression.GetZeroOrMoreCardinalityCharacter() ||
           character == expression.GetOneOrMoreCardinalityCharacter();
}

// Reads the term of the pattern at index.
REGULAR_EXPRESSION_TERM ReadTerm(const PRIMITIVE_REGULAR_EXPRESSION &expression, INT32 index)
{
    const char *pattern = expression.GetCharacters();
    const INT32 pattern_count = expression.GetCharacterCount();
    const char character = pattern[index];
    // Zeroing the term leaves it with an empty set, no negation, no repetition and rest sums of 0.
    // The branches below set only what differs.
    REGULAR_EXPRESSION_TERM term = {};
    term.Kind = REGULAR_EXPRESSION_TERM_KIND_Literal;
    term.Character = character;
    term.PatternCount = 1;
    // The roles are tested in this order, so if two roles were given the same character, the
    // earlier test would win.
    if (character == expression.GetStartOfAlphabetCharacter())
    {
        term.Kind = REGULAR_EXPRESSION_TERM_KIND_Set;
        INT32 set_index = index + 1;
        INT32 end_index = set_index;
        // Escape characters have no meaning inside a set, and a dash is an ordinary listed
        // character. Without a closing character the set runs to the end of the pattern.
        while (end_index < pattern_count && pattern[end_index] != expression.GetEndOfAlphabetCharacter())
            ++end_index;
        // The start-of-line character negates a set when it comes first. Anywhere else in the set
        // it is a listed character.
        if (set_index < end_index && pattern[set_index] == expression.GetStartOfLineCharacter())
        {
            term.ItIsNegated = true;
            ++set_index;
        }
        term.SetIndex = set_index;
        term.SetCount = end_index - set_index;
        // The closing character is counted only if it is there. For "[^ab]" at index 0, the list
        // starts at 2, end_index is 4, SetCount is 2 and PatternCount is 5.
        term.PatternCount = (end_index < pattern_count ? end_index + 1 : end_index) - index;
    }
    else if (character == expression.GetEscapeCharacter())
    {
        // The escaped character becomes a literal whatever role it has elsewhere, and both pattern
        // characters are consumed.
        if (index + 1 < pattern_count)
        {
            term.Character = pattern[index + 1];
            term.PatternCount = 2;
        }
        else
            term.Kind = REGULAR_EXPRESSION_TERM_KIND_Nothing;
    }
    else if (character == expression.GetAnyCharacter())
        term.Kind = REGULAR_EXPRESSION_TERM_KIND_Any;
    else if (character == expression.GetStartOfLineCharacter())
        term.Kind = REGULAR_EXPRESSION_TERM_KIND_StartOfLine;
    else if (character == expression.GetEndOfLineCharacter())
        term.Kind = REGULAR_EXPRESSION_TERM_KIND_EndOfLine;
    else if (character == expression.GetUnionCharacter())
        term.Kind = REGULAR_EXPRESSION_TERM_KIND_Union;

    // PatternCount covers the term alone at this point, so this is where its cardinality character
    // would stand.
    const INT32 next_index = index + term.PatternCount;
    term.Cardinality = expression.GetNullCharacter();
    const bool it_has_cardinality =
        next_index < pattern_count && IsCardinalityCharacter(expression, pattern[next_index]);
    if (it_has_cardinality)
    {
        term.Cardinality = pattern[next_index];
        // Counting the cardinality character as part of the term makes ReadTerms step over it.
        ++term.PatternCount;
    }

    term.Minimum = 1;
    term.Maximum = 1;
    if (term.Kind == REGULAR_EXPRESSION_TERM_KIND_StartOfLine ||
        term.Kind == REGULAR_EXPRESSION_TERM_KIND_EndOfLine ||
        term.Kind == REGULAR_EXPRESSION_TERM_KIND_Union)
    {
        // These terms take no text characters, so their bounds add nothing to the sums. A
        // cardinality character after one is consumed but changes nothing: "^*a" matches like
        // "^a".
        term.Minimum = 0;
        term.Maximum = 0;
    }
    else if (it_has_cardinality)
    {
        if (term.Cardinality == expression.GetZeroOrOneCardinalityCharacter())
            term.Minimum = 0;
        else
        {
            // Only the lower bound differs between the two repeating cardinalities. The upper one
            // is the reference count for both.
            term.Minimum = term.Cardinality == expression.GetZeroOrMoreCardinalityCharacter() ? 0 : 1;
            term.ItRepeatsUpToReference = true;
        }
    }

    // Plain terms are the literal head and tail; the union character counts as plain there.
    const bool it_is_plain_character =
        character != expression.GetAnyCharacter() && character != expression.GetStartOfAlphabetCharacter() &&
        character != expression.GetZeroOrMoreCardinalityCharacter() &&
        character != expression.GetStartOfLineCharacter() && character != expression.GetEndOfLineCharacter();
    term.ItIsPlain = !it_has_cardinality && term.Kind != REGULAR_EXPRESSION_TERM_KIND_Nothing &&
                     (term.PatternCount == 2 || it_is_plain_character);
    return term;
}

// Replaces the array with the terms of the whole pattern, unions included. The loop ends because a
// term consumes at least one pattern character.
void ReadTerms(const PRIMITIVE_REGULAR_EXPRESSION &expression, REGULAR_EXPRESSION_TERM_ARRAY &term_array)
{
    term_array.SetEmpty();
    INT32 index = 0;
    while (index < expression.GetCharacterCount())
    {
        const REGULAR_EXPRESSION_TERM term = ReadTerm(expression, index);
        term_array.AppendItem(term);
        index += term.PatternCount;
    }
}

// The reference count is the length of the range searched, so this cap never stops a repetition
// that the text still has room for.
INT64 GetTermMaximum(const REGULAR_EXPRESSION_TERM &term, INT32 reference_count)
{
    return term.ItRepeatsUpToReference ? INT64(reference_count) : INT64(term.Maximum);
}

// Clamps to the symmetric range of plus or minus the largest INT32, so a huge sum cannot wrap to
// the other sign when narrowed.
INT32 SaturateToInt32(INT64 value)
{
    const INT64 largest = std::numeric_limits<INT32>::max();
    return INT32(value > largest ? largest : (value < -largest ? -largest : value));
}

// Counts the plain terms at the start of [first, end) and the run of plain terms at its end
// after the first term that is not plain; when every term is plain, all of them are head.
void CountHeadAndTail(const REGULAR_EXPRESSION_TERM_ARRAY &term_array, INT32 first_term_index,
                      INT32 end_term_index, INT32 &head_term_count, INT32 &tail_term_count)
{
    INT32 term_index = first_term_index;
    while (term_index < end_term_index && term_array[term_index].ItIsPlain)
        ++term_index;
    head_term_count = term_index - first_term_index;
    tail_term_count = 0;
    // With only plain terms the head already holds them all. Going on would count the same terms
    // as tail too.
    if (term_index == end_term_index)
        return;
    while (tail_term_count < end_term_index - term_index &&
           term_array[end_term_index - 1 - tail_term_count].ItIsPlain)
        ++tail_term_count;
}

// Splits the terms at union characters and sums the bounds of each alternative.
void MakeAlternatives(REGULAR_EXPRESSION_TERM_ARRAY &term_array, INT32 reference_count,
                      REGULAR_EXPRESSION_ALTERNATIVE_ARRAY &alternative_array)
{
    alternative_array.SetEmpty();
    const INT32 term_count = term_array.GetItemCount();
    INT32 first_term_index = 0;
    // The index runs one past the last term, so the end of the pattern closes an alternative just
    // as a union does. An empty pattern therefore gives one empty alternative, and "a|" gives 'a'
    // and an empty one, which matches no characters.
    for (INT32 term_index = 0; term_index <= term_count; ++term_index)
    {
        if (term_index < term_count && term_array[term_index].Kind != REGULAR_EXPRESSION_TERM_KIND_Union)
            continue;
        REGULAR_EXPRESSION_ALTERNATIVE alternative = {first_term_index, term_index, 0, 0, 0, 0};
        // Going backwards lets each term store the sums of those after it before adding its own.
        // For "a#*b" with reference count 5, 'b' stores 0 and 0, '#*' stores 1 and 1, 'a' stores 1
        // and 6, and the alternative ends with minimum 2 and maximum 7.
        for (INT32 rest_index = term_index - 1; rest_index >= first_term_index; --rest_index)
        {
            REGULAR_EXPRESSION_TERM &term = term_array[rest_index];
            term.RestMinimum = alternative.Minimum;
            term.RestMaximum = alternative.Maximum;
            alternative.Minimum += term.Minimum;
            alternative.Maximum += GetTermMaximum(term, reference_count);
        }
        CountHeadAndTail(term_array, first_term_index, term_index, alternative.HeadTermCount,
                         alternative.TailTermCount);
        alternative_array.AppendItem(alternative);
        first_term_index = term_index + 1;
    }
}

// Matches the alternatives of a prepared pattern against one range of a text.
class REGULAR_EXPRESSION_MATCHER
{
public:
    // Keeps references to the expression and to the caller's step count, and a pointer to the
    // text's characters, so these must outlive the matcher and stay unchanged apart from the
    // steps. The expression must have been prepared with the length of this range.
    REGULAR_EXPRESSION_MATCHER(const PRIMITIVE_REGULAR_EXPRESSION &expression, const PRIMITIVE_TEXT &text,
                               INT32 range_start, INT32 range_end, INT64 &step_count)
        : Expression(expression), Characters(text.GetCharacters()), RangeStart(range_start),
          RangeEnd(range_end), StepCount(step_count)
    {
        ReadTerms(expression, TermArray);
        MakeAlternatives(TermArray, expression.GetReferenceCharacterCount(), AlternativeArray);
    }

    // Matches at the position, to the end of the range when it_is_whole; true with the greatest
    // length among the alternatives that match.
    bool Match(INT32 position, bool it_is_whole, INT32 &length)
    {
        bool it_matches = false;
        for (INT32 alternative_index = 0; alternative_index < AlternativeArray.GetItemCount();
             ++alternative_index)
        {
            INT32 alternative_length = 0;
            if (!MatchAlternative(AlternativeArray[alternative_index], position, it_is_whole,
                                  alternative_length))
                continue;
            // Alternatives are all tried, and on equal lengths the earlier result stands: "a|ab"
            // on "ab" gives length 2, not the 1 of the first alternative. The length is left
            // untouched when none matches.
            if (!it_matches || alternative_length > length)
                length = alternative_length;
            it_matches = true;
        }
        return it_matches;
    }

private:
    // Checks the literal head at the position and, for a whole match, the literal tail at the
    // end of the range, then walks the terms between them.
    bool MatchAlternative(const REGULAR_EXPRESSION_ALTERNATIVE &alternative, INT32 position, bool it_is_whole,
                          INT32 &length)
    {
        const INT64 available_count = RangeEnd - position;
        // The minimum counts 1 for each head and tail term, so passing this test also means that
        // the literal comparisons below stay inside the range and that head and tail do not
        // overlap.
        if (available_count < alternative.Minimum || (it_is_whole && available_count > alternative.Maximum))
            return false;
        const INT32 head_count = alternative.HeadTermCount;
        // Only a whole match fixes where the tail must stand. Otherwise the tail terms are walked
        // with the middle ones.
        const INT32 tail_count = it_is_whole ? alternative.TailTermCount : 0;
        if (!MatchesLiterals(alternative.FirstTermIndex, head_count, position) ||
            !MatchesLiterals(alternative.EndTermIndex - tail_count, tail_count, RangeEnd - tail_count))
            return false;
        const INT32 middle_first_index = alternative.FirstTermIndex + head_count;
        const INT32 middle_end_index = alternative.EndTermIndex - tail_count;
        if (middle_first_index == middle_end_index)
        {
            length = head_count + tail_count;
            return !it_is_whole || length == available_count;
        }
        // For "a#*b" against the whole of "axxb", the head takes position 0 and the tail position
        // 3. The middle term runs from 1 to the limit 3, so end_position is 3 and the length is 3
        // + 1 - 0 = 4.
        INT32 end_position = 0;
        if (!MatchTerms(middle_first_index, middle_end_index, tail_count, position + head_count,
                        RangeEnd - tail_count, it_is_whole, end_position))
            return false;
        length = end_position + tail_count - position;
        return true;
    }

    // Compares the characters of count plain terms with the text at the position.
    bool MatchesLiterals(INT32 first_term_index, INT32 count, INT32 position) const
    {
        for (INT32 offset = 0; offset < count; ++offset)
        {
            if (Characters[position + offset] != TermArray[first_term_index + offset].Character)
                return false;
        }
        return true;
    }

    // Tells whether the term takes this one character. Repetition is left to MatchTerms.
    bool Accepts(const REGULAR_EXPRESSION_TERM &term, char character) const
    {
        switch (term.Kind)
        {
        case REGULAR_EXPRESSION_TERM_KIND_Literal:
            return character == term.Character;
        case REGULAR_EXPRESSION_TERM_KIND_Any:
            return true;
        case REGULAR_EXPRESSION_TERM_KIND_Set:
        {
            const char *set = Expression.GetCharacters() + term.SetIndex;
            bool it_is_listed = false;
            for (INT32 index = 0; index < term.SetCount && !it_is_listed; ++index)
                it_is_listed = set[index] == character;
            // Negation inverts the result, so a negated set with an empty list accepts any
            // character.
            return it_is_listed != term.ItIsNegated;
        }
        // Covers the term that accepts nothing. Its minimum of 1 can then never be reached, so its
        // alternative fails.
        default:
            return false;
        }
    }

    // Matches the terms [term_index, end_term_index) from the position within [position,
    // limit), to the limit when it_is_whole; tail_term_count plain terms of the alternative
    // follow the end term and were matched already. A term takes as many characters as it
    // accepts and gives them back one by one while the rest fails; counts that leave the rest
    // too few or too many characters are skipped, and a repeated term remembers the positions
    // from which it failed, so that no position is searched twice.
    bool MatchTerms(INT32 term_index, INT32 end_term_index, INT32 tail_term_count, INT32 position,
                    INT32 limit, bool it_is_whole, INT32 &end_position)
    {
        // Once the steps run out every walk fails.
        if (--StepCount < 0)
            return false;
        // The terms are used up. A search may stop anywhere, but a whole match must have reached
        // the limit.
        if (term_index == end_term_index)
        {
            end_position = position;
            return !it_is_whole || position == limit;
        }
        const REGULAR_EXPRESSION_TERM &term = TermArray[term_index];
        if (term.Kind == REGULAR_EXPRESSION_TERM_KIND_StartOfLine ||
            term.Kind == REGULAR_EXPRESSION_TERM_KIND_EndOfLine)
        {
            // An anchor compares positions and consumes nothing, so the next term starts at the
            // same position.
            const INT32 anchor_position =
                term.Kind == REGULAR_EXPRESSION_TERM_KIND_StartOfLine ? RangeStart : RangeEnd;
            return position == anchor_position && MatchTerms(term_index + 1, end_term_index, tail_term_count,
                                                             position, limit, it_is_whole, end_position);
        }
        // Also true for the zero-or-one cardinality. A term with one fixed count has a single way
        // to go on, so its failures are not remembered.
        const bool it_repeats = term.Maximum > term.Minimum || term.ItRepeatsUpToReference;
        // The term index fills the upper 32 bits and the position the lower ones. The key holds
        // neither the limit nor it_is_whole, so one matcher must be used for one kind of match
        // only, as both callers here do. Failures then stay valid for later start positions too.
        const UINT64 failure_key = (UINT64(UINT32(term_index)) << 32) | UINT32(position);
        if (it_repeats && FailureSet.count(failure_key) != 0)
            return false;
        const INT64 maximum = GetTermMaximum(term, Expression.GetReferenceCharacterCount());
        INT32 greedy_count = 0;
        while (greedy_count < maximum && position + greedy_count < limit &&
               Accepts(term, Characters[position + greedy_count]))
            ++greedy_count;
        // Scanned characters are charged as well, since a long repetition costs time without any
        // further call.
        StepCount -= greedy_count;
        // The rest sums still include the tail that was matched separately. Each tail term takes
        // exactly one character, so its term count is subtracted from both bounds.
        const INT64 rest_minimum = term.RestMinimum - tail_term_count;
        const INT64 rest_maximum = term.RestMaximum - tail_term_count;
        INT64 highest_count = greedy_count;
        INT64 lowest_count = term.Minimum;
        // Leaves room for the fewest characters the rest needs. Searching "a#*b" in "axbx" from 0,
        // '#*' starts at 1 and accepts 3 characters, but is cut to 4 - 1 - 1 = 2. Count 2 fails on
        // the 'x' at 3, count 1 finds the 'b' at 2, and the match has length 3.
        if (highest_count > INT64(limit) - position - rest_minimum)
            highest_count = INT64(limit) - position - rest_minimum;
        // In a whole match, too small a count would leave more characters than the rest can take.
        // For the whole of "axxb" the middle '#*' has position 1, limit 3 and rest maximum 0, so 2
        // is the only count tried.
        if (it_is_whole && lowest_count < INT64(limit) - position - rest_maximum)
            lowest_count = INT64(limit) - position - rest_maximum;
        // When the term accepts too few characters the highest count is below the lowest, the loop
        // does not run, and the term fails. The recursion goes one level deeper per term, not per
        // character.
        for (INT64 count = highest_count; count >= lowest_count; --count)
        {
            if (MatchTerms(term_index + 1, end_term_index, tail_term_count, position + INT32(count), limit,
                           it_is_whole, end_position))
                return true;
        }
        if (it_repeats)
            FailureSet.insert(failure_key);
        return false;
    }

    const PRIMITIVE_REGULAR_EXPRESSION &Expression;
    const char *Characters;
    INT32 RangeStart;
    INT32 RangeEnd;
    REGULAR_EXPRESSION_TERM_ARRAY TermArray;
    REGULAR_EXPRESSION_ALTERNATIVE_ARRAY AlternativeArray;
    // (term index, position) pairs from which the rest of an alternative cannot match.
    std::unordered_set<UINT64> FailureSet;
    // The steps left to the search.
    INT64 &StepCount;
};

// Raises the error of a search that ran out of steps.
void RaiseTooComplex()
{
    // An error that is already pending is kept rather than raised over.
    if (!IsErrorPending())
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "regular expression too complex");
}
} // namespace

// Starts as changed, so the first search prepares the pattern even if no text was ever assigned.
PRIMITIVE_REGULAR_EXPRESSION::PRIMITIVE_REGULAR_EXPRESSION()
    : PatternWasChanged(true), PatternHasMultipleTerms(false), HeaderPatternCharacterCount(0),
      TrailerPatternCharacterCount(0), ReferenceCharacterCount(0), MinimumReferenceCharacterMatchingCount(0),
      MaximumReferenceCharacterMatchingCount(0), MultipleMatchCount(0)
{
    SetDefaultCharacters();
    CheckFirstConstruction(this);
}

// Copies the prepared state together with the changed flag, so a copy of a prepared expression
// does not have to read its pattern again.
PRIMITIVE_REGULAR_EXPRESSION::PRIMITIVE_REGULAR_EXPRESSION(const PRIMITIVE_REGULAR_EXPRESSION &expression)
    : PRIMITIVE_TEXT(expression), NullCharacter(expression.NullCharacter),
      EscapeCharacter(expression.EscapeCharacter), AnyCharacter(expression.AnyCharacter),
      ZeroOrOneCardinalityCharacter(expression.ZeroOrOneCardinalityCharacter),
      ZeroOrMoreCardinalityCharacter(expression.ZeroOrMoreCardinalityCharacter),
      OneOrMoreCardinalityCharacter(expression.OneOrMoreCardinalityCharacter),
      StartOfAlphabetCharacter(expression.StartOfAlphabetCharacter),
      EndOfAlphabetCharacter(expression.EndOfAlphabetCharacter), UnionCharacter(expression.UnionCharacter),
      StartOfLineCharacter(expression.StartOfLineCharacter),
      EndOfLineCharacter(expression.EndOfLineCharacter), PatternWasChanged(expression.PatternWasChanged),
      PatternHasMultipleTerms(expression.PatternHasMultipleTerms), HeaderText(expression.HeaderText),
      TrailerText(expression.TrailerText),
      HeaderPatternCharacterCount(expression.HeaderPatternCharacterCount),
      TrailerPatternCharacterCount(expression.TrailerPatternCharacterCount),
      ReferenceCharacterCount(expression.ReferenceCharacterCount),
      MinimumReferenceCharacterMatchingCount(expression.MinimumReferenceCharacterMatchingCount),
      MaximumReferenceCharacterMatchingCount(expression.MaximumReferenceCharacterMatchingCount),
      MultipleMatchCount(expression.MultipleMatchCount)
{
    CheckFirstConstruction(this);
}

// Delegates first, so that the special characters have their defaults before the pattern is
// assigned. Assigning leaves the pattern marked as changed.
PRIMITIVE_REGULAR_EXPRESSION::PRIMITIVE_REGULAR_EXPRESSION(const PRIMITIVE_TEXT &text)
    : PRIMITIVE_REGULAR_EXPRESSION()
{
    Assign(text);
}

PRIMITIVE_REGULAR_EXPRESSION::PRIMITIVE_REGULAR_EXPRESSION(const char *characters)
    : PRIMITIVE_REGULAR_EXPRESSION()
{
    Assign(characters);
}

PRIMITIVE_REGULAR_EXPRESSION &
PRIMITIVE_REGULAR_EXPRESSION::operator=(const PRIMITIVE_REGULAR_EXPRESSION &expression)
{
    if (&expression == this)
        return *this;
    // Calls the base version by name, as only the characters are wanted here. The changed flag is
    // copied below along with the prepared state it describes.
    PRIMITIVE_TEXT::Assign(expression);
    NullCharacter = expression.NullCharacter;
    EscapeCharacter = expression.EscapeCharacter;
    AnyCharacter = expression.AnyCharacter;
    ZeroOrOneCardinalityCharacter = expression.ZeroOrOneCardinalityCharacter;
    ZeroOrMoreCardinalityCharacter = expression.ZeroOrMoreCardinalityCharacter;
    OneOrMoreCardinalityCharacter = expression.OneOrMoreCardinalityCharacter;
    StartOfAlphabetCharacter = expression.StartOfAlphabetCharacter;
    EndOfAlphabetCharacter = expression.EndOfAlphabetCharacter;
    UnionCharacter = expression.UnionCharacter;
    StartOfLineCharacter = expression.StartOfLineCharacter;
    EndOfLineCharacter = expression.EndOfLineCharacter;
    PatternWasChanged = expression.PatternWasChanged;
    PatternHasMultipleTerms = expression.PatternHasMultipleTerms;
    HeaderText = expression.HeaderText;
    TrailerText = expression.TrailerText;
    HeaderPatternCharacterCount = expression.HeaderPatternCharacterCount;
    TrailerPatternCharacterCount = expression.TrailerPatternCharacterCount;
    ReferenceCharacterCount = expression.ReferenceCharacterCount;
    MinimumReferenceCharacterMatchingCount = expression.MinimumReferenceCharacterMatchingCount;
    MaximumReferenceCharacterMatchingCount = expression.MaximumReferenceCharacterMatchingCount;
    MultipleMatchCount = expression.MultipleMatchCount;
    return *this;
}

PRIMITIVE_REGULAR_EXPRESSION &PRIMITIVE_REGULAR_EXPRESSION::Assign(const PRIMITIVE_TEXT &text)
{
    PRIMITIVE_TEXT::Assign(text);
    PatternWasChanged = true;
    return *this;
}

// Unlike operator=, takes only the pattern's characters. This expression keeps its own special
// characters, so the same pattern may read differently here, and it is prepared anew.
PRIMITIVE_REGULAR_EXPRESSION &
PRIMITIVE_REGULAR_EXPRESSION::Assign(const PRIMITIVE_REGULAR_EXPRESSION &expression)
{
    return Assign(static_cast<const PRIMITIVE_TEXT &>(expression));
}

PRIMITIVE_REGULAR_EXPRESSION &PRIMITIVE_REGULAR_EXPRESSION::Assign(const char *characters)
{
    AssignCString(characters);
    PatternWasChanged = true;
    return *this;
}

// A new length changes which terms the pattern holds, so the prepared state is marked stale.
INT32 PRIMITIVE_REGULAR_EXPRESSION::SetItemCount(INT32 count)
{
    PatternWasChanged = true;
    return PRIMITIVE_TEXT::SetItemCount(count);
}

// Brings the derived state up to date for a range of reference_count characters. The pattern is
// read again only if it changed.
void PRIMITIVE_REGULAR_EXPRESSION::Prepare(INT32 reference_count)
{
    if (!PatternWasChanged)
    {
        if (reference_count != ReferenceCharacterCount)
        {
            // Only the repeated terms depend on the reference count, so the maximum moves by the
            // difference times their number. For "a#*b#*", going from 10 to 7 turns 22 into 22 +
            // (7 - 10) * 2 = 16.
            MaximumReferenceCharacterMatchingCount =
                SaturateToInt32(INT64(MaximumReferenceCharacterMatchingCount) +
                                (INT64(reference_count) - ReferenceCharacterCount) * MultipleMatchCount);
            ReferenceCharacterCount = reference_count;
        }
        return;
    }
    REGULAR_EXPRESSION_TERM_ARRAY term_array;
    ReadTerms(*this, term_array);
    INT64 minimum = 0;
    INT64 maximum = 0;
    MultipleMatchCount = 0;
    PatternHasMultipleTerms = false;
    for (INT32 term_index = 0; term_index < term_array.GetItemCount(); ++term_index)
    {
        const REGULAR_EXPRESSION_TERM &term = term_array[term_index];
        minimum += term.Minimum;
        maximum += GetTermMaximum(term, reference_count);
        if (term.ItRepeatsUpToReference)
            ++MultipleMatchCount;
        if (term.Kind == REGULAR_EXPRESSION_TERM_KIND_Union)
            PatternHasMultipleTerms = true;
    }
    // The sums are kept in 64 bits while adding up and narrowed once, at the end.
    MinimumReferenceCharacterMatchingCount = SaturateToInt32(minimum);
    MaximumReferenceCharacterMatchingCount = SaturateToInt32(maximum);

    INT32 head_term_count = 0;
    INT32 tail_term_count = 0;
    // This runs over the whole pattern, not one alternative, so a plain union character can become
    // part of the header: "ab|cd" is header from end to end.
    CountHeadAndTail(term_array, 0, term_array.GetItemCount(), head_term_count, tail_term_count);
    HeaderText.SetItemCount(0);
    HeaderPatternCharacterCount = 0;
    for (INT32 term_index = 0; term_index < head_term_count; ++term_index)
    {
        HeaderText.AppendCharacter(term_array[term_index].Character);
        // Pattern characters and text characters are counted apart because an escape takes two for
        // one: an escaped '#' followed by 'a' gives the header text "#a" but a pattern count of 3.
        HeaderPatternCharacterCount += term_array[term_index].PatternCount;
    }
    TrailerText.SetItemCount(0);
    TrailerPatternCharacterCount = 0;
    for (INT32 term_index = term_array.GetItemCount() - tail_term_count;
         term_index < term_array.GetItemCount(); ++term_index)
    {
        TrailerText.AppendCharacter(term_array[term_index].Character);
        TrailerPatternCharacterCount += term_array[term_index].PatternCount;
    }
    ReferenceCharacterCount = reference_count;
    // Cleared last, once the values it vouches for are stored.
    PatternWasChanged = false;
}

// Finds the first position in the range where the pattern matches, with a fresh step budget. The
// index and length are meaningful only when it returns true.
bool PRIMITIVE_REGULAR_EXPRESSION::FindInRange(const PRIMITIVE_TEXT &text, INT32 start, INT32 count,
                                               INT32 &index, INT32 &length)
{
    INT64 step_count = MAXIMUM_STEP_COUNT;
    return FindInRangeWithinSteps(text, start, count, index, length, step_count);
}

bool PRIMITIVE_REGULAR_EXPRESSION::FindInRangeWithinSteps(const PRIMITIVE_TEXT &text, INT32 start,
                                                          INT32 count, INT32 &index, INT32 &length,
                                                          INT64 &step_count)
{
    if (!IsValidRange(text, start, count))
        return false;
    Prepare(count);
    // One matcher serves all start positions, so dead ends remembered from one position are not
    // searched again from the next.
    REGULAR_EXPRESSION_MATCHER matcher(*this, text, start, start + count, step_count);
    // The end position is tried too, since a pattern that can match no characters may match there.
    for (INT32 position = start; position <= start + count && step_count >= 0; ++position)
    {
        // One alternative may match before another uses up the steps. The length might then not be
        // the greatest, so such a match is not reported.
        if (matcher.Match(position, false, length) && step_count >= 0)
        {
            index = position;
            return true;
        }
    }
    if (step_count < 0)
        RaiseTooComplex();
    return false;
}

bool PRIMITIVE_REGULAR_EXPRESSION::FindFrom(const PRIMITIVE_TEXT &text, INT32 start, INT32 &index,
                                            INT32 &length)
{
    return FindInRange(text, start, text.GetCharacterCount() - start, index, length);
}

bool PRIMITIVE_REGULAR_EXPRESSION::Find(const PRIMITIVE_TEXT &text, INT32 &index, INT32 &length)
{
    return FindInRange(text, 0, text.GetCharacterCount(), index, length);
}

// Collects matches from left to right. The table is emptied first, even when the range turns out
// to be invalid.
bool PRIMITIVE_REGULAR_EXPRESSION::FindAllInRange(const PRIMITIVE_TEXT &text, INT32 start, INT32 count,
                                                  bool overlapping, PRIMITIVE_TEXT_RANGE_TABLE &range_table)
{
    range_table.SetEmpty();
    if (!IsValidRange(text, start, count))
        return false;
    const INT32 end = start + count;
    INT32 position = start;
    INT32 index = 0;
    INT32 length = 0;
    // One budget covers all the searches of this call, so a text with many matches does not
    // multiply the allowed work.
    INT64 step_count = MAXIMUM_STEP_COUNT;
    // A search that runs out of steps returns false and ends the loop with the error raised, while
    // ranges found before it stay in the table. For "aa" in "aaaa", overlapping gives the starts
    // 0, 1 and 2, otherwise 0 and 2. An empty match at the end moves position past end, which
    // stops the loop before a negative count is formed.
    while (position <= end &&
           FindInRangeWithinSteps(text, position, end - position, index, length, step_count))
    {
        range_table.AppendRange(index, length);
        // An empty match still moves the search on by one character.
        position = index + (overlapping || length == 0 ? 1 : length);
    }
    return !range_table.IsEmpty();
}

bool PRIMITIVE_REGULAR_EXPRESSION::FindAllFrom(const PRIMITIVE_TEXT &text, INT32 start, bool overlapping,
                                               PRIMITIVE_TEXT_RANGE_TABLE &range_table)
{
    // A start beyond the end of the text gives a negative count, which the range check refuses.
    return FindAllInRange(text, start, text.GetCharacterCount() - start, overlapping, range_table);
}

bool PRIMITIVE_REGULAR_EXPRESSION::FindAll(const PRIMITIVE_TEXT &text, bool overlapping,
                                           PRIMITIVE_TEXT_RANGE_TABLE &range_table)
{
    return FindAllInRange(text, 0, text.GetCharacterCount(), overlapping, range_table);
}

// Tells whether the pattern covers the range exactly. There is one attempt, at the start, and both
// ends are fixed.
bool PRIMITIVE_REGULAR_EXPRESSION::IsMatchingRange(const PRIMITIVE_TEXT &text, INT32 start, INT32 count)
{
    if (!IsValidRange(text, start, count))
        return false;
    Prepare(count);
    INT64 step_count = MAXIMUM_STEP_COUNT;
    REGULAR_EXPRESSION_MATCHER matcher(*this, text, start, start + count, step_count);
    INT32 length = 0;
    const bool it_matches = matcher.Match(start, true, length);
    // The result counts only if the steps sufficed. Otherwise neither a match nor a failure is
    // certain, so the error is raised.
    if (step_count >= 0)
        return it_matches;
    RaiseTooComplex();
    return false;
}

bool PRIMITIVE_REGULAR_EXPRESSION::IsMatchingFrom(const PRIMITIVE_TEXT &text, INT32 start)
{
    return IsMatchingRange(text, start, text.GetCharacterCount() - start);
}

bool PRIMITIVE_REGULAR_EXPRESSION::IsMatching(const PRIMITIVE_TEXT &text)
{
    return IsMatchingRange(text, 0, text.GetCharacterCount());
}

META_DEFINE_CLASS_BUILDER(PRIMITIVE_REGULAR_EXPRESSION)

void PRIMITIVE_REGULAR_EXPRESSION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PRIMITIVE_REGULAR_EXPRESSION", sizeof(PRIMITIVE_REGULAR_EXPRESSION),
                        PRIMITIVE_TEXT::GetStaticMetaType());
}

// Registers the special characters, the two flags and the header and trailer texts as persistent
// fields. The name string and the field given to META_FIELD_OFFSET are separate, so renaming a
// field leaves its registered name as it was unless the string is changed too.
void PRIMITIVE_REGULAR_EXPRESSION::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("NullCharacter", META_FIELD_OFFSET(PRIMITIVE_REGULAR_EXPRESSION, NullCharacter),
                      GetStaticMetaTypeOf<CHAR>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("EscapeCharacter", META_FIELD_OFFSET(PRIMITIVE_REGULAR_EXPRESSION, EscapeCharacter),
                      GetStaticMetaTypeOf<CHAR>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("AnyCharacter", META_FIELD_OFFSET(PRIMITIVE_REGULAR_EXPRESSION, AnyCharacter),
                      GetStaticMetaTypeOf<CHAR>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ZeroOrOneCardinalityCharacter",
                      META_FIELD_OFFSET(PRIMITIVE_REGULAR_EXPRESSION, ZeroOrOneCardinalityCharacter),
                      GetStaticMetaTypeOf<CHAR>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ZeroOrMoreCardinalityCharacter",
                      META_FIELD_OFFSET(PRIMITIVE_REGULAR_EXPRESSION, ZeroOrMoreCardinalityCharacter),
                      GetStaticMetaTypeOf<CHAR>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("OneOrMoreCardinalityCharacter",
                      META_FIELD_OFFSET(PRIMITIVE_REGULAR_EXPRESSION, OneOrMoreCardinalityCharacter),
                      GetStaticMetaTypeOf<CHAR>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("StartOfAlphabetCharacter",
                      META_FIELD_OFFSET(PRIMITIVE_REGULAR_EXPRESSION, StartOfAlphabetCharacter),
                      GetStaticMetaTypeOf<CHAR>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("EndOfAlphabetCharacter",
                      META_FIELD_OFFSET(PRIMITIVE_REGULAR_EXPRESSION, EndOfAlphabetCharacter),
                      GetStaticMetaTypeOf<CHAR>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("UnionCharacter", META_FIELD_OFFSET(PRIMITIVE_REGULAR_EXPRESSION, UnionCharacter),
                      GetStaticMetaTypeOf<CHAR>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("StartOfLineCharacter",
                      META_FIELD_OFFSET(PRIMITIVE_REGULAR_EXPRESSION, StartOfLineCharacter),
                      GetStaticMetaTypeOf<CHAR>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("EndOfLineCharacter",
                      META_FIELD_OFFSET(PRIMITIVE_REGULAR_EXPRESSION, EndOfLineCharacter),
                      GetStaticMetaTypeOf<CHAR>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("PatternWasChanged", META_FIELD_OFFSET(PRIMITIVE_REGULAR_EXPRESSION, PatternWasChanged),
                      GetStaticMetaTypeOf<bool>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("PatternHasMultipleTerms",
                      META_FIELD_OFFSET(PRIMITIVE_REGULAR_EXPRESSION, PatternHasMultipleTerms),
                      GetStaticMetaTypeOf<bool>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("HeaderText", META_FIELD_OFFSET(PRIMITIVE_REGULAR_EXPRESSION, HeaderText),
                      GetStaticMetaTypeOf<PRIMITIVE_TEXT>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("TrailerText", META_FIELD_OFFSET(PRIMITIVE_REGULAR_EXPRESSION, TrailerText),
                      GetStaticMetaTypeOf<PRIMITIVE_TEXT>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}

// Gives each role its initial character. ReadTerm compares with these fields and not with fixed
// characters, so changing one changes how the same pattern is read.
void PRIMITIVE_REGULAR_EXPRESSION::SetDefaultCharacters()
{
    // Stands in a term's Cardinality when no cardinality character follows it.
    NullCharacter = 0;
    EscapeCharacter = '\\';
    // A full stop has no role by default, so it is a literal in a pattern.
    AnyCharacter = '#';
    ZeroOrOneCardinalityCharacter = '?';
    ZeroOrMoreCardinalityCharacter = '*';
    OneOrMoreCardinalityCharacter = '+';
    StartOfAlphabetCharacter = '[';
    EndOfAlphabetCharacter = ']';
    UnionCharacter = '|';
    StartOfLineCharacter = '^';
    EndOfLineCharacter = '$';
}

bool PRIMITIVE_REGULAR_EXPRESSION::IsValidRange(const PRIMITIVE_TEXT &text, INT32 start, INT32 count)
{
    // The sum is taken in 64 bits, so a large start and count cannot overflow and pass as a small
    // end. An empty range is valid, also at the very end of the text.
    return start >= 0 && count >= 0 && INT64(start) + count <= text.GetCharacterCount();
}
