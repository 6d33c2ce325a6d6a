#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"

// The grammar of the behaviour language: a small Lua-like language with state charts, states,
// message handlers, "become" and "send". Blocks are closed by "end" (inserted by PrepareBlocks
// from the indentation). Blanks and "--" comments up to their line feed are skipped around
// every named rule but Skip; literal keywords match as plain text, with no word boundary. A
// Name is an identifier that is none of the reserved words. The start rule is StatementList.
class CRYSTAL_GRAMMAR : public PARSED_GRAMMAR
{
public:
    META_DECLARE_CLASS()

    // Builds the 55 rules, in the order of the members below.
    CRYSTAL_GRAMMAR();
    // Clears the rules before they go.
    ~CRYSTAL_GRAMMAR() override;

    // The words a Name cannot be, in their order.
    static constexpr INT32 RESERVED_WORD_COUNT = 24;
    static const char *const ReservedWordTable[RESERVED_WORD_COUNT];

    // The rules, in their order of construction.
    PARSED_RULE Skip;
    PARSED_RULE UnaryOperator;
    PARSED_RULE BinaryOperator;
    PARSED_RULE Name;
    PARSED_RULE BooleanLiteral;
    PARSED_RULE RealLiteral;
    PARSED_RULE IntegerLiteral;
    PARSED_RULE NumericLiteral;
    PARSED_RULE TextLiteral;
    PARSED_RULE VariableArgument;
    PARSED_RULE FieldSeparator;
    PARSED_RULE Field;
    PARSED_RULE FieldList;
    PARSED_RULE TableConstructor;
    PARSED_RULE ParameterList;
    PARSED_RULE FunctionBody;
    PARSED_RULE Function;
    PARSED_RULE FunctionCall;
    PARSED_RULE ArrayAccess;
    PARSED_RULE FeatureAccessor;
    PARSED_RULE FeatureAccess;
    PARSED_RULE Qualifier;
    PARSED_RULE QualifiedBlock;
    PARSED_RULE QualifiedFeature;
    PARSED_RULE QualifiedExpression;
    PARSED_RULE Expression;
    PARSED_RULE ExpressionList;
    PARSED_RULE Initialization;
    PARSED_RULE NameList;
    PARSED_RULE Variable;
    PARSED_RULE VariableList;
    PARSED_RULE FunctionNamePrefix;
    PARSED_RULE FunctionNameSuffix;
    PARSED_RULE FunctionName;
    PARSED_RULE ClassStatement;
    PARSED_RULE StateChartStatement;
    PARSED_RULE StateStatement;
    PARSED_RULE OnStatement;
    PARSED_RULE BecomeStatement;
    PARSED_RULE SendStatement;
    PARSED_RULE AssignmentStatement;
    PARSED_RULE FunctionCallStatement;
    PARSED_RULE DoStatement;
    PARSED_RULE WhileStatement;
    PARSED_RULE RepeatStatement;
    PARSED_RULE IfStatement;
    PARSED_RULE ReturnStatement;
    PARSED_RULE BreakStatement;
    PARSED_RULE ForStatement;
    PARSED_RULE ForeachStatement;
    PARSED_RULE FunctionStatement;
    PARSED_RULE LocalFunctionStatement;
    PARSED_RULE LocalVariableStatement;
    PARSED_RULE Statement;
    PARSED_RULE StatementList;
};
