/*
 * Builds a binary tree of boxes over numbered primitives and answers which of them may meet a
 * sphere, ray or segment. Build fills PrimitiveIndexTable with all primitive numbers, and every
 * node owns a contiguous range of it; a split reorders that range and divides it between two
 * children. Queries walk down from a node, skip boxes that miss and append the ranges of the nodes
 * they accept. The results are candidates chosen by box, not exact hits. During a build NodeCount
 * counts the nodes in use, while NodeTable may hold spare ones.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_static_box_tree.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_intersection.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_ray.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_segment.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_sphere.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_tree_type_of_.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_array.h"

#include <initializer_list>
#include <utility>

namespace
{
// The first block size serves a newly constructed tree, the second a built one. The last two set
// how many nodes a build starts with and how many it adds when they run out.
constexpr INT32 CONSTRUCTED_BLOCK_NODE_COUNT = 51;
constexpr INT32 BUILT_BLOCK_NODE_COUNT = 200;
constexpr INT32 FIRST_NODE_COUNT = 10;
constexpr INT32 NODE_COUNT_STEP = 100;

// Sums the squared gap on each axis, which is zero between the bounds: for a box from 0 to 2 on
// each axis and the point (5,1,-1) it is 9 + 0 + 1 = 10.
REAL32 GetSquareDistanceToBox(const MATH_VECTOR_3 &point, const GEOMETRIC_BOX &box)
{
    REAL32 square_distance = 0.0f;
    for (INT32 axis = 0; axis < 3; ++axis)
    {
        REAL32 difference = 0.0f;
        if (point[axis] < box.Minimum[axis])
            difference = box.Minimum[axis] - point[axis];
        else if (point[axis] > box.Maximum[axis])
            difference = point[axis] - box.Maximum[axis];
        square_distance += difference * difference;
    }
    return square_distance;
}

// The squared distance from the point to the box corner farthest from it.
REAL32 GetSquareDistanceToFarthestCorner(const MATH_VECTOR_3 &point, const GEOMETRIC_BOX &box)
{
    REAL32 square_distance = 0.0f;
    for (INT32 axis = 0; axis < 3; ++axis)
    {
        const REAL32 to_minimum = point[axis] - box.Minimum[axis];
        const REAL32 to_maximum = box.Maximum[axis] - point[axis];
        // Outside the box one of the two is negative, and the larger still reaches the far side: 5
        // against bounds 0 and 2 gives 5 and -3, so 5.
        const REAL32 difference = to_minimum > to_maximum ? to_minimum : to_maximum;
        square_distance += difference * difference;
    }
    return square_distance;
}
} // namespace

// A bubble sort of three axis numbers; the half extents (1,3,2) give 1, 2, 0. Equal extents keep
// the lower axis first.
void GetAxesByDecreasingExtent(INT32 (&axis_table)[3], const MATH_VECTOR_3 &half_extent)
{
    axis_table[0] = 0;
    axis_table[1] = 1;
    axis_table[2] = 2;
    for (INT32 pass = 0; pass < 2; ++pass)
        for (INT32 position = 0; position < 2 - pass; ++position)
            if (half_extent[axis_table[position + 1]] > half_extent[axis_table[position]])
                std::swap(axis_table[position], axis_table[position + 1]);
}

// By default a leaf aims at one primitive and its size is unlimited.
GEOMETRIC_STATIC_BOX_TREE::GEOMETRIC_STATIC_BOX_TREE()
    : NodeCount(0), MaximumLeafPrimitiveCount(1), MaximumLeafSize(MATH_VECTOR_3::Maximum),
      BuildFlags(GEOMETRIC_STATIC_BOX_TREE_FLAG_Default)
{
    NodeTable.SetBlockItemCount(CONSTRUCTED_BLOCK_NODE_COUNT);
    CheckFirstConstruction(this);
}

GEOMETRIC_STATIC_BOX_TREE::GEOMETRIC_STATIC_BOX_TREE(const GEOMETRIC_STATIC_BOX_TREE &other)
    : META_OBJECT(other), NodeTable(other.NodeTable), NodeCount(other.NodeCount),
      PrimitiveIndexTable(other.PrimitiveIndexTable),
      MaximumLeafPrimitiveCount(other.MaximumLeafPrimitiveCount), MaximumLeafSize(other.MaximumLeafSize),
      BuildFlags(other.BuildFlags)
{
    CheckFirstConstruction(this);
}

bool GEOMETRIC_STATIC_BOX_TREE::FindClosestHit(MATH_VECTOR_3 &, REAL32 &, const GEOMETRIC_SEGMENT &) const
{
    return false;
}

bool GEOMETRIC_STATIC_BOX_TREE::FindClosestHitWithNormal(MATH_VECTOR_3 &, REAL32 &, MATH_VECTOR_3 &,
                                                         const GEOMETRIC_SEGMENT &) const
{
    return false;
}

// Leaves the box untouched and reports no result.
bool GEOMETRIC_STATIC_BOX_TREE::GetPrimitiveRangeBox(GEOMETRIC_BOX &, INT32, INT32) const
{
    return false;
}

// With this constant centre a partition puts all primitives on the same side.
REAL32 GEOMETRIC_STATIC_BOX_TREE::GetPrimitiveCenter(INT32, INT32) const
{
    return 0.0f;
}

// Discards the old tree and builds a new one from the current primitives. Without primitives both
// tables end up empty and the result is false.
bool GEOMETRIC_STATIC_BOX_TREE::Build()
{
    NodeCount = 0;
    NodeTable.SetItemCount(0);
    const INT32 primitive_count = GetPrimitiveCount();
    if (primitive_count <= 0)
    {
        PrimitiveIndexTable.SetItemCount(0);
        return false;
    }
    PrimitiveIndexTable.SetItemCount(primitive_count);
    // Starts from the identity order; later splits only permute these numbers, so each primitive
    // stays in the table exactly once.
    for (INT32 position = 0; position < primitive_count; ++position)
        PrimitiveIndexTable[position] = position;
    NodeTable.SetBlockItemCount(BUILT_BLOCK_NODE_COUNT);
    NodeTable.SetItemCount(FIRST_NODE_COUNT);
    // The root is counted before BuildNode runs, since AddNodePair hands out nodes from NodeCount
    // on and would otherwise give the root away as a child.
    NodeCount = 1;
    NodeTable[0].TreePrimitiveIndexTableStartIndex = 0;
    NodeTable[0].TreePrimitiveIndexTableIndexCount = primitive_count;
    BuildNode(0);
    // Drops the spare nodes, so that the table holds just the nodes in use.
    NodeTable.SetItemCount(NodeCount);
    return true;
}

// Recurses into the positive child and loops on the negative one, so a long chain of negative
// children costs no stack. Working on one child cannot disturb the other, because their index
// ranges do not overlap.
void GEOMETRIC_STATIC_BOX_TREE::BuildNode(INT32 node_index)
{
    while (node_index != NO_INDEX)
    {
        GEOMETRIC_STATIC_BOX_TREE_NODE &node = NodeTable[node_index];
        // The box must be known before the split, which takes its extents and middle from it.
        GetPrimitiveRangeBox(node.BoundingVolume, node.TreePrimitiveIndexTableStartIndex,
                             node.TreePrimitiveIndexTableIndexCount);
        SplitNode(node_index);
        // Nodes live in blocks that never move: the reference outlives the growth of the table.
        if (node.PositiveChildNodeIndex != NO_INDEX)
            BuildNode(node.PositiveChildNodeIndex);
        node_index = node.NegativeChildNodeIndex;
    }
}

// Divides the node's range between two new children and returns true, or returns false and leaves
// a leaf. Child indices are written only on success, so an unsplit node must already hold NO_INDEX
// in both.
bool GEOMETRIC_STATIC_BOX_TREE::SplitNode(INT32 node_index)
{
    GEOMETRIC_STATIC_BOX_TREE_NODE &node = NodeTable[node_index];
    const INT32 count = node.TreePrimitiveIndexTableIndexCount;
    const GEOMETRIC_BOX &box = node.BoundingVolume;
    if (count == 1)
        return false;
    // A node within the count limit stays a leaf unless size limits are on and its box exceeds one
    // of them.
    if (count <= MaximumLeafPrimitiveCount)
    {
        const MATH_VECTOR_3 extent = box.Maximum - box.Minimum;
        if ((BuildFlags & GEOMETRIC_STATIC_BOX_TREE_FLAG_SizeLimits) == 0 ||
            (extent.X <= MaximumLeafSize.X && extent.Y <= MaximumLeafSize.Y && extent.Z <= MaximumLeafSize.Z))
            return false;
    }
    const MATH_VECTOR_3 half_extent = (box.Maximum - box.Minimum) * 0.5f;
    INT32 positive_count = 0;
    // The flags are tried in this order and the first one set decides. With only ByCount no
    // partition is made, positive_count stays 0, and the split depends on the halving below.
    if ((BuildFlags & GEOMETRIC_STATIC_BOX_TREE_FLAG_LargestAxis) != 0)
    {
        INT32 axis = half_extent.X < half_extent.Y ? 1 : 0;
        if (half_extent.Z > half_extent[axis])
            axis = 2;
        positive_count = PartitionNode(node_index, axis);
    }
    else if ((BuildFlags & GEOMETRIC_STATIC_BOX_TREE_FLAG_MostBalancedAxis) != 0)
    {
        REAL32 score_table[3];
        for (INT32 axis = 0; axis < 3; ++axis)
        {
            // Scores how far the share of positive primitives is from one half: 6 of 8 gives 0.25²
            // = 0.0625, 4 of 8 gives 0. Lower is better.
            const REAL32 balance = REAL32(PartitionNode(node_index, axis)) / REAL32(count) - 0.5f;
            score_table[axis] = balance * balance;
        }
        INT32 axis = score_table[1] < score_table[0] ? 1 : 0;
        if (score_table[2] < score_table[axis])
            axis = 2;
        // The trials for the other axes have reordered the range, so the chosen axis must be
        // partitioned again for its positive primitives to stand in front.
        positive_count = PartitionNode(node_index, axis);
    }
    else if ((BuildFlags & GEOMETRIC_STATIC_BOX_TREE_FLAG_FirstSplittingAxis) != 0)
    {
        INT32 axis_table[3];
        GetAxesByDecreasingExtent(axis_table, half_extent);
        // Stops at the longest axis that puts primitives on both sides. If none does, the last
        // count, 0 or all, leads to the one-sided case below.
        for (const INT32 axis : axis_table)
        {
            positive_count = PartitionNode(node_index, axis);
            if (positive_count != 0 && positive_count != count)
                break;
        }
    }
    else if ((BuildFlags & GEOMETRIC_STATIC_BOX_TREE_FLAG_ByCount) == 0)
        return false;
    if (positive_count == 0 || positive_count == count)
    {
        if ((BuildFlags & GEOMETRIC_STATIC_BOX_TREE_FLAG_HalveWhenOneSided) == 0)
            return false;
        // Halves the range in its present order, whatever the positions. At least two primitives
        // remain here, so neither child is empty: 5 gives 2 and 3.
        positive_count = count / 2;
    }
    const INT32 positive_index = AddNodePair();
    GEOMETRIC_STATIC_BOX_TREE_NODE &positive_node = NodeTable[positive_index];
    GEOMETRIC_STATIC_BOX_TREE_NODE &negative_node = NodeTable[positive_index + 1];
    // The positive child takes the front of the range: start 10, count 5 and 2 positives give 10
    // to 11 and 12 to 14.
    positive_node.TreePrimitiveIndexTableStartIndex = node.TreePrimitiveIndexTableStartIndex;
    positive_node.TreePrimitiveIndexTableIndexCount = positive_count;
    negative_node.TreePrimitiveIndexTableStartIndex = node.TreePrimitiveIndexTableStartIndex + positive_count;
    negative_node.TreePrimitiveIndexTableIndexCount = count - positive_count;
    node.PositiveChildNodeIndex = positive_index;
    node.NegativeChildNodeIndex = positive_index + 1;
    return true;
}

// Moves the primitives whose centre lies above the box's middle to the front of the node's range
// and returns their number. Centres 1, 5, 2, 7 with middle 4 become 5, 7, 2, 1 and give 2. A
// centre exactly on the middle counts as negative.
INT32 GEOMETRIC_STATIC_BOX_TREE::PartitionNode(INT32 node_index, INT32 axis)
{
    const GEOMETRIC_STATIC_BOX_TREE_NODE &node = NodeTable[node_index];
    const REAL32 middle = (node.BoundingVolume.Minimum[axis] + node.BoundingVolume.Maximum[axis]) / 2.0f;
    const INT32 start = node.TreePrimitiveIndexTableStartIndex;
    INT32 moved_count = 0;
    for (INT32 position = start; position < start + node.TreePrimitiveIndexTableIndexCount; ++position)
    {
        if (GetPrimitiveCenter(PrimitiveIndexTable[position], axis) > middle)
        {
            std::swap(PrimitiveIndexTable[position], PrimitiveIndexTable[start + moved_count]);
            ++moved_count;
        }
    }
    return moved_count;
}

// current_depth is the depth above the node and is not changed; maximum_depth collects the deepest
// level found. Starting both at 0 counts a lone root as depth 1.
void GEOMETRIC_STATIC_BOX_TREE::GetDepth(INT32 node_index, INT32 &maximum_depth, INT32 &current_depth) const
{
    const INT32 depth = current_depth + 1;
    if (depth > maximum_depth)
        maximum_depth = depth;
    const GEOMETRIC_STATIC_BOX_TREE_NODE &node = NodeTable[node_index];
    for (const INT32 child_index : {node.PositiveChildNodeIndex, node.NegativeChildNodeIndex})
    {
        if (child_index == NO_INDEX)
            continue;
        INT32 child_depth = depth;
        GetDepth(child_index, maximum_depth, child_depth);
    }
}

// A binary tree whose inner nodes have two children has 2n - 1 nodes for n leaves, so equality
// means one primitive per leaf: 4 primitives need 7 nodes. An empty tree gives false, as 0 is not
// -1.
bool GEOMETRIC_STATIC_BOX_TREE::IsComplete() const
{
    return NodeCount == 2 * PrimitiveIndexTable.GetItemCount() - 1;
}

// Appends to index_array without clearing it, as the other queries do. Squared distances avoid the
// square root, and a box that just touches the sphere is kept.
void GEOMETRIC_STATIC_BOX_TREE::CollectSphere(PRIMITIVE_INDEX_ARRAY &index_array, INT32 node_index,
                                              const GEOMETRIC_SPHERE &sphere) const
{
    const GEOMETRIC_STATIC_BOX_TREE_NODE &node = NodeTable[node_index];
    const REAL32 square_radius = sphere.Radius * sphere.Radius;
    if (GetSquareDistanceToBox(sphere.Center, node.BoundingVolume) > square_radius)
        return;
    // A box wholly inside the sphere needs no further tests: an inner node's range already covers
    // those of all its descendants, so it is appended at once.
    if (node.IsLeaf() ||
        GetSquareDistanceToFarthestCorner(sphere.Center, node.BoundingVolume) < square_radius)
    {
        AppendRange(index_array, node);
        return;
    }
    for (const INT32 child_index : {node.PositiveChildNodeIndex, node.NegativeChildNodeIndex})
        if (child_index != NO_INDEX)
            CollectSphere(index_array, child_index, sphere);
}

// Goes down to the leaves of every box the ray meets; unlike the sphere query it has no shortcut
// for inner nodes.
void GEOMETRIC_STATIC_BOX_TREE::CollectRay(PRIMITIVE_INDEX_ARRAY &index_array, INT32 node_index,
                                           const GEOMETRIC_RAY &ray) const
{
    const GEOMETRIC_STATIC_BOX_TREE_NODE &node = NodeTable[node_index];
    if (!RayIntersectsBox(ray, node.BoundingVolume))
        return;
    if (node.IsLeaf())
    {
        AppendRange(index_array, node);
        return;
    }
    for (const INT32 child_index : {node.PositiveChildNodeIndex, node.NegativeChildNodeIndex})
        if (child_index != NO_INDEX)
            CollectRay(index_array, child_index, ray);
}

void GEOMETRIC_STATIC_BOX_TREE::CollectSegment(PRIMITIVE_INDEX_ARRAY &index_array, INT32 node_index,
                                               const GEOMETRIC_SEGMENT &segment) const
{
    const GEOMETRIC_STATIC_BOX_TREE_NODE &node = NodeTable[node_index];
    if (!SegmentIntersectsBox(segment, node.BoundingVolume))
        return;
    if (node.IsLeaf())
    {
        AppendRange(index_array, node);
        return;
    }
    for (const INT32 child_index : {node.PositiveChildNodeIndex, node.NegativeChildNodeIndex})
        if (child_index != NO_INDEX)
            CollectSegment(index_array, child_index, segment);
}

// The list receives pointers into NodeTable, not copies, so they must not be used after the tree
// is rebuilt or destroyed.
void GEOMETRIC_STATIC_BOX_TREE::CollectLeafNodes(
    PRIMITIVE_PLAIN_ARRAY_OF_<const GEOMETRIC_STATIC_BOX_TREE_NODE *> &node_list, INT32 node_index) const
{
    const GEOMETRIC_STATIC_BOX_TREE_NODE &node = NodeTable[node_index];
    if (node.IsLeaf())
    {
        node_list.AppendItem(&node);
        return;
    }
    for (const INT32 child_index : {node.PositiveChildNodeIndex, node.NegativeChildNodeIndex})
        if (child_index != NO_INDEX)
            CollectLeafNodes(node_list, child_index);
}

// Returns the first of two adjacent nodes, which SplitNode relies on when it takes the negative
// child as the next index. From 10 nodes with the root in use, pairs start at 1, 3, 5 and 7; the
// next request finds one spare node and grows the table to 110.
INT32 GEOMETRIC_STATIC_BOX_TREE::AddNodePair()
{
    if (NodeTable.GetItemCount() - NodeCount < 2)
        NodeTable.SetItemCount(NodeTable.GetItemCount() + NODE_COUNT_STEP);
    const INT32 first_index = NodeCount;
    NodeCount += 2;
    return first_index;
}

void GEOMETRIC_STATIC_BOX_TREE::AppendRange(PRIMITIVE_INDEX_ARRAY &index_array,
                                            const GEOMETRIC_STATIC_BOX_TREE_NODE &node) const
{
    // Replacing no items at the end of the array inserts the node's whole range there.
    index_array.ReplaceRange(index_array.GetItemCount(), 0, node.TreePrimitiveIndexTableIndexCount,
                             PrimitiveIndexTable.GetItemArray() + node.TreePrimitiveIndexTableStartIndex);
}

// Registration.

META_DEFINE_CLASS_BUILDER(
    GEOMETRIC_STATIC_BOX_TREE,
    META_CLASS_TYPE_OF_<GEOMETRIC_STATIC_BOX_TREE, GEOMETRIC_TREE_TYPE_OF_<GEOMETRIC_STATIC_BOX_TREE>>)

void GEOMETRIC_STATIC_BOX_TREE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GEOMETRIC_STATIC_BOX_TREE", sizeof(GEOMETRIC_STATIC_BOX_TREE),
                        META_OBJECT::GetStaticMetaType());
    // Only the two tables become attributes; NodeCount, the leaf limits and the build flags are
    // not registered here.
    AddGeometricAttribute(type, "NodeTable", META_FIELD_OFFSET(GEOMETRIC_STATIC_BOX_TREE, NodeTable),
                          GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE::GetStaticMetaType());
    AddGeometricAttribute(type, "PrimitiveIndexTable",
                          META_FIELD_OFFSET(GEOMETRIC_STATIC_BOX_TREE, PrimitiveIndexTable),
                          PRIMITIVE_INDEX_ARRAY::GetStaticMetaType());
}
