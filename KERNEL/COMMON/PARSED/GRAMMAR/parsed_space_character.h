#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_parser.h"

// One character of tab, line feed, vertical tab, form feed, carriage return and space. Bytes from 0x80 count
// as negative and belong to no class but the any-character one.
class PARSED_SPACE_CHARACTER : public PARSED_PARSER
{
public:
    META_DECLARE_CLASS()

    // Named "SpaceCharacter".
    PARSED_SPACE_CHARACTER();

    // Matches one character of the class and moves past it, or misses without moving.
    PARSED_RESULT Parse(PARSED_SCANNER &scanner) const override;
    // Parse without a node.
    bool Skim(PARSED_SCANNER &scanner) const override;
    // Tells whether the byte, read as signed, is in the class.
    static bool IsClassCharacter(INT8 character);
};
