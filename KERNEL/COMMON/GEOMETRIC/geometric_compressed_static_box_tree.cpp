/*
 * Builds and queries a binary box tree whose nodes store each child's box relative to their own
 * box. Build makes a working list of primitive numbers, and BuildNode and SplitNode then
 * recursively cut ranges of that list in two until a side holds one primitive, whose number goes
 * straight into the node. Boxes are decoded from the root down, so building and querying must pass
 * along the same decoded parent box, starting from BoundingVolume at node 0. A derived class
 * supplies the primitives through three virtual methods, and the Collect methods return candidates
 * whose leaf boxes meet a shape.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_compressed_static_box_tree.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_intersection.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_ray.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_segment.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_sphere.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_tree_type_of_.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"

#include <utility>

namespace
{
// Table sizes used while building: the table starts at 10 nodes and grows in steps of 10, and
// Build trims it to the nodes in use at the end.
constexpr INT32 FIRST_NODE_COUNT = 10;
constexpr INT32 NODE_COUNT_STEP = 10;
[[maybe_unused]] constexpr INT32 SPLIT_STRATEGY_FLAGS =
    GEOMETRIC_STATIC_BOX_TREE_FLAG_LargestAxis | GEOMETRIC_STATIC_BOX_TREE_FLAG_MostBalancedAxis |
    GEOMETRIC_STATIC_BOX_TREE_FLAG_FirstSplittingAxis | GEOMETRIC_STATIC_BOX_TREE_FLAG_ByCount;
} // namespace

GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::GEOMETRIC_COMPRESSED_STATIC_BOX_TREE()
    : BoundingVolume(GEOMETRIC_BOX::Empty), NodeCount(0), BuildFlags(GEOMETRIC_STATIC_BOX_TREE_FLAG_Default)
{
    CheckFirstConstruction(this);
}

GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::GEOMETRIC_COMPRESSED_STATIC_BOX_TREE(
    const GEOMETRIC_COMPRESSED_STATIC_BOX_TREE &other)
    : META_OBJECT(other), NodeTable(other.NodeTable), BoundingVolume(other.BoundingVolume),
      NodeCount(other.NodeCount), BuildFlags(other.BuildFlags)
{
    CheckFirstConstruction(this);
}

// Leaves the box untouched. The base count of -1 makes Build return before it gets here, but a
// class that overrides the count must override this too, since Build and SplitNode use the box
// without looking at the result.
bool GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::GetPrimitiveRangeBox(GEOMETRIC_BOX &, INT32, INT32,
                                                                const PRIMITIVE_UINT16_ARRAY &) const
{
    return false;
}

// With every centre equal, a partition leaves one side empty, so a class that does not override
// this still gets a tree, split by count.
REAL32 GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::GetPrimitiveCenter(INT32, INT32) const
{
    return 0.0f;
}

bool GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::Build()
{
    Clear();
    const INT32 primitive_count = GetPrimitiveCount();
    // The base count of -1 also ends here. At the limit, 32768 primitives need 32767 nodes, so
    // both primitive and node numbers fit the 16-bit child fields.
    if (primitive_count < 1 || primitive_count > MAXIMUM_PRIMITIVE_COUNT)
        return false;
    // The list starts as 0, 1, 2... and is only reordered from here on. Nodes cover contiguous
    // ranges of it during the build; leaves store primitive numbers, not list positions, so the
    // list can be dropped afterwards.
    PRIMITIVE_UINT16_ARRAY index_list;
    index_list.SetItemCount(primitive_count);
    for (INT32 position = 0; position < primitive_count; ++position)
        index_list[position] = UINT16(position);
    GetPrimitiveRangeBox(BoundingVolume, 0, primitive_count, index_list);
    NodeTable.SetItemCount(FIRST_NODE_COUNT);
    // Node 0 is taken for the root before the recursion starts, so AddNode hands out numbers from
    // 1.
    NodeCount = 1;
    if (!BuildNode(0, 0, primitive_count, BoundingVolume, index_list))
    {
        Clear();
        return false;
    }
    // Drops the spare nodes. For example, 12 primitives give 11 nodes: the table grew from 10 to
    // 20 and is cut back to 11, so its item count equals NodeCount.
    NodeTable.SetItemCount(NodeCount);
    return true;
}

bool GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::BuildNode(INT32 node_index, INT32 start, INT32 count,
                                                     const GEOMETRIC_BOX &node_box,
                                                     PRIMITIVE_UINT16_ARRAY &index_list)
{
    INT32 positive_start, positive_count, negative_start, negative_count;
    if (!SplitNode(node_index, node_box, start, count, positive_start, positive_count, negative_start,
                   negative_count, index_list))
        return false;
    // The table may grow below: work on a copy.
    const GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE node = NodeTable[node_index];
    // Children are built inside the decoded box, not the exact one computed by SplitNode. A query
    // can only recover the decoded box, and the grandchildren's boxes are encoded relative to it;
    // using the exact box here would make them decode to the wrong place.
    GEOMETRIC_BOX child_box;
    if (!node.HasPositivePrimitive())
    {
        node.GetPositiveBox(node_box, child_box);
        if (!BuildNode(node.PositiveChildIndex, positive_start, positive_count, child_box, index_list))
            return false;
    }
    if (!node.HasNegativePrimitive())
    {
        node.GetNegativeBox(node_box, child_box);
        if (!BuildNode(node.NegativeChildIndex, negative_start, negative_count, child_box, index_list))
            return false;
    }
    return true;
}

bool GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::SplitNode(INT32 node_index, const GEOMETRIC_BOX &node_box,
                                                     INT32 start, INT32 count, INT32 &positive_start,
                                                     INT32 &positive_count, INT32 &negative_start,
                                                     INT32 &negative_count,
                                                     PRIMITIVE_UINT16_ARRAY &index_list)
{
    if (count == 1)
    {
        // Only the root of a one-primitive tree: the primitive, and an empty second child.
        positive_start = start;
        positive_count = 1;
        negative_start = start + 1;
        negative_count = 0;
        GEOMETRIC_BOX primitive_box;
        GetPrimitiveRangeBox(primitive_box, start, 1, index_list);
        GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE &node = NodeTable[node_index];
        // Both children are marked as primitives although the second is empty. Its index 0 is only
        // a filler: without the mark, GetDepth and CollectLeafNodes would take it for a node
        // number and descend into the root again without end.
        node.Flags = GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_FLAG_PositivePrimitive |
                     GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_FLAG_NegativePrimitive;
        node.EmptyFlags = 0;
        node.PositiveChildIndex = index_list[start];
        node.NegativeChildIndex = 0;
        EncodeFirstChildBox(node, node_box, primitive_box);
        EncodeSecondChildBox(node, node_box, GEOMETRIC_BOX::Empty);
        return true;
    }
    // Each call reorders the range and overwrites the four output values, so only the last call
    // counts. The result tells whether both sides received at least one primitive.
    const auto partition = [&](INT32 axis)
    {
        PartitionNode(node_box, axis, start, count, positive_start, positive_count, negative_start,
                      negative_count, index_list);
        return positive_count != 0 && positive_count != count;
    };
    const MATH_VECTOR_3 half_extent = (node_box.Maximum - node_box.Minimum) * 0.5f;
    bool it_is_proper = false;
    // When several strategies are set, the first one tested wins: largest axis, most balanced
    // axis, first splitting axis, then by count. Equal extents keep the lower axis, because the
    // comparisons are strict.
    if ((BuildFlags & GEOMETRIC_STATIC_BOX_TREE_FLAG_LargestAxis) != 0)
    {
        INT32 axis = half_extent.Y > half_extent.X ? 1 : 0;
        if (half_extent.Z > half_extent[axis])
            axis = 2;
        it_is_proper = partition(axis);
    }
    else if ((BuildFlags & GEOMETRIC_STATIC_BOX_TREE_FLAG_MostBalancedAxis) != 0)
    {
        // The score is the squared distance of the positive share from one half: 4 of 8 gives 0, 2
        // of 8 gives 0.0625, and an empty side gives 0.25, the worst possible. An axis that fails
        // to split is therefore chosen only when all three fail.
        REAL32 score_table[3];
        for (INT32 axis = 0; axis < 3; ++axis)
        {
            partition(axis);
            const REAL32 balance = REAL32(positive_count) / REAL32(count) - 0.5f;
            score_table[axis] = balance * balance;
        }
        INT32 axis = score_table[0] > score_table[1] ? 1 : 0;
        if (score_table[axis] > score_table[2])
            axis = 2;
        // The trials left the list and the ranges as the Z axis set them, so the chosen axis has
        // to be partitioned again.
        it_is_proper = partition(axis);
    }
    else if ((BuildFlags & GEOMETRIC_STATIC_BOX_TREE_FLAG_FirstSplittingAxis) != 0)
    {
        INT32 axis_table[3];
        GetAxesByDecreasingExtent(axis_table, half_extent);
        // Tries the longest axis first and stops at the first that separates the primitives, which
        // keeps that axis's order and ranges in place.
        for (const INT32 axis : axis_table)
            if ((it_is_proper = partition(axis)))
                break;
    }
    else if ((BuildFlags & GEOMETRIC_STATIC_BOX_TREE_FLAG_ByCount) == 0)
        return false;
    // Reached for the by-count strategy and whenever the centres could not be separated, such as
    // when they coincide. As count is at least 2 here, both halves are non-empty (5 gives 2 and
    // 3), which guarantees that the recursion ends.
    if (!it_is_proper)
    {
        positive_start = start;
        positive_count = count / 2;
        negative_start = start + positive_count;
        negative_count = count - positive_count;
    }

    GEOMETRIC_BOX positive_box, negative_box;
    GetPrimitiveRangeBox(positive_box, positive_start, positive_count, index_list);
    GetPrimitiveRangeBox(negative_box, negative_start, negative_count, index_list);
    // Each child keeps its own bound on the side facing the other child and takes the node's bound
    // on the outer side. On one axis, in a node from 0 to 10, positive primitives spanning 6 to 9
    // give 6 to 10, and negative ones spanning 1 to 5 give 0 to 5. The two boxes may overlap,
    // since primitives are divided by centre, not by extent.
    positive_box.Maximum = node_box.Maximum;
    negative_box.Minimum = node_box.Minimum;

    UINT8 flags = 0;
    // A side with one primitive stores that primitive's number; otherwise the number is replaced
    // by that of a new node. The flag is what tells the two meanings apart.
    INT32 positive_child_index = index_list[positive_start];
    if (positive_count == 1)
        flags |= GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_FLAG_PositivePrimitive;
    else
        positive_child_index = AddNode();
    INT32 negative_child_index = index_list[negative_start];
    if (negative_count == 1)
        flags |= GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_FLAG_NegativePrimitive;
    else
        negative_child_index = AddNode();
    // The reference is taken only after both AddNode calls, because growing the table may move its
    // nodes.
    GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE &node = NodeTable[node_index];
    node.Flags = flags;
    node.EmptyFlags = 0;
    node.PositiveChildIndex = UINT16(positive_child_index);
    node.NegativeChildIndex = UINT16(negative_child_index);
    EncodeFirstChildBox(node, node_box, positive_box);
    EncodeSecondChildBox(node, node_box, negative_box);
    return true;
}

void GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::PartitionNode(const GEOMETRIC_BOX &node_box, INT32 axis,
                                                         INT32 start, INT32 count, INT32 &positive_start,
                                                         INT32 &positive_count, INT32 &negative_start,
                                                         INT32 &negative_count,
                                                         PRIMITIVE_UINT16_ARRAY &index_list) const
{
    const REAL32 middle = (node_box.Minimum[axis] + node_box.Maximum[axis]) * 0.5f;
    INT32 moved_count = 0;
    // Entries before start + moved_count lie above the middle, and those from there up to position
    // do not. With middle 4, centres 1, 5, 2, 7 become 5, 7, 2, 1: the front keeps its order, the
    // rest may not. A centre exactly on the middle stays on the negative side.
    for (INT32 position = start; position < start + count; ++position)
    {
        if (GetPrimitiveCenter(index_list[position], axis) > middle)
        {
            std::swap(index_list[position], index_list[start + moved_count]);
            ++moved_count;
        }
    }
    positive_start = start;
    positive_count = moved_count;
    negative_start = start + moved_count;
    negative_count = count - moved_count;
}

INT32 GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::AddNode()
{
    // Grows one node early: with 10 items, the call that returns node 9 already enlarges the table
    // to 20. References into NodeTable must not be held across this call.
    if (NodeCount >= NodeTable.GetItemCount() - 1)
        NodeTable.SetItemCount(NodeTable.GetItemCount() + NODE_COUNT_STEP);
    return NodeCount++;
}

void GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::EncodeFirstChildBox(
    GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE &node, const GEOMETRIC_BOX &node_box,
    const GEOMETRIC_BOX &child_box)
{
    node.SetPositiveBox(node_box, child_box);
}

void GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::EncodeSecondChildBox(
    GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE &node, const GEOMETRIC_BOX &node_box,
    const GEOMETRIC_BOX &child_box)
{
    node.SetNegativeBox(node_box, child_box);
}

// maximum_depth is only ever raised, so the caller sets its starting value. From 0 and 0, a tree
// of one node gives 1, and three primitives give 2. current_depth is not changed; the children get
// their own copies because the parameter is a reference.
void GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::GetDepth(INT32 node_index, INT32 &maximum_depth,
                                                    INT32 &current_depth) const
{
    const INT32 depth = current_depth + 1;
    if (depth > maximum_depth)
        maximum_depth = depth;
    const GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE &node = NodeTable[node_index];
    if (!node.HasPositivePrimitive())
    {
        INT32 child_depth = depth;
        GetDepth(node.PositiveChildIndex, maximum_depth, child_depth);
    }
    if (!node.HasNegativePrimitive())
    {
        INT32 child_depth = depth;
        GetDepth(node.NegativeChildIndex, maximum_depth, child_depth);
    }
}

// Needs a node to start from and the decoded box belonging to it; for the whole tree, that is node
// 0 with BoundingVolume. The starting box itself is not tested. Results are appended without
// clearing the array, and a primitive sits in one leaf, so one walk adds it at most once. Meeting
// a leaf box does not mean meeting the primitive, so exact tests are left to the caller.
template <typename TEST>
void GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::CollectLeaves(PRIMITIVE_INDEX_ARRAY &index_array, INT32 node_index,
                                                         const GEOMETRIC_BOX &node_box,
                                                         const TEST &test) const
{
    const GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE &node = NodeTable[node_index];
    GEOMETRIC_BOX child_box;
    node.GetPositiveBox(node_box, child_box);
    if (!node.HasEmptyPositiveBox() && test(child_box))
    {
        if (node.HasPositivePrimitive())
            index_array.AppendItem(node.PositiveChildIndex);
        else
            CollectLeaves(index_array, node.PositiveChildIndex, child_box, test);
    }
    // child_box can be reused here because the positive subtree is finished with it. The negative
    // box is decoded from node_box, the parent's box, and not from its sibling's.
    node.GetNegativeBox(node_box, child_box);
    if (!node.HasEmptyNegativeBox() && test(child_box))
    {
        if (node.HasNegativePrimitive())
            index_array.AppendItem(node.NegativeChildIndex);
        else
            CollectLeaves(index_array, node.NegativeChildIndex, child_box, test);
    }
}

void GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::CollectSphere(PRIMITIVE_INDEX_ARRAY &index_array, INT32 node_index,
                                                         const GEOMETRIC_BOX &node_box,
                                                         const GEOMETRIC_SPHERE &sphere) const
{
    CollectLeaves(index_array, node_index, node_box,
                  [&sphere](const GEOMETRIC_BOX &box)
                  { return SphereIntersectsBox(sphere.Center, sphere.Radius, box.Minimum, box.Maximum); });
}

void GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::CollectRay(PRIMITIVE_INDEX_ARRAY &index_array, INT32 node_index,
                                                      const GEOMETRIC_BOX &node_box,
                                                      const GEOMETRIC_RAY &ray) const
{
    CollectLeaves(index_array, node_index, node_box,
                  [&ray](const GEOMETRIC_BOX &box) { return RayIntersectsBox(ray, box); });
}

void GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::CollectSegment(PRIMITIVE_INDEX_ARRAY &index_array,
                                                          INT32 node_index, const GEOMETRIC_BOX &node_box,
                                                          const GEOMETRIC_SEGMENT &segment) const
{
    CollectLeaves(index_array, node_index, node_box,
                  [&segment](const GEOMETRIC_BOX &box) { return SegmentIntersectsBox(segment, box); });
}

void GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::CollectLeafNodes(
    PRIMITIVE_PLAIN_ARRAY_OF_<const GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE *> &node_list,
    INT32 node_index) const
{
    const GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE &node = NodeTable[node_index];
    // The list receives pointers into NodeTable, which hold only until the table is resized or
    // rebuilt. A node with two primitives is listed once; one with two inner children is not
    // listed but is still descended into.
    if (node.HasPositivePrimitive() || node.HasNegativePrimitive())
        node_list.AppendItem(&node);
    if (!node.HasPositivePrimitive())
        CollectLeafNodes(node_list, node.PositiveChildIndex);
    if (!node.HasNegativePrimitive())
        CollectLeafNodes(node_list, node.NegativeChildIndex);
}

// BuildFlags is kept, so a later Build uses the same strategy.
void GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::Clear()
{
    NodeTable.SetItemCount(0);
    NodeCount = 0;
    BoundingVolume = GEOMETRIC_BOX::Empty;
}

// Registration.

META_DEFINE_CLASS_BUILDER(GEOMETRIC_COMPRESSED_STATIC_BOX_TREE,
                          META_CLASS_TYPE_OF_<GEOMETRIC_COMPRESSED_STATIC_BOX_TREE,
                                              GEOMETRIC_TREE_TYPE_OF_<GEOMETRIC_COMPRESSED_STATIC_BOX_TREE>>)

void GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::DefineMetaType(META_TYPE &type)
{
    typedef GEOMETRIC_COMPRESSED_STATIC_BOX_TREE TREE;
    DefineClassMetaType(type, "GEOMETRIC_COMPRESSED_STATIC_BOX_TREE", sizeof(TREE),
                        META_OBJECT::GetStaticMetaType());
    // Only the nodes and the root box are registered as attributes; NodeCount and BuildFlags are
    // not.
    AddGeometricAttribute(type, "NodeTable", META_FIELD_OFFSET(TREE, NodeTable),
                          GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY::GetStaticMetaType());
    AddGeometricAttribute(type, "BoundingVolume", META_FIELD_OFFSET(TREE, BoundingVolume),
                          GEOMETRIC_BOX::GetStaticMetaType());
}
