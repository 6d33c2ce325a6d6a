#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_span.h"

#include <vector>

class PARSED_GRAMMAR;
class PARSED_NODE;

// The rules of the expression grammar, numbered in its order of construction.
enum SCRIPT_EXPRESSION_RULE : UINT8
{
    SCRIPT_EXPRESSION_RULE_Skip,
    SCRIPT_EXPRESSION_RULE_TextLiteral,
    SCRIPT_EXPRESSION_RULE_CharLiteral,
    SCRIPT_EXPRESSION_RULE_RealLiteral,
    SCRIPT_EXPRESSION_RULE_HexadecimalLiteral,
    SCRIPT_EXPRESSION_RULE_DecimalLiteral,
    SCRIPT_EXPRESSION_RULE_BinaryLiteral,
    SCRIPT_EXPRESSION_RULE_Literal,
    SCRIPT_EXPRESSION_RULE_ClassName,
    SCRIPT_EXPRESSION_RULE_ClassFeatureName,
    SCRIPT_EXPRESSION_RULE_ClassFeatureLetter,
    SCRIPT_EXPRESSION_RULE_Block,
    SCRIPT_EXPRESSION_RULE_MemberParameter,
    SCRIPT_EXPRESSION_RULE_MemberSeparator,
    SCRIPT_EXPRESSION_RULE_MemberProperty,
    SCRIPT_EXPRESSION_RULE_MemberIdentifier,
    SCRIPT_EXPRESSION_RULE_MemberValue,
    SCRIPT_EXPRESSION_RULE_QualifiedExpression,
    SCRIPT_EXPRESSION_RULE_AtomicExpression,
    SCRIPT_EXPRESSION_RULE_NegationOperator,
    SCRIPT_EXPRESSION_RULE_NegationExpression,
    SCRIPT_EXPRESSION_RULE_ExponentiationExpression,
    SCRIPT_EXPRESSION_RULE_MultiplicationOperator,
    SCRIPT_EXPRESSION_RULE_MultiplicationExpression,
    SCRIPT_EXPRESSION_RULE_AdditionOperator,
    SCRIPT_EXPRESSION_RULE_AdditionExpression,
    SCRIPT_EXPRESSION_RULE_RelationOperator,
    SCRIPT_EXPRESSION_RULE_RelationExpression,
    SCRIPT_EXPRESSION_RULE_NotOperator,
    SCRIPT_EXPRESSION_RULE_NotExpression,
    SCRIPT_EXPRESSION_RULE_AndExpression,
    SCRIPT_EXPRESSION_RULE_OrExpression,
    SCRIPT_EXPRESSION_RULE_InstantiationExpression,
    SCRIPT_EXPRESSION_RULE_ReferenceIdentifier,
    SCRIPT_EXPRESSION_RULE_Reference,
    SCRIPT_EXPRESSION_RULE_Expression,
    SCRIPT_EXPRESSION_RULE_ExpressionList,
    SCRIPT_EXPRESSION_RULE_Script,
    SCRIPT_EXPRESSION_RULE_Count
};

// The parse tree of an expression held flat: one array of nodes in pre-order, each knowing
// its rule, its span of the text, its parent and where its subtree ends. It has the nodes,
// spans and order of the compacted tree of the grammar; nodes are indices, NO_INDEX for none.
class SCRIPT_EXPRESSION_TREE
{
public:
    // One node: the rule that made it, the characters it covers, its parent and the index
    // past its last descendant.
    struct NODE
    {
        PARSED_SPAN Span;
        INT32 Parent;
        INT32 SubtreeEnd;
        SCRIPT_EXPRESSION_RULE Rule;
    };

    // Removes every node; the storage stays for the next tree.
    void SetEmpty() { NodeCount = 0; }
    // Returns the number of nodes; the root, when there is one, is node 0.
    INT32 GetNodeCount() const { return NodeCount; }
    // Returns the node at the index; the index is not checked.
    const NODE &GetNode(INT32 index) const { return Nodes[size_t(index)]; }
    // Returns the rule of the node.
    SCRIPT_EXPRESSION_RULE GetRule(INT32 index) const { return Nodes[size_t(index)].Rule; }
    // Returns the covered span of the node.
    const PARSED_SPAN &GetSpan(INT32 index) const { return Nodes[size_t(index)].Span; }
    // Returns the covered characters of the node as a new text.
    PRIMITIVE_TEXT GetText(INT32 index) const;
    // Tells whether the node was made by the rule.
    bool IsOfRule(INT32 index, SCRIPT_EXPRESSION_RULE rule) const
    {
        return Nodes[size_t(index)].Rule == rule;
    }

    // Returns the first child of the node, NO_INDEX without children.
    INT32 GetFirstChild(INT32 index) const
    {
        return index + 1 < Nodes[size_t(index)].SubtreeEnd ? index + 1 : NO_INDEX;
    }
    // Returns the next child of the node's parent, NO_INDEX for the last one or the root.
    INT32 GetNextSibling(INT32 index) const
    {
        const NODE &node = Nodes[size_t(index)];
        if (node.Parent == NO_INDEX || node.SubtreeEnd >= Nodes[size_t(node.Parent)].SubtreeEnd)
            return NO_INDEX;
        return node.SubtreeEnd;
    }
    // Tells whether the node has exactly one child.
    bool HasOnlyChild(INT32 index) const
    {
        const INT32 child = GetFirstChild(index);
        return child != NO_INDEX && Nodes[size_t(child)].SubtreeEnd == Nodes[size_t(index)].SubtreeEnd;
    }
    // Returns the number of children of the node.
    INT32 GetChildCount(INT32 index) const;
    // Returns the child of the node at the child index, NO_INDEX when there is none.
    INT32 GetChild(INT32 index, INT32 child_index) const;
    // Returns the last child of the node, NO_INDEX without children.
    INT32 GetLastChild(INT32 index) const;
    // Returns how many levels up the node is an only child: 0 for the root or when the
    // parent has more than one child, else 1 plus the parent's count.
    INT32 GetOnlyChildDepth(INT32 index) const;

    // Building, in pre-order.

    // Appends a node of the rule under the parent (NO_INDEX for the root), its span and
    // subtree still open; returns its index.
    INT32 OpenNode(SCRIPT_EXPRESSION_RULE rule, INT32 parent)
    {
        if (NodeCount == INT32(Nodes.size()))
            Nodes.resize(Nodes.size() * 2 + 64);
        NODE &node = Nodes[size_t(NodeCount)];
        node.Span = PARSED_SPAN();
        node.Parent = parent;
        node.SubtreeEnd = 0;
        node.Rule = rule;
        return NodeCount++;
    }
    // Gives the open node its span; its subtree ends with the nodes appended so far.
    void CloseNode(INT32 index, const char *begin, const char *end)
    {
        NODE &node = Nodes[size_t(index)];
        node.Span = PARSED_SPAN(begin, end);
        node.SubtreeEnd = NodeCount;
    }
    // Removes the node at the index and every node after it.
    void RemoveNodesFrom(INT32 index) { NodeCount = index; }

    // Conversions with the grammar's trees, whose rules are numbered as the enumeration.

    // Returns the tree as parse nodes named after the grammar's rules; null when empty.
    COUNTED_REF_TO_<PARSED_NODE> MakeParsedTree(const PARSED_GRAMMAR &grammar) const;
    // Takes the nodes of a tree of the grammar; false, empty, when a node's name is no rule of it.
    bool SetFromParsedTree(const PARSED_NODE &root, const PARSED_GRAMMAR &grammar);

private:
    // Appends the node and its subtree under the parent; false for a node of no rule.
    bool AppendParsedNode(const PARSED_NODE &node, INT32 parent, const PARSED_GRAMMAR &grammar);

    // The nodes in use are the first NodeCount; the rest is room kept for the next trees.
    std::vector<NODE> Nodes;
    INT32 NodeCount = 0;
};
