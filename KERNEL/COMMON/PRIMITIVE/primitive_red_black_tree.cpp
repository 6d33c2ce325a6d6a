/*
 * Keeps an ordered map balanced under the red-black rules, using nodes whose virtual comparisons
 * decide the order. Insert and Remove descend from Root, relink nodes through ReplaceChild, then
 * recolour and rotate until the rules hold again. Children are held by counted references and
 * parents by weak links, so a node must be held locally while it is moved. Absent nodes are null
 * inside the algorithms, and the public searches turn null into the shared sentinel.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_red_black_tree.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

namespace
{
typedef PRIMITIVE_RED_BLACK_TREE_NODE NODE;
} // namespace

NODE *PRIMITIVE_RED_BLACK_TREE_NODE::GetSentinel()
{
    static COUNTED_REF_TO_<NODE> sentinel(new NODE);
    return sentinel.Get();
}

PRIMITIVE_RED_BLACK_TREE::PRIMITIVE_RED_BLACK_TREE() : ItemCount(0)
{
    NODE::GetSentinel();
    CheckFirstConstruction(this);
}

PRIMITIVE_RED_BLACK_TREE::PRIMITIVE_RED_BLACK_TREE(const PRIMITIVE_RED_BLACK_TREE &other)
    : META_OBJECT(other), Root(other.Root), ItemCount(other.ItemCount)
{
    NODE::GetSentinel();
    CheckFirstConstruction(this);
}

NODE *PRIMITIVE_RED_BLACK_TREE::Find(const void *key) const
{
    NODE *node = Root.Get();
    // IsLess asks whether the searched key sorts before the node's key, so true leads left.
    while (node != nullptr && !node->IsEqual(key))
        node = node->IsLess(key) ? node->LeftChild.Get() : node->RightChild.Get();
    return NODE::OrSentinel(node);
}

// Descends as Find does, keeping the smallest node passed that sorts after the key. With 20 as
// root over 10 and 30, the key 15 makes 20 the candidate, goes left to 10, then right to null, and
// 20 is returned. Among duplicates it stops at the equal node nearest the root, which need not be
// the first in key order.
NODE *PRIMITIVE_RED_BLACK_TREE::FindNotLess(const void *key) const
{
    NODE *candidate = nullptr;
    NODE *node = Root.Get();
    while (node != nullptr && !node->IsEqual(key))
    {
        if (node->IsLess(key))
        {
            if (candidate == nullptr || candidate->IsLess(node->GetKey()))
                candidate = node;
            node = node->LeftChild.Get();
        }
        else
            node = node->RightChild.Get();
    }
    return NODE::OrSentinel(node != nullptr ? node : candidate);
}

NODE *PRIMITIVE_RED_BLACK_TREE::GetFirst() const
{
    NODE *node = Root.Get();
    if (node == nullptr)
        return NODE::GetSentinel();
    while (node->LeftChild.Get() != nullptr)
        node = node->LeftChild.Get();
    return node;
}

// Needs no stack: the successor is the leftmost node of the right subtree or, without one, the
// first ancestor reached from its left side.
NODE *PRIMITIVE_RED_BLACK_TREE::GetNext(const NODE *node) const
{
    if (node == nullptr || node->IsSentinel())
        return NODE::GetSentinel();
    if (NODE *next = node->RightChild.Get(); next != nullptr)
    {
        while (next->LeftChild.Get() != nullptr)
            next = next->LeftChild.Get();
        return next;
    }
    NODE *parent = node->Parent.Get();
    // Climbing out of a right child leads to a smaller node, so those ancestors are skipped. From
    // the last node the climb ends at null, which becomes the sentinel.
    while (parent != nullptr && parent->RightChild.Get() == node)
    {
        node = parent;
        parent = parent->Parent.Get();
    }
    return NODE::OrSentinel(parent);
}

void PRIMITIVE_RED_BLACK_TREE::Insert(const void *value, const void *key, bool it_allows_duplicates)
{
    NODE *parent = nullptr;
    for (NODE *node = Root.Get(); node != nullptr;)
    {
        // With duplicates allowed this test is skipped, and an equal key goes right, behind the
        // equal nodes already there.
        if (!it_allows_duplicates && node->IsEqual(key))
        {
            if (value != nullptr)
                node->SetValue(value);
            return;
        }
        parent = node;
        node = node->IsLess(key) ? node->LeftChild.Get() : node->RightChild.Get();
    }
    COUNTED_REF_TO_<NODE> new_node;
    if (value != nullptr)
        CreateNodeWithValue(new_node, value, key);
    else
        CreateNode(new_node, key);
    // Checked before any link or count changes, so a failed creation leaves the tree as it was.
    if (new_node.IsNull())
    {
        RAISE_ERROR(PRIMITIVE_ERROR, "the tree makes no nodes");
        return;
    }
    // A red node leaves the number of black nodes on each path unchanged; only a red parent then
    // needs repair.
    new_node->Colour = NODE::RED_COLOUR;
    new_node->Parent = parent;
    if (parent == nullptr)
        Root = new_node;
    else if (parent->IsLess(key))
        parent->LeftChild = new_node;
    else
        parent->RightChild = new_node;
    RepairAfterInsertion(new_node.Get());
    ++ItemCount;
}

void PRIMITIVE_RED_BLACK_TREE::Remove(const void *key)
{
    NODE *found_node = Find(key);
    if (found_node->IsSentinel())
    {
        RAISE_ERROR(PRIMITIVE_ERROR, "the tree has no node of the key to remove");
        return;
    }
    // The node unlinked is the found node when it has at most one child, else its successor.
    COUNTED_REF_TO_<NODE> removed_node(found_node);
    // The successor is the leftmost node of the right subtree, so it has no left child and can be
    // unlinked like a node with at most one child.
    if (found_node->LeftChild.Get() != nullptr && found_node->RightChild.Get() != nullptr)
        removed_node = GetNext(found_node);
    NODE *removed = removed_node.Get();
    NODE *child = removed->LeftChild.Get() != nullptr ? removed->LeftChild.Get() : removed->RightChild.Get();
    NODE *parent = removed->Parent.Get();
    if (child != nullptr)
        child->Parent = parent;
    ReplaceChild(parent, removed, child);
    if (removed != found_node)
    {
        // Only key and value move; the found node keeps its colour and links. A pointer to the
        // successor's node therefore refers to an unlinked node afterwards.
        found_node->SetKey(removed->GetKey());
        found_node->SetValue(removed->GetValue());
    }
    // Unlinking a red node removes no black from a path. After a black one, the paths through
    // child are one black short.
    if (removed->Colour == NODE::BLACK_COLOUR)
        RepairAfterRemoval(child, parent);
    // The child is already held by its new parent or Root, so dropping these references cannot
    // release it.
    removed->Parent.Reset();
    removed->LeftChild.Reset();
    removed->RightChild.Reset();
    --ItemCount;
}

void PRIMITIVE_RED_BLACK_TREE::DumpKeys(INT32 depth) const
{
    DumpSubtreeKeys(Root.Get(), depth);
}

void PRIMITIVE_RED_BLACK_TREE::Clear()
{
    // Nodes held only through this root go with it, as weak parent links form no ownership cycle.
    Root.Reset();
    ItemCount = 0;
}

// Requires a right child. The right node's left subtree lies between the two in order, so it
// becomes this node's right subtree and the key order is kept.
void PRIMITIVE_RED_BLACK_TREE::RotateLeft(NODE *node)
{
    // Re-linking drops references the chain held: keep both nodes until it is done.
    COUNTED_REF_TO_<NODE> held_node(node);
    COUNTED_REF_TO_<NODE> right_node(node->RightChild);
    NODE *right = right_node.Get();
    node->RightChild = right->LeftChild;
    if (NODE *inner = right->LeftChild.Get(); inner != nullptr)
        inner->Parent = node;
    NODE *parent = node->Parent.Get();
    right->Parent = parent;
    ReplaceChild(parent, node, right);
    right->LeftChild = node;
    node->Parent = right;
}

// Mirror of RotateLeft, and requires a left child.
void PRIMITIVE_RED_BLACK_TREE::RotateRight(NODE *node)
{
    COUNTED_REF_TO_<NODE> held_node(node);
    COUNTED_REF_TO_<NODE> left_node(node->LeftChild);
    NODE *left = left_node.Get();
    node->LeftChild = left->RightChild;
    if (NODE *inner = left->RightChild.Get(); inner != nullptr)
        inner->Parent = node;
    NODE *parent = node->Parent.Get();
    left->Parent = parent;
    ReplaceChild(parent, node, left);
    left->RightChild = node;
    node->Parent = left;
}

// Inserting 1, 2, 3 puts red 3 under red 2 with no uncle: 2 turns black, 1 red, and rotating 1
// left makes 2 the root. Adding 4 finds the red uncle 1, so only colours change.
void PRIMITIVE_RED_BLACK_TREE::RepairAfterInsertion(NODE *node)
{
    for (NODE *parent = node->Parent.Get(); parent != nullptr && parent->Colour == NODE::RED_COLOUR;
         parent = node->Parent.Get())
    {
        // A red parent is not the root, so the grandparent exists.
        NODE *grandparent = parent->Parent.Get();
        const bool parent_is_left = parent == grandparent->LeftChild.Get();
        NODE *uncle = parent_is_left ? grandparent->RightChild.Get() : grandparent->LeftChild.Get();
        if (uncle != nullptr && uncle->Colour == NODE::RED_COLOUR)
        {
            parent->Colour = NODE::BLACK_COLOUR;
            uncle->Colour = NODE::BLACK_COLOUR;
            grandparent->Colour = NODE::RED_COLOUR;
            // The grandparent is now red and may clash with its own parent, so the check resumes
            // two levels up.
            node = grandparent;
            continue;
        }
        // An inner grandchild is first rotated to the outside; otherwise the final rotation would
        // only carry the red pair to the other side.
        if (parent_is_left && node == parent->RightChild.Get())
        {
            node = parent;
            RotateLeft(node);
        }
        else if (!parent_is_left && node == parent->LeftChild.Get())
        {
            node = parent;
            RotateRight(node);
        }
        // Read again because the rotation above swaps the roles of node and parent.
        parent = node->Parent.Get();
        parent->Colour = NODE::BLACK_COLOUR;
        grandparent->Colour = NODE::RED_COLOUR;
        if (parent_is_left)
            RotateRight(grandparent);
        else
            RotateLeft(grandparent);
        break;
    }
    // Recolouring may have reddened the root, and a first node arrives red.
    Root->Colour = NODE::BLACK_COLOUR;
}

// The paths through node lack one black. Removing 1 from black 2 with black children 1 and 3, and
// red 4 under 3, finds a red far nephew: 4 turns black and rotating 2 left leaves 3 over 2 and 4,
// all black.
void PRIMITIVE_RED_BLACK_TREE::RepairAfterRemoval(NODE *node, NODE *parent)
{
    const auto is_black = [](const NODE *some_node)
    { return some_node == nullptr || some_node->Colour == NODE::BLACK_COLOUR; };
    while (node != Root.Get() && is_black(node))
    {
        // The removed black node leaves its parent's other side with a sibling.
        const bool node_is_left = node == parent->LeftChild.Get();
        // Not null: the short side held a black node, so the other side must hold one too.
        NODE *sibling = node_is_left ? parent->RightChild.Get() : parent->LeftChild.Get();
        // Rotating a red sibling up gives node a black sibling, which the cases below rely on.
        if (sibling->Colour == NODE::RED_COLOUR)
        {
            sibling->Colour = NODE::BLACK_COLOUR;
            parent->Colour = NODE::RED_COLOUR;
            if (node_is_left)
                RotateLeft(parent);
            else
                RotateRight(parent);
            sibling = node_is_left ? parent->RightChild.Get() : parent->LeftChild.Get();
        }
        NODE *near_nephew = node_is_left ? sibling->LeftChild.Get() : sibling->RightChild.Get();
        NODE *far_nephew = node_is_left ? sibling->RightChild.Get() : sibling->LeftChild.Get();
        if (is_black(near_nephew) && is_black(far_nephew))
        {
            // Both sides are now equally short, so the shortage moves up to parent. A red parent
            // ends the loop and is blackened at the end.
            sibling->Colour = NODE::RED_COLOUR;
            node = parent;
            parent = node->Parent.Get();
            continue;
        }
        // Only the near nephew is red: rotating the sibling moves that red to the far side, where
        // the last rotation needs it.
        if (is_black(far_nephew))
        {
            near_nephew->Colour = NODE::BLACK_COLOUR;
            sibling->Colour = NODE::RED_COLOUR;
            if (node_is_left)
                RotateRight(sibling);
            else
                RotateLeft(sibling);
            sibling = node_is_left ? parent->RightChild.Get() : parent->LeftChild.Get();
            far_nephew = node_is_left ? sibling->RightChild.Get() : sibling->LeftChild.Get();
        }
        // The sibling takes over the parent's place and colour, so nothing above notices the
        // change.
        sibling->Colour = parent->Colour;
        parent->Colour = NODE::BLACK_COLOUR;
        far_nephew->Colour = NODE::BLACK_COLOUR;
        if (node_is_left)
            RotateLeft(parent);
        else
            RotateRight(parent);
        node = Root.Get();
        break;
    }
    if (node != nullptr)
        node->Colour = NODE::BLACK_COLOUR;
}

// Changes only the downward link; callers set the child's Parent themselves. A null parent means
// that node was the root.
void PRIMITIVE_RED_BLACK_TREE::ReplaceChild(NODE *parent, NODE *node, NODE *child)
{
    if (parent == nullptr)
        Root = child;
    else if (parent->LeftChild.Get() == node)
        parent->LeftChild = child;
    else
        parent->RightChild = child;
}

// Recursion goes as deep as the tree is high, which balancing keeps logarithmic in the item count.
void PRIMITIVE_RED_BLACK_TREE::DumpSubtreeKeys(const NODE *node, INT32 depth)
{
    if (node == nullptr)
        return;
    DumpSubtreeKeys(node->LeftChild.Get(), depth + 1);
    node->DumpKey(depth);
    DumpSubtreeKeys(node->RightChild.Get(), depth + 1);
}

META_DEFINE_CLASS_BUILDER(PRIMITIVE_RED_BLACK_TREE)

void PRIMITIVE_RED_BLACK_TREE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PRIMITIVE_RED_BLACK_TREE", sizeof(PRIMITIVE_RED_BLACK_TREE),
                        META_OBJECT::GetStaticMetaType());
}
