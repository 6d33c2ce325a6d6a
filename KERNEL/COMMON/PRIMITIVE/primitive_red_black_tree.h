#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

class PRIMITIVE_RED_BLACK_TREE;

// The base of every tree node: a counted object with a colour, a link to its parent and
// counted references to its children. It knows nothing of keys and values: subclasses answer
// the comparisons. One shared sentinel node stands for every missing child and for the
// parent of the root; the sentinel itself is never changed.
class PRIMITIVE_RED_BLACK_TREE_NODE : public META_COUNTED_OBJECT
{
public:
    static constexpr INT32 BLACK_COLOUR = 0;
    static constexpr INT32 RED_COLOUR = 1;

    // A black node with no parent and no child.
    PRIMITIVE_RED_BLACK_TREE_NODE() : Colour(BLACK_COLOUR) {}
    // A node belongs to one tree: it is never copied.
    PRIMITIVE_RED_BLACK_TREE_NODE(const PRIMITIVE_RED_BLACK_TREE_NODE &) = delete;
    PRIMITIVE_RED_BLACK_TREE_NODE &operator=(const PRIMITIVE_RED_BLACK_TREE_NODE &) = delete;

    // Returns the address of the value; a bare node has none.
    virtual void *GetValue() { return nullptr; }
    // Returns the address of the key; a bare node has none.
    virtual const void *GetKey() const { return nullptr; }
    // Logs the key at the indentation; a bare node logs nothing.
    virtual void DumpKey(INT32 indent) const {}
    // Tells whether the key sorts before the node's key, which sends a search to the left.
    virtual bool IsLess(const void *key) const { return false; }
    // Tells whether the key equals the node's key.
    virtual bool IsEqual(const void *key) const { return false; }
    // Stores a copy of the value; a bare node stores nothing.
    virtual void SetValue(const void *value) {}
    // Stores a copy of the key; a bare node stores nothing.
    virtual void SetKey(const void *key) {}

    // Returns the colour: 1 red, 0 black.
    INT32 GetColour() const { return Colour; }
    // Returns the parent, the sentinel for the root.
    PRIMITIVE_RED_BLACK_TREE_NODE *GetParent() const { return OrSentinel(Parent.Get()); }
    // Returns the left child, the sentinel when none.
    PRIMITIVE_RED_BLACK_TREE_NODE *GetLeftChild() const { return OrSentinel(LeftChild.Get()); }
    // Returns the right child, the sentinel when none.
    PRIMITIVE_RED_BLACK_TREE_NODE *GetRightChild() const { return OrSentinel(RightChild.Get()); }
    // Tells whether the node is the shared sentinel.
    bool IsSentinel() const { return this == GetSentinel(); }

    // Returns the shared sentinel, creating it on first use; a global counted reference keeps
    // it until the end of the run.
    static PRIMITIVE_RED_BLACK_TREE_NODE *GetSentinel();

private:
    friend class PRIMITIVE_RED_BLACK_TREE;

    // Inside the tree a missing node is null, so the shared sentinel is never linked, counted
    // or recoloured; it shows only at the interface.
    static PRIMITIVE_RED_BLACK_TREE_NODE *OrSentinel(PRIMITIVE_RED_BLACK_TREE_NODE *node)
    {
        return node != nullptr ? node : GetSentinel();
    }

    INT32 Colour;
    COUNTED_LINK_TO_<PRIMITIVE_RED_BLACK_TREE_NODE> Parent;
    COUNTED_REF_TO_<PRIMITIVE_RED_BLACK_TREE_NODE> LeftChild;
    COUNTED_REF_TO_<PRIMITIVE_RED_BLACK_TREE_NODE> RightChild;
};

// The engine's ordered map: a binary search tree of counted nodes balanced by the red-black
// rules. The nodes answer the comparisons; a subclass creates the nodes of its key and value
// types. Answers the sentinel wherever no node is found.
class PRIMITIVE_RED_BLACK_TREE : public META_OBJECT
{
public:
    typedef PRIMITIVE_RED_BLACK_TREE_NODE NODE;

    // An empty tree; the first tree of a run creates the sentinel.
    PRIMITIVE_RED_BLACK_TREE();
    // Shares the other tree's nodes: one more reference on its root, and its count.
    PRIMITIVE_RED_BLACK_TREE(const PRIMITIVE_RED_BLACK_TREE &other);
    PRIMITIVE_RED_BLACK_TREE &operator=(const PRIMITIVE_RED_BLACK_TREE &) = delete;
    // Releases the root, and with it every node the tree alone holds.
    ~PRIMITIVE_RED_BLACK_TREE() override = default;

    // Makes a node holding the value and the key; a bare tree makes none.
    virtual void CreateNodeWithValue(COUNTED_REF_TO_<NODE> &node, const void *value, const void *key) {}
    // Makes a node holding the key and a new value; a bare tree makes none.
    virtual void CreateNode(COUNTED_REF_TO_<NODE> &node, const void *key) {}

    // Returns the node of the key, the sentinel when the key is absent.
    NODE *Find(const void *key) const;
    // Tells whether a node has the key.
    bool HasKey(const void *key) const { return !Find(key)->IsSentinel(); }
    // Returns the node of the key, else the smallest node sorting after it, else the sentinel.
    NODE *FindNotLess(const void *key) const;
    // Returns the leftmost node, the sentinel when empty.
    NODE *GetFirst() const;
    // Returns the node's successor, the sentinel after the last node.
    NODE *GetNext(const NODE *node) const;
    // Inserts a node of the key, with the value or, when value is null, a new value. Without
    // duplicates a node of an equal key only takes the value (when one is given). A tree that
    // makes no node raises an error and changes nothing.
    void Insert(const void *value, const void *key, bool it_allows_duplicates);
    // Removes the node of the key; a node with two children takes its successor's key and
    // value and stays in place. An absent key raises an error and changes nothing.
    void Remove(const void *key);
    // Logs every key in key order, each child one level deeper than its parent.
    void DumpKeys(INT32 depth) const;
    // Releases every node: the tree is empty.
    void Clear();
    // Turns the node's right child into its parent.
    void RotateLeft(NODE *node);
    // Turns the node's left child into its parent.
    void RotateRight(NODE *node);

    // Returns the root, the sentinel when empty.
    NODE *GetRoot() const { return NODE::OrSentinel(Root.Get()); }
    // Returns the number of nodes.
    INT32 GetItemCount() const { return ItemCount; }
    // Tells whether the tree holds no node.
    bool IsEmpty() const { return ItemCount == 0; }

    // Registration data of the type.
    META_DECLARE_CLASS()

private:
    // Restores the colour rules after the red node was linked in.
    void RepairAfterInsertion(NODE *node);
    // Restores the colour rules after a black node was unlinked above node (null for none),
    // whose parent is parent.
    void RepairAfterRemoval(NODE *node, NODE *parent);
    // Makes the child (null for none) stand where the node stood under its parent.
    void ReplaceChild(NODE *parent, NODE *node, NODE *child);
    // Logs the subtree's keys in key order.
    static void DumpSubtreeKeys(const NODE *node, INT32 depth);

    COUNTED_REF_TO_<NODE> Root;
    INT32 ItemCount;
};
