#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_identifier.h"

// An identifier of a-z, then any of a-z, 0-9 and '_'.
class PARSED_LOWERCASE_IDENTIFIER : public PARSED_IDENTIFIER
{
public:
    META_DECLARE_CLASS()

    // Named "LowercaseIdentifier", without reserved words.
    PARSED_LOWERCASE_IDENTIFIER();
    // Named "LowercaseIdentifier", with a copy of the reserved words.
    explicit PARSED_LOWERCASE_IDENTIFIER(const PRIMITIVE_TEXT_ARRAY &reserved_words);

    // Tells whether the character is accepted at that index of the identifier (0 = first).
    bool IsIdentifierCharacter(CHAR character, INT32 index) const override;
};
