#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_static_box_tree.h"
#include "KERNEL/COMMON/SPATIAL/spatial_reference.h"

class GEOMETRIC_PLANE_FRUSTUM;
class SPATIAL_STATIC_CLUSTER_TABLE;

// A zone's index of its clusters: a static box tree whose primitives are the clusters of
// StaticClusterTable. A tree read from a stream must be a tree over that table: every child after
// its parent in the node table, every leaf's primitives within the index table and every index
// naming a cluster; any other is refused with an error.
class SPATIAL_STATIC_CLUSTER_BOX_TREE : public GEOMETRIC_STATIC_BOX_TREE
{
public:
    SPATIAL_STATIC_CLUSTER_REF_ARRAY StaticClusterTable;

    // No node, no cluster.
    SPATIAL_STATIC_CLUSTER_BOX_TREE();
    SPATIAL_STATIC_CLUSTER_BOX_TREE(const SPATIAL_STATIC_CLUSTER_BOX_TREE &) = delete;
    SPATIAL_STATIC_CLUSTER_BOX_TREE &operator=(const SPATIAL_STATIC_CLUSTER_BOX_TREE &) = delete;

    // The closest hit of the segment on the clusters whose boxes it overlaps, asked of the
    // clusters themselves; on equal distances the earlier cluster stays.
    bool FindClosestHit(MATH_VECTOR_3 &point, REAL32 &distance,
                        const GEOMETRIC_SEGMENT &segment) const override;
    // The same through the clusters' query with normal.
    bool FindClosestHitWithNormal(MATH_VECTOR_3 &point, REAL32 &distance, MATH_VECTOR_3 &normal,
                                  const GEOMETRIC_SEGMENT &segment) const override;
    // Returns the number of clusters.
    INT32 GetPrimitiveCount() const override { return StaticClusterTable.GetItemCount(); }
    // box = the union of the boxes of the clusters at positions [start, start + count) of the
    // index table, the empty box for none; true.
    bool GetPrimitiveRangeBox(GEOMETRIC_BOX &box, INT32 start, INT32 count) const override;
    // Returns the centre of the cluster's box on the axis.
    REAL32 GetPrimitiveCenter(INT32 primitive_index, INT32 axis) const override;

    // Links the clusters that pass the frustum, once per stamp, at the head of the set's current
    // entry list; a node whose box fails hides its subtree.
    void CollectVisibleClusters(SPATIAL_STATIC_CLUSTER_TABLE &set, const GEOMETRIC_PLANE_FRUSTUM &frustum,
                                UINT32 stamp);
    // Tells whether the tree has its root node.
    bool HasRootNode() const { return NodeTable.GetItemCount() > 0; }
    // Returns the box of the root node; the tree must have one.
    const GEOMETRIC_BOX &GetRootBox() const { return NodeTable[0].BoundingVolume; }
    // Gives the union of the clusters' boxes and answers whether there is a cluster.
    bool GetClusterBox(GEOMETRIC_BOX &box) const;
    // Tells whether the nodes and indices form a tree over the cluster table (see above).
    bool IsWellFormed() const;

    META_DECLARE_CLASS()
    // Adds StaticClusterTable.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // The walks of CollectVisibleClusters and of the two queries, from a node.
    void CollectNode(SPATIAL_STATIC_CLUSTER_TABLE &set, const GEOMETRIC_PLANE_FRUSTUM &frustum, UINT32 stamp,
                     INT32 node_index);
    bool FindNodeHit(MATH_VECTOR_3 &point, REAL32 &distance, MATH_VECTOR_3 *normal,
                     const GEOMETRIC_SEGMENT &segment, INT32 node_index) const;
    // Returns the cluster at the position of the index table.
    SPATIAL_STATIC_CLUSTER *GetCluster(INT32 position) const
    {
        return StaticClusterTable[PrimitiveIndexTable[position]].Get();
    }
};
