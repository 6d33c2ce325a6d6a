/*
 * Cuts Text into heap-allocated tokens on demand. GetToken calls ReadTokens, which resumes at
 * ReadPosition, asks GetTokenEnd where the token stops and appends it to TokenArray; tokens read
 * earlier are returned without cutting again. ReadPosition and TokenArray must therefore stay in
 * step with Text, and a changed delimiter or quote set affects only tokens not yet read.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_tokenizer.h"

PRIMITIVE_TEXT_TOKENIZER::PRIMITIVE_TEXT_TOKENIZER()
    : DelimiterText(" \t\r\n"), QuoteText("\"'"), ItSkipsDelimiters(true), ReadPosition(0)
{
}

void PRIMITIVE_TEXT_TOKENIZER::ReadTokens(bool it_reads_all, INT32 wanted_index)
{
    const char *characters = Text.GetCharacters();
    const INT32 character_count = Text.GetCharacterCount();
    // The count is the index of the next token, so a negative wanted index reads nothing.
    while ((it_reads_all || wanted_index >= TokenArray.GetItemCount()) && ReadPosition < character_count)
    {
        if (ItSkipsDelimiters)
        {
            while (ReadPosition < character_count && IsInSet(DelimiterText, characters[ReadPosition]))
                ++ReadPosition;
        }
        const INT32 token_index = ReadPosition;
        ReadPosition = GetTokenEnd(token_index);
        // Delimiters skipped up to the end of the text make no token.
        if (token_index < character_count)
        {
            PRIMITIVE_TEXT *token = new PRIMITIVE_TEXT();
            INT32 first_index = token_index;
            INT32 end_index = ReadPosition;
            // The length test keeps a lone quote character, which would otherwise serve as both
            // ends and give a count of -1.
            if (end_index - first_index > 1 && IsInSet(QuoteText, characters[first_index]) &&
                characters[end_index - 1] == characters[first_index])
            {
                ++first_index;
                --end_index;
            }
            token->AppendCharacters(characters + first_index, end_index - first_index);
            TokenArray.AppendItem(COUNTED_REF_TO_<PRIMITIVE_TEXT>(token));
        }
        // Steps over the one delimiter that ended the token: "a,,b" cut at ',' gives "a", "" and
        // "b", while "a," gives only "a".
        if (!ItSkipsDelimiters && ReadPosition < character_count)
            ++ReadPosition;
    }
}

const PRIMITIVE_TEXT &PRIMITIVE_TEXT_TOKENIZER::GetToken(INT32 index)
{
    ReadTokens(false, index);
    if (index < 0 || index >= TokenArray.GetItemCount())
        return PRIMITIVE_TEXT::GetEmptyText();
    return *TokenArray[index];
}

bool PRIMITIVE_TEXT_TOKENIZER::IsInSet(const PRIMITIVE_TEXT &set, char character)
{
    const char *set_characters = set.GetCharacters();
    for (INT32 index = 0; index < set.GetCharacterCount(); ++index)
    {
        if (set_characters[index] == character)
            return true;
    }
    return false;
}

INT32 PRIMITIVE_TEXT_TOKENIZER::GetTokenEnd(INT32 index) const
{
    const char *characters = Text.GetCharacters();
    const INT32 character_count = Text.GetCharacterCount();
    while (index < character_count && !IsInSet(DelimiterText, characters[index]))
    {
        const char character = characters[index++];
        if (!IsInSet(QuoteText, character))
            continue;
        // Delimiters inside quotes belong to the token.
        while (index < character_count && characters[index] != character)
            ++index;
        // Steps over the closing quote; an unclosed part has already run to the end of the text.
        if (index < character_count)
            ++index;
    }
    return index;
}
