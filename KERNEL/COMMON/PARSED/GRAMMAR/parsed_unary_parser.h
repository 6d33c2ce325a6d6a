#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_parser.h"

// The base of the parsers over one operand; it misses by itself.
class PARSED_UNARY_PARSER : public PARSED_PARSER
{
public:
    META_DECLARE_CLASS()

    // Takes a reference on the operand.
    explicit PARSED_UNARY_PARSER(PARSED_PARSER *operand) : Operand(operand) {}

    // Returns the operand, null when none.
    PARSED_PARSER *GetOperand() const { return Operand.Get(); }

protected:
    COUNTED_REF_TO_<PARSED_PARSER> Operand;
};
