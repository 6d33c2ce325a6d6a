#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"

// The grammar of the preprocessor's conditions: one literal (a signed real, a signed integer,
// false or true), optionally followed by a relation and a second literal. White space and
// "--" comments up to their line feed are skipped around every rule. The start rule is
// Expression.
class SCRIPT_PREPROCESSOR_EXPRESSION_GRAMMAR : public PARSED_GRAMMAR
{
public:
    META_DECLARE_CLASS()

    // Builds the seven rules, in the order of the members below.
    SCRIPT_PREPROCESSOR_EXPRESSION_GRAMMAR();
    // Clears the rules before they go.
    ~SCRIPT_PREPROCESSOR_EXPRESSION_GRAMMAR() override;

    // The rules, in their order of construction.
    PARSED_RULE Skip;
    PARSED_RULE RealLiteral;
    PARSED_RULE IntegerLiteral;
    PARSED_RULE BooleanLiteral;
    PARSED_RULE Literal;
    PARSED_RULE RelationOperator;
    PARSED_RULE Expression;
};
