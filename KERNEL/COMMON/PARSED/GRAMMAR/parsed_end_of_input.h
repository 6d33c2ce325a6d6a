#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_parser.h"

// The endOfInput terminal, which exists by name only: it never matches. Grammars build such
// items from the rule-making functions instead.
class PARSED_END_OF_INPUT : public PARSED_PARSER
{
public:
    META_DECLARE_CLASS()

    // Named "EndOfInput".
    PARSED_END_OF_INPUT();
};
