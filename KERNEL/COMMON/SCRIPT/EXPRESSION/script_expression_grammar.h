#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"

// The grammar of the configuration language's expressions: literals, member paths, calls,
// blocks, references, instantiations and the operators from "or" down to unary "-". Every
// rule but "Skip" skips blanks and comments ("--" to the line feed, "//" to the next "//")
// around itself, never inside. The binary levels are right-recursive, so a - b - c groups as
// a - (b - c); a relation takes one operator. The start rule is Script, a comma-separated
// list of expressions.
class SCRIPT_EXPRESSION_GRAMMAR : public PARSED_GRAMMAR
{
public:
    META_DECLARE_CLASS()

    // Builds the 38 rules, in the order of the members below.
    SCRIPT_EXPRESSION_GRAMMAR();
    // Clears the rules before they go, in the reverse order.
    ~SCRIPT_EXPRESSION_GRAMMAR() override;

    // The rules, in their order of construction; Script is the start rule.
    PARSED_RULE Skip;
    PARSED_RULE TextLiteral;
    PARSED_RULE CharLiteral;
    PARSED_RULE RealLiteral;
    PARSED_RULE HexadecimalLiteral;
    PARSED_RULE DecimalLiteral;
    PARSED_RULE BinaryLiteral;
    PARSED_RULE Literal;
    PARSED_RULE ClassName;
    PARSED_RULE ClassFeatureName;
    PARSED_RULE ClassFeatureLetter;
    PARSED_RULE Block;
    PARSED_RULE MemberParameter;
    PARSED_RULE MemberSeparator;
    PARSED_RULE MemberProperty;
    PARSED_RULE MemberIdentifier;
    PARSED_RULE MemberValue;
    PARSED_RULE QualifiedExpression;
    PARSED_RULE AtomicExpression;
    PARSED_RULE NegationOperator;
    PARSED_RULE NegationExpression;
    PARSED_RULE ExponentiationExpression;
    PARSED_RULE MultiplicationOperator;
    PARSED_RULE MultiplicationExpression;
    PARSED_RULE AdditionOperator;
    PARSED_RULE AdditionExpression;
    PARSED_RULE RelationOperator;
    PARSED_RULE RelationExpression;
    PARSED_RULE NotOperator;
    PARSED_RULE NotExpression;
    PARSED_RULE AndExpression;
    PARSED_RULE OrExpression;
    PARSED_RULE InstantiationExpression;
    PARSED_RULE ReferenceIdentifier;
    PARSED_RULE Reference;
    PARSED_RULE Expression;
    PARSED_RULE ExpressionList;
    PARSED_RULE Script;

    // The number of rules.
    static constexpr INT32 RULE_COUNT = 38;
};
