#pragma once

// Member definitions of PRIMITIVE_TEXT_EDITABLE_COMMON_OF_, included where a text type
// instantiates the template.

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_const_common.inl"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_editable_common.h"

#include <string_view>

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::AppendUnits(const CHARACTER *characters,
                                                                      INT32 count)
{
    if (count <= 0)
        return;
    TEXT &text = GetEditableText();
    const INT32 old_count = text.GetCharacterCount();
    text.SetItemCount(old_count + count);
    CHARACTER *destination = text.GetItemAddress(old_count);
    for (INT32 index = 0; index < count; ++index)
        destination[index] = characters[index];
}

template <typename TEXT, typename CHARACTER>
INT32 PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::ReplaceText(const TEXT &pattern,
                                                                       const TEXT &replacement,
                                                                       bool it_is_whole_word, CHARACTER quote,
                                                                       CHARACTER escape,
                                                                       const CHARACTER *terminator)
{
    TEXT &text = GetEditableText();
    const INT32 pattern_count = pattern.GetCharacterCount();
    if (pattern_count == 0)
        return 0;
    // A text without the pattern anywhere (as a whole word, when whole words are asked) stays
    // as it is: no copy, no rebuild.
    const std::basic_string_view<CHARACTER> text_view(text.GetCharacters(), size_t(text.GetCharacterCount()));
    const std::basic_string_view<CHARACTER> pattern_view(pattern.GetCharacters(), size_t(pattern_count));
    size_t found_index = text_view.find(pattern_view);
    while (it_is_whole_word && found_index != std::basic_string_view<CHARACTER>::npos)
    {
        const size_t end = found_index + size_t(pattern_count);
        if ((found_index == 0 || !this->IsWordCharacter(text_view[found_index - 1])) &&
            (end >= text_view.size() || !this->IsWordCharacter(text_view[end])))
            break;
        found_index = text_view.find(pattern_view, found_index + 1);
    }
    if (found_index == std::basic_string_view<CHARACTER>::npos)
        return 0;
    // The source is a copy, so the pattern and the replacement may be the text itself: they
    // are then read from the copy.
    const TEXT source(text);
    const TEXT &pattern_copy = &pattern == &text ? source : pattern;
    const TEXT &replacement_copy = &replacement == &text ? source : replacement;
    const INT32 replacement_count = replacement_copy.GetCharacterCount();
    const INT32 count = source.GetCharacterCount();
    const CHARACTER *characters = source.GetCharacters();
    text.SetItemCount(0);
    text.SetItemCount(2 * count + 1);
    INT32 output_index = 0;
    INT32 replacement_total = 0;
    bool it_is_in_quotes = false;
    bool it_has_seen_terminator = false;
    const bool it_has_terminator = terminator != nullptr && terminator[0] != 0;
    const CHARACTER pattern_first = pattern_copy.GetCharacters()[0];
    const CHARACTER terminator_first = it_has_terminator ? terminator[0] : pattern_first;
    // The output block moves only when it grows for a replacement.
    CHARACTER *output = text.GetItemAddress(0);
    INT32 index = 0;
    while (index < count)
    {
        const CHARACTER character = characters[index];
        // A character that can start nothing (no pattern, quote, escape or terminator) is copied.
        if (character != pattern_first && character != quote && character != escape &&
            character != terminator_first)
        {
            output[output_index++] = character;
            ++index;
            continue;
        }
        if (it_is_in_quotes && character == escape && index + 1 < count)
        {
            output[output_index++] = character;
            output[output_index++] = characters[index + 1];
            index += 2;
            continue;
        }
        // The first characters are compared before the calls that compare the rest.
        if (!it_is_in_quotes && it_has_terminator && character == terminator[0] &&
            source.HasTerminatorAt(index, terminator))
            it_has_seen_terminator = true;
        else if (character == quote)
            it_is_in_quotes = !it_is_in_quotes;
        const bool it_is_a_candidate =
            character == pattern_first && index + pattern_count <= count &&
            source.MatchesTextAt(index, pattern_count, pattern_copy, 0) &&
            (!it_is_whole_word || ((index == 0 || !this->IsWordCharacter(characters[index - 1])) &&
                                   (index + pattern_count >= count ||
                                    !this->IsWordCharacter(characters[index + pattern_count])))) &&
            (!it_has_seen_terminator || !it_has_terminator) && (!it_is_in_quotes || quote == 0);
        if (it_is_a_candidate)
        {
            ++replacement_total;
            const INT32 needed_count = count + replacement_total * (replacement_count - pattern_count);
            while (text.GetCharacterCount() < needed_count)
                text.SetItemCount(text.GetCharacterCount() * 2);
            output = text.GetItemAddress(0);
            const CHARACTER *replacement_characters = replacement_copy.GetCharacters();
            for (INT32 offset = 0; offset < replacement_count; ++offset)
                output[output_index++] = replacement_characters[offset];
            index += pattern_count;
        }
        else
        {
            output[output_index++] = character;
            ++index;
        }
    }
    text.SetItemCount(output_index);
    return replacement_total;
}

template <typename TEXT, typename CHARACTER>
INT32 PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::ReplaceTextInRange(const TEXT &pattern,
                                                                              const TEXT &replacement,
                                                                              INT32 start, INT32 count,
                                                                              bool it_is_all)
{
    TEXT &text = GetEditableText();
    const INT32 pattern_count = pattern.GetCharacterCount();
    if (pattern_count == 0 || start > start + count - pattern_count)
        return 0;
    const TEXT pattern_copy(pattern);
    const TEXT replacement_copy(replacement);
    const INT32 replacement_count = replacement_copy.GetCharacterCount();
    INT32 replacement_total = 0;
    INT32 cursor = start;
    while (replacement_total == 0 || it_is_all)
    {
        INT32 found_index;
        if (cursor > start + count - pattern_count ||
            !this->FindText(found_index, pattern_copy, cursor, start + count - cursor))
            break;
        text.ResizeRange(found_index, pattern_count, replacement_count);
        CHARACTER *destination = text.GetItemAddress(found_index);
        const CHARACTER *replacement_characters = replacement_copy.GetCharacters();
        for (INT32 offset = 0; offset < replacement_count; ++offset)
            destination[offset] = replacement_characters[offset];
        count += replacement_count - pattern_count;
        cursor = found_index + replacement_count;
        ++replacement_total;
    }
    return replacement_total;
}

template <typename TEXT, typename CHARACTER>
INT32 PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::ReplaceAllInRange(const TEXT &pattern,
                                                                             const TEXT &replacement,
                                                                             INT32 start, INT32 count)
{
    return ReplaceTextInRange(pattern, replacement, start, count, true);
}

template <typename TEXT, typename CHARACTER>
INT32 PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::ReplaceAllFromIndex(const TEXT &pattern,
                                                                               const TEXT &replacement,
                                                                               INT32 start)
{
    return ReplaceTextInRange(pattern, replacement, start, GetEditableText().GetCharacterCount() - start,
                              true);
}

template <typename TEXT, typename CHARACTER>
INT32 PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::ReplaceFirstInRange(const TEXT &pattern,
                                                                               const TEXT &replacement,
                                                                               INT32 start, INT32 count)
{
    return ReplaceTextInRange(pattern, replacement, start, count, false);
}

template <typename TEXT, typename CHARACTER>
INT32 PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::ReplaceFirstFromIndex(const TEXT &pattern,
                                                                                 const TEXT &replacement,
                                                                                 INT32 start)
{
    return ReplaceTextInRange(pattern, replacement, start, GetEditableText().GetCharacterCount() - start,
                              false);
}

template <typename TEXT, typename CHARACTER>
INT32 PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::ReplaceFirst(const TEXT &pattern,
                                                                        const TEXT &replacement)
{
    return ReplaceTextInRange(pattern, replacement, 0, GetEditableText().GetCharacterCount(), false);
}

template <typename TEXT, typename CHARACTER>
INT32 PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::ReplaceWord(const TEXT &pattern,
                                                                       const TEXT &replacement,
                                                                       CHARACTER quote, CHARACTER escape,
                                                                       const CHARACTER *terminator)
{
    return ReplaceText(pattern, replacement, true, quote, escape, terminator);
}

template <typename TEXT, typename CHARACTER>
INT32 PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::ExchangeTexts(
    const TEXT &first, const TEXT &second, const TEXT &temporary, bool it_is_whole_word, CHARACTER quote,
    CHARACTER escape, const CHARACTER *terminator)
{
    const INT32 second_count = ReplaceText(second, temporary, it_is_whole_word, quote, escape, terminator);
    const INT32 first_count = ReplaceText(first, second, it_is_whole_word, quote, escape, terminator);
    ReplaceText(temporary, first, it_is_whole_word, quote, escape, terminator);
    return second_count + first_count;
}

template <typename TEXT, typename CHARACTER>
INT32 PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::ReplaceCharacter(CHARACTER old_character,
                                                                            CHARACTER new_character)
{
    const INT32 count = GetEditableText().GetCharacterCount();
    CHARACTER *characters = GetWritableCharacters();
    INT32 replaced_count = 0;
    for (INT32 index = 0; index < count; ++index)
        if (characters[index] == old_character)
        {
            characters[index] = new_character;
            ++replaced_count;
        }
    return replaced_count;
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::RemoveCharacter(CHARACTER character)
{
    TEXT &text = GetEditableText();
    const INT32 count = text.GetCharacterCount();
    CHARACTER *characters = GetWritableCharacters();
    INT32 kept_count = 0;
    for (INT32 index = 0; index < count; ++index)
        if (characters[index] != character)
            characters[kept_count++] = characters[index];
    text.SetItemCount(kept_count);
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::SetDifferenceText(
    const TEXT &first, const TEXT &second, const TEXT &old_text, const TEXT &new_text,
    const CHARACTER *prefix, const CHARACTER *suffix)
{
    static constexpr CHARACTER first_marker[] = {'<', ' '};
    static constexpr CHARACTER second_marker[] = {'>', ' '};
    TEXT report;
    INT32 common_count = 0;
    while (common_count < old_text.GetCharacterCount() && common_count < new_text.GetCharacterCount() &&
           old_text.GetCharacters()[common_count] == new_text.GetCharacters()[common_count])
        ++common_count;
    INT32 first_skip = old_text.GetCharacterCount() - common_count;
    INT32 second_skip = new_text.GetCharacterCount() - common_count;
    if (first_skip == 0 && second_skip == 0)
    {
        // Texts that differ other than by old and new: step over the byte so the walk ends.
        first_skip = 1;
        second_skip = 1;
    }
    const CHARACTER *first_characters = first.GetCharacters();
    const CHARACTER *second_characters = second.GetCharacters();
    const INT32 first_count = first.GetCharacterCount();
    const INT32 second_count = second.GetCharacterCount();
    INT32 line_number = 1;
    INT32 reported_line_number = 0;
    INT32 first_index = 0;
    INT32 second_index = 0;
    TEXT line;
    while (first_index < first_count)
    {
        if (second_index < second_count && first_characters[first_index] == second_characters[second_index])
        {
            if (first_characters[first_index] == CHARACTER('\n'))
                ++line_number;
            ++first_index;
            ++second_index;
            continue;
        }
        if (line_number != reported_line_number)
        {
            reported_line_number = line_number;
            CHARACTER digits[12];
            INT32 digit_count = 0;
            for (INT32 value = line_number; value > 0 || digit_count == 0; value /= 10)
                digits[digit_count++] = CHARACTER('0' + value % 10);
            report.AppendUnits(prefix, PRIMITIVE_TEXT_COMMON::GetStringLength(prefix));
            for (INT32 index = digit_count - 1; index >= 0; --index)
                report.AppendUnits(&digits[index], 1);
            report.AppendUnits(suffix, PRIMITIVE_TEXT_COMMON::GetStringLength(suffix));
            const CHARACTER line_feed = '\n';
            report.AppendUnits(&line_feed, 1);
            report.AppendUnits(first_marker, 2);
            first.CopyLine(line, first_index);
            report.AppendUnits(line.GetCharacters(), line.GetCharacterCount());
            report.AppendUnits(second_marker, 2);
            second.CopyLine(line, second_index < second_count ? second_index : second_count);
            report.AppendUnits(line.GetCharacters(), line.GetCharacterCount());
        }
        first_index += first_skip;
        second_index += second_skip;
    }
    PRIMITIVE_TEXT_COMMON::AssignCharacters(GetEditableText(), report.GetCharacters(),
                                            report.GetCharacterCount());
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::CutAtTerminator(const CHARACTER *terminator,
                                                                          CHARACTER quote, CHARACTER escape)
{
    TEXT &text = GetEditableText();
    const INT32 count = text.GetCharacterCount();
    const CHARACTER *characters = text.GetCharacters();
    bool it_is_in_quotes = false;
    const CHARACTER terminator_first = terminator != nullptr ? terminator[0] : CHARACTER(0);
    // Only a terminator cuts: a text without its first character stays whole.
    if (terminator_first == 0 ||
        std::basic_string_view<CHARACTER>(characters, size_t(count)).find(terminator_first) ==
            std::basic_string_view<CHARACTER>::npos)
        return;
    for (INT32 index = 0; index < count; ++index)
    {
        const CHARACTER character = characters[index];
        // The first character is compared before the call that compares the rest.
        if (!it_is_in_quotes && terminator_first != 0 && character == terminator_first &&
            this->HasTerminatorAt(index, terminator))
        {
            text.SetItemCount(index);
            return;
        }
        if (character == quote)
            it_is_in_quotes = !it_is_in_quotes;
        else if (it_is_in_quotes && character == escape)
            ++index;
    }
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::ConvertToLowercase()
{
    const INT32 count = GetEditableText().GetCharacterCount();
    CHARACTER *characters = GetWritableCharacters();
    for (INT32 index = 0; index < count; ++index)
        if (characters[index] >= CHARACTER('A') && characters[index] <= CHARACTER('Z'))
            characters[index] = CHARACTER(characters[index] - 'A' + 'a');
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::ConvertToUppercase()
{
    const INT32 count = GetEditableText().GetCharacterCount();
    CHARACTER *characters = GetWritableCharacters();
    for (INT32 index = 0; index < count; ++index)
        if (characters[index] >= CHARACTER('a') && characters[index] <= CHARACTER('z'))
            characters[index] = CHARACTER(characters[index] - 'a' + 'A');
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::ConvertToSwappedCase()
{
    const INT32 count = GetEditableText().GetCharacterCount();
    CHARACTER *characters = GetWritableCharacters();
    for (INT32 index = 0; index < count; ++index)
        if (characters[index] >= CHARACTER('A') && characters[index] <= CHARACTER('Z'))
            characters[index] = CHARACTER(characters[index] - 'A' + 'a');
        else if (characters[index] >= CHARACTER('a') && characters[index] <= CHARACTER('z'))
            characters[index] = CHARACTER(characters[index] - 'a' + 'A');
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::SetLowercaseText(const TEXT &text)
{
    PRIMITIVE_TEXT_COMMON::AssignCharacters(GetEditableText(), text.GetCharacters(),
                                            text.GetCharacterCount());
    ConvertToLowercase();
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::SetUppercaseText(const TEXT &text)
{
    PRIMITIVE_TEXT_COMMON::AssignCharacters(GetEditableText(), text.GetCharacters(),
                                            text.GetCharacterCount());
    ConvertToUppercase();
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::SetSwappedCaseText(const TEXT &text)
{
    PRIMITIVE_TEXT_COMMON::AssignCharacters(GetEditableText(), text.GetCharacters(),
                                            text.GetCharacterCount());
    ConvertToSwappedCase();
}

template <typename TEXT, typename CHARACTER>
TEXT PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::GetLowercaseText() const
{
    TEXT out;
    out.SetLowercaseText(this->GetThisText());
    return out;
}

template <typename TEXT, typename CHARACTER>
TEXT PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::GetUppercaseText() const
{
    TEXT out;
    out.SetUppercaseText(this->GetThisText());
    return out;
}

template <typename TEXT, typename CHARACTER>
TEXT PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::GetSwappedCaseText() const
{
    TEXT out;
    out.SetSwappedCaseText(this->GetThisText());
    return out;
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::ConvertToCamelCase()
{
    TEXT &text = GetEditableText();
    const INT32 count = text.GetCharacterCount();
    CHARACTER *characters = GetWritableCharacters();
    INT32 output_index = 0;
    CHARACTER previous = 0;
    for (INT32 index = 0; index < count; ++index)
    {
        // Each test looks at the character before it in the original text.
        const CHARACTER character = characters[index];
        const bool it_follows_a_separator =
            index == 0 || !((previous >= CHARACTER('a') && previous <= CHARACTER('z')) ||
                            (previous >= CHARACTER('A') && previous <= CHARACTER('Z')) ||
                            PRIMITIVE_TEXT_COMMON::IsDigit(previous));
        previous = character;
        if (character == CHARACTER('_'))
            continue;
        if (it_follows_a_separator && character >= CHARACTER('a') && character <= CHARACTER('z'))
            characters[output_index++] = CHARACTER(character - 'a' + 'A');
        else
            characters[output_index++] = character;
    }
    text.SetItemCount(output_index);
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::ConvertToUnderscores()
{
    TEXT &text = GetEditableText();
    const INT32 count = text.GetCharacterCount();
    INT32 upper_count = 0;
    for (INT32 index = 1; index < count; ++index)
        if (this->GetCharacterAt(index) >= CHARACTER('A') && this->GetCharacterAt(index) <= CHARACTER('Z'))
            ++upper_count;
    if (upper_count == 0)
        return;
    text.SetItemCount(count + upper_count);
    CHARACTER *characters = GetWritableCharacters();
    INT32 output_index = count + upper_count;
    for (INT32 index = count - 1; index >= 1; --index)
    {
        const CHARACTER character = characters[index];
        if (character >= CHARACTER('A') && character <= CHARACTER('Z'))
        {
            characters[--output_index] = CHARACTER(character - 'A' + 'a');
            characters[--output_index] = CHARACTER('_');
        }
        else
            characters[--output_index] = character;
    }
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::TrimLeft()
{
    TrimLeftCharacters(this->GetBlankCharacters(), 0x7FFFFFFF);
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::TrimRight()
{
    TrimRightCharacters(this->GetBlankCharacters(), 0x7FFFFFFF);
}

template <typename TEXT, typename CHARACTER> void PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::Trim()
{
    TrimRight();
    TrimLeft();
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::TrimLeftCharacters(const CHARACTER *set,
                                                                             INT32 maximum)
{
    TEXT &text = GetEditableText();
    const INT32 count = text.GetCharacterCount();
    INT32 removed_count = 0;
    while (removed_count < count && removed_count < maximum &&
           PRIMITIVE_TEXT_COMMON::SetHoldsCharacter(set, this->GetCharacterAt(removed_count)))
        ++removed_count;
    if (removed_count > 0)
        text.ResizeRange(0, removed_count, 0);
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::TrimRightCharacters(const CHARACTER *set,
                                                                              INT32 maximum)
{
    TEXT &text = GetEditableText();
    const INT32 count = text.GetCharacterCount();
    INT32 removed_count = 0;
    while (removed_count < count && removed_count < maximum &&
           PRIMITIVE_TEXT_COMMON::SetHoldsCharacter(set, this->GetCharacterAt(count - 1 - removed_count)))
        ++removed_count;
    if (removed_count > 0)
        text.SetItemCount(count - removed_count);
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::StripQuotes(const CHARACTER *set)
{
    TEXT &text = GetEditableText();
    const INT32 count = text.GetCharacterCount();
    if (count < 2)
        return;
    const CHARACTER first = this->GetCharacterAt(0);
    if (!PRIMITIVE_TEXT_COMMON::SetHoldsCharacter(set, first) || this->GetCharacterAt(count - 1) != first)
        return;
    text.SetItemCount(count - 1);
    text.ResizeRange(0, 1, 0);
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::StripQuotes()
{
    StripQuotes(this->GetQuoteCharacters());
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::SetIndentation(INT32 count)
{
    TEXT &text = GetEditableText();
    const INT32 blank_count = this->GetLeadingSpaceCount();
    if (blank_count > count)
        text.ResizeRange(0, blank_count - count, 0);
    else if (blank_count < count)
    {
        text.ResizeRange(0, 0, count - blank_count);
        CHARACTER *characters = GetWritableCharacters();
        for (INT32 index = 0; index < count - blank_count; ++index)
            characters[index] = CHARACTER(' ');
    }
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::IndentLines(INT32 count)
{
    if (count <= 0)
        return;
    TEXT &text = GetEditableText();
    const INT32 old_count = text.GetCharacterCount();
    INT32 line_count = this->CountCharacter(CHARACTER('\n'));
    if (old_count == 0 || !this->EndsWithCharacter(CHARACTER('\n')))
        ++line_count;
    text.SetItemCount(old_count + count * line_count);
    CHARACTER *characters = GetWritableCharacters();
    INT32 output_index = old_count + count * line_count;
    for (INT32 index = old_count - 1; index >= 0; --index)
    {
        const CHARACTER character = characters[index];
        if (character == CHARACTER('\n') && index != old_count - 1)
            for (INT32 blank = 0; blank < count; ++blank)
                characters[--output_index] = CHARACTER(' ');
        characters[--output_index] = character;
    }
    for (INT32 blank = 0; blank < count; ++blank)
        characters[--output_index] = CHARACTER(' ');
}

template <typename TEXT, typename CHARACTER>
void PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::UnindentLines(INT32 count)
{
    TEXT &text = GetEditableText();
    const INT32 old_count = text.GetCharacterCount();
    CHARACTER *characters = GetWritableCharacters();
    INT32 output_index = 0;
    INT32 droppable_count = count;
    for (INT32 index = 0; index < old_count; ++index)
    {
        const CHARACTER character = characters[index];
        if (character == CHARACTER(' ') && droppable_count > 0)
        {
            --droppable_count;
            continue;
        }
        droppable_count = character == CHARACTER('\n') ? count : 0;
        characters[output_index++] = character;
    }
    text.SetItemCount(output_index);
}

template <typename TEXT, typename CHARACTER>
INT32 PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::ExpandTabulations()
{
    TEXT &text = GetEditableText();
    const INT32 old_count = text.GetCharacterCount();
    const INT32 tab_count = this->CountCharacter(CHARACTER('\t'));
    if (tab_count == 0)
        return 0;
    text.SetItemCount(old_count + 3 * tab_count);
    CHARACTER *characters = GetWritableCharacters();
    INT32 output_index = old_count + 3 * tab_count;
    for (INT32 index = old_count - 1; index >= 0; --index)
    {
        const CHARACTER character = characters[index];
        if (character == CHARACTER('\t'))
            for (INT32 blank = 0; blank < 4; ++blank)
                characters[--output_index] = CHARACTER(' ');
        else
            characters[--output_index] = character;
    }
    return tab_count;
}

template <typename TEXT, typename CHARACTER>
INT32 PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<TEXT, CHARACTER>::SetFromWideCharacters(const UINT16 *characters)
{
    TEXT &text = GetEditableText();
    const INT32 count = PRIMITIVE_TEXT_COMMON::GetStringLength(characters);
    text.SetItemCount(count);
    CHARACTER *destination = GetWritableCharacters();
    for (INT32 index = 0; index < count; ++index)
        destination[index] = CHARACTER(characters[index]);
    return count;
}
