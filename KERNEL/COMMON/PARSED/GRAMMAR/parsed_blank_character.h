#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_parser.h"

// One character of space and tab. Bytes from 0x80 count as negative and belong to no class but the
// any-character one.
class PARSED_BLANK_CHARACTER : public PARSED_PARSER
{
public:
    META_DECLARE_CLASS()

    // Named "BlankCharacter".
    PARSED_BLANK_CHARACTER();

    // Matches one character of the class and moves past it, or misses without moving.
    PARSED_RESULT Parse(PARSED_SCANNER &scanner) const override;
    // Parse without a node.
    bool Skim(PARSED_SCANNER &scanner) const override;
    // Tells whether the byte, read as signed, is in the class.
    static bool IsClassCharacter(INT8 character);
};
