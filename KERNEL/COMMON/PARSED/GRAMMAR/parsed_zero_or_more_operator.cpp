/*
 * Repeats the operand until it misses or hits without moving, and hits in either case. Parse grows
 * one node as items arrive, while Skim runs the same loop and keeps only the position.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_zero_or_more_operator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_ZERO_OR_MORE_OPERATOR, "PARSED_ZERO_OR_MORE_OPERATOR")

PARSED_ZERO_OR_MORE_OPERATOR::PARSED_ZERO_OR_MORE_OPERATOR(PARSED_PARSER *operand)
    : PARSED_UNARY_PARSER(operand)
{
    SetName("ZeroOrMoreOperator");
}

PARSED_RESULT PARSED_ZERO_OR_MORE_OPERATOR::Parse(PARSED_SCANNER &scanner) const
{
    const char *start = scanner.GetPosition();
    // The hit starts empty, so zero items still give a node; it is a full hit at this point only
    // when the input itself is empty.
    PARSED_RESULT result = scanner.MakeHit(start, start, Name, 0);
    for (;;)
    {
        const char *before = scanner.GetPosition();
        const PARSED_RESULT item = ParseOperand(Operand.Get(), scanner);
        if (item.Hit == 0)
        {
            // Whatever the failed attempt consumed is given back.
            scanner.SetPosition(before);
            break;
        }
        const char *end = item.Node->GetSpan().End;
        result.Node->SetSpan(PARSED_SPAN(start, end));
        // An item that hit without moving is still added before the loop ends.
        result.Node->AddChild(item.Node.Get());
        result.FullHit = scanner.IsWholeInput(start, end) ? 1 : 0;
        // An item that consumed nothing would repeat for ever: it is the last one.
        if (scanner.GetPosition() == before)
            break;
    }
    return result;
}

bool PARSED_ZERO_OR_MORE_OPERATOR::Skim(PARSED_SCANNER &scanner) const
{
    for (;;)
    {
        const char *before = scanner.GetPosition();
        if (!SkimOperand(Operand.Get(), scanner))
        {
            // Moving back does not lower the furthest position, so a later miss still shows how
            // far the failed attempt got.
            scanner.SetPosition(before);
            return true;
        }
        if (scanner.GetPosition() == before)
            return true;
    }
}
