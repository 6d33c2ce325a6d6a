#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_unary_parser.h"

// !a: the optional item; it always hits.
class PARSED_ZERO_OR_ONE_OPERATOR : public PARSED_UNARY_PARSER
{
public:
    META_DECLARE_CLASS()

    // Named "ZeroOrOneOperator"; takes a reference on the operand.
    explicit PARSED_ZERO_OR_ONE_OPERATOR(PARSED_PARSER *operand);
    // Wraps the operand's hit in a node, or hits with an empty span at the start.
    PARSED_RESULT Parse(PARSED_SCANNER &scanner) const override;
};
