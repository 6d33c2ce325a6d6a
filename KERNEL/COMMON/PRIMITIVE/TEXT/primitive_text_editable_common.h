#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_const_common.h"

// The editing operations shared by the 8-bit and the 16-bit texts: replacing, removing,
// cutting, case and identifier styles, trimming, indentation and tabs. TEXT and CHARACTER are
// as for PRIMITIVE_TEXT_CONST_COMMON_OF_. Nothing raises an error. The definitions are in
// primitive_text_editable_common.inl, included only where a text type instantiates the
// template.
template <typename TEXT, typename CHARACTER>
class PRIMITIVE_TEXT_EDITABLE_COMMON_OF_ : public PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>
{
public:
    // Replaces every occurrence of the pattern, optionally only whole words, never inside
    // quotes when a quote character is given, and nothing after the terminator (outside
    // quotes). Returns the number of replacements; an empty pattern replaces nothing.
    INT32 ReplaceText(const TEXT &pattern, const TEXT &replacement, bool it_is_whole_word = false,
                      CHARACTER quote = 0, CHARACTER escape = 0, const CHARACTER *terminator = nullptr);
    // Replaces the occurrences of the pattern inside [start, start + count), all of them or
    // only the first; returns the number of replacements.
    INT32 ReplaceTextInRange(const TEXT &pattern, const TEXT &replacement, INT32 start, INT32 count,
                             bool it_is_all);
    // Replaces every occurrence inside [start, start + count).
    INT32 ReplaceAllInRange(const TEXT &pattern, const TEXT &replacement, INT32 start, INT32 count);
    // Replaces every occurrence from start to the end.
    INT32 ReplaceAllFromIndex(const TEXT &pattern, const TEXT &replacement, INT32 start);
    // Replaces the first occurrence inside [start, start + count).
    INT32 ReplaceFirstInRange(const TEXT &pattern, const TEXT &replacement, INT32 start, INT32 count);
    // Replaces the first occurrence from start to the end.
    INT32 ReplaceFirstFromIndex(const TEXT &pattern, const TEXT &replacement, INT32 start);
    // Replaces the first occurrence.
    INT32 ReplaceFirst(const TEXT &pattern, const TEXT &replacement);
    // ReplaceText with whole words only.
    INT32 ReplaceWord(const TEXT &pattern, const TEXT &replacement, CHARACTER quote = 0, CHARACTER escape = 0,
                      const CHARACTER *terminator = nullptr);
    // Exchanges the first and the second text through the temporary text, which must not occur
    // in the text; returns the replacements of the first two passes.
    INT32 ExchangeTexts(const TEXT &first, const TEXT &second, const TEXT &temporary,
                        bool it_is_whole_word = false, CHARACTER quote = 0, CHARACTER escape = 0,
                        const CHARACTER *terminator = nullptr);
    // Replaces every occurrence of a character by another; returns the number replaced.
    INT32 ReplaceCharacter(CHARACTER old_character, CHARACTER new_character);
    // Removes every occurrence of the character.
    void RemoveCharacter(CHARACTER character);
    // Sets the text to a report of the lines where first and second differ, for texts that
    // are equal but that old_text in first stands as new_text in second: per line, the prefix,
    // the line number, the suffix and a line feed, then "< " and first's line, "> " and
    // second's line.
    void SetDifferenceText(const TEXT &first, const TEXT &second, const TEXT &old_text, const TEXT &new_text,
                           const CHARACTER *prefix, const CHARACTER *suffix);
    // Truncates the text at the first terminator outside quotes; inside quotes the escape
    // character skips the next character.
    void CutAtTerminator(const CHARACTER *terminator, CHARACTER quote = 0, CHARACTER escape = 0);

    // Turns 'A'-'Z' into 'a'-'z'.
    void ConvertToLowercase();
    // Turns 'a'-'z' into 'A'-'Z'.
    void ConvertToUppercase();
    // Turns each ASCII letter into the other case.
    void ConvertToSwappedCase();
    // Sets the text to the lower-case copy of the text.
    void SetLowercaseText(const TEXT &text);
    // Sets the text to the upper-case copy of the text.
    void SetUppercaseText(const TEXT &text);
    // Sets the text to the swapped-case copy of the text.
    void SetSwappedCaseText(const TEXT &text);
    // Returns the lower-case copy.
    TEXT GetLowercaseText() const;
    // Returns the upper-case copy.
    TEXT GetUppercaseText() const;
    // Returns the swapped-case copy.
    TEXT GetSwappedCaseText() const;
    // 'move_to_target' becomes 'MoveToTarget': a lower-case letter first or after a character
    // that is not a letter or digit becomes upper case, every '_' is dropped.
    void ConvertToCamelCase();
    // 'MoveToTarget' becomes 'Move_to_target': an upper-case letter after the first character
    // becomes '_' and its lower-case letter.
    void ConvertToUnderscores();

    // Removes the leading blanks (" \t\r\n").
    void TrimLeft();
    // Removes the trailing blanks.
    void TrimRight();
    // Removes the leading and the trailing blanks.
    void Trim();
    // Removes at most maximum leading characters that occur in the NUL-terminated set.
    void TrimLeftCharacters(const CHARACTER *set, INT32 maximum);
    // Removes at most maximum trailing characters that occur in the NUL-terminated set.
    void TrimRightCharacters(const CHARACTER *set, INT32 maximum);
    // Removes the first and the last character when there are at least 2, the first occurs in
    // the set and the last equals it.
    void StripQuotes(const CHARACTER *set);
    // StripQuotes with the double quote and the apostrophe.
    void StripQuotes();

    // Makes the text begin with exactly count blanks.
    void SetIndentation(INT32 count);
    // Puts count blanks in front of every line; an empty text becomes count blanks. A final
    // line feed gets none after it.
    void IndentLines(INT32 count);
    // Removes up to count blanks at the beginning of every line.
    void UnindentLines(INT32 count);
    // Replaces every tab by four blanks; returns the number of tabs.
    INT32 ExpandTabulations();

    // Sets the text to the NUL-terminated 16-bit string, keeping the low byte of each unit
    // (each unit as it is for a 16-bit text); returns the count.
    INT32 SetFromWideCharacters(const UINT16 *characters);

protected:
    // Returns the text this object is part of.
    TEXT &GetEditableText() { return static_cast<TEXT &>(*this); }
    // Returns the first character for writing.
    CHARACTER *GetWritableCharacters() { return GetEditableText().GetItemAddress(0); }
    // Appends count characters, which must not lie in the text.
    void AppendUnits(const CHARACTER *characters, INT32 count);
};
