/*
 * Runs two operands one after the other on the scanner's shared position, so the right one starts
 * where the left one stopped, and hits only when both do. Nothing here moves the position back
 * when the right operand misses: a caller that goes on after a miss must restore it, as the
 * zero-or-more operator does.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_sequence_operator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_SEQUENCE_OPERATOR, "PARSED_SEQUENCE_OPERATOR")

PARSED_SEQUENCE_OPERATOR::PARSED_SEQUENCE_OPERATOR(PARSED_PARSER *left, PARSED_PARSER *right)
    : PARSED_BINARY_PARSER(left, right)
{
    SetName("SequenceOperator");
}

PARSED_RESULT PARSED_SEQUENCE_OPERATOR::Parse(PARSED_SCANNER &scanner) const
{
    PARSED_RESULT left = ParseOperand(Left.Get(), scanner);
    if (left.Hit == 0)
    {
        // The operand's miss is let go first, so that the scanner reuses its node.
        left.Node.Reset();
        return scanner.MakeMiss();
    }
    PARSED_RESULT right = ParseOperand(Right.Get(), scanner);
    if (right.Hit == 0)
    {
        right.Node.Reset();
        left.Node.Reset();
        return scanner.MakeMiss();
    }
    return scanner.MakeHit(left.Node->GetSpan().Begin, right.Node->GetSpan().End, Name, 0, left.Node.Get(),
                           right.Node.Get());
}

bool PARSED_SEQUENCE_OPERATOR::Skim(PARSED_SCANNER &scanner) const
{
    // The right operand is not tried once the left one misses, as in Parse.
    return SkimOperand(Left.Get(), scanner) && SkimOperand(Right.Get(), scanner);
}
