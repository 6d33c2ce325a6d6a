#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_scanner.h"

#include <cstring>

PARSED_SCANNER::PARSED_SCANNER(const char *string)
{
    Begin = string != nullptr ? string : "";
    End = Begin + std::strlen(Begin);
    Position = Begin;
    FurthestPosition = Begin;
    RuleDepth = 0;
    RefusedRuleCount = 0;
    LastSkipParser = nullptr;
    LastSkipEnd = nullptr;
    ItKeepsRuleNodesOnly = false;
}

PARSED_RESULT PARSED_SCANNER::MakeHit(const char *begin, const char *end, const PRIMITIVE_NAME &name,
                                      INT32 it_is_rule, PARSED_NODE *first_child,
                                      PARSED_NODE *second_child) const
{
    PARSED_RESULT result;
    // A tree of which only the rule nodes are kept has the same rule nodes, in the same order
    // under the same rule nodes, when a hit takes over a child that is no rule node: the
    // child becomes the hit and the other child joins its children on the matching side.
    if (first_child == nullptr)
    {
        first_child = second_child;
        second_child = nullptr;
    }
    if (CanTakeOver(first_child) && (it_is_rule & 1) == 0)
    {
        result.Node = first_child;
        result.Node->AddChild(second_child);
    }
    else if (second_child != nullptr && CanTakeOver(second_child) && (it_is_rule & 1) == 0)
    {
        result.Node = second_child;
        result.Node->PrependChild(first_child);
    }
    else if (second_child == nullptr && CanTakeOver(first_child))
    {
        // A rule's node over its definition's node alone: the definition's node becomes it.
        result.Node = first_child;
        result.Node->RuleName = name;
        result.Node->ItIsRule = it_is_rule;
    }
    else
    {
        result.Node = new PARSED_NODE(PARSED_SPAN(begin, end), name, it_is_rule);
        result.Node->AddChild(first_child);
        result.Node->AddChild(second_child);
        result.Hit = 1;
        result.FullHit = IsWholeInput(begin, end) ? 1 : 0;
        return result;
    }
    result.Node->SetSpan(PARSED_SPAN(begin, end));
    result.Hit = 1;
    result.FullHit = IsWholeInput(begin, end) ? 1 : 0;
    return result;
}

PARSED_RESULT PARSED_SCANNER::MakeMissNode() const
{
    // Only a node that no result, parent or link holds any more can change unseen.
    const PARSED_NODE *node = MissNode.Get();
    if (node != nullptr && node->GetReferenceCount() == 1 && node->GetLinkCount() == 0 &&
        node->GetParent() == nullptr && node->GetFirstChild() == nullptr)
        MissNode->SetSpan(PARSED_SPAN(FurthestPosition, FurthestPosition));
    else
        MissNode = new PARSED_NODE(PARSED_SPAN(FurthestPosition, FurthestPosition), PRIMITIVE_NAME(), 0);
    PARSED_RESULT result;
    result.Node = MissNode;
    return result;
}

PARSED_RESULT PARSED_SCANNER::WrapResult(const PARSED_RESULT &result, const PRIMITIVE_NAME &name,
                                         INT32 it_is_rule) const
{
    if (result.Hit == 0)
        return result;
    const PARSED_SPAN &span = result.Node->GetSpan();
    return MakeHit(span.Begin, span.End, name, it_is_rule, result.Node.Get());
}

PARSED_RESULT PARSED_SCANNER::MatchCharacter(bool (*is_in_class)(INT8 character), const PRIMITIVE_NAME &name)
{
    if (Position < Begin || Position >= End || !is_in_class(INT8(*Position)))
        return MakeMiss();
    const char *begin = Position;
    SetPosition(Position + 1);
    return MakeHit(begin, Position, name, 0);
}

PRIMITIVE_TEXT PARSED_SCANNER::GetRestOfLine() const
{
    const char *end = Position;
    while (*end != 0 && *end != '\n')
        ++end;
    PRIMITIVE_TEXT text;
    text.AppendCharacters(Position, INT32(end - Position));
    return text;
}
