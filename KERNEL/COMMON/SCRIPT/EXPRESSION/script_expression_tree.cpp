/*
 * Walks the flat node array by index and converts it to and from the linked PARSED_NODE form.
 * Child lookups start at the first child and hop from sibling to sibling over whole subtrees, so
 * their cost follows the number of children, not of descendants. Both conversions use a rule's
 * enumeration value as its index in the grammar, so the two numberings have to agree.
 */
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_tree.h"

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"

PRIMITIVE_TEXT SCRIPT_EXPRESSION_TREE::GetText(INT32 index) const
{
    PRIMITIVE_TEXT text;
    Nodes[size_t(index)].Span.GetText(text);
    return text;
}

INT32 SCRIPT_EXPRESSION_TREE::GetChildCount(INT32 index) const
{
    INT32 count = 0;
    for (INT32 child = GetFirstChild(index); child != NO_INDEX; child = GetNextSibling(child))
        ++count;
    return count;
}

INT32 SCRIPT_EXPRESSION_TREE::GetChild(INT32 index, INT32 child_index) const
{
    // Without this test a negative index would skip the loop below and return the first child.
    if (child_index < 0)
        return NO_INDEX;
    INT32 child = GetFirstChild(index);
    while (child != NO_INDEX && child_index > 0)
    {
        child = GetNextSibling(child);
        --child_index;
    }
    return child;
}

INT32 SCRIPT_EXPRESSION_TREE::GetLastChild(INT32 index) const
{
    INT32 last_child = NO_INDEX;
    for (INT32 child = GetFirstChild(index); child != NO_INDEX; child = GetNextSibling(child))
        last_child = child;
    return last_child;
}

// Climbs parent by parent until one has several children or the root is reached; in a chain 0, 1,
// 2 of only children, node 2 gives 2.
INT32 SCRIPT_EXPRESSION_TREE::GetOnlyChildDepth(INT32 index) const
{
    INT32 depth = 0;
    for (INT32 node = index; Nodes[size_t(node)].Parent != NO_INDEX; node = Nodes[size_t(node)].Parent)
    {
        if (!HasOnlyChild(Nodes[size_t(node)].Parent))
            break;
        ++depth;
    }
    return depth;
}

COUNTED_REF_TO_<PARSED_NODE> SCRIPT_EXPRESSION_TREE::MakeParsedTree(const PARSED_GRAMMAR &grammar) const
{
    if (NodeCount == 0)
        return COUNTED_REF_TO_<PARSED_NODE>();
    // The node made last for each open level of the pre-order walk.
    std::vector<PARSED_NODE *> parsed_nodes(size_t(NodeCount), nullptr);
    COUNTED_REF_TO_<PARSED_NODE> root;
    for (size_t index = 0; index < size_t(NodeCount); ++index)
    {
        const NODE &node = Nodes[index];
        PARSED_NODE *parsed_node = new PARSED_NODE(node.Span, grammar.GetRule(node.Rule)->GetName(), 1);
        parsed_nodes[index] = parsed_node;
        // Pre-order puts a parent before its children, so its entry is already filled here.
        if (node.Parent == NO_INDEX)
            root = parsed_node;
        else
            parsed_nodes[size_t(node.Parent)]->AddChild(parsed_node);
    }
    return root;
}

bool SCRIPT_EXPRESSION_TREE::SetFromParsedTree(const PARSED_NODE &root, const PARSED_GRAMMAR &grammar)
{
    SetEmpty();
    if (AppendParsedNode(root, NO_INDEX, grammar))
        return true;
    SetEmpty();
    return false;
}

bool SCRIPT_EXPRESSION_TREE::AppendParsedNode(const PARSED_NODE &node, INT32 parent,
                                              const PARSED_GRAMMAR &grammar)
{
    INT32 rule = 0;
    // The count test comes first so that GetRule is not asked for an index the grammar does not
    // have.
    while (rule < SCRIPT_EXPRESSION_RULE_Count &&
           (rule >= grammar.GetRuleCount() || !node.IsOfRule(*grammar.GetRule(rule))))
        ++rule;
    if (rule == SCRIPT_EXPRESSION_RULE_Count)
        return false;
    const INT32 index = OpenNode(SCRIPT_EXPRESSION_RULE(rule), parent);
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        if (!AppendParsedNode(*child, index, grammar))
            return false;
    // Closed after the children, because CloseNode takes the subtree end from the node count: a
    // leaf at index 5 ends at 6.
    CloseNode(index, node.GetSpan().Begin, node.GetSpan().End);
    return true;
}
