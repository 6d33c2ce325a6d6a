/*
 * Tries the operand once and turns its miss into an empty hit, so an absent item does not fail the
 * parse.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_zero_or_one_operator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_ZERO_OR_ONE_OPERATOR, "PARSED_ZERO_OR_ONE_OPERATOR")

PARSED_ZERO_OR_ONE_OPERATOR::PARSED_ZERO_OR_ONE_OPERATOR(PARSED_PARSER *operand)
    : PARSED_UNARY_PARSER(operand)
{
    SetName("ZeroOrOneOperator");
}

PARSED_RESULT PARSED_ZERO_OR_ONE_OPERATOR::Parse(PARSED_SCANNER &scanner) const
{
    const char *start = scanner.GetPosition();
    PARSED_RESULT item = ParseOperand(Operand.Get(), scanner);
    if (item.Hit != 0)
        return scanner.WrapResult(item, Name, 0);
    item.Node.Reset();
    // A failed attempt may have moved the scanner, so the position saved before it comes back.
    scanner.SetPosition(start);
    return scanner.MakeHit(start, start, Name, 0);
}
