#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_parser.h"

// The strictSignedRealNumber terminal, which exists by name only: it never matches. Grammars build such
// items from the rule-making functions instead.
class PARSED_STRICT_SIGNED_REAL_NUMBER : public PARSED_PARSER
{
public:
    META_DECLARE_CLASS()

    // Named "StrictSignedRealNumber".
    PARSED_STRICT_SIGNED_REAL_NUMBER();
};
