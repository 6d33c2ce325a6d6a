#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_parser.h"

// The regularExpression terminal, which exists by name only: it never matches. Grammars build such
// items from the rule-making functions instead.
class PARSED_REGULAR_EXPRESSION : public PARSED_PARSER
{
public:
    META_DECLARE_CLASS()

    // Named "RegularExpression".
    PARSED_REGULAR_EXPRESSION();
};
