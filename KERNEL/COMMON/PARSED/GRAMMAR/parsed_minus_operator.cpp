/*
 * Implements exclusion by trying two operands from the same start: the left one supplies the
 * result and the right one can only veto it. Parse and Skim take the same steps, so a change to
 * one belongs in the other.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_minus_operator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_MINUS_OPERATOR, "PARSED_MINUS_OPERATOR")

PARSED_MINUS_OPERATOR::PARSED_MINUS_OPERATOR(PARSED_PARSER *left, PARSED_PARSER *right)
    : PARSED_BINARY_PARSER(left, right)
{
    SetName("MinusOperator");
}

PARSED_RESULT PARSED_MINUS_OPERATOR::Parse(PARSED_SCANNER &scanner) const
{
    const char *start = scanner.GetPosition();
    const PARSED_RESULT left = ParseOperand(Left.Get(), scanner);
    if (left.Hit == 0)
    {
        scanner.SetPosition(start);
        return scanner.MakeMiss();
    }
    const char *left_end = scanner.GetPosition();
    scanner.SetPosition(start);
    // Any hit is a veto, even a shorter one: with "abc" on the left and "a" on the right, the text
    // "abc" misses.
    if (ParseOperand(Right.Get(), scanner).Hit != 0)
    {
        scanner.SetPosition(start);
        return scanner.MakeMiss();
    }
    // The right operand's attempt moved the scanner, so the end of the left match is put back for
    // whatever parses next.
    scanner.SetPosition(left_end);
    return scanner.WrapResult(left, Name, 0);
}

bool PARSED_MINUS_OPERATOR::Skim(PARSED_SCANNER &scanner) const
{
    const char *start = scanner.GetPosition();
    if (!SkimOperand(Left.Get(), scanner))
    {
        scanner.SetPosition(start);
        return false;
    }
    const char *left_end = scanner.GetPosition();
    scanner.SetPosition(start);
    if (SkimOperand(Right.Get(), scanner))
    {
        scanner.SetPosition(start);
        return false;
    }
    scanner.SetPosition(left_end);
    return true;
}
