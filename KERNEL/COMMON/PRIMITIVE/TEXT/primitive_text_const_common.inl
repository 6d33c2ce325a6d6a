#pragma once

// Member definitions of PRIMITIVE_TEXT_CONST_COMMON_OF_, included where a text type
// instantiates the template.

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_const_common.h"

namespace PRIMITIVE_TEXT_COMMON
{
template <typename CHARACTER> inline CHARACTER FoldCase(CHARACTER character)
{
    return character >= CHARACTER('A') && character <= CHARACTER('Z') ? CHARACTER(character - 'A' + 'a')
                                                                      : character;
}

template <typename CHARACTER> inline bool IsDigit(CHARACTER character)
{
    return character >= CHARACTER('0') && character <= CHARACTER('9');
}

template <typename CHARACTER> inline INT32 GetStringLength(const CHARACTER *characters)
{
    INT32 count = 0;
    if (characters != nullptr)
        while (characters[count] != 0)
            ++count;
    return count;
}

// Tells whether the NUL-terminated set holds the character; the NUL is never in it.
template <typename CHARACTER> inline bool SetHoldsCharacter(const CHARACTER *set, CHARACTER character)
{
    if (set == nullptr)
        return false;
    for (; *set != 0; ++set)
        if (*set == character)
            return true;
    return false;
}

// Makes out the count characters from source, which may lie in out itself.
template <typename TEXT, typename CHARACTER>
inline void AssignCharacters(TEXT &out, const CHARACTER *source, INT32 count)
{
    if (count <= 0)
    {
        out.SetItemCount(0);
        return;
    }
    const CHARACTER *out_characters = out.GetCharacters();
    if (source >= out_characters && source < out_characters + out.GetCharacterCount())
    {
        // A range of out itself: shrinking never moves the block.
        CHARACTER *characters = out.GetItemAddress(0);
        for (INT32 index = 0; index < count; ++index)
            characters[index] = source[index];
        out.SetItemCount(count);
        return;
    }
    out.SetItemCount(count);
    CHARACTER *characters = out.GetItemAddress(0);
    for (INT32 index = 0; index < count; ++index)
        characters[index] = source[index];
}

// Tells whether the character is a hexadecimal digit of the quoted form: '0'-'9', 'A'-'F'.
template <typename CHARACTER> inline bool IsQuotedHexadecimalDigit(CHARACTER character)
{
    return IsDigit(character) || (character >= CHARACTER('A') && character <= CHARACTER('F'));
}

// Returns the value of a hexadecimal digit of the quoted form.
template <typename CHARACTER> inline INT32 GetQuotedHexadecimalValue(CHARACTER character)
{
    return character <= CHARACTER('9') ? INT32(character - '0') : INT32(character - 'A') + 10;
}

// Tells whether the quoted form escapes the character: a control character, the escape
// character, a quote character and, in an 8-bit text, a byte from 0x80 (a negative signed byte).
template <typename CHARACTER> inline bool NeedsEscape(CHARACTER character, CHARACTER escape)
{
    const bool it_is_control = sizeof(CHARACTER) == 1 ? INT8(character) < 32 : UINT32(character) < 32;
    return it_is_control || character == escape || character == CHARACTER('"') ||
           character == CHARACTER('\'');
}
} // namespace PRIMITIVE_TEXT_COMMON

template <typename TEXT, typename CHARACTER>
const CHARACTER *PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetBlankCharacters()
{
    static constexpr CHARACTER blank_characters[] = {' ', '\t', '\r', '\n', 0};
    return blank_characters;
}

template <typename TEXT, typename CHARACTER>
const CHARACTER *PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetQuoteCharacters()
{
    static constexpr CHARACTER quote_characters[] = {'"', '\'', 0};
    return quote_characters;
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::IsWordCharacter(CHARACTER character)
{
    return (character >= CHARACTER('a') && character <= CHARACTER('z')) ||
           (character >= CHARACTER('A') && character <= CHARACTER('Z')) ||
           PRIMITIVE_TEXT_COMMON::IsDigit(character) || character == CHARACTER('_');
}

template <typename TEXT, typename CHARACTER>
CHARACTER PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetCharacterAt(INT32 index) const
{
    return GetThisText().GetCharacters()[index];
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::MatchesTextAt(INT32 index, INT32 count,
                                                                     const TEXT &text, INT32 text_index) const
{
    const CHARACTER *characters = GetThisText().GetCharacters() + index;
    const CHARACTER *other = text.GetCharacters() + text_index;
    // Last, first, second last, second...: a mismatch at either end shows soonest.
    INT32 low = 0, high = count - 1;
    while (low <= high)
    {
        if (characters[high] != other[high])
            return false;
        if (characters[low] != other[low])
            return false;
        ++low;
        --high;
    }
    return true;
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::MatchesTextAt(INT32 index, const TEXT &text,
                                                                     INT32 text_index) const
{
    return MatchesTextAt(index, text.GetCharacterCount() - text_index, text, text_index);
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::MatchesCharactersAt(INT32 index,
                                                                           const CHARACTER *characters,
                                                                           INT32 characters_index) const
{
    const CHARACTER *text = GetThisText().GetCharacters() + index;
    const CHARACTER *other = characters + characters_index;
    const INT32 count = PRIMITIVE_TEXT_COMMON::GetStringLength(characters) - characters_index;
    for (INT32 offset = 0; offset < count; ++offset)
    {
        if (text[offset] != other[offset])
            return false;
        if (text[offset] == 0)
            return true;
    }
    return true;
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::HasPrefix(const TEXT &text) const
{
    const INT32 count = text.GetCharacterCount();
    return GetThisText().GetCharacterCount() >= count && MatchesTextAt(0, count, text, 0);
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::HasSuffix(const TEXT &text) const
{
    const INT32 count = text.GetCharacterCount();
    const INT32 this_count = GetThisText().GetCharacterCount();
    return this_count >= count && MatchesTextAt(this_count - count, count, text, 0);
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::HasPrefixInRange(const TEXT &text, INT32 index,
                                                                        INT32 count) const
{
    const INT32 text_count = text.GetCharacterCount();
    return count >= text_count && MatchesTextAt(index, text_count, text, 0);
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::HasSuffixInRange(const TEXT &text, INT32 index,
                                                                        INT32 count) const
{
    const INT32 text_count = text.GetCharacterCount();
    return count >= text_count && MatchesTextAt(index + count - text_count, text_count, text, 0);
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::HasPrefixCharacters(const CHARACTER *characters) const
{
    return MatchesCharactersAt(0, characters, 0);
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::HasSuffixCharacters(const CHARACTER *characters) const
{
    const INT32 count = PRIMITIVE_TEXT_COMMON::GetStringLength(characters);
    const INT32 this_count = GetThisText().GetCharacterCount();
    if (this_count < count)
        return false;
    const CHARACTER *text = GetThisText().GetCharacters() + this_count - count;
    for (INT32 index = 0; index < count; ++index)
        if (text[index] != characters[index])
            return false;
    return true;
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::HasPrefixCharactersIgnoringCase(
    const CHARACTER *characters) const
{
    const CHARACTER *text = GetThisText().GetCharacters();
    const INT32 count = PRIMITIVE_TEXT_COMMON::GetStringLength(characters);
    for (INT32 index = 0; index < count; ++index)
        if (PRIMITIVE_TEXT_COMMON::FoldCase(text[index]) !=
            PRIMITIVE_TEXT_COMMON::FoldCase(characters[index]))
            return false;
    return true;
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::HasSuffixCharactersIgnoringCase(
    const CHARACTER *characters) const
{
    const INT32 count = PRIMITIVE_TEXT_COMMON::GetStringLength(characters);
    const INT32 this_count = GetThisText().GetCharacterCount();
    if (this_count < count)
        return false;
    const CHARACTER *text = GetThisText().GetCharacters() + this_count - count;
    for (INT32 index = 0; index < count; ++index)
        if (PRIMITIVE_TEXT_COMMON::FoldCase(text[index]) !=
            PRIMITIVE_TEXT_COMMON::FoldCase(characters[index]))
            return false;
    return true;
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::HasPrefixIgnoringCase(const TEXT &text) const
{
    const INT32 count = text.GetCharacterCount();
    if (GetThisText().GetCharacterCount() < count)
        return false;
    const CHARACTER *characters = GetThisText().GetCharacters();
    const CHARACTER *other = text.GetCharacters();
    for (INT32 index = 0; index < count; ++index)
        if (PRIMITIVE_TEXT_COMMON::FoldCase(characters[index]) !=
            PRIMITIVE_TEXT_COMMON::FoldCase(other[index]))
            return false;
    return true;
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::HasSuffixIgnoringCase(const TEXT &text) const
{
    const INT32 count = text.GetCharacterCount();
    const INT32 this_count = GetThisText().GetCharacterCount();
    if (this_count < count)
        return false;
    const CHARACTER *characters = GetThisText().GetCharacters() + this_count - count;
    const CHARACTER *other = text.GetCharacters();
    for (INT32 index = 0; index < count; ++index)
        if (PRIMITIVE_TEXT_COMMON::FoldCase(characters[index]) !=
            PRIMITIVE_TEXT_COMMON::FoldCase(other[index]))
            return false;
    return true;
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::BeginsWithCharacter(CHARACTER character) const
{
    return GetThisText().GetCharacterCount() > 0 && GetCharacterAt(0) == character;
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::EndsWithCharacter(CHARACTER character) const
{
    const INT32 count = GetThisText().GetCharacterCount();
    return count > 0 && GetCharacterAt(count - 1) == character;
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::BeginsWithCharacterIgnoringCase(
    CHARACTER character) const
{
    return GetThisText().GetCharacterCount() > 0 &&
           PRIMITIVE_TEXT_COMMON::FoldCase(GetCharacterAt(0)) == PRIMITIVE_TEXT_COMMON::FoldCase(character);
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::EndsWithCharacterIgnoringCase(
    CHARACTER character) const
{
    const INT32 count = GetThisText().GetCharacterCount();
    return count > 0 && PRIMITIVE_TEXT_COMMON::FoldCase(GetCharacterAt(count - 1)) ==
                            PRIMITIVE_TEXT_COMMON::FoldCase(character);
}

template <typename TEXT, typename CHARACTER>
INT32 PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::CountCharacter(CHARACTER character) const
{
    const CHARACTER *characters = GetThisText().GetCharacters();
    const INT32 count = GetThisText().GetCharacterCount();
    INT32 found_count = 0;
    for (INT32 index = 0; index < count; ++index)
        if (characters[index] == character)
            ++found_count;
    return found_count;
}

template <typename TEXT, typename CHARACTER>
INT32 PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetLeadingSpaceCount() const
{
    const CHARACTER *characters = GetThisText().GetCharacters();
    const INT32 count = GetThisText().GetCharacterCount();
    INT32 index = 0;
    while (index < count && characters[index] == CHARACTER(' '))
        ++index;
    return index;
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::HasCharacter(CHARACTER character) const
{
    for (const CHARACTER *characters = GetThisText().GetCharacters();; ++characters)
    {
        if (*characters == character)
            return true;
        if (*characters == 0)
            return false;
    }
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::FindCharacter(INT32 &index, CHARACTER character) const
{
    return FindCharacterFrom(index, character, 0);
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::FindCharacterFrom(INT32 &index, CHARACTER character,
                                                                         INT32 start) const
{
    const CHARACTER *characters = GetThisText().GetCharacters();
    const INT32 count = GetThisText().GetCharacterCount();
    for (INT32 position = start; position < count; ++position)
        if (characters[position] == character)
        {
            index = position;
            return true;
        }
    index = NO_INDEX;
    return false;
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::CopyTextRange(TEXT &out, INT32 index,
                                                                     INT32 count) const
{
    PRIMITIVE_TEXT_COMMON::AssignCharacters(out, GetThisText().GetCharacters() + index, count);
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::CopyLeftText(TEXT &out, INT32 count) const
{
    CopyTextRange(out, 0, count);
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::CopyTrailingText(TEXT &out, INT32 count) const
{
    CopyTextRange(out, GetThisText().GetCharacterCount() - count, count);
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::CopyTextFromIndex(TEXT &out, INT32 index) const
{
    CopyTextRange(out, index, GetThisText().GetCharacterCount() - index);
}

template <typename TEXT, typename CHARACTER>
TEXT PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetTextRange(INT32 index, INT32 count) const
{
    TEXT out;
    CopyTextRange(out, index, count);
    return out;
}

template <typename TEXT, typename CHARACTER>
TEXT PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetLeftText(INT32 count) const
{
    TEXT out;
    CopyLeftText(out, count);
    return out;
}

template <typename TEXT, typename CHARACTER>
TEXT PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetTrailingText(INT32 count) const
{
    TEXT out;
    CopyTrailingText(out, count);
    return out;
}

template <typename TEXT, typename CHARACTER>
TEXT PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetTextFromIndex(INT32 index) const
{
    TEXT out;
    CopyTextFromIndex(out, index);
    return out;
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::CopyTextBeforeCharacter(TEXT &out,
                                                                               CHARACTER character) const
{
    INT32 index;
    if (FindCharacter(index, character))
        CopyTextRange(out, 0, index);
    else
        CopyTextRange(out, 0, GetThisText().GetCharacterCount());
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::CopyTextAfterCharacter(TEXT &out,
                                                                              CHARACTER character) const
{
    INT32 index;
    if (FindCharacter(index, character))
        CopyTextFromIndex(out, index + 1);
    else
        out.SetItemCount(0);
}

template <typename TEXT, typename CHARACTER>
TEXT PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetTextBeforeCharacter(CHARACTER character) const
{
    TEXT out;
    CopyTextBeforeCharacter(out, character);
    return out;
}

template <typename TEXT, typename CHARACTER>
TEXT PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetTextAfterCharacter(CHARACTER character) const
{
    TEXT out;
    CopyTextAfterCharacter(out, character);
    return out;
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::CopyLine(TEXT &out, INT32 index) const
{
    TEXT line = GetLineAt(index);
    const INT32 count = line.GetCharacterCount();
    if (count == 0 || line.GetCharacters()[count - 1] != CHARACTER('\n'))
    {
        line.SetItemCount(count + 1);
        *line.GetItemAddress(count) = CHARACTER('\n');
    }
    PRIMITIVE_TEXT_COMMON::AssignCharacters(out, line.GetCharacters(), line.GetCharacterCount());
}

template <typename TEXT, typename CHARACTER>
TEXT PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetLineAt(INT32 index) const
{
    const CHARACTER *characters = GetThisText().GetCharacters();
    const INT32 count = GetThisText().GetCharacterCount();
    if (index > count)
        index = count;
    INT32 first = index;
    while (first > 0 && characters[first - 1] != CHARACTER('\n'))
        --first;
    INT32 end = index;
    while (end < count && characters[end] != CHARACTER('\n'))
        ++end;
    if (end < count)
        ++end;
    TEXT line;
    PRIMITIVE_TEXT_COMMON::AssignCharacters(line, characters + first, end - first);
    return line;
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::HasTerminatorAt(INT32 index,
                                                                       const CHARACTER *terminator) const
{
    if (terminator == nullptr || terminator[0] == 0)
        return false;
    const CHARACTER *characters = GetThisText().GetCharacters();
    const INT32 count = GetThisText().GetCharacterCount();
    for (INT32 offset = 0; terminator[offset] != 0; ++offset)
        if (index + offset >= count || characters[index + offset] != terminator[offset])
            return false;
    return true;
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::ScanField(INT32 start, INT32 &end, CHARACTER separator,
                                                                 CHARACTER quote, CHARACTER escape,
                                                                 const CHARACTER *terminator, CHARACTER open,
                                                                 CHARACTER close) const
{
    const CHARACTER *characters = GetThisText().GetCharacters();
    const INT32 count = GetThisText().GetCharacterCount();
    bool it_is_in_quotes = false;
    INT32 depth = 0;
    INT32 index = start;
    while (index < count)
    {
        const CHARACTER character = characters[index];
        if (!it_is_in_quotes && HasTerminatorAt(index, terminator))
            break;
        if (character == quote)
            it_is_in_quotes = !it_is_in_quotes;
        else if (it_is_in_quotes && character == escape)
            ++index;
        else if (!it_is_in_quotes && character == open)
            ++depth;
        else if (!it_is_in_quotes && character == close)
        {
            if (--depth < 0)
                break;
        }
        else if (!it_is_in_quotes && depth == 0 && character == separator)
        {
            end = index;
            return true;
        }
        ++index;
    }
    end = index < count ? index : count;
    return false;
}

template <typename TEXT, typename CHARACTER>
INT32 PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetFieldCount(CHARACTER separator, CHARACTER quote,
                                                                      CHARACTER escape,
                                                                      const CHARACTER *terminator,
                                                                      CHARACTER open, CHARACTER close,
                                                                      INT32 *end_index) const
{
    INT32 field_count = 1;
    INT32 start = 0;
    INT32 end = 0;
    while (ScanField(start, end, separator, quote, escape, terminator, open, close))
    {
        ++field_count;
        start = end + 1;
    }
    if (end_index != nullptr)
        *end_index = end;
    return end == 0 ? 0 : field_count;
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::CopyField(TEXT &out, INT32 field_index,
                                                                 CHARACTER separator, CHARACTER quote,
                                                                 CHARACTER escape,
                                                                 const CHARACTER *terminator, CHARACTER open,
                                                                 CHARACTER close, INT32 *end_index) const
{
    INT32 start = 0;
    INT32 end = 0;
    for (INT32 index = 0;; ++index)
    {
        const bool it_ends_at_separator =
            ScanField(start, end, separator, quote, escape, terminator, open, close);
        if (index == field_index)
        {
            CopyTextRange(out, start, end - start);
            break;
        }
        if (!it_ends_at_separator)
        {
            out.SetItemCount(0);
            break;
        }
        start = end + 1;
    }
    if (end_index != nullptr)
        *end_index = end;
}

template <typename TEXT, typename CHARACTER>
TEXT PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetField(INT32 field_index, CHARACTER separator,
                                                                CHARACTER quote, CHARACTER escape,
                                                                const CHARACTER *terminator, CHARACTER open,
                                                                CHARACTER close, INT32 *end_index) const
{
    TEXT out;
    CopyField(out, field_index, separator, quote, escape, terminator, open, close, end_index);
    return out;
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::FindText(INT32 &index, const TEXT &pattern,
                                                                INT32 start, INT32 count,
                                                                bool it_is_whole_word, CHARACTER quote,
                                                                CHARACTER escape,
                                                                const CHARACTER *terminator) const
{
    const CHARACTER *characters = GetThisText().GetCharacters();
    const INT32 pattern_count = pattern.GetCharacterCount();
    const INT32 end = start + count;
    const INT32 last = end - pattern_count;
    if (start > last)
        return false;
    index = start;
    bool it_is_in_quotes = false;
    for (INT32 position = start; position <= last; ++position)
    {
        if (!it_is_in_quotes && HasTerminatorAt(position, terminator))
        {
            // The rest of the line is a comment; its line feed is examined normally.
            while (position <= last && characters[position] != CHARACTER('\n'))
                ++position;
            if (position > last)
                break;
        }
        else if (characters[position] == quote)
            it_is_in_quotes = !it_is_in_quotes;
        else if (it_is_in_quotes && characters[position] == escape)
        {
            if (++position > last)
                break;
        }
        if (it_is_whole_word)
        {
            if (position > start && IsWordCharacter(characters[position - 1]))
                continue;
            if (position + pattern_count < end && IsWordCharacter(characters[position + pattern_count]))
                continue;
        }
        if (it_is_in_quotes && quote != 0)
            continue;
        index = position;
        if (MatchesTextAt(position, pattern_count, pattern, 0))
            return true;
    }
    return false;
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::FindTextFrom(INT32 &index, const TEXT &pattern,
                                                                    INT32 start, bool it_is_whole_word,
                                                                    CHARACTER quote, CHARACTER escape,
                                                                    const CHARACTER *terminator) const
{
    return FindText(index, pattern, start, GetThisText().GetCharacterCount() - start, it_is_whole_word, quote,
                    escape, terminator);
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::FindTextAnywhere(INT32 &index, const TEXT &pattern,
                                                                        bool it_is_whole_word,
                                                                        CHARACTER quote, CHARACTER escape,
                                                                        const CHARACTER *terminator) const
{
    return FindText(index, pattern, 0, GetThisText().GetCharacterCount(), it_is_whole_word, quote, escape,
                    terminator);
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::FindWord(INT32 &index, const TEXT &pattern,
                                                                CHARACTER quote, CHARACTER escape,
                                                                const CHARACTER *terminator) const
{
    return FindTextAnywhere(index, pattern, true, quote, escape, terminator);
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::ConsistsOfCharacters(const CHARACTER *set) const
{
    const CHARACTER *characters = GetThisText().GetCharacters();
    const INT32 count = GetThisText().GetCharacterCount();
    for (INT32 index = 0; index < count; ++index)
        if (!PRIMITIVE_TEXT_COMMON::SetHoldsCharacter(set, characters[index]))
            return false;
    return true;
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::ConsistsOfCharacterRanges(
    const CHARACTER *ranges) const
{
    const CHARACTER *characters = GetThisText().GetCharacters();
    const INT32 count = GetThisText().GetCharacterCount();
    const INT32 range_count = PRIMITIVE_TEXT_COMMON::GetStringLength(ranges) / 2;
    for (INT32 index = 0; index < count; ++index)
    {
        bool it_is_in_a_range = false;
        for (INT32 range = 0; range < range_count && !it_is_in_a_range; ++range)
            it_is_in_a_range =
                ranges[2 * range] <= characters[index] && characters[index] <= ranges[2 * range + 1];
        if (!it_is_in_a_range)
            return false;
    }
    return true;
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::IsBool() const
{
    static constexpr CHARACTER true_word[] = {'t', 'r', 'u', 'e', 0};
    static constexpr CHARACTER false_word[] = {'f', 'a', 'l', 's', 'e', 0};
    const INT32 count = GetThisText().GetCharacterCount();
    return (count == 4 && MatchesCharactersAt(0, true_word, 0)) ||
           (count == 5 && MatchesCharactersAt(0, false_word, 0));
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::IsNatural() const
{
    const CHARACTER *characters = GetThisText().GetCharacters();
    const INT32 count = GetThisText().GetCharacterCount();
    if (count == 0)
        return false;
    for (INT32 index = 0; index < count; ++index)
        if (!PRIMITIVE_TEXT_COMMON::IsDigit(characters[index]))
            return false;
    return true;
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::IsInteger() const
{
    const CHARACTER *characters = GetThisText().GetCharacters();
    const INT32 count = GetThisText().GetCharacterCount();
    if (count == 0)
        return false;
    INT32 index = characters[0] == CHARACTER('-') ? 1 : 0;
    for (; index < count; ++index)
        if (!PRIMITIVE_TEXT_COMMON::IsDigit(characters[index]))
            return false;
    return true;
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::IsReal() const
{
    const CHARACTER *characters = GetThisText().GetCharacters();
    const INT32 count = GetThisText().GetCharacterCount();
    if (count == 0)
        return false;
    INT32 index = characters[0] == CHARACTER('-') ? 1 : 0;
    while (index < count && PRIMITIVE_TEXT_COMMON::IsDigit(characters[index]))
        ++index;
    if (index < count && characters[index] == CHARACTER('.'))
        ++index;
    while (index < count && PRIMITIVE_TEXT_COMMON::IsDigit(characters[index]))
        ++index;
    return index == count;
}

template <typename TEXT, typename CHARACTER>
REAL64 PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::ReadReal() const
{
    if constexpr (sizeof(CHARACTER) == 1)
        return GetRealFromCharacters(reinterpret_cast<const char *>(GetThisText().GetCharacters()));
    else
    {
        // Numbers are ASCII: a unit beyond it ends the number like any other non-digit.
        char buffer[128];
        const CHARACTER *characters = GetThisText().GetCharacters();
        INT32 index = 0;
        for (; index < INT32(sizeof(buffer)) - 1 && characters[index] != 0; ++index)
            buffer[index] = characters[index] < 0x80 ? char(characters[index]) : '?';
        buffer[index] = 0;
        return GetRealFromCharacters(buffer);
    }
}

template <typename TEXT, typename CHARACTER>
INT32 PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::ReadInteger() const
{
    if constexpr (sizeof(CHARACTER) == 1)
        return GetIntegerFromCharacters(reinterpret_cast<const char *>(GetThisText().GetCharacters()));
    else
    {
        char buffer[128];
        const CHARACTER *characters = GetThisText().GetCharacters();
        INT32 index = 0;
        for (; index < INT32(sizeof(buffer)) - 1 && characters[index] != 0; ++index)
            buffer[index] = characters[index] < 0x80 ? char(characters[index]) : '?';
        buffer[index] = 0;
        return GetIntegerFromCharacters(buffer);
    }
}

template <typename TEXT, typename CHARACTER>
INT32 PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::ReadReals(REAL32 *values, INT32 count) const
{
    if constexpr (sizeof(CHARACTER) == 1)
        return GetRealsFromCharacters(reinterpret_cast<const char *>(GetThisText().GetCharacters()), values,
                                      count);
    else
    {
        char buffer[256];
        const CHARACTER *characters = GetThisText().GetCharacters();
        INT32 index = 0;
        for (; index < INT32(sizeof(buffer)) - 1 && characters[index] != 0; ++index)
            buffer[index] =
                characters[index] < 0x80 || characters[index] == 0xA0 ? char(characters[index]) : '?';
        buffer[index] = 0;
        return GetRealsFromCharacters(buffer, values, count);
    }
}

template <typename TEXT, typename CHARACTER>
UINT32 PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::ReadUnsignedInteger() const
{
    return GetUnsignedIntegerFromReal(ReadReal());
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetBool(bool default_value) const
{
    static constexpr CHARACTER true_word[] = {'t', 'r', 'u', 'e', 0};
    const INT32 count = GetThisText().GetCharacterCount();
    if (count == 0)
        return default_value;
    return count == 4 && MatchesCharactersAt(0, true_word, 0);
}

template <typename TEXT, typename CHARACTER>
INT32 PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetInteger(INT32 default_value) const
{
    return GetThisText().GetCharacterCount() == 0 ? default_value : ReadInteger();
}

template <typename TEXT, typename CHARACTER>
UINT32 PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetUnsignedInteger(UINT32 default_value) const
{
    return GetThisText().GetCharacterCount() == 0 ? default_value : ReadUnsignedInteger();
}

template <typename TEXT, typename CHARACTER>
REAL32 PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetReal(REAL32 default_value) const
{
    return GetThisText().GetCharacterCount() == 0 ? default_value : REAL32(ReadReal());
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetValue(INT8 &value) const
{
    value = INT8(GetInteger(0));
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetValue(INT16 &value) const
{
    value = INT16(GetInteger(0));
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetValue(INT32 &value) const
{
    value = GetInteger(0);
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetValue(UINT8 &value) const
{
    value = UINT8(GetUnsignedInteger(0));
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetValue(UINT16 &value) const
{
    value = UINT16(GetUnsignedInteger(0));
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetValue(UINT32 &value) const
{
    value = GetUnsignedInteger(0);
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetValue(REAL32 &value) const
{
    value = GetReal(0.0f);
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetValue(REAL64 &value) const
{
    value = GetThisText().GetCharacterCount() == 0 ? 0.0 : ReadReal();
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetVector2(MATH_VECTOR_2 &out,
                                                                  const MATH_VECTOR_2 &default_value) const
{
    REAL32 values[2] = {default_value.X, default_value.Y};
    if (GetThisText().GetCharacterCount() != 0)
        ReadReals(values, 2);
    out = MATH_VECTOR_2(values[0], values[1]);
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetVector3(MATH_VECTOR_3 &out,
                                                                  const MATH_VECTOR_3 &default_value) const
{
    REAL32 values[3] = {default_value.X, default_value.Y, default_value.Z};
    if (GetThisText().GetCharacterCount() != 0)
        ReadReals(values, 3);
    out = MATH_VECTOR_3(values[0], values[1], values[2]);
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetValue(MATH_VECTOR_2 &value) const
{
    GetVector2(value, MATH_VECTOR_2(0.0f, 0.0f));
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetValue(MATH_VECTOR_3 &value) const
{
    GetVector3(value, MATH_VECTOR_3(0.0f, 0.0f, 0.0f));
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::CopyQuotedText(TEXT &out, CHARACTER quote,
                                                                      CHARACTER escape) const
{
    const TEXT &text = GetThisText();
    if (&out == &text)
    {
        TEXT quoted;
        CopyQuotedText(quoted, quote, escape);
        out.CopyFrom(quoted);
        return;
    }
    static const char hexadecimal_digits[] = "0123456789ABCDEF";
    const INT32 count = text.GetCharacterCount();
    const CHARACTER *characters = text.GetCharacters();
    out.SetItemCount(escape != 0 ? count * 3 + 2 : count + 2);
    CHARACTER *output = out.GetItemAddress(0);
    INT32 output_index = 0;
    output[output_index++] = quote;
    for (INT32 index = 0; index < count; ++index)
    {
        const CHARACTER character = characters[index];
        if (escape == 0 || !PRIMITIVE_TEXT_COMMON::NeedsEscape(character, escape))
        {
            output[output_index++] = character;
            continue;
        }
        output[output_index++] = escape;
        if (character == CHARACTER('\n'))
            output[output_index++] = CHARACTER('n');
        else if (character == CHARACTER('\r'))
            output[output_index++] = CHARACTER('r');
        else if (character == CHARACTER('\t'))
            output[output_index++] = CHARACTER('t');
        else if (character == CHARACTER('"') || character == CHARACTER('\''))
            output[output_index++] = character;
        else if (character == escape)
            output[output_index++] = escape;
        else
        {
            // A control character or an 8-bit byte from 0x80: its two hexadecimal digits.
            output[output_index++] = CHARACTER(hexadecimal_digits[UINT8(character) >> 4]);
            output[output_index++] = CHARACTER(hexadecimal_digits[UINT8(character) & 15]);
        }
    }
    output[output_index++] = quote;
    out.SetItemCount(output_index);
}

template <typename TEXT, typename CHARACTER>
TEXT PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetQuotedText(CHARACTER quote, CHARACTER escape) const
{
    TEXT quoted;
    CopyQuotedText(quoted, quote, escape);
    return quoted;
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::CopyUnquotedText(TEXT &out, CHARACTER quote,
                                                                        CHARACTER escape) const
{
    const TEXT &text = GetThisText();
    if (&out == &text)
    {
        TEXT unquoted;
        CopyUnquotedText(unquoted, quote, escape);
        out.CopyFrom(unquoted);
        return;
    }
    const INT32 count = text.GetCharacterCount();
    if (count < 2)
    {
        out.SetItemCount(0);
        return;
    }
    const CHARACTER *characters = text.GetCharacters();
    const INT32 last_index = count - 2;
    out.SetItemCount(count - 2);
    CHARACTER *output = out.GetItemAddress(0);
    INT32 output_index = 0;
    for (INT32 index = 1; index <= last_index; ++index)
    {
        const CHARACTER character = characters[index];
        if (escape == 0 || character != escape)
        {
            output[output_index++] = character;
            continue;
        }
        if (index + 1 > last_index)
            break;
        const CHARACTER code = characters[++index];
        if (code == escape || code == CHARACTER('\'') || code == CHARACTER('"'))
            output[output_index++] = code;
        else if (code == CHARACTER('n'))
            output[output_index++] = CHARACTER('\n');
        else if (code == CHARACTER('r'))
            output[output_index++] = CHARACTER('\r');
        else if (code == CHARACTER('t'))
            output[output_index++] = CHARACTER('\t');
        else if (PRIMITIVE_TEXT_COMMON::IsQuotedHexadecimalDigit(code) && index + 1 <= last_index)
        {
            const CHARACTER second = characters[++index];
            if (PRIMITIVE_TEXT_COMMON::IsQuotedHexadecimalDigit(second))
                output[output_index++] =
                    CHARACTER(UINT8(PRIMITIVE_TEXT_COMMON::GetQuotedHexadecimalValue(code) * 16 +
                                    PRIMITIVE_TEXT_COMMON::GetQuotedHexadecimalValue(second)));
        }
    }
    out.SetItemCount(output_index);
}

template <typename TEXT, typename CHARACTER>
TEXT PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::GetUnquotedText(CHARACTER quote,
                                                                       CHARACTER escape) const
{
    TEXT unquoted;
    CopyUnquotedText(unquoted, quote, escape);
    return unquoted;
}

template <typename TEXT, typename CHARACTER>
bool PRIMITIVE_TEXT_CONST_COMMON_OF_<TEXT, CHARACTER>::IsQuotedText(CHARACTER quote, CHARACTER escape) const
{
    const TEXT &text = GetThisText();
    const INT32 count = text.GetCharacterCount();
    const CHARACTER *characters = text.GetCharacters();
    if (count == 0 || characters[0] != quote)
        return false;
    INT32 index = 1;
    while (index < count)
    {
        const CHARACTER character = characters[index];
        if (character == quote)
            return index == count - 1;
        if (escape != 0 && character == escape)
        {
            if (index + 1 >= count)
                return false;
            if (index + 2 < count && PRIMITIVE_TEXT_COMMON::IsQuotedHexadecimalDigit(characters[index + 1]) &&
                PRIMITIVE_TEXT_COMMON::IsQuotedHexadecimalDigit(characters[index + 2]))
                index += 3;
            else
                index += 2;
        }
        else
            ++index;
    }
    return false;
}
