#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_identifier.h"

// An identifier of A-Z, then any of a-z, A-Z, 0-9 and '_'.
class PARSED_MIXEDCASE_IDENTIFIER : public PARSED_IDENTIFIER
{
public:
    META_DECLARE_CLASS()

    // Named "MixedcaseIdentifier", without reserved words.
    PARSED_MIXEDCASE_IDENTIFIER();
    // Named "MixedcaseIdentifier", with a copy of the reserved words.
    explicit PARSED_MIXEDCASE_IDENTIFIER(const PRIMITIVE_TEXT_ARRAY &reserved_words);

    // Tells whether the character is accepted at that index of the identifier (0 = first).
    bool IsIdentifierCharacter(CHAR character, INT32 index) const override;
};
