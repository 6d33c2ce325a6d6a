/*
 * Checks a tokenizer that cuts its text into tokens on demand. GetToken reads on until the wanted
 * token exists, while GetTokenCount tells just how many have been read so far. The text, the token
 * array and the read position are separate public fields that have to agree with each other.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> ReadAllTokens(PRIMITIVE_TEXT_TOKENIZER &tokenizer)
{
    // Everything is read first, because the loop below is bounded by the tokens already read.
    tokenizer.ReadTokens(true, 0);
    std::vector<std::string> token_list;
    for (INT32 index = 0; index < tokenizer.GetTokenCount(); ++index)
        token_list.emplace_back(tokenizer.GetToken(index).GetCharacters());
    return token_list;
}
} // namespace

TEST(PrimitiveTextTokenizer, CutsAtBlanksAndKeepsQuotedPartsTogether)
{
    struct CASE
    {
        const char *Text;
        std::vector<std::string> TokenList;
    };
    // Quotes are removed only when they enclose the whole token: 'left hand' loses them, while "a
    // b"x and the unclosed 'c keep theirs. An empty pair of quotes is one empty token, but blanks
    // alone give none.
    const CASE cases[] = {
        {"  move  'left hand'  5 ", {"move", "left hand", "5"}},
        {"a\tb\r\nc", {"a", "b", "c"}},
        {"say \"a b\"x 'c", {"say", "\"a b\"x", "'c"}},
        {"'", {"'"}},
        {"''", {""}},
        {"   ", {}},
        {"", {}},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Text);
        PRIMITIVE_TEXT_TOKENIZER tokenizer;
        tokenizer.Text = test_case.Text;
        EXPECT_EQ(ReadAllTokens(tokenizer), test_case.TokenList);
    }
}

TEST(PrimitiveTextTokenizer, WithoutSkippingEachDelimiterEndsOneToken)
{
    PRIMITIVE_TEXT_TOKENIZER tokenizer;
    tokenizer.Text = "a,,b";
    tokenizer.DelimiterText = ",";
    tokenizer.ItSkipsDelimiters = false;
    EXPECT_EQ(ReadAllTokens(tokenizer), (std::vector<std::string>{"a", "", "b"}));
}

TEST(PrimitiveTextTokenizer, ReadsOnlyAsFarAsAsked)
{
    PRIMITIVE_TEXT_TOKENIZER tokenizer;
    tokenizer.Text = "one two three";
    EXPECT_STREQ(tokenizer.GetToken(1).GetCharacters(), "two");
    EXPECT_EQ(tokenizer.GetTokenCount(), 2);
    // Reading stopped right behind "two", at index 7, and "three" is still unread.
    EXPECT_EQ(tokenizer.ReadPosition, 7);
    // An index past the end reads all remaining tokens, then returns the shared empty text,
    // compared here by address.
    EXPECT_EQ(&tokenizer.GetToken(7), &PRIMITIVE_TEXT::GetEmptyText());
    EXPECT_EQ(tokenizer.GetTokenCount(), 3);
    EXPECT_EQ(&tokenizer.GetToken(-1), &PRIMITIVE_TEXT::GetEmptyText());

    // Starting over takes all three steps, since old tokens and an old position would otherwise
    // still apply to the new text.
    tokenizer.Text = "x";
    tokenizer.TokenArray.SetEmpty();
    tokenizer.ReadPosition = 0;
    EXPECT_STREQ(tokenizer.GetToken(0).GetCharacters(), "x");
    EXPECT_EQ(tokenizer.TokenArray[0]->GetReferenceCount(), 1);
}
