#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_node.h"

// A table of render nodes for one frame: buckets of intrusive chains, each node chained through
// the table's own link slot, so that adding a node allocates nothing and one node may sit in
// up to GRAPHIC_RENDER_NODE::LINK_SLOT_COUNT tables at once. The table does not own its nodes.
class GRAPHIC_RENDER_NODE_TABLE : public META_OBJECT
{
public:
    INT32 BucketCount;
    // The head of each bucket's chain, null for an empty bucket.
    PRIMITIVE_PLAIN_ARRAY_OF_<GRAPHIC_RENDER_NODE *> BucketArray;
    // The depth range over which the transparent table spreads its buckets.
    REAL32 NearestDepth;
    REAL32 FarthestDepth;
    // The nodes added since the last clear.
    INT32 NodeCount;
    // The link slot the table chains its nodes through; NO_LINK_SLOT when none was free.
    INT32 LinkSlot;

    // The link slot of a table made while all were taken.
    static constexpr INT32 NO_LINK_SLOT = -1;

    // No bucket, no node, an empty depth range, a link slot of the process-wide dispenser; when
    // none is free the failure is reported and the table refuses every node.
    GRAPHIC_RENDER_NODE_TABLE();
    GRAPHIC_RENDER_NODE_TABLE(const GRAPHIC_RENDER_NODE_TABLE &) = delete;
    GRAPHIC_RENDER_NODE_TABLE &operator=(const GRAPHIC_RENDER_NODE_TABLE &) = delete;
    // Gives the link slot back.
    ~GRAPHIC_RENDER_NODE_TABLE() override;

    // Returns the number of nodes added since the last clear.
    virtual INT32 GetNodeCount() const { return NodeCount; }
    // Returns the head of a bucket's chain, null when it is empty.
    virtual GRAPHIC_RENDER_NODE *GetBucket(INT32 bucket_index) const { return BucketArray[bucket_index]; }
    // Starts an iteration and returns its first node; null here.
    virtual GRAPHIC_RENDER_NODE *GetFirstNode() { return nullptr; }
    // Returns the next node of the iteration; null here.
    virtual GRAPHIC_RENDER_NODE *GetNextNode() { return nullptr; }

    // Empties the table and gives it the number of buckets.
    void SetBucketCount(INT32 bucket_count);
    // Empties every bucket; the nodes keep their links.
    void Clear();
    // Pushes the node in front of the bucket's chain; refused (reported) without a link slot.
    void PushNode(INT32 bucket_index, GRAPHIC_RENDER_NODE &node);

    // Returns the number of link slots still free in the process.
    static INT32 GetFreeLinkSlotCount();

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the table is never stored.
    static void RegisterMetaMembers(META_TYPE &) {}
};
