/*
 * Holds one value of several kinds and prints it, and builds a text from a format and up to ten
 * such values. Kind tells which member of Value is in use; the text kind is an object built inside
 * raw storage, so copying, assigning and destroying depend on Kind being right. Format parses each
 * conversion and calls Print, which gets the bare characters from PrintValue and then pads them to
 * the width. The kind of the argument, not the conversion letter, decides how it prints; only 'x'
 * has an effect, on integers.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_format_argument.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <charconv>
#include <cstdio>
#include <new>

namespace
{
constexpr INT32 FormatArgumentCount = 10;

// Appends the characters between first and last, upper-casing hexadecimal letters when asked.
void AppendNumber(PRIMITIVE_TEXT &out, char *first, char *last, bool it_is_upper_case)
{
    if (it_is_upper_case)
        for (char *character = first; character < last; ++character)
            if (*character >= 'a' && *character <= 'f')
                *character = char(*character - 'a' + 'A');
    out.AppendCharacters(first, INT32(last - first));
}

// Appends the real with exactly precision decimals, as "%.*f" does in the "C" locale.
void AppendReal(PRIMITIVE_TEXT &out, REAL64 value, INT32 precision)
{
    char buffer[400];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, precision);
    // When the number does not fit, to_chars reports an error and nothing is appended: 1.5 with
    // 500 decimals would need more than the 400 bytes.
    if (result.ec == std::errc())
        out.AppendCharacters(buffer, INT32(result.ptr - buffer));
}

// Reads a decimal number of the format from index; returns it (0 when there are no digits).
INT32 ReadDecimal(const PRIMITIVE_TEXT &format, INT32 &index)
{
    INT32 value = 0;
    const char *characters = format.GetCharacters();
    while (index < format.GetCharacterCount() && characters[index] >= '0' && characters[index] <= '9')
    {
        // Further digits are skipped but still consumed, which keeps the value at nine digits and
        // within 32 bits: "12345678901" gives 123456789.
        if (value < 100000000)
            value = value * 10 + (characters[index] - '0');
        ++index;
    }
    return value;
}
} // namespace

PRIMITIVE_FORMAT_ARGUMENT::PRIMITIVE_FORMAT_ARGUMENT(const PRIMITIVE_TEXT &text)
    : Kind(PRIMITIVE_FORMAT_ARGUMENT_KIND_Text)
{
    // Value.Text is raw storage, so the text is constructed in place, and Finalize has to destroy
    // it by hand.
    new (Value.Text) PRIMITIVE_TEXT(text);
}

PRIMITIVE_FORMAT_ARGUMENT::PRIMITIVE_FORMAT_ARGUMENT(char character)
    : Kind(PRIMITIVE_FORMAT_ARGUMENT_KIND_Character)
{
    Value.Character = character;
}

PRIMITIVE_FORMAT_ARGUMENT::PRIMITIVE_FORMAT_ARGUMENT(UINT32 value)
    : Kind(PRIMITIVE_FORMAT_ARGUMENT_KIND_UnsignedInteger)
{
    Value.UnsignedInteger = value;
}

PRIMITIVE_FORMAT_ARGUMENT::PRIMITIVE_FORMAT_ARGUMENT(INT32 value)
    : Kind(PRIMITIVE_FORMAT_ARGUMENT_KIND_Integer)
{
    Value.Integer = value;
}

PRIMITIVE_FORMAT_ARGUMENT::PRIMITIVE_FORMAT_ARGUMENT(REAL32 value) : Kind(PRIMITIVE_FORMAT_ARGUMENT_KIND_Real)
{
    Value.Real = value;
}

PRIMITIVE_FORMAT_ARGUMENT::PRIMITIVE_FORMAT_ARGUMENT(const char *characters)
    : Kind(PRIMITIVE_FORMAT_ARGUMENT_KIND_Characters)
{
    // Only the pointer is kept, so the characters must live until the argument has been printed.
    Value.Characters = characters;
}

PRIMITIVE_FORMAT_ARGUMENT::PRIMITIVE_FORMAT_ARGUMENT(const void *address)
    : Kind(PRIMITIVE_FORMAT_ARGUMENT_KIND_Address)
{
    Value.Address = address;
}

PRIMITIVE_FORMAT_ARGUMENT::PRIMITIVE_FORMAT_ARGUMENT(const PRIMITIVE_FORMAT_ARGUMENT &argument)
    : Kind(argument.Kind)
{
    // A text needs a copy of its own. Copying its raw bytes would leave two arguments owning one
    // block, and both would free it.
    if (Kind == PRIMITIVE_FORMAT_ARGUMENT_KIND_Text)
        new (Value.Text) PRIMITIVE_TEXT(argument.GetText());
    else
        Value = argument.Value;
}

PRIMITIVE_FORMAT_ARGUMENT &PRIMITIVE_FORMAT_ARGUMENT::operator=(const PRIMITIVE_FORMAT_ARGUMENT &argument)
{
    // For self-assignment, Finalize would destroy the very text that is about to be copied.
    if (this != &argument)
    {
        // This must run before Kind changes, because the old Kind tells whether a text has to be
        // destroyed.
        Finalize();
        Kind = argument.Kind;
        if (Kind == PRIMITIVE_FORMAT_ARGUMENT_KIND_Text)
            new (Value.Text) PRIMITIVE_TEXT(argument.GetText());
        else
            Value = argument.Value;
    }
    return *this;
}

void PRIMITIVE_FORMAT_ARGUMENT::InitializeNone()
{
    // The old value is overwritten without being destroyed, so a live text must be ended first, as
    // Finalize does.
    Kind = PRIMITIVE_FORMAT_ARGUMENT_KIND_None;
    Value.Address = nullptr;
}

void PRIMITIVE_FORMAT_ARGUMENT::Finalize()
{
    if (Kind == PRIMITIVE_FORMAT_ARGUMENT_KIND_Text)
        reinterpret_cast<PRIMITIVE_TEXT *>(Value.Text)->~PRIMITIVE_TEXT();
    // Going back to None means that a second Finalize finds no text to destroy.
    InitializeNone();
}

// Appends the value without padding. The result is false only for a number printed with a minus
// sign, and Print uses it to choose the padding character.
bool PRIMITIVE_FORMAT_ARGUMENT::PrintValue(PRIMITIVE_TEXT &out, INT32 precision, bool it_is_hexadecimal) const
{
    char buffer[32];
    switch (Kind)
    {
    case PRIMITIVE_FORMAT_ARGUMENT_KIND_None:
        return true;
    case PRIMITIVE_FORMAT_ARGUMENT_KIND_Text:
        out.Append(GetText());
        return true;
    case PRIMITIVE_FORMAT_ARGUMENT_KIND_Character:
        out.AppendCharacter(Value.Character);
        return true;
    case PRIMITIVE_FORMAT_ARGUMENT_KIND_UnsignedInteger:
    {
        // The longest 32-bit number, "-2147483648", has 11 characters, so the buffer always
        // suffices and the result needs no error check.
        const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer),
                                                          Value.UnsignedInteger, it_is_hexadecimal ? 16 : 10);
        AppendNumber(out, buffer, result.ptr, it_is_hexadecimal);
        return true;
    }
    case PRIMITIVE_FORMAT_ARGUMENT_KIND_Integer:
    {
        // "%X" prints the 32 bits of a negative value.
        const std::to_chars_result result =
            it_is_hexadecimal ? std::to_chars(buffer, buffer + sizeof(buffer), UINT32(Value.Integer), 16)
                              : std::to_chars(buffer, buffer + sizeof(buffer), Value.Integer, 10);
        AppendNumber(out, buffer, result.ptr, it_is_hexadecimal);
        // In hexadecimal no sign is printed: -1 gives "FFFFFFFF" and counts as not negative.
        return it_is_hexadecimal || Value.Integer >= 0;
    }
    case PRIMITIVE_FORMAT_ARGUMENT_KIND_Real:
    {
        const INT32 first_index = out.GetCharacterCount();
        // Precision 0, given or left out, means six decimals with the trailing zeros removed: 2.5
        // goes from "2.500000" to "2.5", and 3 from "3.000000" over "3." to "3".
        if (precision > 0)
            AppendReal(out, REAL64(Value.Real), precision);
        else
        {
            AppendReal(out, REAL64(Value.Real), 6);
            // Infinity and NaN print without a point, so they have nothing to trim.
            if (out.HasCharacter('.'))
            {
                INT32 count = out.GetCharacterCount();
                // The bound at first_index keeps the trimming away from characters that were in
                // the text before this number.
                while (count > first_index && out.GetCharacters()[count - 1] == '0')
                    --count;
                if (count > first_index && out.GetCharacters()[count - 1] == '.')
                    --count;
                out.SetItemCount(count);
            }
        }
        // The sign as printed: -0.0 and negative NaN print a '-' too.
        return out.GetCharacterCount() == first_index || out.GetCharacters()[first_index] != '-';
    }
    case PRIMITIVE_FORMAT_ARGUMENT_KIND_Characters:
        out.AppendCharacters(Value.Characters);
        return true;
    case PRIMITIVE_FORMAT_ARGUMENT_KIND_Address:
    {
        const int count = std::snprintf(buffer, sizeof(buffer), "%p", Value.Address);
        // snprintf returns the length it wanted to write, which may exceed the buffer. The count
        // is then cut to the 31 characters that are there before the NUL.
        if (count > 0)
            out.AppendCharacters(buffer, count < INT32(sizeof(buffer)) ? count : INT32(sizeof(buffer)) - 1);
        return true;
    }
    }
    return true;
}

void PRIMITIVE_FORMAT_ARGUMENT::Print(PRIMITIVE_TEXT &out, INT32 width, INT32 precision,
                                      bool it_is_left_justified, bool it_is_hexadecimal,
                                      bool it_is_zero_padded) const
{
    out.SetItemCount(0);
    const bool it_is_not_negative = PrintValue(out, precision, it_is_hexadecimal);
    const INT32 count = out.GetCharacterCount();
    // The width is a minimum: a longer value is never cut.
    if (width <= 0 || count >= width)
        return;
    const INT32 padding_count = width - count;
    if (it_is_left_justified)
    {
        // Growing the count also moves the NUL to the new end; the added places are then filled
        // with blanks. The zero flag has no effect on this side: 42 in width 5 becomes "42" and
        // three blanks.
        out.SetItemCount(width);
        for (INT32 index = count; index < width; ++index)
            *out.GetItemAddress(index) = ' ';
        return;
    }
    // Opens a gap in front of the value by moving it up, and the loop below fills the gap.
    out.ResizeRange(0, 0, padding_count);
    // Zeros before a minus sign would give "00-42", so a negative number gets blanks. In width 5
    // with the zero flag, 42 prints as "00042" and -42 as two blanks and "-42".
    const char padding = it_is_zero_padded && it_is_not_negative ? '0' : ' ';
    for (INT32 index = 0; index < padding_count; ++index)
        *out.GetItemAddress(index) = padding;
}

const PRIMITIVE_FORMAT_ARGUMENT &PRIMITIVE_TEXT::GetNoFormatArgument()
{
    // Built on the first call and kept until the program ends, so references to it stay valid.
    static const PRIMITIVE_FORMAT_ARGUMENT no_argument;
    return no_argument;
}

void PRIMITIVE_TEXT::Format(
    const PRIMITIVE_TEXT &format, const PRIMITIVE_FORMAT_ARGUMENT &argument1,
    const PRIMITIVE_FORMAT_ARGUMENT &argument2, const PRIMITIVE_FORMAT_ARGUMENT &argument3,
    const PRIMITIVE_FORMAT_ARGUMENT &argument4, const PRIMITIVE_FORMAT_ARGUMENT &argument5,
    const PRIMITIVE_FORMAT_ARGUMENT &argument6, const PRIMITIVE_FORMAT_ARGUMENT &argument7,
    const PRIMITIVE_FORMAT_ARGUMENT &argument8, const PRIMITIVE_FORMAT_ARGUMENT &argument9,
    const PRIMITIVE_FORMAT_ARGUMENT &argument10)
{
    // The text is cleared below before the format is read, so a text that formats itself needs a
    // copy of its format first.
    if (&format == this)
    {
        const PRIMITIVE_TEXT format_copy(format);
        Format(format_copy, argument1, argument2, argument3, argument4, argument5, argument6, argument7,
               argument8, argument9, argument10);
        return;
    }
    const PRIMITIVE_FORMAT_ARGUMENT *arguments[FormatArgumentCount] = {
        &argument1, &argument2, &argument3, &argument4, &argument5,
        &argument6, &argument7, &argument8, &argument9, &argument10};
    const char *characters = format.GetCharacters();
    const INT32 count = format.GetCharacterCount();
    INT32 argument_index = 0;
    // Shared by all conversions; Print empties it before each use.
    PRIMITIVE_TEXT printed;
    SetItemCount(0);
    INT32 index = 0;
    while (index < count)
    {
        if (characters[index] != '%')
        {
            AppendCharacter(characters[index++]);
            continue;
        }
        // The parts are read in a fixed order: '-', '0', width, '.', precision, letter. "%-6.2f"
        // with 1.5 gives "1.50" and two blanks. A second '%' is taken as the letter, so "%%" uses
        // up an argument instead of printing a percent sign.
        ++index;
        const bool it_is_left_justified = index < count && characters[index] == '-';
        if (it_is_left_justified)
            ++index;
        // The zero must be taken before the width, or ReadDecimal would swallow it as a leading
        // digit.
        const bool it_is_zero_padded = index < count && characters[index] == '0';
        if (it_is_zero_padded)
            ++index;
        const INT32 width = ReadDecimal(format, index);
        INT32 precision = 0;
        if (index < count && characters[index] == '.')
        {
            ++index;
            precision = ReadDecimal(format, index);
        }
        // The conversion character is consumed whatever it is; a '%' at the end has none.
        const bool it_is_hexadecimal = index < count && characters[index] == 'x';
        if (index < count)
            ++index;
        VALIDATE(argument_index < FormatArgumentCount);
        // Conversions past the tenth are consumed from the format but print nothing, which keeps
        // the index inside the array.
        if (argument_index >= FormatArgumentCount)
            continue;
        arguments[argument_index++]->Print(printed, width, precision, it_is_left_justified, it_is_hexadecimal,
                                           it_is_zero_padded);
        Append(printed);
    }
}
