/*
 * Files render nodes into buckets by shader identifier and walks them in order through the table's
 * own iterator. GetFirstNode starts a walk and GetNextNode continues it from the state kept in
 * Iterator, so a table carries one walk at a time.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_opaque_node_table.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_OPAQUE_NODE_TABLE::GRAPHIC_OPAQUE_NODE_TABLE()
{
    Iterator.BucketArray = &BucketArray;
    Iterator.LinkSlot = LinkSlot;
    CheckFirstConstruction(this);
}

GRAPHIC_RENDER_NODE *GRAPHIC_OPAQUE_NODE_TABLE::GetFirstNode()
{
    return Iterator.GetFirstNode(*this, &IsBefore);
}

GRAPHIC_RENDER_NODE *GRAPHIC_OPAQUE_NODE_TABLE::GetNextNode()
{
    return Iterator.GetNextNode(&IsBefore);
}

void GRAPHIC_OPAQUE_NODE_TABLE::InsertNode(GRAPHIC_RENDER_NODE &node)
{
    if (BucketCount <= 0)
        return;
    // Identifiers are positive; a negative one is kept inside the buckets all the same.
    INT32 bucket_index = node.ShaderIdentifier % BucketCount;
    // The remainder takes the sign of the identifier: with 8 buckets, -3 gives -3, which becomes
    // bucket 5.
    if (bucket_index < 0)
        bucket_index += BucketCount;
    PushNode(bucket_index, node);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_OPAQUE_NODE_TABLE)

void GRAPHIC_OPAQUE_NODE_TABLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_OPAQUE_NODE_TABLE", sizeof(GRAPHIC_OPAQUE_NODE_TABLE),
                        GRAPHIC_RENDER_NODE_TABLE::GetStaticMetaType());
}
