#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_parser.h"

// The unsignedHexadecimalNumber terminal, which exists by name only: it never matches. Grammars build such
// items from the rule-making functions instead.
class PARSED_UNSIGNED_HEXADECIMAL_NUMBER : public PARSED_PARSER
{
public:
    META_DECLARE_CLASS()

    // Named "UnsignedHexadecimalNumber".
    PARSED_UNSIGNED_HEXADECIMAL_NUMBER();
};
