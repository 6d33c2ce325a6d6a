#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_parser.h"

// The signedDecimalNumber terminal, which exists by name only: it never matches. Grammars build such
// items from the rule-making functions instead.
class PARSED_SIGNED_DECIMAL_NUMBER : public PARSED_PARSER
{
public:
    META_DECLARE_CLASS()

    // Named "SignedDecimalNumber".
    PARSED_SIGNED_DECIMAL_NUMBER();
};
