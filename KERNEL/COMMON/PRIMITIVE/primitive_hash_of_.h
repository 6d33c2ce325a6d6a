#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_container_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_iterator.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_key_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_node_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_stepped_array_of_.h"

#include <bit>
#include <cstdint>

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
// Beside each bucket, a line of one cache line keeps the hash codes and addresses of the first
// nodes of its chain, so that a look-up reads the line and the node it wants instead of walking
// the chain.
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

    // The first nodes of a bucket's chain, in chain order, with their hash codes.
    struct BUCKET_LINE
    {
        static constexpr INT32 NODE_COUNT = 5;

        UINT32 HashCodes[NODE_COUNT];
        // The number of nodes of the whole chain.
        INT32 ChainCount;
        NODE *Nodes[NODE_COUNT];
    };

    // Count 0, minimum 1 bucket, load factor 4.0, growth factor 2.0, one empty bucket.
    PRIMITIVE_HASH_OF_()
        : ItemCount(0), MinimumBucketCount(1), LoadFactor(4.0f), GrowthFactor(2.0f), BucketArray(new BUCKETS)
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
        return BucketArray->GetBucketIndex(KEY_HASH::GetHashCode(key));
    }

    // Grows when needed, then links the node at the head of its bucket.
    void Insert(NODE *node)
    {
        GrowIfNeeded();
        const UINT32 hash_code = KEY_HASH::GetHashCode(node->GetKey());
        node->SetHashCode(hash_code);
        const INT32 bucket_index = BucketArray->GetBucketIndex(hash_code);
        NODE_REF &head = (*BucketArray)[bucket_index];
        node->GetNextNode() = head.Get();
        head = node;
        ++ItemCount;
        if (BUCKET_LINE *line = BucketArray->GetLine(bucket_index))
        {
            for (INT32 position = BUCKET_LINE::NODE_COUNT - 1; position > 0; --position)
            {
                line->HashCodes[position] = line->HashCodes[position - 1];
                line->Nodes[position] = line->Nodes[position - 1];
            }
            line->HashCodes[0] = hash_code;
            line->Nodes[0] = node;
            ++line->ChainCount;
        }
    }
    // Grows when needed, then links the node after the last node of its bucket, so that
    // chains read back in their stored order.
    void Append(NODE *node)
    {
        GrowIfNeeded();
        const UINT32 hash_code = KEY_HASH::GetHashCode(node->GetKey());
        node->SetHashCode(hash_code);
        const INT32 bucket_index = BucketArray->GetBucketIndex(hash_code);
        NODE_REF *link = &(*BucketArray)[bucket_index];
        while (!link->IsNull())
            link = &(*link)->GetNextNode();
        *link = node;
        ++ItemCount;
        if (BUCKET_LINE *line = BucketArray->GetLine(bucket_index))
        {
            if (line->ChainCount < BUCKET_LINE::NODE_COUNT)
            {
                line->HashCodes[line->ChainCount] = hash_code;
                line->Nodes[line->ChainCount] = node;
            }
            ++line->ChainCount;
        }
    }
    // Finds the first node of the key's chain whose key equals the key: true with a reference
    // to it, else false with an empty reference.
    bool FindNode(const KEY &key, NODE_REF &found_node) const
    {
        // A node the chain holds is alive: it is taken without the dead check.
        found_node.AssignLiving(FindFirstNode(key));
        return !found_node.IsNull();
    }
    // Returns the first node of the key's chain whose key equals the key, null when none has it;
    // the address holds no reference, and lasts while the node stays in the table.
    NODE *FindNodeAddress(const KEY &key) const { return FindFirstNode(key); }
    // Tells whether a node has the key.
    bool HasKey(const KEY &key) const { return FindFirstNode(key) != nullptr; }
    // Unlinks and releases the first node whose key equals the key; nothing when none has it.
    void RemoveItem(const KEY &key)
    {
        const UINT32 hash_code = KEY_HASH::GetHashCode(key);
        const INT32 bucket_index = BucketArray->GetBucketIndex(hash_code);
        NODE_REF *link = &(*BucketArray)[bucket_index];
        BUCKET_LINE *line = BucketArray->GetLine(bucket_index);
        INT32 line_position = NO_INDEX;
        if (line != nullptr)
        {
            // The line gives the node and its predecessor; past the line, the chain is walked.
            line_position = FindLinePosition(*line, hash_code, key);
            if (line_position > 0)
                link = &line->Nodes[line_position - 1]->GetNextNode();
            else if (line_position < 0)
            {
                if (line->ChainCount <= BUCKET_LINE::NODE_COUNT)
                    return;
                link = &line->Nodes[BUCKET_LINE::NODE_COUNT - 1]->GetNextNode();
            }
        }
        if (line_position < 0)
        {
            while (!link->IsNull() &&
                   ((*link)->GetHashCode() != hash_code || !KEY_HASH::IsEqual((*link)->GetKey(), key)))
                link = &(*link)->GetNextNode();
            if (link->IsNull())
                return;
        }
        --ItemCount;
        NODE *node = link->Get();
        // Held here until unlinked and the line is updated, so that its successor is taken over
        // before it can die.
        NODE_REF dying_node;
        if (node->GetCountedObject() == node && node->GetReferenceCount() == 1)
        {
            // Only the chain holds it: the link takes its successor over uncounted, as the
            // node's death would have released it.
            dying_node.Swap(*link);
            link->Swap(node->GetNextNode());
        }
        else
        {
            // A node held elsewhere keeps its successor.
            dying_node = *link;
            *link = dying_node->GetNextNode();
        }
        if (line != nullptr)
            RemoveFromLine(*line, line_position);
    }
    // Releases every node, from the last bucket to the first, and goes back to the minimum
    // bucket count.
    void RemoveAllItems()
    {
        for (INT32 bucket_index = GetBucketCount() - 1; bucket_index >= 0; --bucket_index)
        {
            if (BUCKET_LINE *line = BucketArray->GetLine(bucket_index))
                line->ChainCount = 0;
            ReleaseChain((*BucketArray)[bucket_index]);
        }
        delete BucketArray;
        BucketArray = new BUCKETS;
        BucketArray->SetBucketCount(MinimumBucketCount);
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
            BucketArray->SetBucketCount(bucket_count);
            return;
        }
        BUCKETS *new_bucket_array = new BUCKETS;
        new_bucket_array->BUCKET_ARRAY::SetItemCount(bucket_count);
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
        BucketArray->PrepareLines();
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
    // The bucket array with the lines beside it. Lines are missing only when their room could
    // not be had; the chains are then walked.
    class BUCKETS : public BUCKET_ARRAY
    {
    public:
        BUCKETS() = default;
        BUCKETS(const BUCKETS &) = delete;
        BUCKETS &operator=(const BUCKETS &) = delete;
        ~BUCKETS() override { FreeMemory(LineBlock, 1); }

        // Returns the bucket of the hash code: the code modulo the bucket count.
        INT32 GetBucketIndex(UINT32 hash_code) const
        {
            return INT32(BucketMask != 0 ? hash_code & (BucketMask - 1)
                                         : hash_code % UINT32(this->GetItemCount()));
        }
        // Returns the bucket's line, null when the lines are missing.
        BUCKET_LINE *GetLine(INT32 bucket_index) const
        {
            return Lines != nullptr ? Lines + bucket_index : nullptr;
        }
        // Sets the bucket count, then fills the lines from the chains.
        void SetBucketCount(INT32 bucket_count)
        {
            this->SetItemCount(bucket_count);
            PrepareLines();
        }
        // Makes a line for every bucket and fills it from its chain.
        void PrepareLines()
        {
            constexpr uintptr_t LINE_BYTE_COUNT = sizeof(BUCKET_LINE);
            const INT32 bucket_count = this->GetItemCount();
            const UINT32 count = UINT32(bucket_count);
            BucketMask = count != 0 && (count & (count - 1)) == 0 ? count : 0;
            FreeMemory(LineBlock, 1);
            LineBlock = nullptr;
            Lines = nullptr;
            if (bucket_count == 0)
                return;
            LineBlock = AllocateMemory(size_t(bucket_count + 1) * LINE_BYTE_COUNT, 1);
            if (LineBlock == nullptr)
                return;
            const uintptr_t address = reinterpret_cast<uintptr_t>(LineBlock);
            Lines = reinterpret_cast<BUCKET_LINE *>((address + LINE_BYTE_COUNT - 1) & ~(LINE_BYTE_COUNT - 1));
            for (INT32 bucket_index = 0; bucket_index < bucket_count; ++bucket_index)
            {
                BUCKET_LINE &line = Lines[bucket_index];
                line = BUCKET_LINE{};
                for (NODE *node = (*this)[bucket_index].Get(); node != nullptr;
                     node = node->GetNextNode().Get())
                {
                    if (line.ChainCount < BUCKET_LINE::NODE_COUNT)
                    {
                        line.HashCodes[line.ChainCount] = node->GetHashCode();
                        line.Nodes[line.ChainCount] = node;
                    }
                    ++line.ChainCount;
                }
            }
        }

    private:
        void *LineBlock = nullptr;
        BUCKET_LINE *Lines = nullptr;
        // The bucket count when it is a power of two, else 0.
        UINT32 BucketMask = 0;
    };
    static_assert(sizeof(BUCKET_LINE) == 64);

    // Returns the position in the line of the first node with the key, else NO_INDEX.
    static INT32 FindLinePosition(const BUCKET_LINE &line, UINT32 hash_code, const KEY &key)
    {
        const INT32 held_count =
            line.ChainCount < BUCKET_LINE::NODE_COUNT ? line.ChainCount : BUCKET_LINE::NODE_COUNT;
        UINT32 matches = 0;
        for (INT32 position = 0; position < BUCKET_LINE::NODE_COUNT; ++position)
            matches |= UINT32(line.HashCodes[position] == hash_code) << position;
        for (matches &= (1u << held_count) - 1; matches != 0; matches &= matches - 1)
        {
            const INT32 position = std::countr_zero(matches);
            if (KEY_HASH::IsEqual(line.Nodes[position]->GetKey(), key))
                return position;
        }
        return NO_INDEX;
    }
    // Takes the node at the position out of the line, after its chain dropped it; a position of
    // NO_INDEX is a node past the line.
    static void RemoveFromLine(BUCKET_LINE &line, INT32 line_position)
    {
        --line.ChainCount;
        if (line_position < 0)
            return;
        for (INT32 position = line_position; position < BUCKET_LINE::NODE_COUNT - 1; ++position)
        {
            line.HashCodes[position] = line.HashCodes[position + 1];
            line.Nodes[position] = line.Nodes[position + 1];
        }
        constexpr INT32 LAST = BUCKET_LINE::NODE_COUNT - 1;
        if (line.ChainCount > LAST)
        {
            NODE *node = line.Nodes[LAST - 1]->GetNextNode().Get();
            line.HashCodes[LAST] = node->GetHashCode();
            line.Nodes[LAST] = node;
        }
    }
    // The keys are compared only where the kept hash codes are equal.
    NODE *FindFirstNode(const KEY &key) const
    {
        const UINT32 hash_code = KEY_HASH::GetHashCode(key);
        const INT32 bucket_index = BucketArray->GetBucketIndex(hash_code);
        // The bucket itself is read only when there is no line to answer.
        NODE *node;
        if (const BUCKET_LINE *line = BucketArray->GetLine(bucket_index))
        {
            const INT32 line_position = FindLinePosition(*line, hash_code, key);
            if (line_position >= 0)
                return line->Nodes[line_position];
            if (line->ChainCount <= BUCKET_LINE::NODE_COUNT)
                return nullptr;
            node = line->Nodes[BUCKET_LINE::NODE_COUNT - 1]->GetNextNode().Get();
        }
        else
            node = GetBucketHead(bucket_index);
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
    BUCKETS *BucketArray;
};
