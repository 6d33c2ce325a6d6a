#include "KERNEL/COMMON/GEOMETRIC/geometric_compressed_static_triangle_box_tree.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_ray.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_segment.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_sphere.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
using NODE = GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE;

// A compressed triangle tree over integer points stored as they are (centre 0, scale 1).
class TREE_FIXTURE
{
public:
    TREE_FIXTURE()
    {
        PointTable = new MATH_COMPRESSED_VECTOR_3_ARRAY;
        TriangleTable = new GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY;
        Tree = new GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE;
        Tree->PointTable = PointTable;
        Tree->TriangleTable = TriangleTable;
    }

    // Adds a triangle of three new points.
    void AddTriangle(const MATH_COMPRESSED_VECTOR_3 &a, const MATH_COMPRESSED_VECTOR_3 &b,
                     const MATH_COMPRESSED_VECTOR_3 &c)
    {
        const INT32 first = PointTable->GetItemCount();
        PointTable->AppendItem(a).AppendItem(b).AppendItem(c);
        TriangleTable->AppendItem({{UINT16(first), UINT16(first + 1), UINT16(first + 2)}});
    }
    // Adds a small triangle around (x, y, z), its centroid at (x, y, z).
    void AddTriangleAround(INT16 x, INT16 y, INT16 z)
    {
        AddTriangle({INT16(x - 1), INT16(y - 1), z}, {INT16(x + 2), INT16(y - 1), z},
                    {INT16(x - 1), INT16(y + 2), z});
    }
    // The exact box of one triangle.
    GEOMETRIC_BOX GetTriangleBox(INT32 triangle_index) const
    {
        PRIMITIVE_UINT16_ARRAY index_list;
        index_list.AppendItem(UINT16(triangle_index));
        GEOMETRIC_BOX box;
        Tree->GetPrimitiveRangeBox(box, 0, 1, index_list);
        return box;
    }

    COUNTED_REF_TO_<MATH_COMPRESSED_VECTOR_3_ARRAY> PointTable;
    COUNTED_REF_TO_<GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY> TriangleTable;
    COUNTED_REF_TO_<GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE> Tree;
};

// Tells whether the inner box lies in the outer one, allowing a few units in the last place.
bool ContainsBox(const GEOMETRIC_BOX &outer, const GEOMETRIC_BOX &inner)
{
    for (INT32 axis = 0; axis < 3; ++axis)
    {
        const REAL32 slack =
            4.0f * 1.2e-7f * std::max({std::fabs(outer.Minimum[axis]), std::fabs(outer.Maximum[axis]), 1.0f});
        if (inner.Minimum[axis] < outer.Minimum[axis] - slack ||
            inner.Maximum[axis] > outer.Maximum[axis] + slack)
            return false;
    }
    return true;
}

// Walks the tree with decoded boxes: every child box lies in its node's box and every primitive's
// exact box in its leaf box; counts the leaves of each primitive.
void CheckNode(const TREE_FIXTURE &fixture, INT32 node_index, const GEOMETRIC_BOX &node_box,
               std::vector<INT32> &leaf_count_table)
{
    const NODE &node = fixture.Tree->NodeTable[node_index];
    GEOMETRIC_BOX child_box;
    for (INT32 side = 0; side < 2; ++side)
    {
        const bool it_is_primitive = side == 0 ? node.HasPositivePrimitive() : node.HasNegativePrimitive();
        const bool it_is_empty = side == 0 ? node.HasEmptyPositiveBox() : node.HasEmptyNegativeBox();
        const INT32 child_index = side == 0 ? node.PositiveChildIndex : node.NegativeChildIndex;
        side == 0 ? node.GetPositiveBox(node_box, child_box) : node.GetNegativeBox(node_box, child_box);
        if (it_is_empty)
            continue;
        EXPECT_TRUE(ContainsBox(node_box, child_box));
        if (it_is_primitive)
        {
            EXPECT_TRUE(ContainsBox(child_box, fixture.GetTriangleBox(child_index))) << child_index;
            ++leaf_count_table[child_index];
        }
        else
            CheckNode(fixture, child_index, child_box, leaf_count_table);
    }
}

// A build of n triangles gives n - 1 nodes (1 for one) and one leaf per triangle.
void CheckTree(const TREE_FIXTURE &fixture)
{
    const INT32 triangle_count = fixture.TriangleTable->GetItemCount();
    const GEOMETRIC_COMPRESSED_STATIC_BOX_TREE &tree = *fixture.Tree;
    EXPECT_EQ(tree.NodeCount, std::max(triangle_count - 1, 1));
    EXPECT_EQ(tree.NodeTable.GetItemCount(), tree.NodeCount);
    std::vector<INT32> leaf_count_table(triangle_count, 0);
    CheckNode(fixture, 0, tree.BoundingVolume, leaf_count_table);
    EXPECT_EQ(leaf_count_table, std::vector<INT32>(triangle_count, 1));
}
} // namespace

TEST(GeometricCompressedStaticBoxTree, OneTriangle)
{
    TREE_FIXTURE fixture;
    fixture.AddTriangle({0, 0, 0}, {4, 0, 0}, {0, 2, 1});
    ASSERT_TRUE(fixture.Tree->Build());
    const GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE &tree = *fixture.Tree;
    ASSERT_EQ(tree.NodeCount, 1);
    EXPECT_EQ(tree.BoundingVolume.Minimum, MATH_VECTOR_3(0, 0, 0));
    EXPECT_EQ(tree.BoundingVolume.Maximum, MATH_VECTOR_3(4, 2, 1));
    EXPECT_EQ(tree.NodeTable[0].Flags, 0xC0);
    EXPECT_EQ(tree.NodeTable[0].EmptyFlags, 0x02);
    EXPECT_EQ(tree.NodeTable[0].PositiveChildIndex, 0);
    GEOMETRIC_BOX box;
    tree.NodeTable[0].GetPositiveBox(tree.BoundingVolume, box);
    EXPECT_EQ(box.Minimum, tree.BoundingVolume.Minimum);
    EXPECT_EQ(box.Maximum, tree.BoundingVolume.Maximum);
    tree.NodeTable[0].GetNegativeBox(tree.BoundingVolume, box);
    EXPECT_EQ(box.Minimum, GEOMETRIC_BOX::Empty.Minimum);
    EXPECT_EQ(box.Maximum, GEOMETRIC_BOX::Empty.Maximum);

    // The empty second child holds no triangle.
    PRIMITIVE_UINT16_ARRAY vertex_index_array;
    tree.GetVertexIndices(vertex_index_array);
    ASSERT_EQ(vertex_index_array.GetItemCount(), 3);
    EXPECT_EQ(vertex_index_array[2], 2);
    INT32 maximum_depth = 0, current_depth = 0;
    tree.GetDepth(0, maximum_depth, current_depth);
    EXPECT_EQ(maximum_depth, 1);
    PRIMITIVE_INDEX_ARRAY index_array;
    tree.CollectRay(index_array, 0, tree.BoundingVolume, GEOMETRIC_RAY{{1, 1, -5}, {0, 0, 1}});
    ASSERT_EQ(index_array.GetItemCount(), 1);
    EXPECT_EQ(index_array[0], 0);
}

TEST(GeometricCompressedStaticBoxTree, PrimitiveCountLimits)
{
    // Nothing to build: the base has -1 primitives, an empty table none.
    COUNTED_REF_TO_<GEOMETRIC_COMPRESSED_STATIC_BOX_TREE> base(new GEOMETRIC_COMPRESSED_STATIC_BOX_TREE);
    EXPECT_EQ(base->GetPrimitiveCount(), -1);
    EXPECT_FALSE(base->Build());
    TREE_FIXTURE empty;
    EXPECT_FALSE(empty.Tree->Build());
    EXPECT_EQ(empty.Tree->NodeCount, 0);

    // A 129 x 129 lattice gives 32768 triangles over 16641 shared points.
    TREE_FIXTURE fixture;
    for (INT16 y = 0; y <= 128; ++y)
        for (INT16 x = 0; x <= 128; ++x)
            fixture.PointTable->AppendItem({INT16(x * 100), INT16(y * 100), INT16((x * y) % 7)});
    for (UINT16 y = 0; y < 128; ++y)
        for (UINT16 x = 0; x < 128; ++x)
        {
            const UINT16 corner = UINT16(y * 129 + x);
            fixture.TriangleTable->AppendItem({{corner, UINT16(corner + 1), UINT16(corner + 130)}});
            fixture.TriangleTable->AppendItem({{corner, UINT16(corner + 130), UINT16(corner + 129)}});
        }
    ASSERT_EQ(fixture.TriangleTable->GetItemCount(), 32768);
    ASSERT_TRUE(fixture.Tree->Build());
    CheckTree(fixture);
    INT32 maximum_depth = 0, current_depth = 0;
    fixture.Tree->GetDepth(0, maximum_depth, current_depth);
    EXPECT_GE(maximum_depth, 15);
    EXPECT_LE(maximum_depth, 40);

    fixture.TriangleTable->AppendItem({{0, 1, 2}});
    EXPECT_FALSE(fixture.Tree->Build());
    EXPECT_EQ(fixture.Tree->NodeCount, 0);
    EXPECT_EQ(fixture.Tree->NodeTable.GetItemCount(), 0);
}

TEST(GeometricCompressedStaticBoxTree, Splits)
{
    // Centroids beyond and before the middle of x: one node, the one beyond it positive.
    TREE_FIXTURE opposite;
    opposite.AddTriangleAround(0, 0, 0);
    opposite.AddTriangleAround(10, 0, 0);
    ASSERT_TRUE(opposite.Tree->Build());
    ASSERT_EQ(opposite.Tree->NodeCount, 1);
    EXPECT_EQ(opposite.Tree->NodeTable[0].Flags & 0xC0, 0xC0);
    EXPECT_EQ(opposite.Tree->NodeTable[0].PositiveChildIndex, 1);
    EXPECT_EQ(opposite.Tree->NodeTable[0].NegativeChildIndex, 0);

    // The same centroid: halved by order, the first triangle positive.
    TREE_FIXTURE same;
    same.AddTriangleAround(5, 5, 5);
    same.AddTriangle({2, 2, 5}, {11, 2, 5}, {2, 11, 5});
    ASSERT_TRUE(same.Tree->Build());
    ASSERT_EQ(same.Tree->NodeCount, 1);
    EXPECT_EQ(same.Tree->NodeTable[0].PositiveChildIndex, 0);
    EXPECT_EQ(same.Tree->NodeTable[0].NegativeChildIndex, 1);

    // Centroids at x = 0, 3 and 6 in a box from -1 to 8: the middle 3.5 puts 6 alone on the
    // positive side and the other two in a node.
    TREE_FIXTURE three;
    three.AddTriangleAround(0, 0, 0);
    three.AddTriangleAround(3, 0, 0);
    three.AddTriangle({5, -1, 0}, {8, -1, 0}, {5, 2, 0}); // centroid x 6
    ASSERT_TRUE(three.Tree->Build());
    ASSERT_EQ(three.Tree->NodeCount, 2);
    const NODE &root = three.Tree->NodeTable[0];
    EXPECT_TRUE(root.HasPositivePrimitive());
    EXPECT_EQ(root.PositiveChildIndex, 2);
    EXPECT_EQ(root.NegativeChildIndex, 1);
    CheckTree(three);

    // A centroid exactly on the middle goes negative: 3 in a box from -1 to 7.
    TREE_FIXTURE middle;
    middle.AddTriangleAround(0, 0, 0);
    middle.AddTriangleAround(3, 0, 0);
    middle.AddTriangle({5, -1, 0}, {7, -1, 0}, {6, 2, 0}); // centroid x 6, box -1 .. 7, middle 3
    middle.Tree->BuildFlags = GEOMETRIC_STATIC_BOX_TREE_FLAG_LargestAxis;
    ASSERT_TRUE(middle.Tree->Build());
    EXPECT_EQ(middle.Tree->NodeTable[0].PositiveChildIndex, 2);
    EXPECT_TRUE(middle.Tree->NodeTable[0].HasPositivePrimitive());
    EXPECT_FALSE(middle.Tree->NodeTable[0].HasNegativePrimitive());

    // Every strategy, and by count, gives a whole tree; none of them cannot split.
    for (const INT32 build_flags : {0x02, 0x10, 0x08, 0x20, 0x7FFFFFFF})
    {
        TREE_FIXTURE fixture;
        std::mt19937 generator{UINT32(build_flags)};
        std::uniform_int_distribution<INT32> coordinate(-3000, 3000);
        for (INT32 index = 0; index < 300; ++index)
            fixture.AddTriangleAround(INT16(coordinate(generator)), INT16(coordinate(generator)),
                                      INT16(coordinate(generator) / 10));
        fixture.Tree->BuildFlags = build_flags;
        ASSERT_TRUE(fixture.Tree->Build()) << build_flags;
        CheckTree(fixture);
    }
    TREE_FIXTURE unsplit;
    unsplit.AddTriangleAround(0, 0, 0);
    unsplit.Tree->BuildFlags = GEOMETRIC_STATIC_BOX_TREE_FLAG_HalveWhenOneSided;
    EXPECT_TRUE(unsplit.Tree->Build());
    unsplit.AddTriangleAround(10, 0, 0);
    EXPECT_FALSE(unsplit.Tree->Build());
    EXPECT_EQ(unsplit.Tree->NodeCount, 0);
}

TEST(GeometricCompressedStaticBoxTree, ChildBoxEncoding)
{
    const GEOMETRIC_BOX node_box({-1, 0, 10}, {3, 8, 12});
    NODE node{};
    // Offsets of 1e-6 or less keep the node's bound; larger ones are quantised down.
    GEOMETRIC_BOX child_box({-1.0f + 5e-7f, 2.0f, 10.5f}, {3, 8, 12});
    node.SetPositiveBox(node_box, child_box);
    EXPECT_EQ(node.Flags, 0x06);
    EXPECT_EQ(node.PositiveMinimumTable[1], 63); // 2 / 8 · 255 = 63.75
    EXPECT_EQ(node.PositiveMinimumTable[2], 63);
    GEOMETRIC_BOX decoded;
    node.GetPositiveBox(node_box, decoded);
    EXPECT_EQ(decoded.Minimum.X, -1.0f);
    EXPECT_EQ(decoded.Maximum, node_box.Maximum);
    EXPECT_TRUE(ContainsBox(decoded, child_box));

    // A child touching the node's maximum on x keeps it, whatever the other axes.
    node.SetNegativeBox(node_box, GEOMETRIC_BOX({-1, 0, 10}, {3, 1, 10.25f}));
    EXPECT_EQ(node.Flags & 0x38, 0x30);
    node.GetNegativeBox(node_box, decoded);
    EXPECT_EQ(decoded.Maximum.X, 3.0f);
    EXPECT_EQ(decoded.Minimum, node_box.Minimum);
    EXPECT_GE(decoded.Maximum.Y, 1.0f);
    EXPECT_LT(decoded.Maximum.Y, 1.0f + 8.0f / 255.0f + 1e-5f);

    // The empty box sets only the empty bit, and a box set again clears it.
    node.SetNegativeBox(node_box, GEOMETRIC_BOX::Empty);
    EXPECT_TRUE(node.HasEmptyNegativeBox());
    node.SetNegativeBox(node_box, node_box);
    EXPECT_FALSE(node.HasEmptyNegativeBox());
    EXPECT_EQ(node.Flags & 0x38, 0);

    // A flat node box and child boxes a little outside it give no wrapped fractions.
    const GEOMETRIC_BOX flat_box({0, 0, 5}, {1000, 1000, 5});
    node.SetPositiveBox(flat_box, GEOMETRIC_BOX({-0.01f, 0, 5}, {1000, 1000, 5}));
    node.GetPositiveBox(flat_box, decoded);
    EXPECT_EQ(decoded.Minimum.X, 0.0f);
    node.SetNegativeBox(flat_box, GEOMETRIC_BOX({0, 0, 5}, {1000, 1000, 5.5f}));
    node.GetNegativeBox(flat_box, decoded);
    EXPECT_EQ(decoded.Maximum.Z, 5.0f);

    // Decoding never shrinks an encoded box beyond float rounding.
    std::mt19937 generator(7);
    std::uniform_real_distribution<REAL32> unit(0.0f, 1.0f);
    for (INT32 trial = 0; trial < 2000; ++trial)
    {
        GEOMETRIC_BOX parent, child;
        for (INT32 axis = 0; axis < 3; ++axis)
        {
            const REAL32 first = (unit(generator) - 0.5f) * 2000.0f;
            const REAL32 extent = unit(generator) * 100.0f;
            parent.Minimum[axis] = first;
            parent.Maximum[axis] = first + extent;
            const REAL32 a = first + unit(generator) * extent, b = first + unit(generator) * extent;
            child.Minimum[axis] = std::min(a, b);
            child.Maximum[axis] = std::max(a, b);
        }
        NODE random_node{};
        random_node.SetPositiveBox(parent, child);
        random_node.SetNegativeBox(parent, child);
        random_node.GetPositiveBox(parent, decoded);
        ASSERT_TRUE(ContainsBox(decoded, child)) << trial;
        random_node.GetNegativeBox(parent, decoded);
        ASSERT_TRUE(ContainsBox(decoded, child)) << trial;
    }
}

TEST(GeometricCompressedStaticBoxTree, Collections)
{
    TREE_FIXTURE fixture;
    for (INT16 index = 0; index < 10; ++index)
        fixture.AddTriangleAround(INT16(index * 10), 0, 0);
    ASSERT_TRUE(fixture.Tree->Build());
    const GEOMETRIC_COMPRESSED_STATIC_BOX_TREE &tree = *fixture.Tree;
    const auto sorted = [](const PRIMITIVE_INDEX_ARRAY &array)
    {
        std::vector<INT32> items(array.GetItemArray(), array.GetItemArray() + array.GetItemCount());
        std::sort(items.begin(), items.end());
        return items;
    };
    PRIMITIVE_INDEX_ARRAY index_array;
    tree.CollectRay(index_array, 0, tree.BoundingVolume, GEOMETRIC_RAY{{30, 0, -5}, {0, 0, 1}});
    EXPECT_EQ(sorted(index_array), std::vector<INT32>{3});
    index_array.SetItemCount(0);
    tree.CollectSegment(index_array, 0, tree.BoundingVolume, GEOMETRIC_SEGMENT{{15, 0, 0}, {45, 0, 0}});
    EXPECT_EQ(sorted(index_array), (std::vector<INT32>{2, 3, 4}));
    index_array.SetItemCount(0);
    tree.CollectSphere(index_array, 0, tree.BoundingVolume, GEOMETRIC_SPHERE({60, 0, 0}, 9.5f));
    EXPECT_EQ(sorted(index_array), (std::vector<INT32>{5, 6, 7}));
    index_array.SetItemCount(0);
    tree.CollectRay(index_array, 0, tree.BoundingVolume, GEOMETRIC_RAY{{30, 50, -5}, {0, 0, 1}});
    EXPECT_TRUE(index_array.IsEmpty());

    // Nodes with a primitive child, each before its children, hold every triangle once.
    PRIMITIVE_PLAIN_ARRAY_OF_<const NODE *> node_list;
    tree.CollectLeafNodes(node_list, 0);
    std::vector<INT32> primitive_list;
    for (INT32 index = 0; index < node_list.GetItemCount(); ++index)
    {
        const NODE &node = *node_list[index];
        ASSERT_TRUE(node.HasPositivePrimitive() || node.HasNegativePrimitive());
        if (node.HasPositivePrimitive())
            primitive_list.push_back(node.PositiveChildIndex);
        if (node.HasNegativePrimitive())
            primitive_list.push_back(node.NegativeChildIndex);
    }
    std::sort(primitive_list.begin(), primitive_list.end());
    EXPECT_EQ(primitive_list, (std::vector<INT32>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    PRIMITIVE_UINT16_ARRAY vertex_index_array;
    fixture.Tree->GetVertexIndices(vertex_index_array);
    EXPECT_EQ(vertex_index_array.GetItemCount(), 30);
}
