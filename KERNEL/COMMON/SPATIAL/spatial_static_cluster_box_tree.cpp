#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_box_tree.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_intersection.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_plane_frustum.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_segment.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SPATIAL/spatial_hit.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_table.h"

#include <algorithm>

namespace
{
// Grows the box to hold the other.
void AddBox(GEOMETRIC_BOX &box, const GEOMETRIC_BOX &other)
{
    for (INT32 axis = 0; axis < 3; ++axis)
    {
        box.Minimum[axis] = std::min(box.Minimum[axis], other.Minimum[axis]);
        box.Maximum[axis] = std::max(box.Maximum[axis], other.Maximum[axis]);
    }
}

// A tree read from a stream must be one the walks can follow.
class SPATIAL_STATIC_CLUSTER_BOX_TREE_TYPE : public META_TYPE
{
public:
    void EndSerialize(void *address) const override
    {
        if (!static_cast<const SPATIAL_STATIC_CLUSTER_BOX_TREE *>(address)->IsWellFormed())
            RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad cluster box tree");
    }
};
} // namespace

SPATIAL_STATIC_CLUSTER_BOX_TREE::SPATIAL_STATIC_CLUSTER_BOX_TREE()
{
    CheckFirstConstruction(this);
}

bool SPATIAL_STATIC_CLUSTER_BOX_TREE::FindClosestHit(MATH_VECTOR_3 &point, REAL32 &distance,
                                                     const GEOMETRIC_SEGMENT &segment) const
{
    return HasRootNode() && FindNodeHit(point, distance, nullptr, segment, 0);
}

bool SPATIAL_STATIC_CLUSTER_BOX_TREE::FindClosestHitWithNormal(MATH_VECTOR_3 &point, REAL32 &distance,
                                                               MATH_VECTOR_3 &normal,
                                                               const GEOMETRIC_SEGMENT &segment) const
{
    return HasRootNode() && FindNodeHit(point, distance, &normal, segment, 0);
}

bool SPATIAL_STATIC_CLUSTER_BOX_TREE::GetPrimitiveRangeBox(GEOMETRIC_BOX &box, INT32 start, INT32 count) const
{
    box = GEOMETRIC_BOX::Empty;
    for (INT32 position = start; position < start + count; ++position)
        AddBox(box, GetCluster(position)->BoundingBox);
    return true;
}

REAL32 SPATIAL_STATIC_CLUSTER_BOX_TREE::GetPrimitiveCenter(INT32 primitive_index, INT32 axis) const
{
    const GEOMETRIC_BOX &box = StaticClusterTable[primitive_index]->BoundingBox;
    return (box.Minimum[axis] + box.Maximum[axis]) / 2.0f;
}

void SPATIAL_STATIC_CLUSTER_BOX_TREE::CollectVisibleClusters(SPATIAL_STATIC_CLUSTER_TABLE &set,
                                                             const GEOMETRIC_PLANE_FRUSTUM &frustum,
                                                             UINT32 stamp)
{
    if (HasRootNode())
        CollectNode(set, frustum, stamp, 0);
}

void SPATIAL_STATIC_CLUSTER_BOX_TREE::CollectNode(SPATIAL_STATIC_CLUSTER_TABLE &set,
                                                  const GEOMETRIC_PLANE_FRUSTUM &frustum, UINT32 stamp,
                                                  INT32 node_index)
{
    const GEOMETRIC_STATIC_BOX_TREE_NODE &node = NodeTable[node_index];
    if (!frustum.IntersectsBox(node.BoundingVolume))
        return;
    if (node.IsLeaf())
    {
        const INT32 end = node.TreePrimitiveIndexTableStartIndex + node.TreePrimitiveIndexTableIndexCount;
        for (INT32 position = node.TreePrimitiveIndexTableStartIndex; position < end; ++position)
        {
            SPATIAL_STATIC_CLUSTER &cluster = *GetCluster(position);
            if (!frustum.IntersectsBox(cluster.BoundingBox) || cluster.VisitStamp == stamp)
                continue;
            cluster.VisitStamp = stamp;
            set.AddCluster(cluster);
        }
        return;
    }
    if (node.PositiveChildNodeIndex != NO_INDEX)
        CollectNode(set, frustum, stamp, node.PositiveChildNodeIndex);
    if (node.NegativeChildNodeIndex != NO_INDEX)
        CollectNode(set, frustum, stamp, node.NegativeChildNodeIndex);
}

bool SPATIAL_STATIC_CLUSTER_BOX_TREE::FindNodeHit(MATH_VECTOR_3 &point, REAL32 &distance,
                                                  MATH_VECTOR_3 *normal, const GEOMETRIC_SEGMENT &segment,
                                                  INT32 node_index) const
{
    const GEOMETRIC_STATIC_BOX_TREE_NODE &node = NodeTable[node_index];
    if (!SegmentIntersectsBox(segment, node.BoundingVolume))
        return false;
    if (node.IsLeaf())
    {
        bool it_hits = false;
        distance = SPATIAL_HIT::NO_DISTANCE;
        const INT32 end = node.TreePrimitiveIndexTableStartIndex + node.TreePrimitiveIndexTableIndexCount;
        for (INT32 position = node.TreePrimitiveIndexTableStartIndex; position < end; ++position)
        {
            const SPATIAL_STATIC_CLUSTER &cluster = *GetCluster(position);
            if (!SegmentIntersectsBox(segment, cluster.BoundingBox))
                continue;
            MATH_VECTOR_3 hit_point;
            MATH_VECTOR_3 hit_normal;
            REAL32 hit_distance = 0.0f;
            const bool it_hit = normal != nullptr ? cluster.FindClosestHitWithNormal(hit_point, hit_distance,
                                                                                     hit_normal, segment)
                                                  : cluster.FindClosestHit(hit_point, hit_distance, segment);
            if (!it_hit)
                continue;
            it_hits = true;
            if (hit_distance < distance)
            {
                point = hit_point;
                distance = hit_distance;
                if (normal != nullptr)
                    *normal = hit_normal;
            }
        }
        return it_hits;
    }
    // A missing child answers no hit.
    MATH_VECTOR_3 first_point, second_point, first_normal, second_normal;
    REAL32 first_distance = 0.0f;
    REAL32 second_distance = 0.0f;
    const bool first_hits =
        node.PositiveChildNodeIndex != NO_INDEX &&
        FindNodeHit(first_point, first_distance, normal != nullptr ? &first_normal : nullptr, segment,
                    node.PositiveChildNodeIndex);
    const bool second_hits =
        node.NegativeChildNodeIndex != NO_INDEX &&
        FindNodeHit(second_point, second_distance, normal != nullptr ? &second_normal : nullptr, segment,
                    node.NegativeChildNodeIndex);
    const bool it_takes_first = first_hits && (!second_hits || second_distance > first_distance);
    if (it_takes_first)
    {
        point = first_point;
        distance = first_distance;
        if (normal != nullptr)
            *normal = first_normal;
    }
    else if (second_hits)
    {
        point = second_point;
        distance = second_distance;
        if (normal != nullptr)
            *normal = second_normal;
    }
    return first_hits || second_hits;
}

bool SPATIAL_STATIC_CLUSTER_BOX_TREE::GetClusterBox(GEOMETRIC_BOX &box) const
{
    box = GEOMETRIC_BOX::Empty;
    bool it_has_cluster = false;
    for (INT32 index = 0; index < StaticClusterTable.GetItemCount(); ++index)
    {
        if (const SPATIAL_STATIC_CLUSTER *cluster = StaticClusterTable[index].Get())
        {
            AddBox(box, cluster->BoundingBox);
            it_has_cluster = true;
        }
    }
    return it_has_cluster;
}

bool SPATIAL_STATIC_CLUSTER_BOX_TREE::IsWellFormed() const
{
    const INT32 node_count = NodeTable.GetItemCount();
    const INT32 position_count = PrimitiveIndexTable.GetItemCount();
    const INT32 cluster_count = StaticClusterTable.GetItemCount();
    for (INT32 position = 0; position < position_count; ++position)
    {
        const INT32 index = PrimitiveIndexTable[position];
        if (index < 0 || index >= cluster_count || StaticClusterTable[index].IsNull())
            return false;
    }
    for (INT32 node_index = 0; node_index < node_count; ++node_index)
    {
        const GEOMETRIC_STATIC_BOX_TREE_NODE &node = NodeTable[node_index];
        if (node.IsLeaf())
        {
            const INT32 start = node.TreePrimitiveIndexTableStartIndex;
            const INT32 count = node.TreePrimitiveIndexTableIndexCount;
            if (start < 0 || count < 0 || start > position_count || count > position_count - start)
                return false;
            continue;
        }
        // Children come after their parent: the walks down the tree end.
        for (const INT32 child : {node.PositiveChildNodeIndex, node.NegativeChildNodeIndex})
        {
            if (child != NO_INDEX && (child <= node_index || child >= node_count))
                return false;
        }
    }
    return true;
}

META_DEFINE_CLASS_BUILDER(
    SPATIAL_STATIC_CLUSTER_BOX_TREE,
    META_CLASS_TYPE_OF_<SPATIAL_STATIC_CLUSTER_BOX_TREE, SPATIAL_STATIC_CLUSTER_BOX_TREE_TYPE>)

void SPATIAL_STATIC_CLUSTER_BOX_TREE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SPATIAL_STATIC_CLUSTER_BOX_TREE", sizeof(SPATIAL_STATIC_CLUSTER_BOX_TREE),
                        GEOMETRIC_STATIC_BOX_TREE::GetStaticMetaType());
}

void SPATIAL_STATIC_CLUSTER_BOX_TREE::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute(
        "StaticClusterTable", META_FIELD_OFFSET(SPATIAL_STATIC_CLUSTER_BOX_TREE, StaticClusterTable),
        SPATIAL_STATIC_CLUSTER_REF_ARRAY::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
