#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_parser.h"

// The unsignedBinaryNumber terminal, which exists by name only: it never matches. Grammars build such
// items from the rule-making functions instead.
class PARSED_UNSIGNED_BINARY_NUMBER : public PARSED_PARSER
{
public:
    META_DECLARE_CLASS()

    // Named "UnsignedBinaryNumber".
    PARSED_UNSIGNED_BINARY_NUMBER();
};
