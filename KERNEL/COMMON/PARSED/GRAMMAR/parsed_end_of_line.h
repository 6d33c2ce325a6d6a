#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_parser.h"

// The endOfLine terminal, which exists by name only: it never matches. Grammars build such
// items from the rule-making functions instead.
class PARSED_END_OF_LINE : public PARSED_PARSER
{
public:
    META_DECLARE_CLASS()

    // Named "EndOfLine".
    PARSED_END_OF_LINE();
};
