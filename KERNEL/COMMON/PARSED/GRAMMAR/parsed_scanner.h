#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_result.h"

// The state of one parse over a NUL-terminated string: where the next parser starts and the
// furthest point any parser reached. It also builds the results of every parser.
class PARSED_SCANNER
{
public:
    // Scans the string up to its NUL; null scans the empty string. Position and furthest
    // position start at the beginning.
    explicit PARSED_SCANNER(const char *string);

    // Returns the first character of the input.
    const char *GetBegin() const { return Begin; }
    // Returns one past the last character of the input.
    const char *GetEnd() const { return End; }
    // Returns where the next parser starts matching.
    const char *GetPosition() const { return Position; }
    // Returns the highest position of the parse so far.
    const char *GetFurthestPosition() const { return FurthestPosition; }
    // Moves the position, raising the furthest position with it.
    void SetPosition(const char *position)
    {
        Position = position;
        if (position > FurthestPosition)
            FurthestPosition = position;
    }

    // Tells whether [begin, end) is the whole input.
    bool IsWholeInput(const char *begin, const char *end) const { return begin == Begin && end == End; }

    // A hit over [begin, end): a new node with the name and rule flag and the non-null
    // children appended in order; a full hit exactly when the span is the whole input.
    PARSED_RESULT MakeHit(const char *begin, const char *end, const PRIMITIVE_NAME &name, INT32 it_is_rule,
                          PARSED_NODE *first_child = nullptr, PARSED_NODE *second_child = nullptr) const;
    // Tells the scanner that only the rule nodes of its tree will be kept (compacted): a hit may then
    // reuse a child that is no rule node and that nothing else holds instead of making a node.
    void SetItKeepsRuleNodesOnly(bool it_keeps_rule_nodes_only)
    {
        ItKeepsRuleNodesOnly = it_keeps_rule_nodes_only;
    }
    // A miss: an unnamed node without children, with the empty span at the furthest position
    // (no node when only the rule nodes are kept). The node of the last miss is reused while
    // nothing but the scanner holds it.
    PARSED_RESULT MakeMiss() const { return ItKeepsRuleNodesOnly ? PARSED_RESULT() : MakeMissNode(); }
    // For a hit, a hit over the result node's span with that node as only child; a miss
    // stays the same miss.
    PARSED_RESULT WrapResult(const PARSED_RESULT &result, const PRIMITIVE_NAME &name, INT32 it_is_rule) const;
    // Matches one character of a class: a miss without moving when the position is outside
    // the input or the byte is not in the class, else a hit over it, named by the terminal.
    PARSED_RESULT MatchCharacter(bool (*is_in_class)(INT8 character), const PRIMITIVE_NAME &name);
    // MatchCharacter without a node: tells whether it hit.
    bool SkimCharacter(bool (*is_in_class)(INT8 character))
    {
        if (Position < Begin || Position >= End || !is_in_class(INT8(*Position)))
            return false;
        SetPosition(Position + 1);
        return true;
    }
    // Returns the characters from the position up to the next line feed or the NUL.
    PRIMITIVE_TEXT GetRestOfLine() const;

    // The deepest nesting of rules a parse follows: input nested deeper misses, so that no
    // input can exhaust the stack.
    static constexpr INT32 MAXIMUM_RULE_DEPTH = 1000;
    // Enters one more rule; false, without entering, when it would pass the deepest nesting.
    bool EnterRule()
    {
        if (RuleDepth >= MAXIMUM_RULE_DEPTH)
        {
            ++RefusedRuleCount;
            return false;
        }
        ++RuleDepth;
        return true;
    }
    // Leaves the rule entered last.
    void LeaveRule() { --RuleDepth; }
    // Returns how many rules the deepest nesting has refused so far.
    INT32 GetRefusedRuleCount() const { return RefusedRuleCount; }
    // Tells whether the last skip with the parser ended at the position: skipping there again
    // would consume nothing.
    bool IsSkippedHere(const void *skip_parser) const
    {
        return skip_parser == LastSkipParser && Position == LastSkipEnd;
    }
    // Records that a skip with the parser ended at the position.
    void SetSkippedHere(const void *skip_parser)
    {
        LastSkipParser = skip_parser;
        LastSkipEnd = Position;
    }

private:
    const char *Begin;
    const char *End;
    const char *Position;
    const char *FurthestPosition;
    INT32 RuleDepth;
    INT32 RefusedRuleCount;
    const void *LastSkipParser;
    const char *LastSkipEnd;
    mutable COUNTED_REF_TO_<PARSED_NODE> MissNode;
    bool ItKeepsRuleNodesOnly;

    // MakeMiss with its node.
    PARSED_RESULT MakeMissNode() const;
    // Tells whether a hit may take the node over as its own: no rule node, held by one result alone.
    bool CanTakeOver(const PARSED_NODE *node) const
    {
        return ItKeepsRuleNodesOnly && node != nullptr && !node->IsRuleNode() &&
               node->GetReferenceCount() == 1 && node->GetParent() == nullptr && node != MissNode.Get();
    }
};
