#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_container_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_iterator.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_key_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_node_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_stepped_array_of_.h"

// The stream form of a registered table: the item count, then each entry in iteration order,
// its value (through the value's own type) followed by its key. Reading empties the table and
// appends the entries in their stored order, so chains keep it; it stops at the first pending
// error, keeping the entries read before it.
template <typename HASH> class PRIMITIVE_HASH_TYPE_OF_ : public META_TYPE
{
public:
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        typedef typename HASH::NODE_TYPE NODE;
        HASH &table = *static_cast<HASH *>(address);
        const INT32 count =
            SerializeItemCount(stream, table.GetItemCount(),
                               GetContainerValueMinimumByteCount<typename HASH::VALUE_TYPE>() +
                                   GetContainerValueMinimumByteCount<typename HASH::KEY_TYPE>());
        if (count < 0)
            return;
        if (IsOutputStream(stream))
        {
            PRIMITIVE_HASH_ITERATOR iterator;
            table.StartIteration(iterator);
            for (NODE *node = HASH::GetIteratorNode(iterator); node != nullptr && !IsErrorPending();
                 table.AdvanceIterator(iterator), node = HASH::GetIteratorNode(iterator))
            {
                SerializeContainerValue(node->Value, stream, true);
                SerializeContainerValue(node->Key, stream, false);
            }
            return;
        }
        table.RemoveAllItems();
        for (INT32 index = 0; index < count && !IsErrorPending(); ++index)
        {
            COUNTED_REF_TO_<NODE> node(new NODE());
            SerializeContainerValue(node->Value, stream, true);
            SerializeContainerValue(node->Key, stream, false);
            if (!IsErrorPending())
                table.Append(node.Get());
        }
    }
};

// The engine's hash table: separate chaining over an array of buckets, each the head of a
// chain of counted nodes, each keeping its key's hash code. The table holds a reference on each chain head
// and each node one on its successor. The buckets are a stepped reference array of step 0: each change of the
// bucket count takes a block of exactly that many buckets. The table starts with one bucket
// and, before an insertion that would pass 4.0 items per bucket, rehashes to about twice the
// item count. Keys are not checked for uniqueness: callers look a key up before inserting it.
template <typename VALUE, typename KEY, typename NODE = PRIMITIVE_HASH_NODE_OF_<VALUE, KEY>>
class PRIMITIVE_HASH_OF_ : public META_OBJECT
{
public:
    typedef VALUE VALUE_TYPE;
    typedef KEY KEY_TYPE;
    typedef NODE NODE_TYPE;
    typedef PRIMITIVE_HASH_KEY_OF_<KEY> KEY_HASH;
    typedef COUNTED_REF_TO_<NODE> NODE_REF;
    typedef PRIMITIVE_STEPPED_REF_ARRAY_OF_<NODE> BUCKET_ARRAY;

    // Count 0, minimum 1 bucket, load factor 4.0, growth factor 2.0, one empty bucket.
    PRIMITIVE_HASH_OF_()
        : ItemCount(0), MinimumBucketCount(1), LoadFactor(4.0f), GrowthFactor(2.0f),
          BucketArray(new BUCKET_ARRAY)
    {
        SetBucketCount(1);
    }
    // Tables own their chains: they are not copied.
    PRIMITIVE_HASH_OF_(const PRIMITIVE_HASH_OF_ &) = delete;
    PRIMITIVE_HASH_OF_ &operator=(const PRIMITIVE_HASH_OF_ &) = delete;
    // Releases every node and the bucket array.
    ~PRIMITIVE_HASH_OF_() override
    {
        RemoveAllItems();
        delete BucketArray;
    }

    // Returns the number of nodes.
    INT32 GetItemCount() const { return ItemCount; }
    // Returns the number of buckets.
    INT32 GetBucketCount() const { return BucketArray->GetItemCount(); }
    // Returns the first node of the bucket's chain, null when the bucket is empty.
    NODE *GetBucketHead(INT32 bucket_index) const { return (*BucketArray)[bucket_index].Get(); }
    // Returns the bucket of the key: its hash, unsigned, modulo the bucket count.
    INT32 GetBucketIndex(const KEY &key) const
    {
        return INT32(KEY_HASH::GetHashCode(key) % UINT32(GetBucketCount()));
    }

    // Grows when needed, then links the node at the head of its bucket.
    void Insert(NODE *node)
    {
        GrowIfNeeded();
        node->SetHashCode(KEY_HASH::GetHashCode(node->GetKey()));
        NODE_REF &head = (*BucketArray)[INT32(node->GetHashCode() % UINT32(GetBucketCount()))];
        node->GetNextNode() = head.Get();
        head = node;
        ++ItemCount;
    }
    // Grows when needed, then links the node after the last node of its bucket, so that
    // chains read back in their stored order.
    void Append(NODE *node)
    {
        GrowIfNeeded();
        node->SetHashCode(KEY_HASH::GetHashCode(node->GetKey()));
        NODE_REF *link = &(*BucketArray)[INT32(node->GetHashCode() % UINT32(GetBucketCount()))];
        while (!link->IsNull())
            link = &(*link)->GetNextNode();
        *link = node;
        ++ItemCount;
    }
    // Finds the first node of the key's chain whose key equals the key: true with a reference
    // to it, else false with an empty reference.
    bool FindNode(const KEY &key, NODE_REF &found_node) const
    {
        found_node = FindFirstNode(key);
        return !found_node.IsNull();
    }
    // Tells whether a node has the key.
    bool HasKey(const KEY &key) const { return FindFirstNode(key) != nullptr; }
    // Unlinks and releases the first node whose key equals the key; nothing when none has it.
    void RemoveItem(const KEY &key)
    {
        const UINT32 hash_code = KEY_HASH::GetHashCode(key);
        NODE_REF *link = &(*BucketArray)[INT32(hash_code % UINT32(GetBucketCount()))];
        while (!link->IsNull() &&
               ((*link)->GetHashCode() != hash_code || !KEY_HASH::IsEqual((*link)->GetKey(), key)))
            link = &(*link)->GetNextNode();
        if (link->IsNull())
            return;
        --ItemCount;
        NODE *node = link->Get();
        if (node->GetCountedObject() == node && node->GetReferenceCount() == 1)
        {
            // Only the chain holds it: the link takes its successor over uncounted, as the
            // node's death would have released it.
            NODE_REF dying_node;
            dying_node.Swap(*link);
            link->Swap(node->GetNextNode());
            return;
        }
        // Held here until unlinked, so that its successor is taken over before it can die; a
        // node held elsewhere keeps its successor.
        NODE_REF held_node = *link;
        *link = held_node->GetNextNode();
    }
    // Releases every node, from the last bucket to the first, and goes back to the minimum
    // bucket count.
    void RemoveAllItems()
    {
        for (INT32 bucket_index = GetBucketCount() - 1; bucket_index >= 0; --bucket_index)
            ReleaseChain((*BucketArray)[bucket_index]);
        delete BucketArray;
        BucketArray = new BUCKET_ARRAY;
        BucketArray->SetItemCount(MinimumBucketCount);
        ItemCount = 0;
    }

    // Rehashes when the bucket count is below the minimum or one more item would pass the load
    // factor: to max(minimum, item count x growth factor + 0.5) buckets.
    void GrowIfNeeded()
    {
        const INT32 bucket_count = GetBucketCount();
        if (bucket_count >= MinimumBucketCount && REAL32(ItemCount + 1) <= REAL32(bucket_count) * LoadFactor)
            return;
        const INT32 grown_count = INT32(REAL32(ItemCount) * GrowthFactor + 0.5f);
        SetBucketCount(grown_count > MinimumBucketCount ? grown_count : MinimumBucketCount);
    }
    // Relinks every node into a new array of bucket_count buckets. Each old chain is taken
    // from its last node to its first, each node going to the head of its new bucket, so the
    // nodes of one old chain keep their relative order.
    void SetBucketCount(INT32 bucket_count)
    {
        if (BucketArray->GetItemCount() == 0)
        {
            BucketArray->SetItemCount(bucket_count);
            return;
        }
        BUCKET_ARRAY *new_bucket_array = new BUCKET_ARRAY;
        new_bucket_array->SetItemCount(bucket_count);
        for (INT32 bucket_index = 0; bucket_index < GetBucketCount(); ++bucket_index)
        {
            NODE_REF &head = (*BucketArray)[bucket_index];
            while (!head.IsNull())
            {
                NODE_REF *link = &head;
                while (!(*link)->GetNextNode().IsNull())
                    link = &(*link)->GetNextNode();
                NODE_REF node = *link;
                NODE_REF &new_head = (*new_bucket_array)[INT32(node->GetHashCode() % UINT32(bucket_count))];
                node->GetNextNode() = new_head;
                new_head = node;
                link->Reset();
            }
        }
        delete BucketArray;
        BucketArray = new_bucket_array;
    }

    // Places the iterator on the head of the first non-empty bucket; an empty table leaves it
    // empty.
    void StartIteration(PRIMITIVE_HASH_ITERATOR &iterator)
    {
        iterator.Reset();
        PlaceOnNextBucket(iterator, 0);
    }
    // Moves the iterator to the next node of its chain, else to the head of the next
    // non-empty bucket, else empties it. An iterator whose node was destroyed goes on with the
    // following buckets; one whose table is another or gone is emptied. To remove the current
    // node and go on, advance first and then remove the node left behind.
    void AdvanceIterator(PRIMITIVE_HASH_ITERATOR &iterator)
    {
        if (iterator.IsEmpty() || iterator.GetTable() != this)
        {
            iterator.Reset();
            return;
        }
        NODE *node = GetIteratorNode(iterator);
        if (node != nullptr && !node->GetNextNode().IsNull())
        {
            iterator.Place(this, iterator.GetBucketIndex(), node->GetNextNode().Get());
            return;
        }
        PlaceOnNextBucket(iterator, iterator.GetBucketIndex() + 1);
    }
    PRIMITIVE_DECLARE_GENERIC_CONTAINER(PRIMITIVE_HASH_OF_, PRIMITIVE_HASH_TYPE_OF_<PRIMITIVE_HASH_OF_>,
                                        META_OBJECT, VALUE, KEY)
    // "PRIMITIVE_HASH_OF_<value,key>": the value type, then the key type, as arguments, the
    // ancestor META_OBJECT.
    static void DefineMetaType(META_TYPE &type)
    {
        type.AddAncestor(0, META_OBJECT::GetStaticMetaType());
        DefineGenericMetaType(type, "PRIMITIVE_HASH_OF_", INT32(sizeof(PRIMITIVE_HASH_OF_)),
                              {GetStaticMetaTypeOf<VALUE>(), GetStaticMetaTypeOf<KEY>()});
    }

    // Returns the iterator's current node while it lives, else null.
    static NODE *GetIteratorNode(const PRIMITIVE_HASH_ITERATOR &iterator)
    {
        return static_cast<NODE *>(iterator.GetNode());
    }

private:
    // The keys are compared only where the kept hash codes are equal.
    NODE *FindFirstNode(const KEY &key) const
    {
        const UINT32 hash_code = KEY_HASH::GetHashCode(key);
        NODE *node = GetBucketHead(INT32(hash_code % UINT32(GetBucketCount())));
        while (node != nullptr &&
               (node->GetHashCode() != hash_code || !KEY_HASH::IsEqual(node->GetKey(), key)))
            node = node->GetNextNode().Get();
        return node;
    }
    // Detaches the chain from its bucket and releases it node by node, without recursion.
    static void ReleaseChain(NODE_REF &head)
    {
        NODE_REF node = head;
        head.Reset();
        while (!node.IsNull())
        {
            NODE_REF next_node = node->GetNextNode();
            node->GetNextNode().Reset();
            node = next_node;
        }
    }
    void PlaceOnNextBucket(PRIMITIVE_HASH_ITERATOR &iterator, INT32 first_bucket_index)
    {
        for (INT32 bucket_index = first_bucket_index; bucket_index < GetBucketCount(); ++bucket_index)
        {
            NODE *head = GetBucketHead(bucket_index);
            if (head != nullptr)
            {
                iterator.Place(this, bucket_index, head);
                return;
            }
        }
        iterator.Reset();
    }

    INT32 ItemCount;
    INT32 MinimumBucketCount;
    REAL32 LoadFactor;
    REAL32 GrowthFactor;
    BUCKET_ARRAY *BucketArray;
};
