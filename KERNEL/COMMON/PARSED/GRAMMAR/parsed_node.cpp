/*
 * Builds, compacts and searches the parse tree. A node keeps its first child alive, and each child
 * keeps its next sibling alive; LastChild is a plain pointer to the end of that chain, and Parent
 * leads back up without counting as a reference. Parsing leaves nodes for operators as well as
 * rules, and compaction keeps the rule nodes alone, by copying them or, when nobody else holds the
 * tree, by relinking them. The searches then walk the result by rule name.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"

#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/MEMORY/memory_object_cache.h"
#include "KERNEL/COMMON/MEMORY/memory_static_instance.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_rule.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

META_DEFINE_NAMED_CLASS(PARSED_NODE, "PARSED_NODE")

namespace
{
// Enough for the trees of a long line and the nodes its parse tries and drops.
constexpr INT32 MAXIMUM_CACHED_NODE_COUNT = 2048;

MEMORY_OBJECT_CACHE &GetNodeCache()
{
    return GetStaticAllocatorInstance<MEMORY_OBJECT_CACHE>(UINT32(sizeof(PARSED_NODE)),
                                                           MAXIMUM_CACHED_NODE_COUNT);
}
} // namespace

void *PARSED_NODE::operator new(size_t byte_count)
{
    return GetNodeCache().AllocateObject(byte_count);
}

void PARSED_NODE::operator delete(void *address)
{
    FreeObjectMemory(address);
}

PARSED_NODE::PARSED_NODE() : ItIsRule(0), Reserved(NO_INDEX), LastChild(nullptr)
{
}

PARSED_NODE::PARSED_NODE(const PARSED_SPAN &span, const PRIMITIVE_NAME &rule_name, INT32 it_is_rule)
    : Span(span), RuleName(rule_name), ItIsRule(it_is_rule), Reserved(NO_INDEX), LastChild(nullptr)
{
}

PARSED_NODE::~PARSED_NODE()
{
    // The first child leaves the list with the list's own references moved, not counted
    // again: the child's reference comes here, its sibling's becomes the first child's. It
    // dies at the end of the pass, detached from its siblings.
    while (!FirstChild.IsNull())
    {
        COUNTED_REF_TO_<PARSED_NODE> child;
        child.Swap(FirstChild);
        // With children A, B and C, A is now held by the local reference alone and B heads the
        // list. Without this, A's death would release B from inside it, and so on, nesting one
        // destructor call per sibling.
        FirstChild.Swap(child->NextSibling);
        // A child that is also held elsewhere outlives this node, so it must not keep its parent
        // link.
        child->Parent.Reset();
    }
    LastChild = nullptr;
}

// Appends without walking the list, thanks to LastChild. The child must come without a next
// sibling, because that link is left as it is and would drag further nodes in behind LastChild.
void PARSED_NODE::AddChild(PARSED_NODE *child)
{
    if (child == nullptr)
        return;
    child->Parent = this;
    if (LastChild == nullptr)
        FirstChild = child;
    else
        LastChild->NextSibling = child;
    LastChild = child;
}

void PARSED_NODE::PrependChild(PARSED_NODE *child)
{
    if (child == nullptr)
        return;
    child->Parent = this;
    // The old first child gets its new holder before FirstChild lets go of it; in the other order
    // it could be freed.
    child->NextSibling = FirstChild.Get();
    FirstChild = child;
    if (LastChild == nullptr)
        LastChild = child;
}

void PARSED_NODE::RemoveChild(PARSED_NODE *child)
{
    if (child == nullptr || FirstChild.IsNull())
        return;
    // The child stays alive through this reference while the list lets go of it.
    COUNTED_REF_TO_<PARSED_NODE> held(child);
    PARSED_NODE *previous = nullptr;
    if (FirstChild.Get() == child)
        FirstChild = child->NextSibling.Get();
    else
    {
        previous = FirstChild.Get();
        while (previous != nullptr && previous->NextSibling.Get() != child)
            previous = previous->NextSibling.Get();
        // The node is not in this list, which stays unchanged.
        if (previous == nullptr)
            return;
        previous->NextSibling = child->NextSibling.Get();
    }
    // Removing C from A, B, C makes B the last child; removing an only child leaves previous null,
    // so the list becomes empty.
    if (LastChild == child)
        LastChild = previous;
    // The sibling link is cleared only now because closing the gap needed it. The detached node
    // can then be added to another list.
    child->Parent.Reset();
    child->NextSibling.Reset();
}

void PARSED_NODE::AddRuleNodeCopies(PARSED_NODE *parent) const
{
    // A node that is not a rule gets no copy, and its children go to the nearest copied ancestor:
    // rule R over an operator over rules S and T becomes R over S and T, in the same order.
    PARSED_NODE *child_parent = parent;
    if (IsRuleNode())
    {
        PARSED_NODE *copy = new PARSED_NODE(Span, RuleName, ItIsRule);
        parent->AddChild(copy);
        child_parent = copy;
    }
    for (const PARSED_NODE *child = FirstChild.Get(); child != nullptr; child = child->NextSibling.Get())
        child->AddRuleNodeCopies(child_parent);
}

COUNTED_REF_TO_<PARSED_NODE> PARSED_NODE::Compact() const
{
    // The temporary root collects the topmost rule nodes. Only the first is returned, or null when
    // there is none; the source tree is not changed.
    COUNTED_REF_TO_<PARSED_NODE> root(new PARSED_NODE);
    AddRuleNodeCopies(root.Get());
    COUNTED_REF_TO_<PARSED_NODE> tree(root->FirstChild.Get());
    root->RemoveChild(tree.Get());
    return tree;
}

// Tells whether the subtree can be rearranged in place. Each node must have exactly one counted
// reference, from its list or the caller, and no links beyond the Parent of each of its children;
// one node held elsewhere makes the whole answer false.
bool PARSED_NODE::IsHeldByTreeAlone() const
{
    if (GetReferenceCount() != 1)
        return false;
    INT32 child_count = 0;
    for (const PARSED_NODE *child = FirstChild.Get(); child != nullptr; child = child->NextSibling.Get())
    {
        if (!child->IsHeldByTreeAlone())
            return false;
        ++child_count;
    }
    return GetLinkCount() == child_count;
}

void PARSED_NODE::MoveRuleNodes(PARSED_NODE *parent)
{
    // The old child list is taken out first, so that this node starts empty and receives only the
    // rule nodes found below it.
    COUNTED_REF_TO_<PARSED_NODE> child;
    child.Swap(FirstChild);
    LastChild = nullptr;
    PARSED_NODE *child_parent = parent;
    if (IsRuleNode())
    {
        parent->AddChild(this);
        child_parent = this;
    }
    while (!child.IsNull())
    {
        COUNTED_REF_TO_<PARSED_NODE> next;
        // The rest of the list is saved before the child moves, since AddChild needs a child
        // without a sibling.
        next.Swap(child->NextSibling);
        child->Parent.Reset();
        child->MoveRuleNodes(child_parent);
        // The processed child passes to next and is released at the end of the pass: a rule node
        // lives on in its new list, any other dies here.
        child.Swap(next);
    }
}

COUNTED_REF_TO_<PARSED_NODE> PARSED_NODE::CompactTaken(COUNTED_REF_TO_<PARSED_NODE> &tree)
{
    // A shared tree is copied and stays with the caller, whereas a tree held alone is consumed and
    // leaves the caller's reference null.
    if (tree.IsNull() || !tree->IsHeldByTreeAlone())
        return tree.IsNull() ? COUNTED_REF_TO_<PARSED_NODE>() : tree->Compact();
    COUNTED_REF_TO_<PARSED_NODE> root(new PARSED_NODE);
    COUNTED_REF_TO_<PARSED_NODE> taken;
    // Swapping keeps the reference count at one and empties the caller's reference.
    taken.Swap(tree);
    taken->MoveRuleNodes(root.Get());
    taken.Reset();
    COUNTED_REF_TO_<PARSED_NODE> compact(root->FirstChild.Get());
    root->RemoveChild(compact.Get());
    return compact;
}

bool PARSED_NODE::IsOfRule(const PARSED_RULE &rule) const
{
    // Names are compared, not rule objects, so two rules of the same name cannot be told apart
    // here.
    return RuleName == rule.GetName();
}

PRIMITIVE_TEXT PARSED_NODE::GetText() const
{
    PRIMITIVE_TEXT text;
    Span.GetText(text);
    return text;
}

INT32 PARSED_NODE::GetChildCount() const
{
    INT32 count = 0;
    for (const PARSED_NODE *child = FirstChild.Get(); child != nullptr; child = child->NextSibling.Get())
        ++count;
    return count;
}

bool PARSED_NODE::IsValidChildIndex(INT32 index) const
{
    return index >= 0 && index < GetChildCount();
}

PARSED_NODE *PARSED_NODE::GetChild(INT32 index) const
{
    if (index < 0)
        return nullptr;
    // An index past the end runs off the list and gives null.
    PARSED_NODE *child = FirstChild.Get();
    while (child != nullptr && index > 0)
    {
        child = child->NextSibling.Get();
        --index;
    }
    return child;
}

bool PARSED_NODE::FindChildIndex(INT32 &index, const PARSED_NODE *child) const
{
    // On failure the index ends up equal to the number of children.
    index = 0;
    for (const PARSED_NODE *node = FirstChild.Get(); node != nullptr; node = node->NextSibling.Get())
    {
        if (node == child)
            return true;
        ++index;
    }
    return false;
}

INT32 PARSED_NODE::GetChildIndex(const PARSED_NODE *child) const
{
    INT32 index;
    return FindChildIndex(index, child) ? index : NO_INDEX;
}

PARSED_NODE *PARSED_NODE::FindChildOfRule(const PARSED_NODE *node, const PARSED_RULE &rule)
{
    if (node == nullptr)
        return nullptr;
    for (PARSED_NODE *child = node->FirstChild.Get(); child != nullptr; child = child->NextSibling.Get())
    {
        if (child->IsOfRule(rule))
            return child;
    }
    return nullptr;
}

bool PARSED_NODE::HasChildOfRule(const PARSED_NODE *node, const PARSED_RULE &rule)
{
    return FindChildOfRule(node, rule) != nullptr;
}

// Resumes a search from the index and leaves the index just after the hit. For rule A over
// children A, B, A, calls starting from 0 leave 1, then 3, then answer false with 3. The child
// reference follows every node passed, so only the answer tells whether it holds a match.
bool PARSED_NODE::FindNextChildOfRule(COUNTED_REF_TO_<PARSED_NODE> &child, INT32 &index,
                                      const PARSED_RULE &rule) const
{
    if (index < 0)
        index = 0;
    for (PARSED_NODE *node = GetChild(index); node != nullptr; node = node->NextSibling.Get())
    {
        child = node;
        ++index;
        if (node->IsOfRule(rule))
            return true;
    }
    index = GetChildCount();
    return false;
}

bool PARSED_NODE::FindFirstChildOfRule(COUNTED_REF_TO_<PARSED_NODE> &child, const PARSED_RULE &rule) const
{
    INT32 index = 0;
    return FindNextChildOfRule(child, index, rule);
}

// Searches depth first: a child is tested before its own descendants, and those before its next
// sibling. The starting node itself is not tested.
PARSED_NODE *PARSED_NODE::FindDescendantOfRule(const PARSED_NODE *node, const PARSED_RULE &rule)
{
    if (node == nullptr)
        return nullptr;
    for (PARSED_NODE *child = node->FirstChild.Get(); child != nullptr; child = child->NextSibling.Get())
    {
        if (child->IsOfRule(rule))
            return child;
        if (PARSED_NODE *found = FindDescendantOfRule(child, rule))
            return found;
    }
    return nullptr;
}

bool PARSED_NODE::HasDescendantOfRule(const PARSED_RULE &rule) const
{
    return FindDescendantOfRule(this, rule) != nullptr;
}

bool PARSED_NODE::FindDescendantOfRuleInto(COUNTED_REF_TO_<PARSED_NODE> &descendant,
                                           const PARSED_RULE &rule) const
{
    // A failed search also clears whatever the reference held before.
    descendant = FindDescendantOfRule(this, rule);
    return !descendant.IsNull();
}

INT32 PARSED_NODE::GetDepth() const
{
    INT32 depth = 0;
    for (const PARSED_NODE *node = Parent.Get(); node != nullptr; node = node->Parent.Get())
        ++depth;
    return depth;
}

// Counts the steps up for as long as the node is its parent's only child. If the root has children
// A and B, and A leads through single children to C and then D, the answer for D is 2.
INT32 PARSED_NODE::GetOnlyChildDepth() const
{
    INT32 depth = 0;
    for (const PARSED_NODE *node = this; node->Parent.Get() != nullptr; node = node->Parent.Get())
    {
        const PARSED_NODE *parent = node->Parent.Get();
        // The first and last child differ as soon as there are two.
        if (parent->FirstChild.Get() != parent->LastChild)
            break;
        ++depth;
    }
    return depth;
}

void PARSED_NODE::Dump(INT32 depth) const
{
    LogIndentation(depth);
    LogFormat("[%s]", RuleName.GetNameCharacters());
    if (!FirstChild.IsNull())
    {
        LogText("\n");
        for (const PARSED_NODE *child = FirstChild.Get(); child != nullptr; child = child->NextSibling.Get())
            child->Dump(depth + 1);
        return;
    }
    LogText("'");
    // The span is bounded by its end pointer, so the text is written character by character up to
    // there.
    for (const char *character = Span.Begin; character < Span.End; ++character)
        LogFormat("%c", *character);
    LogText("'\n");
}
