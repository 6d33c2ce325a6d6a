#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"

// A position in a hash table walk: weak links to the table and to the current node, and the
// index of the current bucket (NO_INDEX when the iterator is empty). The links keep neither
// the table nor the node alive; one that is destroyed during the walk reads as gone.
class PRIMITIVE_HASH_ITERATOR
{
public:
    // An empty iterator.
    PRIMITIVE_HASH_ITERATOR() : BucketIndex(NO_INDEX) {}

    // Drops both links and empties the iterator.
    void Reset();
    // Tells whether the iterator stands on no node.
    bool IsEmpty() const { return BucketIndex == NO_INDEX; }
    // Returns the index of the current bucket, NO_INDEX when empty.
    INT32 GetBucketIndex() const { return BucketIndex; }
    // Returns the current node while it lives, else null.
    META_COUNTED_OBJECT *GetNode() const { return Node.Get(); }
    // Returns the table walked while it lives, else null.
    META_COUNTED_OBJECT *GetTable() const { return Table.Get(); }
    // Places the iterator on the node of the bucket of the table.
    void Place(META_COUNTED_OBJECT *table, INT32 bucket_index, META_COUNTED_OBJECT *node);

private:
    COUNTED_LINK_TO_<META_COUNTED_OBJECT> Table;
    INT32 BucketIndex;
    COUNTED_LINK_TO_<META_COUNTED_OBJECT> Node;
};
