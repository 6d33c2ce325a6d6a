#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_binary_parser.h"

// The sequential-or operator, which exists by name only: it keeps no operand and never matches.
class PARSED_SEQUENTIAL_OR_OPERATOR : public PARSED_BINARY_PARSER
{
public:
    META_DECLARE_CLASS()

    // Named "SequentialOrOperator"; releases both operands at once.
    PARSED_SEQUENTIAL_OR_OPERATOR(PARSED_PARSER *left, PARSED_PARSER *right);
};
