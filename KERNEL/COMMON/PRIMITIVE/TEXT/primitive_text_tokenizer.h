#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_ref_array.h"

// Cuts a text into tokens separated by delimiter characters, keeping quoted parts together.
// Tokens are cut lazily, when asked for. To cut another text, the owner assigns Text, empties
// TokenArray and sets ReadPosition to 0.
class PRIMITIVE_TEXT_TOKENIZER
{
public:
    // Empty text, no token; delimiters " \t\r\n", quotes "\"'", delimiters skipped.
    PRIMITIVE_TEXT_TOKENIZER();
    PRIMITIVE_TEXT_TOKENIZER(const PRIMITIVE_TEXT_TOKENIZER &) = delete;
    PRIMITIVE_TEXT_TOKENIZER &operator=(const PRIMITIVE_TEXT_TOKENIZER &) = delete;
    // Releases the tokens.
    virtual ~PRIMITIVE_TEXT_TOKENIZER() = default;

    // Reads tokens from the read position on: all of them, or, with it_reads_all false, until
    // the token of wanted_index exists.
    void ReadTokens(bool it_reads_all, INT32 wanted_index);
    // Reads up to the token of the index and returns it; the static empty text when the index
    // is negative or beyond the last token.
    const PRIMITIVE_TEXT &GetToken(INT32 index);
    // Returns the number of tokens read so far.
    INT32 GetTokenCount() const { return TokenArray.GetItemCount(); }

    // The text to cut.
    PRIMITIVE_TEXT Text;
    // The characters that end a token.
    PRIMITIVE_TEXT DelimiterText;
    // The characters that open a quoted part; a token wholly in one pair of them loses them.
    PRIMITIVE_TEXT QuoteText;
    // When true, runs of delimiters separate tokens; when false, each delimiter ends one token,
    // so two delimiters in a row give an empty token.
    bool ItSkipsDelimiters;
    // The tokens read so far, heap texts held by counted references.
    PRIMITIVE_TEXT_REF_ARRAY TokenArray;
    // Where the next token begins.
    INT32 ReadPosition;

private:
    // Tells whether the character occurs among the set's characters.
    static bool IsInSet(const PRIMITIVE_TEXT &set, char character);
    // Returns the end of the token that begins at the index.
    INT32 GetTokenEnd(INT32 index) const;
};
