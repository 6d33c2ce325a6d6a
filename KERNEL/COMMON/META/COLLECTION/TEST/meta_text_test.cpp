/*
 * Checks META_TEXT through its public methods: building, comparing, splitting, hashing, indenting
 * and the two-way conversions. The conversion tests take the address of a local value and pass
 * META_TEXT_CONVERSION_ToText to write it into the text, or 0 to read it back. Some cases reuse
 * one text, so a form just written serves as the input of the next read. The table-driven cases
 * add their name or text to the failure message.
 */
#include "KERNEL/COMMON/META/COLLECTION/meta_text.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(MetaText, EmptyTextHoldsOneNul)
{
    META_TEXT text;
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(text.GetCharacterCount(), 0);
    ASSERT_NE(text.GetCharacters(), nullptr);
    EXPECT_STREQ(text.GetCharacters(), "");
    // With no character to return, the method gives 0 instead of reading in front of the array.
    EXPECT_EQ(text.GetLastCharacter(), 0);
    text.AppendCharacters("");
    EXPECT_TRUE(text.IsEmpty());
}

TEST(MetaText, BuildsAndComparesTexts)
{
    META_TEXT text("PRIMITIVE_ARRAY_OF_");
    text.AppendCharacters("<");
    text.Append(META_TEXT("UINT32"));
    // Appending a text to itself must double its 26 characters to 52; the method works from a copy
    // because growing the text changes the count it would read.
    text.Append(text);
    EXPECT_STREQ(text.GetCharacters(), "PRIMITIVE_ARRAY_OF_<UINT32PRIMITIVE_ARRAY_OF_<UINT32");
    EXPECT_STREQ(
        META_TEXT::AddCharactersBefore("const ", META_TEXT("X")).AddCharactersAfter("&").GetCharacters(),
        "const X&");
    EXPECT_TRUE(META_TEXT("ab").IsEqual(META_TEXT("ab")));
    EXPECT_FALSE(META_TEXT("ab").IsEqual(META_TEXT("abc")));
    EXPECT_TRUE(META_TEXT("ab").IsDifferent(META_TEXT("aB")));
    EXPECT_TRUE(META_TEXT("NAME_REF").EndsWith("_REF"));
    // The suffix is longer than the text, 4 against 3, so the count test answers before a byte is
    // compared.
    EXPECT_FALSE(META_TEXT("REF").EndsWith("_REF"));
    EXPECT_TRUE(META_TEXT("NAME_REF").BeginsWith("NAME"));
    EXPECT_EQ(META_TEXT("a,b,c").CountCharacter(','), 2);
    META_TEXT number;
    number.InitializeFromInteger(-42);
    EXPECT_STREQ(number.GetCharacters(), "-42");
    PRIMITIVE_TEXT primitive_text;
    primitive_text.InitializeFromMetaText(META_TEXT("copy"));
    EXPECT_STREQ(primitive_text.GetCharacters(), "copy");
}

TEST(MetaText, SplitsAtCharacter)
{
    META_TEXT first, rest;
    EXPECT_TRUE(META_TEXT("key=value=x").SplitAtCharacter(first, rest, '='));
    EXPECT_STREQ(first.GetCharacters(), "key");
    EXPECT_STREQ(rest.GetCharacters(), "value=x");
    // Both results still hold "key" and "value=x" here, so the checks also show that a failed
    // split overwrites them.
    EXPECT_FALSE(META_TEXT("alone").SplitAtCharacter(first, rest, '='));
    EXPECT_STREQ(first.GetCharacters(), "alone");
    EXPECT_TRUE(rest.IsEmpty());
}

TEST(MetaText, HashIsFnv1)
{
    EXPECT_EQ(META_TEXT("").GetHash(), 0x811C9DC5u);
    // Multiplying first and then mixing in the byte gives this value; the opposite order of FNV-1a
    // gives another.
    EXPECT_EQ(META_TEXT("a").GetHash(), 0x050C5D7Eu);
}

TEST(MetaText, IndentsEveryLine)
{
    struct CASE
    {
        const char *Name;
        const char *Text;
        const char *Expected;
    };
    // A final LF starts no new line, the empty text still counts as one line, and a blank line
    // gets its blanks too.
    const CASE case_table[] = {{"two lines", "a\nb", "    a\n    b"},
                               {"final LF", "a\n", "    a\n"},
                               {"empty", "", "    "},
                               {"blank lines", "\n\nx", "    \n    \n    x"}};
    for (const CASE &test_case : case_table)
    {
        META_TEXT text(test_case.Text);
        text.Indent(4);
        EXPECT_STREQ(text.GetCharacters(), test_case.Expected) << test_case.Name;
    }
    META_TEXT fill("x");
    fill.AppendFill('-', 3);
    EXPECT_STREQ(fill.GetCharacters(), "x---");
}

TEST(MetaText, ConvertsBooleans)
{
    struct CASE
    {
        const char *Text;
        bool Expected;
    };
    const CASE case_table[] = {{"true", true}, {"True", true}, {"TRUE", false}, {"1", false}, {"", false}};
    for (const CASE &test_case : case_table)
    {
        META_TEXT text(test_case.Text);
        // Starts as the opposite of the expected value, so a conversion that writes nothing fails.
        bool value = !test_case.Expected;
        text.ConvertBool(&value, 0);
        EXPECT_EQ(value, test_case.Expected) << test_case.Text;
    }
    META_TEXT text;
    bool value = false;
    text.ConvertBool(&value, META_TEXT_CONVERSION_ToText);
    EXPECT_STREQ(text.GetCharacters(), "false");
}

TEST(MetaText, ConvertsNumbersBothWays)
{
    META_TEXT text;
    REAL32 real = 0.5f;
    text.ConvertReal32(&real, META_TEXT_CONVERSION_ToText);
    EXPECT_STREQ(text.GetCharacters(), "0.500000");
    REAL64 real64 = 0.0;
    META_TEXT("2.25").ConvertReal64(&real64, 0);
    EXPECT_EQ(real64, 2.25);
    INT8 int8 = 0;
    // -129 is read in 64 bits and cut to its low byte 0x7F, which is 127.
    META_TEXT("-129").ConvertInt8(&int8, 0);
    EXPECT_EQ(int8, INT8(127)) << "low 8 bits kept";
    UINT16 uint16 = 0;
    META_TEXT("65537").ConvertUInt16(&uint16, 0);
    EXPECT_EQ(uint16, 1);
    // Lies above the largest INT32, 2147483647, so a signed format would print it as a negative
    // number.
    UINT32 uint32 = 4000000000u;
    text.ConvertUInt32(&uint32, META_TEXT_CONVERSION_ToText);
    EXPECT_STREQ(text.GetCharacters(), "4000000000");
    INT32 quad[4] = {1, -2, 3, -4};
    text.ConvertInt32Quad(quad, META_TEXT_CONVERSION_ToText);
    EXPECT_STREQ(text.GetCharacters(), "1 -2 3 -4");
    INT32 read_quad[4] = {};
    text.ConvertInt32Quad(read_quad, 0);
    EXPECT_EQ(read_quad[3], -4);
    char character = 0;
    META_TEXT("xyz").ConvertCharacter(&character, 0);
    EXPECT_EQ(character, 'x');
    text.ConvertCharacter(&character, META_TEXT_CONVERSION_ToText);
    EXPECT_STREQ(text.GetCharacters(), "x");
}

TEST(MetaText, ConvertsBytesAsDollarHexadecimal)
{
    UINT8 bytes[2] = {0x0A, 0xFF};
    META_TEXT text;
    text.ConvertBytes(bytes, 2, META_TEXT_CONVERSION_ToText);
    EXPECT_STREQ(text.GetCharacters(), "$0AFF");
    UINT8 read_bytes[2] = {};
    text.ConvertBytes(read_bytes, 2, 0);
    EXPECT_EQ(read_bytes[0], 0x0A);
    EXPECT_EQ(read_bytes[1], 0xFF);
    // 'a' is 97 and 97 - 55 gives 42, so the first byte becomes 0 * 16 + 42 = 0x2A.
    META_TEXT("$0aff").ConvertBytes(read_bytes, 2, 0);
    EXPECT_NE(read_bytes[0], 0x0A) << "lower-case digits do not read";

    TEST_DIAGNOSTICS diagnostics;
    UINT8 kept[2] = {1, 2};
    // Three characters stand where five are wanted; the "$" is right, so just the count check
    // reports.
    META_TEXT("$0A").ConvertBytes(kept, 2, 0);
    ASSERT_EQ(diagnostics.GetTexts().size(), 1u);
    EXPECT_NE(diagnostics.GetTexts()[0].find("GetCharacterCount() == 1 + byte_count * 2"), std::string::npos);
    EXPECT_EQ(kept[0], 0x0A);
    EXPECT_EQ(kept[1], 2) << "a short text reads only the bytes it holds";
}
