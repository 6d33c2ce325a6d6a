/*
 * Checks the conversions of a text: letter case, identifier styles, trimming, indentation,
 * quoting, and reading numbers, booleans and vectors. Most tests run a table of inputs through one
 * or more methods and compare the outcome by its exact bytes. The reading tests separate two kinds
 * of failure: an empty text yields the caller's default, while a text without a usable number
 * generally yields zero. Other cases fix the behaviour at the edges, such as values too large for
 * their type, bytes above 127 and a user locale with a decimal comma.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace
{
// Builds the string from pointer and count, because a zero byte inside the text would otherwise
// cut the comparison short.
std::string ToString(const PRIMITIVE_TEXT &text)
{
    return std::string(text.GetCharacters(), size_t(text.GetCharacterCount()));
}

// Appends by count for the same reason: the quoting test feeds in a string that begins with byte
// 0, which a constructor taking a C string could not carry over.
PRIMITIVE_TEXT MakeText(const std::string &characters)
{
    PRIMITIVE_TEXT text;
    text.AppendCharacters(characters.data(), INT32(characters.size()));
    return text;
}
} // namespace

TEST(PrimitiveTextConversion, CaseChangesAreAsciiOnly)
{
    // The last two bytes are an upper and lower case pair in Latin-1. They stay as they are in
    // each conversion, which shows that only A to Z and a to z are touched.
    const PRIMITIVE_TEXT text(MakeText("aZ_9\xC4\xE4"));
    EXPECT_EQ(ToString(text.GetLowercaseText()), "az_9\xC4\xE4");
    EXPECT_EQ(ToString(text.GetUppercaseText()), "AZ_9\xC4\xE4");
    EXPECT_EQ(ToString(text.GetSwappedCaseText()), "Az_9\xC4\xE4");
    PRIMITIVE_TEXT converted;
    converted.SetUppercaseText("MiXeD");
    EXPECT_EQ(ToString(converted), "MIXED");
    converted.SetLowercaseText("MiXeD");
    EXPECT_EQ(ToString(converted), "mixed");
    converted.SetSwappedCaseText("MiXeD");
    EXPECT_EQ(ToString(converted), "mIxEd");
    converted.ConvertToLowercase();
    EXPECT_EQ(ToString(converted), "mixed");
}

TEST(PrimitiveTextConversion, IdentifierStyles)
{
    struct CASE
    {
        const char *Text;
        const char *CamelCase;
        const char *Underscores;
    };
    // Camel case drops underscores and raises the letter after an underscore, after a space and at
    // the start, but not after a digit: "x2y_z" becomes "X2yZ". The other direction puts an
    // underscore before each later capital and lowers it, while the first character keeps its
    // case. "MoveToTarget" therefore becomes "Move_to_target", and the two conversions are not
    // exact inverses.
    const CASE cases[] = {
        {"move_to_target", "MoveToTarget", "move_to_target"},
        {"MoveToTarget", "MoveToTarget", "Move_to_target"},
        {"a b", "A B", "a b"},
        {"x2y_z", "X2yZ", "x2y_z"},
        {"_a", "A", "_a"},
        {"ABC", "ABC", "A_b_c"},
        {"", "", ""},
    };
    for (const CASE &tested : cases)
    {
        PRIMITIVE_TEXT camel(tested.Text);
        camel.ConvertToCamelCase();
        EXPECT_EQ(ToString(camel), tested.CamelCase) << tested.Text;
        PRIMITIVE_TEXT underscores(tested.Text);
        underscores.ConvertToUnderscores();
        EXPECT_EQ(ToString(underscores), tested.Underscores) << tested.Text;
        EXPECT_TRUE(underscores.IsValid());
    }
}

TEST(PrimitiveTextConversion, TrimmingAndQuotes)
{
    PRIMITIVE_TEXT text(" \t a b \r\n");
    text.Trim();
    EXPECT_EQ(ToString(text), "a b");
    text = "   ";
    text.Trim();
    EXPECT_EQ(text.GetCharacterCount(), 0);
    text = "  x  ";
    text.TrimLeft();
    EXPECT_EQ(ToString(text), "x  ");
    text = "  x  ";
    text.TrimRight();
    EXPECT_EQ(ToString(text), "  x");
    text = "xxxaxx";
    // The number is an upper limit, so one of the three x's remains on the left. On the right the
    // limit of 5 is not reached, because trimming stops at the a, which is not in the given set.
    text.TrimLeftCharacters("x", 2);
    EXPECT_EQ(ToString(text), "xaxx");
    text.TrimRightCharacters("xy", 5);
    EXPECT_EQ(ToString(text), "xa");

    struct CASE
    {
        const char *Text;
        const char *Stripped;
    };
    // Quotes go only as a pair: both ends must hold the same quote character, and a lone quote
    // cannot serve as both ends. Other characters, such as the x in the last case, count as quotes
    // only when they are passed in, as done below the loop.
    const CASE cases[] = {{"'abc'", "abc"}, {"\"abc\"", "abc"},   {"'abc", "'abc"},  {"'", "'"},
                          {"''", ""},       {"'abc\"", "'abc\""}, {"xabcx", "xabcx"}};
    for (const CASE &tested : cases)
    {
        PRIMITIVE_TEXT quoted(tested.Text);
        quoted.StripQuotes();
        EXPECT_EQ(ToString(quoted), tested.Stripped) << tested.Text;
    }
    text = "xabcx";
    text.StripQuotes("x");
    EXPECT_EQ(ToString(text), "abc");
}

TEST(PrimitiveTextConversion, IndentationAndTabs)
{
    struct CASE
    {
        const char *Text;
        INT32 Count;
        const char *Indented;
        const char *LinesIndented;
        const char *LinesUnindented;
    };
    // The three results differ in scope. SetIndentation gives the first line exactly the requested
    // spaces, whatever it had; IndentLines adds them to each line; UnindentLines removes at most
    // that many. In the last case, removing 2 takes one space from a, two from b and one from c. A
    // final line feed opens no further line to indent, so "a\n" gains spaces only in front of the
    // a.
    const CASE cases[] = {
        {"    x", 2, "  x", "      x", "  x"},
        {"x", 2, "  x", "  x", "x"},
        {"  x", 2, "  x", "    x", "x"},
        {"a\nb", 2, "  a\nb", "  a\n  b", "a\nb"},
        {"a\n", 2, "  a\n", "  a\n", "a\n"},
        {"", 2, "  ", "  ", ""},
        {" a\n   b\n c", 2, "  a\n   b\n c", "   a\n     b\n   c", "a\n b\nc"},
    };
    for (const CASE &tested : cases)
    {
        PRIMITIVE_TEXT text(tested.Text);
        text.SetIndentation(tested.Count);
        EXPECT_EQ(ToString(text), tested.Indented) << tested.Text;
        text = tested.Text;
        text.IndentLines(tested.Count);
        EXPECT_EQ(ToString(text), tested.LinesIndented) << tested.Text;
        text = tested.Text;
        text.UnindentLines(tested.Count);
        EXPECT_EQ(ToString(text), tested.LinesUnindented) << tested.Text;
    }
    PRIMITIVE_TEXT text("\tx\t");
    // The result is the number of tabs replaced. Each becomes four spaces regardless of its
    // column: the second tab stands after five characters and still adds four.
    EXPECT_EQ(text.ExpandTabulations(), 2);
    EXPECT_EQ(ToString(text), "    x    ");
    EXPECT_EQ(text.ExpandTabulations(), 0);
}

TEST(PrimitiveTextConversion, QuotingRoundTripsEveryByte)
{
    PRIMITIVE_TEXT quoted = MakeText(std::string("a\"b\n", 4)).GetQuotedText('"', '^');
    EXPECT_EQ(ToString(quoted), "\"a^\"b^n\"");
    // Control characters without a short form and bytes from 0x80 up are written as the escape and
    // two hexadecimal digits, while 0x7F stays as it is. The single quote is escaped even though
    // the double quote delimits the text.
    EXPECT_EQ(ToString(MakeText(std::string("\x01\x7F\x80\xFF^'\r\t", 8)).GetQuotedText('"', '^')),
              "\"^01\x7F^80^FF^^^'^r^t\"");

    // Covers all 256 byte values, including zero, the quote and the escape itself, so an ambiguous
    // escape would show up as a difference after unquoting.
    std::string every_byte;
    for (INT32 value = 0; value < 256; ++value)
        every_byte += char(value);
    const PRIMITIVE_TEXT text = MakeText(every_byte);
    quoted = text.GetQuotedText('"', '^');
    EXPECT_TRUE(quoted.IsQuotedText('"', '^'));
    EXPECT_EQ(ToString(quoted.GetUnquotedText('"', '^')), every_byte);
    // A text that is not quoted gives an empty result, not a copy of itself.
    EXPECT_EQ(PRIMITIVE_TEXT("x").GetUnquotedText('"', '^').GetCharacterCount(), 0);
}

TEST(PrimitiveTextConversion, CharacterSets)
{
    EXPECT_TRUE(PRIMITIVE_TEXT("abba").ConsistsOfCharacters("ab"));
    EXPECT_FALSE(PRIMITIVE_TEXT("abc").ConsistsOfCharacters("ab"));
    EXPECT_TRUE(PRIMITIVE_TEXT().ConsistsOfCharacters(""));
    EXPECT_FALSE(PRIMITIVE_TEXT("a").ConsistsOfCharacters(""));
    // The ranges are pairs of first and last character, so a single character has to be written
    // twice, as with the underscore. An empty text passes, since it holds no character outside the
    // ranges.
    EXPECT_TRUE(PRIMITIVE_TEXT("a_Z9").ConsistsOfCharacterRanges("azAZ09__"));
    EXPECT_FALSE(PRIMITIVE_TEXT("a-Z").ConsistsOfCharacterRanges("azAZ"));
    EXPECT_TRUE(PRIMITIVE_TEXT().ConsistsOfCharacterRanges("az"));
}

TEST(PrimitiveTextConversion, ValueTests)
{
    struct CASE
    {
        const char *Text;
        bool ItIsBool, ItIsNatural, ItIsInteger, ItIsReal;
    };
    // These tests look at which characters occur and where, not at whether a digit is present: "-"
    // passes as an integer and "." as a real. A minus may stand only in front, one point is
    // allowed, and exponents and leading spaces are refused, although the reading methods accept
    // them.
    const CASE cases[] = {
        {"", false, false, false, false},     {"true", true, false, false, false},
        {"false", true, false, false, false}, {"True", false, false, false, false},
        {"12", false, true, true, true},      {"-12", false, false, true, true},
        {"1-2", false, false, false, false},  {"-", false, false, true, true},
        {"1.5", false, false, false, true},   {"-.5", false, false, false, true},
        {".", false, false, false, true},     {"1.2.3", false, false, false, false},
        {"1e3", false, false, false, false},  {" 1", false, false, false, false},
    };
    for (const CASE &tested : cases)
    {
        const PRIMITIVE_TEXT text(tested.Text);
        EXPECT_EQ(text.IsBool(), tested.ItIsBool) << tested.Text;
        EXPECT_EQ(text.IsNatural(), tested.ItIsNatural) << tested.Text;
        EXPECT_EQ(text.IsInteger(), tested.ItIsInteger) << tested.Text;
        EXPECT_EQ(text.IsReal(), tested.ItIsReal) << tested.Text;
    }
}

TEST(PrimitiveTextConversion, ReadingValues)
{
    // The default applies only to an empty text. Anything else is compared with exactly "true", so
    // another case or a trailing space gives false even when the default is true.
    EXPECT_TRUE(PRIMITIVE_TEXT().GetBool(true));
    EXPECT_TRUE(PRIMITIVE_TEXT("true").GetBool(false));
    EXPECT_FALSE(PRIMITIVE_TEXT("True").GetBool(true));
    EXPECT_FALSE(PRIMITIVE_TEXT("true ").GetBool(true));

    struct CASE
    {
        const char *Text;
        INT32 Integer;
        UINT32 UnsignedInteger;
        REAL32 Real;
    };
    // GetInteger reads decimal digits and stops at the first other character, while the unsigned
    // and real readers also understand exponents and hexadecimal: "1e3" gives 1, 1000 and 1000.
    // GetInteger clamps to the 32-bit limits, but GetUnsignedInteger keeps the low 32 bits of a
    // 64-bit value, so -99999999999 becomes 3079215105. "abc" gives zero and not the default.
    const CASE cases[] = {
        {"3.9", 3, 3, 3.9f},
        {"1e3", 1, 1000, 1000.0f},
        {"  -42x", -42, UINT32(-42), -42.0f},
        {"+7", 7, 7, 7.0f},
        {"abc", 0, 0, 0.0f},
        {"--5", 0, 0, 0.0f},
        {"4000000000", 2147483647, 4000000000u, 4e9f},
        {"-99999999999", INT32(0x80000000u), UINT32(INT64(-99999999999)), -99999999999.0f},
        {"0x10", 0, 16, 16.0f},
        {".5", 0, 0, 0.5f},
        {"1e999", 1, UINT32(INT64(0x7FFFFFFFFFFFFFFF)), INFINITY},
        {"1e-999", 1, 0, 0.0f},
    };
    for (const CASE &tested : cases)
    {
        const PRIMITIVE_TEXT text(tested.Text);
        EXPECT_EQ(text.GetInteger(-1), tested.Integer) << tested.Text;
        EXPECT_EQ(text.GetUnsignedInteger(1), tested.UnsignedInteger) << tested.Text;
        EXPECT_EQ(text.GetReal(-1.0f), tested.Real) << tested.Text;
    }
    const PRIMITIVE_TEXT empty;
    EXPECT_EQ(empty.GetInteger(-1), -1);
    EXPECT_EQ(empty.GetUnsignedInteger(5), 5u);
    EXPECT_EQ(empty.GetReal(2.5f), 2.5f);

    INT8 signed_byte = 1;
    // Narrow types keep the low bits: 300 - 256 = 44 here, and 65537.5 loses its fraction and then
    // 65536 to become 1.
    PRIMITIVE_TEXT("300").GetValue(signed_byte);
    EXPECT_EQ(signed_byte, INT8(44));
    UINT16 unsigned_short = 1;
    PRIMITIVE_TEXT("65537.5").GetValue(unsigned_short);
    EXPECT_EQ(unsigned_short, 1);
    UINT8 unsigned_byte = 1;
    empty.GetValue(unsigned_byte);
    EXPECT_EQ(unsigned_byte, 0);
    INT16 signed_short = 0;
    PRIMITIVE_TEXT("-5").GetValue(signed_short);
    EXPECT_EQ(signed_short, -5);
    REAL64 real = 0.0;
    // Comparing with the double literal shows that the value does not pass through a 32-bit real,
    // which would change its later digits.
    PRIMITIVE_TEXT("0.1").GetValue(real);
    EXPECT_EQ(real, 0.1);
    REAL32 real32 = 1.0f;
    empty.GetValue(real32);
    EXPECT_EQ(real32, 0.0f);
}

TEST(PrimitiveTextConversion, RealsAreReadInTheCLocaleWhateverTheUserLocale)
{
    const char *const locales[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE"};
    // The name is copied into a string because a later setlocale call may overwrite the storage
    // behind the returned pointer.
    const std::string old_locale = std::setlocale(LC_ALL, nullptr);
    for (const char *locale : locales)
        if (std::setlocale(LC_ALL, locale) != nullptr)
            break;
    // Where a locale with a decimal comma was found, a parser that follows it would stop at the
    // point and return 1. If none of the names is installed, the expectations hold in the current
    // locale as well.
    EXPECT_EQ(PRIMITIVE_TEXT("1.5").GetReal(0.0f), 1.5f);
    EXPECT_EQ(PRIMITIVE_TEXT("2,5").GetReal(0.0f), 2.0f);
    // The locale belongs to the whole process, so it has to be restored for the tests that run
    // afterwards.
    std::setlocale(LC_ALL, old_locale.c_str());
}

TEST(PrimitiveTextConversion, WideCharactersKeepTheirLowByte)
{
    // Each unit is cut to its low byte, so 0x263A becomes 0x3A. The zero ends the input and is not
    // counted.
    const UINT16 wide[] = {'a', 0x00E9, 0x263A, 'z', 0};
    PRIMITIVE_TEXT text;
    EXPECT_EQ(text.SetFromWideCharacters(wide), 4);
    EXPECT_EQ(ToString(text), "a\xE9\x3Az");
    const UINT16 empty[] = {0};
    EXPECT_EQ(text.SetFromWideCharacters(empty), 0);
    EXPECT_EQ(text.GetItemArray(), nullptr);
}

TEST(PrimitiveTextConversion, ReadingVectors)
{
    struct CASE
    {
        const char *Text;
        MATH_VECTOR_3 Vector;
    };
    const MATH_VECTOR_3 default_vector(7.0f, 8.0f, 9.0f);
    // Components are separated by commas or by the byte 0xA0, but not by a mix: after 0xA0 a comma
    // ends the reading, and z keeps its default. Spaces may stand before a number but not before
    // the separator, so "1 ,2,3" yields only x. The literals are split because a hexadecimal
    // escape would otherwise swallow the digit that follows it.
    const CASE cases[] = {
        {"", default_vector},
        {"1.5,2,-3", MATH_VECTOR_3(1.5f, 2.0f, -3.0f)},
        {" 1, 2, 3", MATH_VECTOR_3(1.0f, 2.0f, 3.0f)},
        {"1.5\xA0"
         "2\xA0"
         "3",
         MATH_VECTOR_3(1.5f, 2.0f, 3.0f)},
        {"1\xA0"
         "2,5",
         MATH_VECTOR_3(1.0f, 2.0f, 9.0f)},
        {"1,2", MATH_VECTOR_3(1.0f, 2.0f, 9.0f)},
        {"1 ,2,3", MATH_VECTOR_3(1.0f, 8.0f, 9.0f)},
        {"x", default_vector},
    };
    for (const CASE &tested : cases)
    {
        MATH_VECTOR_3 vector(0.0f, 0.0f, 0.0f);
        PRIMITIVE_TEXT(tested.Text).GetVector3(vector, default_vector);
        EXPECT_EQ(vector, tested.Vector) << tested.Text;
    }
    MATH_VECTOR_2 vector2(0.0f, 0.0f);
    PRIMITIVE_TEXT("1.5,2").GetVector2(vector2, MATH_VECTOR_2(5.0f, 6.0f));
    EXPECT_EQ(vector2, MATH_VECTOR_2(1.5f, 2.0f));
    // GetValue takes no default, and missing components become zero. The empty text below
    // therefore overwrites the earlier ones with zeros.
    PRIMITIVE_TEXT("4").GetValue(vector2);
    EXPECT_EQ(vector2, MATH_VECTOR_2(4.0f, 0.0f));
    MATH_VECTOR_3 vector3(1.0f, 1.0f, 1.0f);
    PRIMITIVE_TEXT().GetValue(vector3);
    EXPECT_EQ(vector3, MATH_VECTOR_3(0.0f, 0.0f, 0.0f));
}
