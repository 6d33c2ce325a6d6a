#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_binary_parser.h"

// a >> b: the left operand, then the right one from where the left one ended.
class PARSED_SEQUENCE_OPERATOR : public PARSED_BINARY_PARSER
{
public:
    META_DECLARE_CLASS()

    // Named "SequenceOperator"; takes a reference on each operand.
    PARSED_SEQUENCE_OPERATOR(PARSED_PARSER *left, PARSED_PARSER *right);
    // On two hits, a node over both with their nodes as children; a miss when either misses.
    PARSED_RESULT Parse(PARSED_SCANNER &scanner) const override;
    // Parse without a node.
    bool Skim(PARSED_SCANNER &scanner) const override;
};
