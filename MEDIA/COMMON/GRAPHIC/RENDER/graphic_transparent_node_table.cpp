/*
 * Files render nodes into buckets by their depth from the camera and walks them through an
 * iterator that orders them with IsBefore. GetNextNode takes no table, so it depends on the walk
 * that GetFirstNode began.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_transparent_node_table.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include <cmath>

GRAPHIC_TRANSPARENT_NODE_TABLE::GRAPHIC_TRANSPARENT_NODE_TABLE()
{
    // The iterator holds the address of this object's own bucket array, so it is tied to this
    // object.
    Iterator.BucketArray = &BucketArray;
    Iterator.LinkSlot = LinkSlot;
    CheckFirstConstruction(this);
}

GRAPHIC_RENDER_NODE *GRAPHIC_TRANSPARENT_NODE_TABLE::GetFirstNode()
{
    return Iterator.GetFirstNode(*this, &IsBefore);
}

GRAPHIC_RENDER_NODE *GRAPHIC_TRANSPARENT_NODE_TABLE::GetNextNode()
{
    return Iterator.GetNextNode(&IsBefore);
}

void GRAPHIC_TRANSPARENT_NODE_TABLE::InsertNode(GRAPHIC_RENDER_NODE &node)
{
    if (BucketCount <= 0)
        return;
    INT32 bucket_index = 0;
    const REAL32 place = (node.DepthFromCamera - NearestDepth) / (FarthestDepth - NearestDepth);
    // With equal depths the division above yields an infinity or a NaN, and the node stays in
    // bucket 0.
    if (NearestDepth != FarthestDepth && std::isfinite(place))
    {
        const REAL32 rounded = place > -0.5f ? place + 0.5f : place - 0.5f;
        // The limit is compared as a float, because converting a value too large for the integer
        // would be undefined.
        if (rounded >= REAL32(BucketCount))
            bucket_index = BucketCount - 1;
        else if (rounded > 0.0f)
            bucket_index = INT32(rounded);
    }
    PushNode(bucket_index, node);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_TRANSPARENT_NODE_TABLE)

void GRAPHIC_TRANSPARENT_NODE_TABLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_TRANSPARENT_NODE_TABLE", sizeof(GRAPHIC_TRANSPARENT_NODE_TABLE),
                        GRAPHIC_RENDER_NODE_TABLE::GetStaticMetaType());
}
