#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_unary_parser.h"

// +a: one item or more, greedy, without backtracking into the repetition.
class PARSED_ONE_OR_MORE_OPERATOR : public PARSED_UNARY_PARSER
{
public:
    META_DECLARE_CLASS()

    // Named "OneOrMoreOperator"; takes a reference on the operand.
    explicit PARSED_ONE_OR_MORE_OPERATOR(PARSED_PARSER *operand);
    // Hits with a node from the first item's begin to the last item's end, the items as children.
    PARSED_RESULT Parse(PARSED_SCANNER &scanner) const override;
};
