#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_binary_parser.h"

// a | b: the ordered choice; the first operand that matches wins and no node is added for the choice.
class PARSED_OR_OPERATOR : public PARSED_BINARY_PARSER
{
public:
    META_DECLARE_CLASS()

    // Named "OrOperator"; takes a reference on each operand.
    PARSED_OR_OPERATOR(PARSED_PARSER *left, PARSED_PARSER *right);
    // Returns the left operand's result when it hits, else the right one's from the start.
    PARSED_RESULT Parse(PARSED_SCANNER &scanner) const override;
    // Parse without a node.
    bool Skim(PARSED_SCANNER &scanner) const override;
};
