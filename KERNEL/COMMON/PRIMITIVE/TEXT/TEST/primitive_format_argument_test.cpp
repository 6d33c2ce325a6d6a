/*
 * Checks PRIMITIVE_TEXT::Format, mostly through a table of format, argument and expected result
 * that runs through the Format helper below. The other tests cover several arguments, a text that
 * is its own format, the process locale and addresses. The type of the argument decides how it
 * prints, and the directive adds width, padding, precision or hexadecimal form.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_format_argument.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace
{
std::string ToString(const PRIMITIVE_TEXT &text)
{
    return std::string(text.GetCharacters(), size_t(text.GetCharacterCount()));
}

std::string Format(const char *format,
                   const PRIMITIVE_FORMAT_ARGUMENT &argument = PRIMITIVE_FORMAT_ARGUMENT())
{
    // The old content shows that formatting replaces the text: the empty format in the table must
    // leave nothing of "previous".
    PRIMITIVE_TEXT text("previous");
    text.Format(format, argument);
    return ToString(text);
}
} // namespace

TEST(PrimitiveFormat, DirectivesPrintTheArgumentByItsKind)
{
    struct CASE
    {
        const char *Format;
        PRIMITIVE_FORMAT_ARGUMENT Argument;
        const char *Result;
    };
    // The directive letter does not override the type: "%d" prints 'A' as a letter and 4000000000
    // as unsigned. Zero padding is for values that are not negative, so "%05d" pads -3 with
    // spaces. "%f" without a precision drops trailing zeros. "%%" is no escape but takes the
    // argument, so "100%%" with 5 gives "1005".
    const CASE cases[] = {
        {"lesson_%02d.txt", INT32(5), "lesson_05.txt"},
        {"lesson_%02d.txt", INT32(12), "lesson_12.txt"},
        {"lesson_%02d.txt", INT32(123), "lesson_123.txt"},
        {"%05d", INT32(-3), "   -3"},
        {"%x", INT32(255), "FF"},
        {"%x", INT32(-1), "FFFFFFFF"},
        {"%04x", UINT32(171), "00AB"},
        {"%d", UINT32(4000000000u), "4000000000"},
        {"%-4d|", INT32(7), "7   |"},
        {"%4d|", INT32(7), "   7|"},
        {"%f", 0.5f, "0.5"},
        {"%.2f", 0.5f, "0.50"},
        {"%f", 100.0f, "100"},
        {"%f", 1.5f, "1.5"},
        {"%f", 0.0f, "0"},
        {"%f", 10.25f, "10.25"},
        {"%f", -2.0f, "-2"},
        {"%06.1f", -2.0f, "  -2.0"},
        {"%06.1f", 2.0f, "0002.0"},
        {"%s", 'A', "A"},
        {"%d", 'A', "A"},
        {"key %s", "name", "key name"},
        {"%s!", PRIMITIVE_TEXT("text"), "text!"},
        {"[%5s]", "ab", "[   ab]"},
        {"[%-5s]", "ab", "[ab   ]"},
        {"[%1s]", "long", "[long]"},
        {"100%%", INT32(5), "1005"},
        {"end %", INT32(9), "end 9"},
        {"no directive", INT32(1), "no directive"},
        {"", INT32(1), ""},
        {"%s", static_cast<const char *>(nullptr), ""},
    };
    for (const CASE &tested : cases)
        EXPECT_EQ(Format(tested.Format, tested.Argument), tested.Result) << tested.Format;
}

TEST(PrimitiveFormat, ArgumentsAreTakenInOrderUpToTen)
{
    PRIMITIVE_TEXT text;
    text.Format("%d-%s-%c-%f", INT32(1), "two", '3', 4.0f);
    EXPECT_EQ(ToString(text), "1-two-3-4");
    text.Format("%d%d%d%d%d%d%d%d%d%d", INT32(0), INT32(1), INT32(2), INT32(3), INT32(4), INT32(5), INT32(6),
                INT32(7), INT32(8), INT32(9));
    EXPECT_EQ(ToString(text), "0123456789");

    // An eleventh directive has no argument: it prints nothing and fails a check.
    TEST_DIAGNOSTICS diagnostics;
    text.Format("%d%d%d%d%d%d%d%d%d%d%d|", INT32(0), INT32(1), INT32(2), INT32(3), INT32(4), INT32(5),
                INT32(6), INT32(7), INT32(8), INT32(9));
    // The bar after the eleventh directive is still printed, so formatting goes on past the
    // missing argument.
    EXPECT_EQ(ToString(text), "0123456789|");
    EXPECT_NE(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Abort).find("can't validate"), std::string::npos);
}

TEST(PrimitiveFormat, TheFormatMayBeTheTextItself)
{
    PRIMITIVE_TEXT text("<%s>");
    // The text is format and destination at once, and the argument is a separate copy. The
    // inserted "<%s>" is not scanned for directives again.
    text.Format(text, PRIMITIVE_TEXT(text));
    EXPECT_EQ(ToString(text), "<<%s>>");
}

TEST(PrimitiveFormat, RealsUseTheCLocaleWhateverTheUserLocale)
{
    const char *const locales[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "C.UTF-8"};
    // Kept as a string of its own, because later setlocale calls may overwrite the characters
    // returned here.
    std::string old_locale = std::setlocale(LC_ALL, nullptr);
    // Takes the first locale that is installed; German and French write a decimal comma, which
    // would show up as "1,25". If none is installed, the checks run in the current locale.
    for (const char *locale : locales)
        if (std::setlocale(LC_ALL, locale) != nullptr)
            break;
    EXPECT_EQ(Format("%.2f", 1.25f), "1.25");
    EXPECT_EQ(Format("%f", 1.5f), "1.5");
    std::setlocale(LC_ALL, old_locale.c_str());
}

TEST(PrimitiveFormat, AddressesPrintAsPointers)
{
    int value = 0;
    const std::string printed = Format("%p", static_cast<const void *>(&value));
    EXPECT_FALSE(printed.empty());
    // Parsing in base 16 accepts the address with or without a leading "0x".
    EXPECT_EQ(std::stoull(printed, nullptr, 16), reinterpret_cast<uintptr_t>(&value));
}
