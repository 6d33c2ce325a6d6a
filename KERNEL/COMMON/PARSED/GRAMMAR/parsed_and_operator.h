#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_binary_parser.h"

// The and operator, which exists by name only: it keeps no operand and never matches.
class PARSED_AND_OPERATOR : public PARSED_BINARY_PARSER
{
public:
    META_DECLARE_CLASS()

    // Named "AndOperator"; releases both operands at once.
    PARSED_AND_OPERATOR(PARSED_PARSER *left, PARSED_PARSER *right);
};
