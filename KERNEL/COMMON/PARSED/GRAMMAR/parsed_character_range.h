#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_parser.h"

// The character-range terminal, which exists by name only: it keeps two characters that
// nothing uses and never matches.
class PARSED_CHARACTER_RANGE : public PARSED_PARSER
{
public:
    META_DECLARE_CLASS()

    // Named "CharacterRange", both characters 0.
    PARSED_CHARACTER_RANGE();

private:
    [[maybe_unused]] CHAR FirstCharacter;
    [[maybe_unused]] CHAR LastCharacter;
};
