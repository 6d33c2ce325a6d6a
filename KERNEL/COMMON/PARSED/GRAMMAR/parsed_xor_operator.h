#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_binary_parser.h"

// The exclusive-or operator, which exists by name only: it keeps no operand and never matches.
class PARSED_XOR_OPERATOR : public PARSED_BINARY_PARSER
{
public:
    META_DECLARE_CLASS()

    // Named "XorOperator"; releases both operands at once.
    PARSED_XOR_OPERATOR(PARSED_PARSER *left, PARSED_PARSER *right);
};
