/*
 * Instantiates the reading operations for the 8-bit text and converts NUL-terminated characters to
 * numbers independently of the current locale. The list reader calls the real reader once per item
 * and relies on the end pointer it stores, both to advance and to notice that no number was there.
 * Integers out of range saturate, while reals become infinity or 0.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_const_common.inl"

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

template class PRIMITIVE_TEXT_CONST_COMMON_OF_<PRIMITIVE_TEXT, char>;

namespace
{
// The blanks the C library skips before a number in the "C" locale.
bool IsNumberBlank(char character)
{
    return character == ' ' || (character >= '\t' && character <= '\r');
}

bool IsDecimalDigit(char character)
{
    return character >= '0' && character <= '9';
}

bool IsHexadecimalDigitOfAnyCase(char character)
{
    return IsDecimalDigit(character) || (character >= 'a' && character <= 'f') ||
           (character >= 'A' && character <= 'F');
}

// Returns the value of a number out of range: infinity for a large one, 0 for a tiny one,
// told by the sign of the exponent.
REAL64 GetOutOfRangeReal(const char *first, const char *last, bool it_is_hexadecimal)
{
    // In hexadecimal 'e' is a digit, so the exponent is marked by 'p'; OR with 0x20 folds the
    // case. "1e-999" gives 0, "1e999" infinity.
    const char exponent_letter = it_is_hexadecimal ? 'p' : 'e';
    for (const char *character = first; character < last; ++character)
        if ((*character | 0x20) == exponent_letter)
            return character + 1 < last && character[1] == '-' ? 0.0
                                                               : std::numeric_limits<REAL64>::infinity();
    return std::numeric_limits<REAL64>::infinity();
}
} // namespace

INT32 GetIntegerFromCharacters(const char *characters)
{
    if (characters == nullptr)
        return 0;
    while (IsNumberBlank(*characters))
        ++characters;
    const bool it_is_negative = *characters == '-';
    if (*characters == '-' || *characters == '+')
        ++characters;
    INT64 value = 0;
    for (; IsDecimalDigit(*characters); ++characters)
    {
        value = value * 10 + (*characters - '0');
        // Capping at 2^32 keeps endless digits from overflowing INT64, yet stays outside the INT32
        // range for either sign, so the checks below still saturate: "99999999999" gives
        // 2147483647.
        if (value > INT64(1) << 32)
            value = INT64(1) << 32;
    }
    if (it_is_negative)
        value = -value;
    if (value > std::numeric_limits<INT32>::max())
        return std::numeric_limits<INT32>::max();
    if (value < std::numeric_limits<INT32>::min())
        return std::numeric_limits<INT32>::min();
    return INT32(value);
}

REAL64 GetRealFromCharacters(const char *characters, const char **end)
{
    // Stored first, so every early return reports that no number was read.
    if (end != nullptr)
        *end = characters;
    if (characters == nullptr)
        return 0.0;
    while (IsNumberBlank(*characters))
        ++characters;
    const bool it_is_negative = *characters == '-';
    if (*characters == '-' || *characters == '+')
        ++characters;
    // std::from_chars accepts a minus itself, so "+-5" would otherwise read as -5.
    if (*characters == '-' || *characters == '+')
        return 0.0;
    const char *first = characters;
    const char *last = first;
    while (*last != 0)
        ++last;
    std::chars_format format = std::chars_format::general;
    // std::from_chars takes no 0x prefix, so it is skipped here, but only before a hexadecimal
    // digit: "0xg" reads as 0 and ends at the 'x'.
    if (first[0] == '0' && (first[1] | 0x20) == 'x' &&
        (IsHexadecimalDigitOfAnyCase(first[2]) || (first[2] == '.' && IsHexadecimalDigitOfAnyCase(first[3]))))
    {
        first += 2;
        format = std::chars_format::hex;
    }
    REAL64 value = 0.0;
    const std::from_chars_result result = std::from_chars(first, last, value, format);
    if (result.ec == std::errc::invalid_argument)
        return 0.0;
    // std::from_chars leaves value unchanged here, but its ptr is already past the number.
    if (result.ec == std::errc::result_out_of_range)
        value = GetOutOfRangeReal(first, result.ptr, format == std::chars_format::hex);
    if (end != nullptr)
        *end = result.ptr;
    return it_is_negative ? -value : value;
}

INT32 GetRealsFromCharacters(const char *characters, REAL32 *values, INT32 count)
{
    if (characters == nullptr)
        return 0;
    const char no_break_space = char(0xA0);
    const char separator = std::strchr(characters, no_break_space) != nullptr ? no_break_space : ',';
    INT32 read_count = 0;
    const char *cursor = characters;
    while (read_count < count)
    {
        if (read_count > 0)
        {
            // Blanks are skipped only after a separator, by the real reader: "1, 2" gives two
            // reals, "1 ,2" one.
            if (*cursor != separator)
                break;
            ++cursor;
        }
        const char *end;
        const REAL64 value = GetRealFromCharacters(cursor, &end);
        // "1," stops here with one real; the remaining values stay untouched.
        if (end == cursor)
            break;
        values[read_count++] = REAL32(value);
        cursor = end;
    }
    return read_count;
}

UINT32 GetUnsignedIntegerFromReal(REAL64 value)
{
    if (std::isnan(value))
        return 0;
    // The literal rounds to 2^63, the first value whose cast to INT64 would be undefined.
    if (value >= 9223372036854775807.0)
        return UINT32(UINT64(std::numeric_limits<INT64>::max()));
    if (value <= -9223372036854775808.0)
        return UINT32(UINT64(std::numeric_limits<INT64>::min()));
    // Going through INT64 makes negatives wrap: -1.5 becomes -1, then 4294967295.
    return UINT32(UINT64(INT64(value)));
}
