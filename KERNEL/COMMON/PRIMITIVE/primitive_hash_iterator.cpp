/*
 * Sets or clears a walk's links together with its bucket index, since emptiness is judged by the
 * index alone.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_iterator.h"

void PRIMITIVE_HASH_ITERATOR::Reset()
{
    Table.Reset();
    Node.Reset();
    BucketIndex = NO_INDEX;
}

void PRIMITIVE_HASH_ITERATOR::Place(META_COUNTED_OBJECT *table, INT32 bucket_index, META_COUNTED_OBJECT *node)
{
    Table = table;
    Node = node;
    BucketIndex = bucket_index;
}
