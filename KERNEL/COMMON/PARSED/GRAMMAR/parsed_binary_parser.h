#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_parser.h"

// The base of the parsers over two operands, the left one tried or matched first; it misses
// by itself.
class PARSED_BINARY_PARSER : public PARSED_PARSER
{
public:
    META_DECLARE_CLASS()

    // Takes a reference on each operand.
    PARSED_BINARY_PARSER(PARSED_PARSER *left, PARSED_PARSER *right) : Left(left), Right(right) {}

    // Returns the left operand, null when none.
    PARSED_PARSER *GetLeft() const { return Left.Get(); }
    // Returns the right operand, null when none.
    PARSED_PARSER *GetRight() const { return Right.Get(); }

protected:
    COUNTED_REF_TO_<PARSED_PARSER> Left;
    COUNTED_REF_TO_<PARSED_PARSER> Right;
};
