#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_parser.h"

// The unsignedRealNumber terminal, which exists by name only: it never matches. Grammars build such
// items from the rule-making functions instead.
class PARSED_UNSIGNED_REAL_NUMBER : public PARSED_PARSER
{
public:
    META_DECLARE_CLASS()

    // Named "UnsignedRealNumber".
    PARSED_UNSIGNED_REAL_NUMBER();
};
