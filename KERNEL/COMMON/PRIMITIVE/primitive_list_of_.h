#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_collection.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_container_stream.h"

// A node of a list: a counted object with a link to the previous node, a counted reference to
// the next node and the item. The chain is circular; a single node is its own neighbour.
template <typename ITEM> class PRIMITIVE_LIST_NODE_OF_ : public META_COUNTED_OBJECT
{
public:
    typedef ITEM ITEM_TYPE;

    // A node with a new item and no neighbour.
    PRIMITIVE_LIST_NODE_OF_() : Item() {}
    // A node belongs to one chain: it is never copied.
    PRIMITIVE_LIST_NODE_OF_(const PRIMITIVE_LIST_NODE_OF_ &) = delete;
    PRIMITIVE_LIST_NODE_OF_ &operator=(const PRIMITIVE_LIST_NODE_OF_ &) = delete;

    // Called when the node enters a collection: a list node keeps nothing of it.
    void EnterCollection(META_COLLECTION *) {}

    // The previous node; weak, so the chain holds no cycle through it.
    COUNTED_LINK_TO_<PRIMITIVE_LIST_NODE_OF_> PreviousNode;
    // The next node, held by this reference.
    COUNTED_REF_TO_<PRIMITIVE_LIST_NODE_OF_> NextNode;
    ITEM Item;
};

// The storage and the algorithms of the linked containers: a circular chain of counted nodes
// of type NODE, an item count and a remembered position that makes walking by index cheap.
// Each node is held by its predecessor's next reference (the first node also by the
// container), so the chain holds itself together until its nodes are removed one by one.
template <typename NODE> class PRIMITIVE_LIST_BODY_OF_ : public META_COLLECTION
{
public:
    typedef NODE NODE_TYPE;
    typedef typename NODE::ITEM_TYPE ITEM_TYPE;

    // A position in a container: links to the container and to the current node, which keep
    // neither alive. It has no node past the end or in an empty container.
    class PRIMITIVE_LIST_ITERATOR
    {
    public:
        // Returns the current node, null past the end or once the node is gone.
        NODE *GetNode() const { return Node.Get(); }
        // Returns the current node's item, null without a node.
        ITEM_TYPE *GetItem() const
        {
            NODE *node = Node.Get();
            return node != nullptr ? &node->Item : nullptr;
        }
        // Tells whether the iterator stands on a node.
        bool HasNode() const { return Node.IsValid(); }
        // Returns the container while it lives, else null.
        PRIMITIVE_LIST_BODY_OF_ *GetList() const { return List.Get(); }
        // Forgets the container and the node.
        void Reset()
        {
            Node.Reset();
            List.Reset();
        }

    private:
        friend class PRIMITIVE_LIST_BODY_OF_;

        COUNTED_LINK_TO_<PRIMITIVE_LIST_BODY_OF_> List;
        COUNTED_LINK_TO_<NODE> Node;
    };

    // Empty: no node, count 0, no remembered position.
    PRIMITIVE_LIST_BODY_OF_() : ItemCount(0), ItHasPosition(false), PositionIndex(NO_INDEX) {}
    // Nodes belong to one chain: a container is never copied.
    PRIMITIVE_LIST_BODY_OF_(const PRIMITIVE_LIST_BODY_OF_ &) = delete;
    PRIMITIVE_LIST_BODY_OF_ &operator=(const PRIMITIVE_LIST_BODY_OF_ &) = delete;
    // Removes every node from the last, forgets the position.
    ~PRIMITIVE_LIST_BODY_OF_() override
    {
        SetItemCount(0);
        ForgetPosition();
        FirstNode.Reset();
    }

    // Removes every node and forgets the position.
    void SetEmpty() override
    {
        SetItemCount(0);
        ForgetPosition();
    }
    // Appends one new node and returns the address of its item.
    void *AddItem() override { return &AddNewNode()->Item; }

    // Appends a new node with a new item and returns it.
    NODE *AddNewNode()
    {
        COUNTED_REF_TO_<NODE> node(new NODE);
        AddLastNode(node.Get());
        return node.Get();
    }
    // Appends a node that is in no chain: the old last node comes before it, the first node
    // after it. Clears the remembered position.
    void AddLastNode(NODE *node)
    {
        node->EnterCollection(this);
        if (FirstNode.IsNull())
        {
            node->PreviousNode = node;
            node->NextNode = node;
            FirstNode = node;
        }
        else
        {
            NODE *first_node = FirstNode.Get();
            NODE *last_node = first_node->PreviousNode.Get();
            node->PreviousNode = last_node;
            node->NextNode = first_node;
            last_node->NextNode = node;
            first_node->PreviousNode = node;
        }
        ++ItemCount;
        ItHasPosition = false;
    }
    // Unchains a node of this container, clears its own links and releases it. Clears the
    // remembered position.
    void RemoveNode(NODE *node)
    {
        // The chain may hold the node's last references: keep it until its links are cleared.
        COUNTED_REF_TO_<NODE> removed_node(node);
        if (ItemCount == 1)
            FirstNode.Reset();
        else
        {
            NODE *previous_node = node->PreviousNode.Get();
            NODE *next_node = node->NextNode.Get();
            if (FirstNode.Get() == node)
                FirstNode = next_node;
            previous_node->NextNode = next_node;
            next_node->PreviousNode = previous_node;
        }
        --ItemCount;
        ItHasPosition = false;
        node->PreviousNode.Reset();
        node->NextNode.Reset();
    }
    // Appends new nodes while the count is below count, removes the last node while above.
    void SetItemCount(INT32 count)
    {
        while (ItemCount < count)
            AddNewNode();
        while (ItemCount > count)
            RemoveNode(GetLastNode());
    }

    // Returns the number of items.
    INT32 GetItemCount() const { return ItemCount; }
    // Tells whether the container holds no node.
    bool IsEmpty() const { return ItemCount == 0; }
    // Returns the first node, null when empty.
    NODE *GetFirstNode() const { return FirstNode.Get(); }
    // Returns the last node (the first node's previous node), null when empty.
    NODE *GetLastNode() const { return FirstNode.IsNull() ? nullptr : FirstNode->PreviousNode.Get(); }

    // Places the iterator on this container and its first node (no node when empty).
    void InitializeIterator(PRIMITIVE_LIST_ITERATOR &iterator)
    {
        iterator.List = this;
        iterator.Node = FirstNode.Get();
    }
    // Moves the iterator to the next node; after the last node it has no node (no wrap).
    void AdvanceIterator(PRIMITIVE_LIST_ITERATOR &iterator) const
    {
        NODE *node = iterator.Node.Get();
        if (node == nullptr)
            return;
        iterator.Node = node == GetLastNode() ? nullptr : node->NextNode.Get();
    }
    // Returns an iterator on the node at the index, with no node for index = count. Starts the
    // walk from the nearest of the first node, the last node and the remembered position, and
    // remembers the result. The index is not checked: 0 <= index <= count.
    PRIMITIVE_LIST_ITERATOR GetIterator(INT32 index)
    {
        PRIMITIVE_LIST_ITERATOR iterator;
        iterator.List = this;
        if (index == ItemCount)
            return iterator;
        NODE *node = FirstNode.Get();
        INT32 node_index = 0;
        if (2 * index >= ItemCount)
        {
            node = GetLastNode();
            node_index = ItemCount - 1;
        }
        NODE *position_node = Position.Node.Get();
        if (ItHasPosition && position_node != nullptr &&
            GetDistance(PositionIndex, index) < GetDistance(node_index, index))
        {
            node = position_node;
            node_index = PositionIndex;
        }
        for (; node_index < index; ++node_index)
            node = node->NextNode.Get();
        for (; node_index > index; --node_index)
            node = node->PreviousNode.Get();
        ItHasPosition = true;
        PositionIndex = index;
        Position.List = this;
        Position.Node = node;
        iterator.Node = node;
        return iterator;
    }
    // Returns the item at the index, walking as GetIterator; the index is not checked.
    ITEM_TYPE &GetItem(INT32 index) { return *GetIterator(index).GetItem(); }

    // Tells whether a remembered position may be reused.
    bool HasPosition() const { return ItHasPosition; }
    // Returns the index of the remembered position, NO_INDEX when forgotten.
    INT32 GetPositionIndex() const { return PositionIndex; }

protected:
    // Clears the flag and the index and empties the remembered iterator.
    void ForgetPosition()
    {
        ItHasPosition = false;
        PositionIndex = NO_INDEX;
        Position.Reset();
    }

    COUNTED_REF_TO_<NODE> FirstNode;
    INT32 ItemCount;
    bool ItHasPosition;
    INT32 PositionIndex;
    PRIMITIVE_LIST_ITERATOR Position;

private:
    static INT32 GetDistance(INT32 first, INT32 second)
    {
        return first < second ? second - first : first - second;
    }
};

// Transfers the item of every node of a linked container, from the first node along the next
// references until the first comes round again, each through its own type. Stops at the first
// pending error.
template <typename BODY> void SerializeLinkedItems(BODY &body, META_STREAM &stream)
{
    typename BODY::NODE_TYPE *first_node = body.GetFirstNode();
    typename BODY::NODE_TYPE *node = first_node;
    while (node != nullptr && !IsErrorPending())
    {
        SerializeContainerValue(node->Item, stream, true);
        node = node->NextNode.Get();
        if (node == first_node)
            break;
    }
}

// The stream form of a list: the item count, then every item in order. Reading empties the
// list and makes that many new items before reading them; it stops at the first pending error,
// keeping the nodes made.
template <typename LIST> class PRIMITIVE_LIST_TYPE_OF_ : public META_TYPE
{
public:
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        LIST &list = *static_cast<LIST *>(address);
        const INT32 count = SerializeItemCount(stream, list.GetItemCount(),
                                               GetContainerValueMinimumByteCount<typename LIST::ITEM_TYPE>());
        if (count < 0)
            return;
        if (!IsOutputStream(stream))
        {
            list.SetEmpty();
            list.SetItemCount(count);
        }
        SerializeLinkedItems(list, stream);
    }
};

// A circular doubly linked list of counted nodes, each holding one item.
template <typename ITEM>
class PRIMITIVE_LIST_OF_ : public PRIMITIVE_LIST_BODY_OF_<PRIMITIVE_LIST_NODE_OF_<ITEM>>
{
public:
    typedef PRIMITIVE_LIST_NODE_OF_<ITEM> NODE;
    typedef typename PRIMITIVE_LIST_BODY_OF_<NODE>::PRIMITIVE_LIST_ITERATOR PRIMITIVE_LIST_ITERATOR;

    PRIMITIVE_DECLARE_GENERIC_CONTAINER(PRIMITIVE_LIST_OF_, PRIMITIVE_LIST_TYPE_OF_<PRIMITIVE_LIST_OF_>,
                                        META_COLLECTION, ITEM)
    // "PRIMITIVE_LIST_OF_<item>": the item type as item type and template argument, the
    // ancestor META_COLLECTION.
    static void DefineMetaType(META_TYPE &type)
    {
        type.SetItemType(GetStaticMetaTypeOf<ITEM>());
        type.AddAncestor(0, META_COLLECTION::GetStaticMetaType());
        DefineGenericMetaType(type, "PRIMITIVE_LIST_OF_", INT32(sizeof(PRIMITIVE_LIST_OF_)),
                              {GetStaticMetaTypeOf<ITEM>()});
    }
};
