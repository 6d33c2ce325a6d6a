#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_span.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

class PARSED_RULE;

// A node of a parse tree: the parser that made it, the span of input it covers and its
// children in match order. A node owns its children (counted references down the tree and
// along the sibling chain); the parent is a link, so a subtree held alone stays alive.
class PARSED_NODE : public META_OBJECT
{
public:
    META_DECLARE_CLASS()

    // An empty span, the empty name, not a rule node.
    PARSED_NODE();
    // A node over the span with the parser's name and rule flag, without children.
    PARSED_NODE(const PARSED_SPAN &span, const PRIMITIVE_NAME &rule_name, INT32 it_is_rule);
    // Detaches the children one at a time before releasing each, so that a long sibling
    // chain is never released recursively.
    ~PARSED_NODE() override;

    // Nodes come from a per-thread cache of freed nodes: a parse makes and drops many.
    static void *operator new(size_t byte_count);
    // Gives the node's block back through its header.
    static void operator delete(void *address);

    PARSED_NODE(const PARSED_NODE &) = delete;
    PARSED_NODE &operator=(const PARSED_NODE &) = delete;

    // Returns the covered span.
    const PARSED_SPAN &GetSpan() const { return Span; }
    // Replaces the covered span.
    void SetSpan(const PARSED_SPAN &span) { Span = span; }
    // Returns the name of the parser that made the node (empty on miss nodes).
    const PRIMITIVE_NAME &GetRuleName() const { return RuleName; }
    // Returns the rule flag: 1 on nodes made by a rule; only bit 0 counts.
    INT32 GetItIsRule() const { return ItIsRule; }
    // Returns the parent while it lives, else null.
    PARSED_NODE *GetParent() const { return Parent.Get(); }
    // Returns the first child, null without children.
    PARSED_NODE *GetFirstChild() const { return FirstChild.Get(); }
    // Returns the next child of the same parent, null for the last one.
    PARSED_NODE *GetNextSibling() const { return NextSibling.Get(); }

    // Links the child to this node as parent and appends it after the last child.
    void AddChild(PARSED_NODE *child);
    // Unlinks the child from the child list, clears its parent link and releases its sibling
    // reference; a node that is not a child is left alone.
    void RemoveChild(PARSED_NODE *child);
    // Returns a new tree that keeps only the rule nodes of this one, each under the nearest
    // rule node above it, in input order; null when the tree holds no rule node.
    COUNTED_REF_TO_<PARSED_NODE> Compact() const;
    // Compact() of the tree, built from the tree's own rule nodes when nothing but the tree
    // holds its nodes (the tree is then used up and the reference emptied), else from copies.
    static COUNTED_REF_TO_<PARSED_NODE> CompactTaken(COUNTED_REF_TO_<PARSED_NODE> &tree);

    // Tells whether the node was made by the rule: the node's name is the rule's name.
    bool IsOfRule(const PARSED_RULE &rule) const;
    // Tells whether bit 0 of the rule flag is set.
    bool IsRuleNode() const { return (ItIsRule & 1) != 0; }
    // Returns the covered characters as a new text.
    PRIMITIVE_TEXT GetText() const;

    // Returns the number of children.
    INT32 GetChildCount() const;
    // Tells whether 0 <= index < child count.
    bool IsValidChildIndex(INT32 index) const;
    // Returns the child at the index, null for a negative or too large index.
    PARSED_NODE *GetChild(INT32 index) const;
    // Returns the last child, null without children.
    PARSED_NODE *GetLastChild() const { return LastChild; }
    // Tells whether the node is a child of this one, with its index; otherwise false with
    // the index set to the child count.
    bool FindChildIndex(INT32 &index, const PARSED_NODE *child) const;
    // Returns the index of the child, NO_INDEX when it is not a child of this node.
    INT32 GetChildIndex(const PARSED_NODE *child) const;

    // Returns the first direct child of the rule; null for a null node or when there is none.
    static PARSED_NODE *FindChildOfRule(const PARSED_NODE *node, const PARSED_RULE &rule);
    // Tells whether FindChildOfRule finds a child.
    static bool HasChildOfRule(const PARSED_NODE *node, const PARSED_RULE &rule);
    // Stores the children from the index on in the reference, advancing the index past each,
    // until one of the rule is stored (true); false with the index at the child count, the
    // reference then holding the last child stored by this call (unchanged if none was).
    bool FindNextChildOfRule(COUNTED_REF_TO_<PARSED_NODE> &child, INT32 &index,
                             const PARSED_RULE &rule) const;
    // FindNextChildOfRule from index 0.
    bool FindFirstChildOfRule(COUNTED_REF_TO_<PARSED_NODE> &child, const PARSED_RULE &rule) const;
    // Returns the first node of the rule below the node, depth first in pre-order (each child
    // before the nodes inside it, those before the next child); null for a null node or none.
    static PARSED_NODE *FindDescendantOfRule(const PARSED_NODE *node, const PARSED_RULE &rule);
    // Tells whether a node of the rule lies below this node.
    bool HasDescendantOfRule(const PARSED_RULE &rule) const;
    // FindDescendantOfRule below this node, stored in the reference; tells whether one was found.
    bool FindDescendantOfRuleInto(COUNTED_REF_TO_<PARSED_NODE> &descendant, const PARSED_RULE &rule) const;

    // Returns the number of living ancestors up to the root (a destroyed parent ends the count).
    INT32 GetDepth() const;
    // Returns how many levels up the node is an only child: 0 without a living parent or
    // when the parent has more than one child, else 1 plus the parent's count.
    INT32 GetOnlyChildDepth() const;

    // Writes the subtree to the debug log, indented by the depth.
    void Dump(INT32 depth) const;

private:
    friend class PARSED_SCANNER;

    // Puts the child first among the children, as parent of it.
    void PrependChild(PARSED_NODE *child);
    // Appends a copy of every rule node of the subtree under the parent (compaction).
    void AddRuleNodeCopies(PARSED_NODE *parent) const;
    // Tells whether every node of the subtree is held only by its parent (or, for this node,
    // by one reference) and linked only by its children.
    bool IsHeldByTreeAlone() const;
    // Moves every rule node of the subtree, this node included, under the parent, each under the
    // nearest rule node above it; the other nodes let go of their children. The caller holds
    // this node, which is detached.
    void MoveRuleNodes(PARSED_NODE *parent);

    PARSED_SPAN Span;
    PRIMITIVE_NAME RuleName;
    INT32 ItIsRule;
    // Set to NO_INDEX by every constructor; nothing reads it.
    [[maybe_unused]] INT32 Reserved;
    COUNTED_LINK_TO_<PARSED_NODE> Parent;
    COUNTED_REF_TO_<PARSED_NODE> NextSibling;
    COUNTED_REF_TO_<PARSED_NODE> FirstChild;
    // The end of the child list, kept so that appending stays constant-time; owned through
    // the sibling chain.
    PARSED_NODE *LastChild;
};
