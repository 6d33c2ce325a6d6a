#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_parser.h"

// One given character.
class PARSED_CHARACTER_LITERAL : public PARSED_PARSER
{
public:
    META_DECLARE_CLASS()

    // Named "CharacterLiteral", matching the NUL character, which no input holds.
    PARSED_CHARACTER_LITERAL();
    // Named "CharacterLiteral", matching the character.
    explicit PARSED_CHARACTER_LITERAL(CHAR character);

    // Returns the matched character.
    CHAR GetCharacter() const { return Character; }
    // Matches the character and moves past it, or misses without moving.
    PARSED_RESULT Parse(PARSED_SCANNER &scanner) const override;
    // Parse without a node.
    bool Skim(PARSED_SCANNER &scanner) const override;

private:
    CHAR Character;
};
