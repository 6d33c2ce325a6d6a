/*
 * Exercises the opaque and transparent node tables, which spread render nodes over buckets and
 * hand them back sorted within each bucket. The opaque table is keyed by ShaderIdentifier and the
 * transparent one by DepthFromCamera. Nodes are chained through a link slot that each table takes
 * from a shared, limited supply when it is built and gives back when it is destroyed. The tests
 * cover sorting, bucket order, the choice of a depth bin and what happens when the slots run out.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_render_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_opaque_node_table.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_transparent_node_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// The keys of the table's nodes in iteration order.
template <typename KEY>
std::vector<KEY> IterateKeys(GRAPHIC_RENDER_NODE_TABLE &table, KEY GRAPHIC_RENDER_NODE::*key)
{
    std::vector<KEY> keys;
    for (GRAPHIC_RENDER_NODE *node = table.GetFirstNode(); node != nullptr; node = table.GetNextNode())
        keys.push_back(node->*key);
    return keys;
}
} // namespace

TEST(GraphicRenderNodeTableTest, TablesDrawTheirNodesInKeyOrder)
{
    struct CASE
    {
        const char *Name;
        std::vector<REAL32> Keys;
    };
    const CASE cases[] = {{"three", {7.0f, 3.0f, 7.0f}},
                          {"one", {4.0f}},
                          {"two reversed", {9.0f, 4.0f}},
                          {"six, the first partitioned size", {6.0f, 1.0f, 5.0f, 2.0f, 4.0f, 3.0f}},
                          {"negative and equal", {-1.0f, 5.0f, 2.5f, -1.0f, 0.0f, 5.0f, -8.0f}}};
    // A fixed seed gives the same keys on every run, so a failure can be repeated.
    std::mt19937 random(101);
    std::vector<CASE> all_cases(std::begin(cases), std::end(cases));
    CASE many{"two hundred shuffled with repeats", {}};
    // The remainder is cast to signed before 10 is subtracted, which gives -10 to 39 instead of
    // wrapping below zero. With 200 draws from 50 values, repeats are certain.
    for (INT32 index = 0; index < 200; ++index)
        many.Keys.push_back(REAL32(INT32(random() % 50) - 10));
    all_cases.push_back(many);

    for (const CASE &test_case : all_cases)
    {
        GRAPHIC_OPAQUE_NODE_TABLE opaque_table;
        GRAPHIC_TRANSPARENT_NODE_TABLE transparent_table;
        // With a single bucket the whole table is one sorted run, so bucket order cannot affect
        // the result.
        opaque_table.SetBucketCount(1);
        transparent_table.SetBucketCount(1);
        // The tables link to the nodes in place, and a deque does not move its elements when it
        // grows at the end, as a vector could.
        std::deque<TEST_RENDER_NODE> nodes;
        for (REAL32 key : test_case.Keys)
        {
            TEST_RENDER_NODE &node = nodes.emplace_back();
            // The cast truncates, so 2.5 becomes 2. Truncation never swaps two keys, so the sorted
            // depths converted the same way below are the expected identifiers.
            node.ShaderIdentifier = INT32(key);
            node.DepthFromCamera = key;
            // A node sits in both tables at once, each chaining it through its own slot.
            opaque_table.InsertNode(node);
            transparent_table.InsertNode(node);
        }
        std::vector<REAL32> sorted = test_case.Keys;
        std::sort(sorted.begin(), sorted.end());
        std::vector<INT32> sorted_identifiers(sorted.begin(), sorted.end());
        EXPECT_EQ(opaque_table.GetNodeCount(), INT32(test_case.Keys.size())) << test_case.Name;
        EXPECT_EQ(IterateKeys(opaque_table, &GRAPHIC_RENDER_NODE::ShaderIdentifier), sorted_identifiers)
            << test_case.Name;
        EXPECT_EQ(IterateKeys(transparent_table, &GRAPHIC_RENDER_NODE::DepthFromCamera), sorted)
            << test_case.Name;
        // A second iteration gives the same order; a cleared table gives nothing.
        EXPECT_EQ(IterateKeys(transparent_table, &GRAPHIC_RENDER_NODE::DepthFromCamera), sorted)
            << test_case.Name;
        transparent_table.Clear();
        EXPECT_EQ(transparent_table.GetFirstNode(), nullptr) << test_case.Name;
        EXPECT_EQ(transparent_table.GetNodeCount(), 0) << test_case.Name;
    }
}

TEST(GraphicRenderNodeTableTest, BucketsAreVisitedInOrderSkippingEmptyOnes)
{
    GRAPHIC_OPAQUE_NODE_TABLE table;
    // Both calls must give null and not fail: a new table has no bucket at all, and after
    // SetBucketCount it has only empty ones.
    EXPECT_EQ(table.GetFirstNode(), nullptr) << "no bucket";
    table.SetBucketCount(4);
    EXPECT_EQ(table.GetFirstNode(), nullptr) << "empty buckets";
    // Buckets 1 and 3 hold nodes; the keys of bucket 1 sort before those of bucket 3 only
    // because the buckets are visited in order.
    std::deque<TEST_RENDER_NODE> nodes;
    // With 4 buckets the remainder picks the bucket: 13, 5, 9 and 1 leave 1, while 7 leaves 3. The
    // expected order is therefore 1, 5, 9, 13 and then 7, which is not sorted over the whole
    // table.
    for (INT32 identifier : {13, 5, 9, 7, 1})
    {
        TEST_RENDER_NODE &node = nodes.emplace_back();
        node.ShaderIdentifier = identifier;
        table.InsertNode(node);
    }
    EXPECT_EQ(table.GetBucket(0), nullptr);
    EXPECT_EQ(table.GetBucket(2), nullptr);
    EXPECT_EQ(IterateKeys(table, &GRAPHIC_RENDER_NODE::ShaderIdentifier),
              (std::vector<INT32>{1, 5, 9, 13, 7}));

    // Changing the bucket count also drops the nodes, so it has to be done before a table is
    // filled.
    table.SetBucketCount(2);
    EXPECT_EQ(table.GetNodeCount(), 0);
    EXPECT_EQ(table.GetFirstNode(), nullptr);
}

TEST(GraphicRenderNodeTableTest, TransparentNodesFindTheirBinInTheDepthRange)
{
    const REAL32 not_a_number = std::numeric_limits<REAL32>::quiet_NaN();
    const REAL32 infinity = std::numeric_limits<REAL32>::infinity();
    // The expected bins follow (Depth - Nearest) / (Farthest - Nearest), which is not scaled by
    // the number of bins. For 0 to 4, depth 2 gives 0.5 and bin 1, 14 gives 3.5 and bin 4, and 100
    // gives 25, held at 4. The reversed range 10 to 6 works too: depth 8 gives -2 / -4 = 0.5 and
    // bin 1. Infinity, not-a-number and an empty range go to bin 0.
    struct CASE
    {
        REAL32 Nearest, Farthest, Depth;
        INT32 Bin;
    };
    // Five bins; the place in the range rounds half away from zero and is kept in the bins.
    const CASE cases[] = {{0.0f, 4.0f, 1.4f, 0},     {0.0f, 4.0f, 2.0f, 1},  {0.0f, 4.0f, 1.9f, 0},
                          {0.0f, 4.0f, 12.0f, 3},    {0.0f, 4.0f, 14.0f, 4}, {0.0f, 4.0f, 100.0f, 4},
                          {0.0f, 4.0f, -3.0f, 0},    {0.0f, 4.0f, -1.9f, 0}, {0.0f, 4.0f, not_a_number, 0},
                          {0.0f, 4.0f, infinity, 0}, {2.0f, 2.0f, 3.0f, 0},  {10.0f, 6.0f, 8.0f, 1},
                          {10.0f, 6.0f, -2.0f, 3}};
    for (const CASE &test_case : cases)
    {
        GRAPHIC_TRANSPARENT_NODE_TABLE table;
        table.SetBucketCount(5);
        table.NearestDepth = test_case.Nearest;
        table.FarthestDepth = test_case.Farthest;
        TEST_RENDER_NODE node;
        node.DepthFromCamera = test_case.Depth;
        table.InsertNode(node);
        // Stays -1 if no bucket starts with the node, so a node that was refused fails the
        // comparison too. As the only node, it must be the first of its bucket.
        INT32 bin = -1;
        for (INT32 bucket_index = 0; bucket_index < 5; ++bucket_index)
            if (table.GetBucket(bucket_index) == &node)
                bin = bucket_index;
        EXPECT_EQ(bin, test_case.Bin)
            << test_case.Nearest << " " << test_case.Farthest << " " << test_case.Depth;
    }
}

TEST(GraphicRenderNodeTableTest, LinkSlotsComeFromOneDispenserOfTwenty)
{
    // Measured and not assumed to be 20, since tables alive elsewhere in the process may hold some
    // slots.
    const INT32 free_count = GRAPHIC_RENDER_NODE_TABLE::GetFreeLinkSlotCount();
    // Declared outside the block below, so that the tables go on holding every slot while the
    // extra one is built.
    std::vector<std::unique_ptr<GRAPHIC_OPAQUE_NODE_TABLE>> tables;
    {
        TEST_DIAGNOSTICS diagnostics;
        for (INT32 index = 0; index < free_count; ++index)
            tables.push_back(std::make_unique<GRAPHIC_OPAQUE_NODE_TABLE>());
        EXPECT_TRUE(diagnostics.GetDiagnostics().empty());
        EXPECT_EQ(GRAPHIC_RENDER_NODE_TABLE::GetFreeLinkSlotCount(), 0);
    }
    std::vector<INT32> slots;
    for (const auto &table : tables)
        slots.push_back(table->LinkSlot);
    // Sorting puts equal slots side by side, which is where adjacent_find looks for duplicates.
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(std::adjacent_find(slots.begin(), slots.end()), slots.end()) << "every slot once";

    // One table too many is reported and refuses its nodes, writing no link.
    {
        TEST_DIAGNOSTICS diagnostics;
        GRAPHIC_OPAQUE_NODE_TABLE extra_table;
        EXPECT_EQ(extra_table.LinkSlot, GRAPHIC_RENDER_NODE_TABLE::NO_LINK_SLOT);
        extra_table.SetBucketCount(1);
        TEST_RENDER_NODE node;
        extra_table.InsertNode(node);
        EXPECT_EQ(extra_table.GetNodeCount(), 0);
        EXPECT_EQ(extra_table.GetFirstNode(), nullptr);
        EXPECT_EQ(diagnostics.GetDiagnostics().size(), 2u) << "the construction and the insertion";
        // The construction's is an error, which the game and the benchmarks print.
        const std::vector<std::string> errors = diagnostics.GetTexts(DIAGNOSTIC_KIND::Error);
        // Fatal, because errors[0] is read next. The insertion's diagnostic is of another kind, so
        // only one of the two is found here.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("takes no node: the 20 link slots are all held"), std::string::npos)
            << errors[0];
    }
    // Getting back exactly the starting count also shows that the refused table returned no slot
    // it never had.
    tables.clear();
    EXPECT_EQ(GRAPHIC_RENDER_NODE_TABLE::GetFreeLinkSlotCount(), free_count) << "the slots came back";
}
