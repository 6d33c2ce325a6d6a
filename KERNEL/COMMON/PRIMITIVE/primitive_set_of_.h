#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_list_of_.h"

template <typename ITEM> class PRIMITIVE_SET_OF_;

// A node of a set: a list node that also links the set holding it.
template <typename ITEM> class PRIMITIVE_SET_NODE_OF_ : public META_COUNTED_OBJECT
{
public:
    typedef ITEM ITEM_TYPE;

    // A node with a new item, in no set.
    PRIMITIVE_SET_NODE_OF_() : Item() {}
    // A node belongs to one chain: it is never copied.
    PRIMITIVE_SET_NODE_OF_(const PRIMITIVE_SET_NODE_OF_ &) = delete;
    PRIMITIVE_SET_NODE_OF_ &operator=(const PRIMITIVE_SET_NODE_OF_ &) = delete;

    // Links the set the node enters.
    void EnterCollection(META_COLLECTION *set) { Set = set; }
    // Returns the set holding the node while it lives, else null.
    PRIMITIVE_SET_OF_<ITEM> *GetSet() const { return static_cast<PRIMITIVE_SET_OF_<ITEM> *>(Set.Get()); }

    // The set holding the node; weak.
    COUNTED_LINK_TO_<META_COLLECTION> Set;
    // The previous node; weak.
    COUNTED_LINK_TO_<PRIMITIVE_SET_NODE_OF_> PreviousNode;
    // The next node, held by this reference.
    COUNTED_REF_TO_<PRIMITIVE_SET_NODE_OF_> NextNode;
    ITEM Item;
};

// The stream form of a set: the item count, then every item in order. Reading empties the set
// and, for each stored item, makes a node, reads its item and only then appends the node; it
// stops at the first pending error, keeping the nodes appended.
template <typename SET> class PRIMITIVE_SET_TYPE_OF_ : public META_TYPE
{
public:
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        typedef typename SET::NODE NODE;
        SET &set = *static_cast<SET *>(address);
        const INT32 count = SerializeItemCount(stream, set.GetItemCount(),
                                               GetContainerValueMinimumByteCount<typename SET::ITEM_TYPE>());
        if (count < 0)
            return;
        if (IsOutputStream(stream))
        {
            SerializeLinkedItems(set, stream);
            return;
        }
        set.SetEmpty();
        for (INT32 index = 0; index < count && !IsErrorPending(); ++index)
        {
            COUNTED_REF_TO_<NODE> node(new NODE);
            SerializeContainerValue(node->Item, stream, true);
            if (!IsErrorPending())
                set.AddLastNode(node.Get());
        }
    }
};

// A collection with the list's layout whose nodes know their set; it offers the list's
// operations.
template <typename ITEM>
class PRIMITIVE_SET_OF_ : public PRIMITIVE_LIST_BODY_OF_<PRIMITIVE_SET_NODE_OF_<ITEM>>
{
public:
    typedef PRIMITIVE_SET_NODE_OF_<ITEM> NODE;
    typedef PRIMITIVE_LIST_BODY_OF_<NODE> BODY;
    typedef typename BODY::PRIMITIVE_LIST_ITERATOR PRIMITIVE_LIST_ITERATOR;

    // Empty.
    PRIMITIVE_SET_OF_() = default;
    // Removes the node after the first until none is left, then forgets the position.
    ~PRIMITIVE_SET_OF_() override
    {
        while (this->ItemCount > 0)
            this->RemoveNode(this->FirstNode->NextNode.Get());
        this->ItHasPosition = false;
        this->PositionIndex = 0;
        this->Position.Reset();
    }

    PRIMITIVE_DECLARE_GENERIC_CONTAINER(PRIMITIVE_SET_OF_, PRIMITIVE_SET_TYPE_OF_<PRIMITIVE_SET_OF_>,
                                        META_COLLECTION, ITEM)
    // "PRIMITIVE_SET_OF_<item>": the item type as item type and template argument, the
    // ancestor META_COLLECTION.
    static void DefineMetaType(META_TYPE &type)
    {
        type.SetItemType(GetStaticMetaTypeOf<ITEM>());
        type.AddAncestor(0, META_COLLECTION::GetStaticMetaType());
        DefineGenericMetaType(type, "PRIMITIVE_SET_OF_", INT32(sizeof(PRIMITIVE_SET_OF_)),
                              {GetStaticMetaTypeOf<ITEM>()});
    }
};
