/*
 * Repeats the operand from the scanner's position, making a node on the first item and widening it
 * over each further one, until an attempt misses or consumes nothing; only a miss on the very
 * first attempt makes the whole a miss.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_one_or_more_operator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_ONE_OR_MORE_OPERATOR, "PARSED_ONE_OR_MORE_OPERATOR")

PARSED_ONE_OR_MORE_OPERATOR::PARSED_ONE_OR_MORE_OPERATOR(PARSED_PARSER *operand)
    : PARSED_UNARY_PARSER(operand)
{
    SetName("OneOrMoreOperator");
}

PARSED_RESULT PARSED_ONE_OR_MORE_OPERATOR::Parse(PARSED_SCANNER &scanner) const
{
    PARSED_RESULT result = scanner.MakeMiss();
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
        const PARSED_SPAN &item_span = item.Node->GetSpan();
        if (result.Hit == 0)
            result = scanner.MakeHit(item_span.Begin, item_span.End, Name, 0, item.Node.Get());
        else
        {
            // With items covering characters 0 to 2 and then 2 to 3, the node made for the first
            // is widened to 0 to 3. FullHit is worked out again because the end has moved.
            const char *begin = result.Node->GetSpan().Begin;
            result.Node->SetSpan(PARSED_SPAN(begin, item_span.End));
            result.Node->AddChild(item.Node.Get());
            result.FullHit = scanner.IsWholeInput(begin, item_span.End) ? 1 : 0;
        }
        // An item that consumed nothing would repeat for ever: it is the last one.
        if (scanner.GetPosition() == before)
            break;
    }
    return result;
}
