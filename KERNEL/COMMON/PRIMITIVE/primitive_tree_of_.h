#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_container_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_red_black_tree.h"

#include <type_traits>

// Logs a scalar value as the reflection dumps do, through the value's own entry point.
template <typename SCALAR> void LogScalarValue(const SCALAR *value)
{
    if constexpr (std::is_same_v<SCALAR, INT32>)
        LogInteger(value);
    else if constexpr (std::is_same_v<SCALAR, UINT32>)
        LogUnsignedInteger(value);
    else if constexpr (std::is_same_v<SCALAR, INT16>)
        LogShort(value);
    else if constexpr (std::is_same_v<SCALAR, UINT16>)
        LogUnsignedShort(value);
    else if constexpr (std::is_same_v<SCALAR, INT8>)
        LogByte(value);
    else if constexpr (std::is_same_v<SCALAR, UINT8>)
        LogUnsignedByte(value);
    else if constexpr (std::is_same_v<SCALAR, CHAR>)
        LogCharacter(value);
    else if constexpr (std::is_same_v<SCALAR, bool>)
        LogBool(value);
    else if constexpr (std::is_same_v<SCALAR, REAL32>)
        LogReal(value);
    else
    {
        static_assert(std::is_same_v<SCALAR, REAL64>, "a scalar type of the engine");
        LogDouble(value);
    }
}

// A tree node holding a value and a key of scalar types, ordered by the key.
template <typename VALUE, typename KEY> class PRIMITIVE_TREE_NODE_OF_ : public PRIMITIVE_RED_BLACK_TREE_NODE
{
    static_assert(std::is_arithmetic_v<VALUE> && std::is_arithmetic_v<KEY>, "values and keys are scalars");

public:
    // A node of the key with a new value.
    explicit PRIMITIVE_TREE_NODE_OF_(const KEY &key) : Item(), Key(key) {}
    // A node of the key with the value.
    PRIMITIVE_TREE_NODE_OF_(const VALUE &value, const KEY &key) : Item(value), Key(key) {}

    void *GetValue() override { return &Item; }
    const void *GetKey() const override { return &Key; }
    // Logs the key as the key type's dump: indentation, "[address] type = ", the value.
    void DumpKey(INT32 indent) const override
    {
        LogIndentation(indent);
        LogFormat("[%p] %s = ", static_cast<const void *>(&Key),
                  GetStaticMetaTypeOf<KEY>()->GetName().GetCharacters());
        LogScalarValue(&Key);
        LogText("\n");
    }
    // True when the key is below the node's key.
    bool IsLess(const void *key) const override { return *static_cast<const KEY *>(key) < Key; }
    bool IsEqual(const void *key) const override { return *static_cast<const KEY *>(key) == Key; }
    void SetValue(const void *value) override { Item = *static_cast<const VALUE *>(value); }
    void SetKey(const void *key) override { Key = *static_cast<const KEY *>(key); }

    META_DECLARE_GENERIC_CLASS(PRIMITIVE_TREE_NODE_OF_, META_COUNTED_OBJECT, VALUE, KEY)
    // "PRIMITIVE_TREE_NODE_OF_<value,key>": the value type, then the key type, as arguments.
    static void DefineMetaType(META_TYPE &type)
    {
        DefineGenericMetaType(type, "PRIMITIVE_TREE_NODE_OF_", INT32(sizeof(PRIMITIVE_TREE_NODE_OF_)),
                              {GetStaticMetaTypeOf<VALUE>(), GetStaticMetaTypeOf<KEY>()});
    }
    // The persistent attributes "Item" and "Key".
    static void RegisterMetaMembers(META_TYPE &type)
    {
        type.AddAttribute("Item", META_FIELD_OFFSET(PRIMITIVE_TREE_NODE_OF_, Item),
                          GetStaticMetaTypeOf<VALUE>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Key", META_FIELD_OFFSET(PRIMITIVE_TREE_NODE_OF_, Key), GetStaticMetaTypeOf<KEY>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
    }

    VALUE Item;
    KEY Key;
};

// The stream form of a typed tree: the item count, then each node in key order, its value
// followed by its key. Reading clears the tree and inserts each pair without duplicates; it
// stops at the first pending error, keeping the pairs read before it.
template <typename TREE> class PRIMITIVE_TREE_TYPE_OF_ : public META_TYPE
{
public:
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        typedef typename TREE::TREE_NODE NODE;
        TREE &tree = *static_cast<TREE *>(address);
        typedef typename TREE::VALUE_TYPE VALUE;
        typedef typename TREE::KEY_TYPE KEY;
        const INT32 count =
            SerializeItemCount(stream, tree.GetItemCount(), INT32(sizeof(VALUE) + sizeof(KEY)));
        if (count < 0)
            return;
        if (IsOutputStream(stream))
        {
            for (PRIMITIVE_RED_BLACK_TREE_NODE *node = tree.GetFirst();
                 !node->IsSentinel() && !IsErrorPending(); node = tree.GetNext(node))
            {
                NODE *tree_node = static_cast<NODE *>(node);
                SerializeContainerValue(tree_node->Item, stream, false);
                SerializeContainerValue(tree_node->Key, stream, false);
            }
            return;
        }
        tree.Clear();
        for (INT32 index = 0; index < count && !IsErrorPending(); ++index)
        {
            VALUE value{};
            KEY key{};
            SerializeContainerValue(value, stream, false);
            SerializeContainerValue(key, stream, false);
            if (!IsErrorPending())
                tree.Insert(value, key, false);
        }
    }
};

// A red-black tree whose nodes hold a value and a key of the given scalar types.
template <typename VALUE, typename KEY> class PRIMITIVE_TREE_OF_ : public PRIMITIVE_RED_BLACK_TREE
{
public:
    typedef VALUE VALUE_TYPE;
    typedef KEY KEY_TYPE;
    typedef PRIMITIVE_TREE_NODE_OF_<VALUE, KEY> TREE_NODE;

    // A position in the tree: links to the tree and to the current node, which keep neither
    // alive. It has no node once it passes the last node.
    class PRIMITIVE_TREE_ITERATOR
    {
    public:
        // Returns the current node, null past the end or once the node is gone.
        TREE_NODE *GetNode() const { return Node.Get(); }
        // Tells whether the iterator stands on a node.
        bool HasNode() const { return Node.IsValid(); }

    private:
        friend class PRIMITIVE_TREE_OF_;

        COUNTED_LINK_TO_<PRIMITIVE_TREE_OF_> Tree;
        COUNTED_LINK_TO_<TREE_NODE> Node;
    };

    // An empty tree.
    PRIMITIVE_TREE_OF_() = default;
    // Shares the other tree's nodes.
    PRIMITIVE_TREE_OF_(const PRIMITIVE_TREE_OF_ &other) = default;

    // Makes a node of the key with the value.
    void CreateNodeWithValue(COUNTED_REF_TO_<NODE> &node, const void *value, const void *key) override
    {
        node = new TREE_NODE(*static_cast<const VALUE *>(value), *static_cast<const KEY *>(key));
    }
    // Makes a node of the key with a new value.
    void CreateNode(COUNTED_REF_TO_<NODE> &node, const void *key) override
    {
        node = new TREE_NODE(*static_cast<const KEY *>(key));
    }

    // Inserts the value under the key (see the tree's Insert).
    void Insert(const VALUE &value, const KEY &key, bool it_allows_duplicates)
    {
        PRIMITIVE_RED_BLACK_TREE::Insert(&value, &key, it_allows_duplicates);
    }
    // Returns the node of the key, null when the key is absent.
    TREE_NODE *FindNode(const KEY &key) const
    {
        NODE *node = PRIMITIVE_RED_BLACK_TREE::Find(&key);
        return node->IsSentinel() ? nullptr : static_cast<TREE_NODE *>(node);
    }
    // Tells whether a node has the key.
    bool HasKey(const KEY &key) const { return PRIMITIVE_RED_BLACK_TREE::HasKey(&key); }
    // Removes the node of the key; an absent key raises an error.
    void Remove(const KEY &key) { PRIMITIVE_RED_BLACK_TREE::Remove(&key); }

    // Places the iterator on the first node, no node when the tree is empty.
    void InitializeIterator(PRIMITIVE_TREE_ITERATOR &iterator)
    {
        iterator.Tree = this;
        iterator.Node = AsTreeNode(GetFirst());
    }
    // Moves the iterator to the next node in key order; after the last it has no node.
    void AdvanceIterator(PRIMITIVE_TREE_ITERATOR &iterator) const
    {
        TREE_NODE *node = iterator.Node.Get();
        if (node != nullptr)
            iterator.Node = AsTreeNode(GetNext(node));
    }

    PRIMITIVE_DECLARE_GENERIC_CONTAINER(PRIMITIVE_TREE_OF_, PRIMITIVE_TREE_TYPE_OF_<PRIMITIVE_TREE_OF_>,
                                        PRIMITIVE_RED_BLACK_TREE, VALUE, KEY)
    // "PRIMITIVE_TREE_OF_<value,key>": the value type, then the key type, as arguments, and the
    // red-black tree as ancestor.
    static void DefineMetaType(META_TYPE &type)
    {
        type.AddAncestor(0, PRIMITIVE_RED_BLACK_TREE::GetStaticMetaType());
        DefineGenericMetaType(type, "PRIMITIVE_TREE_OF_", INT32(sizeof(PRIMITIVE_TREE_OF_)),
                              {GetStaticMetaTypeOf<VALUE>(), GetStaticMetaTypeOf<KEY>()});
    }

private:
    static TREE_NODE *AsTreeNode(NODE *node)
    {
        return node->IsSentinel() ? nullptr : static_cast<TREE_NODE *>(node);
    }
};
