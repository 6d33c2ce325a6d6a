#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_parser.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_array.h"

// An identifier: the longest run of accepted characters, unless that run is one of the
// reserved words; a reserved word is not shortened to a shorter identifier, it misses. This
// type takes a-z or A-Z, then any of a-z, A-Z, 0-9 and '_'; its variants change only the
// accepted characters.
class PARSED_IDENTIFIER : public PARSED_PARSER
{
public:
    META_DECLARE_CLASS()

    // Named "Identifier", without reserved words.
    PARSED_IDENTIFIER();
    // Named "Identifier", with a copy of the reserved words.
    explicit PARSED_IDENTIFIER(const PRIMITIVE_TEXT_ARRAY &reserved_words);

    // Returns the reserved words.
    const PRIMITIVE_TEXT_ARRAY &GetReservedWords() const { return ReservedWords; }
    // Matches the longest run of accepted characters when it is not a reserved word, else
    // misses back at the start.
    PARSED_RESULT Parse(PARSED_SCANNER &scanner) const override;
    // Tells whether the character is accepted at that index of the identifier (0 = first).
    virtual bool IsIdentifierCharacter(CHAR character, INT32 index) const;

protected:
    // Tells whether the characters are, by length and bytes, one of the reserved words.
    bool IsReservedWord(const char *characters, INT32 count) const;

    PRIMITIVE_TEXT_ARRAY ReservedWords;
};
