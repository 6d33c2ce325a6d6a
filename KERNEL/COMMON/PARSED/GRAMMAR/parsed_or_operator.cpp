/*
 * Tries the left operand and, only when it misses, the right one from the same starting position,
 * passing on the winner's result unchanged.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_or_operator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_OR_OPERATOR, "PARSED_OR_OPERATOR")

PARSED_OR_OPERATOR::PARSED_OR_OPERATOR(PARSED_PARSER *left, PARSED_PARSER *right)
    : PARSED_BINARY_PARSER(left, right)
{
    SetName("OrOperator");
}

PARSED_RESULT PARSED_OR_OPERATOR::Parse(PARSED_SCANNER &scanner) const
{
    const char *start = scanner.GetPosition();
    PARSED_RESULT result = ParseOperand(Left.Get(), scanner);
    if (result.Hit != 0)
        return result;
    // The left miss is let go first, so that the scanner reuses its node.
    result.Node.Reset();
    // A miss may have moved the position, so without this the right operand could start in the
    // middle of the text.
    scanner.SetPosition(start);
    return ParseOperand(Right.Get(), scanner);
}

bool PARSED_OR_OPERATOR::Skim(PARSED_SCANNER &scanner) const
{
    const char *start = scanner.GetPosition();
    if (SkimOperand(Left.Get(), scanner))
        return true;
    scanner.SetPosition(start);
    return SkimOperand(Right.Get(), scanner);
}
