#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_unary_parser.h"

// *a: as many items as match, greedy, without backtracking into the repetition.
class PARSED_ZERO_OR_MORE_OPERATOR : public PARSED_UNARY_PARSER
{
public:
    META_DECLARE_CLASS()

    // Named "ZeroOrMoreOperator"; takes a reference on the operand.
    explicit PARSED_ZERO_OR_MORE_OPERATOR(PARSED_PARSER *operand);
    // Hits with a node from the start to the last item's end, the items as children.
    PARSED_RESULT Parse(PARSED_SCANNER &scanner) const override;
    // Parse without a node.
    bool Skim(PARSED_SCANNER &scanner) const override;
};
