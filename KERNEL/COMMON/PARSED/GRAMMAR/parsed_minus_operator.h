#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_binary_parser.h"

// a - b: the left operand, unless the right one matches at the same place, whatever its length.
class PARSED_MINUS_OPERATOR : public PARSED_BINARY_PARSER
{
public:
    META_DECLARE_CLASS()

    // Named "MinusOperator"; takes a reference on each operand.
    PARSED_MINUS_OPERATOR(PARSED_PARSER *left, PARSED_PARSER *right);
    // Wraps the left operand's hit in a node, or misses back at the start.
    PARSED_RESULT Parse(PARSED_SCANNER &scanner) const override;
    // Parse without a node.
    bool Skim(PARSED_SCANNER &scanner) const override;
};
