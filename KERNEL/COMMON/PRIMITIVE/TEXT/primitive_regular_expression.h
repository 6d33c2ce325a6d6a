#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_range_table.h"

// A pattern text with a small regular-expression syntax whose special characters are fields of
// the object. A pattern is alternatives separated by '|'; an alternative is a sequence of terms:
// a literal character, '\' and any character (that character), '#' (any character), a set
// '[...]' (no ranges; '^' first negates it), '^' (start of the range) or '$' (end of the range).
// A term may be followed by '?' (0 or 1 times), '*' (0 or more) or '+' (1 or more).
//
// Before matching, the pattern is prepared for the length of the range it is matched against:
// the fewest and the most characters it can match, its literal head and tail. Matching is
// greedy and backtracks until the rest of the pattern matches. A bad range gives no match. One
// search (a find, a find of all matches, a whole-range match) takes at most MAXIMUM_STEP_COUNT
// steps of the backtracking walk: past them it gives no match and raises "regular expression
// too complex".
class PRIMITIVE_REGULAR_EXPRESSION : public PRIMITIVE_TEXT
{
public:
    // The most steps of one search.
    static constexpr INT64 MAXIMUM_STEP_COUNT = INT64(1) << 22;

    // Empty pattern, default characters, marked changed.
    PRIMITIVE_REGULAR_EXPRESSION();
    // Copies the pattern, every character and every prepared value.
    PRIMITIVE_REGULAR_EXPRESSION(const PRIMITIVE_REGULAR_EXPRESSION &expression);
    // The text as pattern, default characters, marked changed.
    explicit PRIMITIVE_REGULAR_EXPRESSION(const PRIMITIVE_TEXT &text);
    // The NUL-terminated string as pattern (null gives the empty pattern), default characters.
    explicit PRIMITIVE_REGULAR_EXPRESSION(const char *characters);
    // Copies the pattern, every character and every prepared value.
    PRIMITIVE_REGULAR_EXPRESSION &operator=(const PRIMITIVE_REGULAR_EXPRESSION &expression);
    // Replaces the pattern and marks it changed.
    PRIMITIVE_REGULAR_EXPRESSION &operator=(const PRIMITIVE_TEXT &text) { return Assign(text); }
    PRIMITIVE_REGULAR_EXPRESSION &operator=(const char *characters) { return Assign(characters); }

    // Replaces the pattern by the text and marks it changed.
    PRIMITIVE_REGULAR_EXPRESSION &Assign(const PRIMITIVE_TEXT &text);
    // Replaces the pattern by the expression's pattern (itself keeps its pattern) and marks it
    // changed; the special characters stay.
    PRIMITIVE_REGULAR_EXPRESSION &Assign(const PRIMITIVE_REGULAR_EXPRESSION &expression);
    // Replaces the pattern by the NUL-terminated string and marks it changed.
    PRIMITIVE_REGULAR_EXPRESSION &Assign(const char *characters);
    // Resizes the pattern and marks it changed; every edit of the pattern goes through it.
    INT32 SetItemCount(INT32 count) override;

    // Prepares the pattern for ranges of reference_count characters: a changed pattern gets
    // its counts, head and tail computed anew; otherwise a new reference count moves the
    // maximum by the difference times the number of '*' and '+' terms.
    void Prepare(INT32 reference_count);

    // Finds the first position from start within [start, start + count) where the pattern
    // matches (not necessarily to the end of the range): true with its index and length.
    bool FindInRange(const PRIMITIVE_TEXT &text, INT32 start, INT32 count, INT32 &index, INT32 &length);
    // FindInRange from start to the end of the text.
    bool FindFrom(const PRIMITIVE_TEXT &text, INT32 start, INT32 &index, INT32 &length);
    // FindInRange over the whole text.
    bool Find(const PRIMITIVE_TEXT &text, INT32 &index, INT32 &length);

    // Empties the table, then appends one (index, length) range per match: after a match at p
    // the next search covers [p + 1, end) when overlapping, else [p + length, end), at least one
    // character further after an empty match. True when a range was found.
    bool FindAllInRange(const PRIMITIVE_TEXT &text, INT32 start, INT32 count, bool overlapping,
                        PRIMITIVE_TEXT_RANGE_TABLE &range_table);
    // FindAllInRange from start to the end of the text.
    bool FindAllFrom(const PRIMITIVE_TEXT &text, INT32 start, bool overlapping,
                     PRIMITIVE_TEXT_RANGE_TABLE &range_table);
    // FindAllInRange over the whole text.
    bool FindAll(const PRIMITIVE_TEXT &text, bool overlapping, PRIMITIVE_TEXT_RANGE_TABLE &range_table);

    // Tells whether the pattern matches the whole range [start, start + count).
    bool IsMatchingRange(const PRIMITIVE_TEXT &text, INT32 start, INT32 count);
    // Tells whether the pattern matches the text from start to its end.
    bool IsMatchingFrom(const PRIMITIVE_TEXT &text, INT32 start);
    // Tells whether the pattern matches the whole text.
    bool IsMatching(const PRIMITIVE_TEXT &text);

    // The special characters; each setter marks the pattern changed.
    // Stands for a term without cardinality (0).
    char GetNullCharacter() const { return NullCharacter; }
    void SetNullCharacter(char character) { SetPatternCharacter(NullCharacter, character); }
    // Makes the next character literal ('\').
    char GetEscapeCharacter() const { return EscapeCharacter; }
    void SetEscapeCharacter(char character) { SetPatternCharacter(EscapeCharacter, character); }
    // Matches any one character ('#').
    char GetAnyCharacter() const { return AnyCharacter; }
    void SetAnyCharacter(char character) { SetPatternCharacter(AnyCharacter, character); }
    // The term before it 0 or 1 times ('?').
    char GetZeroOrOneCardinalityCharacter() const { return ZeroOrOneCardinalityCharacter; }
    void SetZeroOrOneCardinalityCharacter(char character)
    {
        SetPatternCharacter(ZeroOrOneCardinalityCharacter, character);
    }
    // The term before it 0 or more times ('*').
    char GetZeroOrMoreCardinalityCharacter() const { return ZeroOrMoreCardinalityCharacter; }
    void SetZeroOrMoreCardinalityCharacter(char character)
    {
        SetPatternCharacter(ZeroOrMoreCardinalityCharacter, character);
    }
    // The term before it 1 or more times ('+').
    char GetOneOrMoreCardinalityCharacter() const { return OneOrMoreCardinalityCharacter; }
    void SetOneOrMoreCardinalityCharacter(char character)
    {
        SetPatternCharacter(OneOrMoreCardinalityCharacter, character);
    }
    // Opens a set of characters ('[').
    char GetStartOfAlphabetCharacter() const { return StartOfAlphabetCharacter; }
    void SetStartOfAlphabetCharacter(char character)
    {
        SetPatternCharacter(StartOfAlphabetCharacter, character);
    }
    // Closes a set of characters (']').
    char GetEndOfAlphabetCharacter() const { return EndOfAlphabetCharacter; }
    void SetEndOfAlphabetCharacter(char character) { SetPatternCharacter(EndOfAlphabetCharacter, character); }
    // Separates alternatives ('|').
    char GetUnionCharacter() const { return UnionCharacter; }
    void SetUnionCharacter(char character) { SetPatternCharacter(UnionCharacter, character); }
    // Start of the range; first in a set it negates the set ('^').
    char GetStartOfLineCharacter() const { return StartOfLineCharacter; }
    void SetStartOfLineCharacter(char character) { SetPatternCharacter(StartOfLineCharacter, character); }
    // End of the range ('$').
    char GetEndOfLineCharacter() const { return EndOfLineCharacter; }
    void SetEndOfLineCharacter(char character) { SetPatternCharacter(EndOfLineCharacter, character); }

    // Tells whether the prepared values are stale.
    bool GetPatternWasChanged() const { return PatternWasChanged; }
    // Marks the prepared values stale, for whoever edits the pattern's characters in place.
    void SetPatternWasChanged() { PatternWasChanged = true; }

    // The prepared values, as the last Prepare left them.
    // Tells whether the pattern holds a union character.
    bool GetPatternHasMultipleTerms() const { return PatternHasMultipleTerms; }
    // The literal head of the pattern and its pattern characters (an escape counts 2).
    const PRIMITIVE_TEXT &GetHeaderText() const { return HeaderText; }
    INT32 GetHeaderPatternCharacterCount() const { return HeaderPatternCharacterCount; }
    // The literal tail of the pattern and its pattern characters.
    const PRIMITIVE_TEXT &GetTrailerText() const { return TrailerText; }
    INT32 GetTrailerPatternCharacterCount() const { return TrailerPatternCharacterCount; }
    // The length of the range last prepared for, the upper bound of '*' and '+'.
    INT32 GetReferenceCharacterCount() const { return ReferenceCharacterCount; }
    // The fewest and the most characters the pattern can match.
    INT32 GetMinimumReferenceCharacterMatchingCount() const { return MinimumReferenceCharacterMatchingCount; }
    INT32 GetMaximumReferenceCharacterMatchingCount() const { return MaximumReferenceCharacterMatchingCount; }
    // The number of terms with '*' or '+'.
    INT32 GetMultipleMatchCount() const { return MultipleMatchCount; }

    META_DECLARE_CLASS()
    // Adds the attributes of the type.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    void SetDefaultCharacters();
    void SetPatternCharacter(char &field, char character)
    {
        field = character;
        PatternWasChanged = true;
    }
    // Tells whether [start, start + count) lies inside the text.
    static bool IsValidRange(const PRIMITIVE_TEXT &text, INT32 start, INT32 count);
    // FindInRange with the steps taken from the count; raises the error when they run out.
    bool FindInRangeWithinSteps(const PRIMITIVE_TEXT &text, INT32 start, INT32 count, INT32 &index,
                                INT32 &length, INT64 &step_count);

    char NullCharacter;
    char EscapeCharacter;
    char AnyCharacter;
    char ZeroOrOneCardinalityCharacter;
    char ZeroOrMoreCardinalityCharacter;
    char OneOrMoreCardinalityCharacter;
    char StartOfAlphabetCharacter;
    char EndOfAlphabetCharacter;
    char UnionCharacter;
    char StartOfLineCharacter;
    char EndOfLineCharacter;
    bool PatternWasChanged;
    bool PatternHasMultipleTerms;
    PRIMITIVE_TEXT HeaderText;
    PRIMITIVE_TEXT TrailerText;
    INT32 HeaderPatternCharacterCount;
    INT32 TrailerPatternCharacterCount;
    INT32 ReferenceCharacterCount;
    INT32 MinimumReferenceCharacterMatchingCount;
    INT32 MaximumReferenceCharacterMatchingCount;
    INT32 MultipleMatchCount;
};
