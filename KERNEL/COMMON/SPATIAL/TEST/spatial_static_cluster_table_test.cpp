/*
 * Checks how visible static clusters are gathered per zone and how a cluster tree answers segment
 * queries. A cluster table keeps one entry per zone key; adding a zone makes its entry current,
 * and a tree walk links the clusters that pass the frustum into that entry. Each cluster remembers
 * the stamp of the walk that last took it, so a caller needs a new stamp for each new gathering.
 * Segment queries go through clusters with fixed answers, which makes the expected nearest hit
 * known in advance.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_segment.h"
#include "KERNEL/COMMON/SPATIAL/TEST/spatial_test_static_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
GEOMETRIC_RECTANGLE MakeRectangle(REAL32 left, REAL32 bottom, REAL32 right, REAL32 top)
{
    return GEOMETRIC_RECTANGLE(MATH_VECTOR_2(left, bottom), MATH_VECTOR_2(right, top));
}

// The clusters of the entry's list, by their box's minimum x: "3 1".
std::string DescribeClusters(const SPATIAL_STATIC_ZONE_CLUSTER_TABLE &entry)
{
    std::string text;
    // The entry, not the cluster alone, gives the next link. The minimum x is cut to an integer,
    // so the test boxes start at whole numbers.
    for (const SPATIAL_STATIC_CLUSTER *cluster = entry.FirstCluster; cluster != nullptr;
         cluster = entry.GetNextCluster(*cluster))
        text += (text.empty() ? "" : " ") + std::to_string(INT32(cluster->BoundingBox.Minimum.X));
    return text;
}

// A frustum of the one plane.
GEOMETRIC_PLANE_FRUSTUM MakeFrustum(const MATH_VECTOR_3 &normal, REAL32 distance)
{
    GEOMETRIC_PLANE_FRUSTUM frustum;
    // One plane is filled in, and the count keeps the rest of the array out of the test. The tests
    // below rely on a box passing when it reaches the side where the dot product with the normal
    // is at least the distance.
    frustum.PlaneCount = 1;
    frustum.PlaneArray[0] = GEOMETRIC_PLANE(normal, distance);
    return frustum;
}

// A cluster whose segment queries hit at a fixed distance.
class TEST_HIT_CLUSTER : public SPATIAL_STATIC_CLUSTER
{
public:
    // The box runs from x to x + 1 and one unit either way in y and z, so a segment along the x
    // axis crosses it. A negative distance makes a cluster that is asked but does not hit.
    TEST_HIT_CLUSTER(REAL32 x, REAL32 distance) : Distance(distance)
    {
        BoundingBox = GEOMETRIC_BOX(MATH_VECTOR_3(x, -1, -1), MATH_VECTOR_3(x + 1, 1, 1));
    }
    // Point and distance are written even on a miss, so a tree that trusts them without looking at
    // the returned value fails the tests.
    bool FindClosestHit(MATH_VECTOR_3 &point, REAL32 &distance, const GEOMETRIC_SEGMENT &) const override
    {
        point = BoundingBox.Minimum;
        distance = Distance;
        return Distance >= 0.0f;
    }
    bool FindClosestHitWithNormal(MATH_VECTOR_3 &point, REAL32 &distance, MATH_VECTOR_3 &normal,
                                  const GEOMETRIC_SEGMENT &segment) const override
    {
        // Carries the box's minimum x, the same number as the point's x, so that a test can tell
        // whether normal and point come from one cluster.
        normal = MATH_VECTOR_3(0, 0, BoundingBox.Minimum.X);
        return FindClosestHit(point, distance, segment);
    }
    REAL32 Distance;
};
} // namespace

TEST(SpatialStaticClusterTable, ZonesShareAnEntryAndItsRectangleGrows)
{
    COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_TABLE> set(new SPATIAL_STATIC_CLUSTER_TABLE(3));
    EXPECT_EQ(set->GetCurrentEntry(), nullptr);
    set->AddZone(7, MakeRectangle(0, 0, 10, 10), MATH_VECTOR_3(1, 2, 3), 0.5f);
    set->AddZone(4, MakeRectangle(0, 0, 1, 1), MATH_VECTOR_3::Zero, 1.0f);
    // Key 7 finds entry 0 again instead of making a third one. The rectangles (0, 0)-(10, 10) and
    // (-5, 2)-(5, 20) unite to (-5, 0)-(10, 20), while this call's center and scale are ignored.
    set->AddZone(7, MakeRectangle(-5, 2, 5, 20), MATH_VECTOR_3::Zero, 1.0f);
    EXPECT_EQ(DescribeEntries(*set), "7 4");
    const SPATIAL_STATIC_ZONE_CLUSTER_TABLE &entry = set->GetEntry(0);
    EXPECT_EQ(set->GetCurrentEntry(), &entry) << "current again";
    // The entry takes over the slot given to the table's constructor.
    EXPECT_EQ(entry.Slot, 3);
    EXPECT_EQ(entry.Rectangle.Minimum, MATH_VECTOR_2(-5, 0));
    EXPECT_EQ(entry.Rectangle.Maximum, MATH_VECTOR_2(10, 20));
    EXPECT_EQ(entry.ZoneVertexCenter, MATH_VECTOR_3(1, 2, 3)) << "kept from the first visit";
    EXPECT_EQ(entry.ZoneVertexScale, 0.5f);

    // An empty rectangle leaves a set one alone; an empty entry rectangle takes the new one.
    set->AddZone(7, GEOMETRIC_RECTANGLE(), MATH_VECTOR_3::Zero, 1.0f);
    EXPECT_FALSE(entry.Rectangle.ItIsEmpty);
    EXPECT_EQ(entry.Rectangle.Maximum, MATH_VECTOR_2(10, 20));
    // Key 9 becomes the third entry, index 2. Uniting two empty rectangles must leave it empty,
    // not turn it into a rectangle at the origin.
    set->AddZone(9, GEOMETRIC_RECTANGLE(), MATH_VECTOR_3::Zero, 1.0f);
    set->AddZone(9, GEOMETRIC_RECTANGLE(), MATH_VECTOR_3::Zero, 1.0f);
    EXPECT_TRUE(set->GetEntry(2).Rectangle.ItIsEmpty);
    set->AddZone(9, MakeRectangle(1, 1, 2, 2), MATH_VECTOR_3::Zero, 1.0f);
    EXPECT_EQ(set->GetEntry(2).Rectangle.Minimum, MATH_VECTOR_2(1, 1));

    // Reset keeps and reuses the entries.
    for (INT32 key = 10; key < 12; ++key)
        set->AddZone(key, MakeRectangle(0, 0, 1, 1), MATH_VECTOR_3::Zero, 1.0f);
    // Keys 7, 4, 9, 10 and 11 have made one entry each.
    ASSERT_EQ(set->EntryTable.GetItemCount(), 5);
    SPATIAL_STATIC_ZONE_CLUSTER_TABLE *first_entry = set->EntryTable[0].Get();
    set->Reset();
    EXPECT_EQ(set->UsedEntryCount, 0);
    EXPECT_EQ(set->GetCurrentEntry(), nullptr);
    // The table still holds all five entries, so a stale key left here could be taken for a
    // visited zone.
    EXPECT_EQ(set->EntryTable[4]->ZoneKey, SPATIAL_STATIC_ZONE_CLUSTER_TABLE::NO_ZONE_KEY);
    EXPECT_TRUE(set->EntryTable[4]->Rectangle.ItIsEmpty);
    // Three zones fit in the five entries kept, so the table must not grow, and the first of them
    // gets the old first entry.
    for (INT32 key = 20; key < 23; ++key)
        set->AddZone(key, MakeRectangle(0, 0, 1, 1), MATH_VECTOR_3::Zero, 1.0f);
    EXPECT_EQ(set->EntryTable.GetItemCount(), 5) << "nothing created";
    EXPECT_EQ(set->EntryTable[0].Get(), first_entry);
    EXPECT_EQ(DescribeEntries(*set), "20 21 22");
}

TEST(SpatialStaticClusterTable, KeepsTheFirstTenOutsideRectangles)
{
    COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_TABLE> set(new SPATIAL_STATIC_CLUSTER_TABLE);
    for (INT32 index = 0; index < 12; ++index)
        set->AddOutsideRectangle(MakeRectangle(REAL32(index), 0, REAL32(index) + 1, 1));
    // Twelve rectangles are offered and ten are held. The one at index 9 starts at x = 9, so those
    // starting at 10 and 11 were dropped and no earlier one was overwritten.
    EXPECT_EQ(set->OutsideRectangleCount, 10);
    EXPECT_EQ(set->OutsideRectangleArray[9].Minimum.X, 9.0f);
    set->Reset();
    EXPECT_EQ(set->OutsideRectangleCount, 0);
    COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_TABLE> bad_slot(new SPATIAL_STATIC_CLUSTER_TABLE(15));
    // Slot 15 is out of range and falls back to 0, unlike the slots 2 and 3 used in the other
    // tests.
    EXPECT_EQ(bad_slot->Slot, 0);
}

TEST(SpatialStaticClusterTable, TreesLinkVisibleClustersOncePerStamp)
{
    SPATIAL_STATIC_CLUSTER *clusters[4];
    // The boxes cover x from 0 to 1, 10 to 11, 20 to 21 and 30 to 31. The raw pointers stay good
    // because the tree made from them holds the clusters until the test ends.
    for (INT32 index = 0; index < 4; ++index)
        clusters[index] =
            MakeCluster(MATH_VECTOR_3(REAL32(10 * index), 0, 0), MATH_VECTOR_3(REAL32(10 * index + 1), 1, 1));
    COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_BOX_TREE> tree(
        MakeTree({clusters[0], clusters[1], clusters[2], clusters[3]}));
    // Shares the cluster at x = 20 with the first tree, and so its stamp too.
    COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_BOX_TREE> other_tree(MakeTree({clusters[2]}));
    ASSERT_TRUE(tree->IsWellFormed());
    COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_TABLE> set(new SPATIAL_STATIC_CLUSTER_TABLE(2));
    set->AddZone(0, GEOMETRIC_RECTANGLE(), MATH_VECTOR_3::Zero, 1.0f);

    // Everything with x >= 10 passes: the clusters are linked in reverse order of addition.
    const GEOMETRIC_PLANE_FRUSTUM right = MakeFrustum(MATH_VECTOR_3(1, 0, 0), 10.0f);
    tree->CollectVisibleClusters(*set, right, 5);
    const std::string first_walk = DescribeClusters(set->GetEntry(0));
    std::vector<std::string> linked;
    // The link order depends on the shape of the tree, so the text is split and sorted before the
    // comparison. In a text such as "30 20 10" the last search finds no space; the minimum then
    // gives the size 8 as the end, and start becomes 9, which ends the loop.
    for (size_t start = 0; start < first_walk.size();)
    {
        const size_t end = std::min(first_walk.find(' ', start), first_walk.size());
        linked.push_back(first_walk.substr(start, end - start));
        start = end + 1;
    }
    std::sort(linked.begin(), linked.end());
    EXPECT_EQ(linked, (std::vector<std::string>{"10", "20", "30"})) << first_walk;
    EXPECT_EQ(set->ClusterCount, 3);
    EXPECT_EQ(clusters[1]->VisitStamp, 5u);
    // A cluster that fails the frustum is not stamped, so a later walk with the same stamp but
    // another frustum can still take it.
    EXPECT_EQ(clusters[0]->VisitStamp, SPATIAL_STATIC_CLUSTER::NO_STAMP);

    // The same stamp again, or through another tree, adds nothing, even to another entry.
    set->AddZone(1, GEOMETRIC_RECTANGLE(), MATH_VECTOR_3::Zero, 1.0f);
    tree->CollectVisibleClusters(*set, right, 5);
    other_tree->CollectVisibleClusters(*set, right, 5);
    EXPECT_EQ(DescribeClusters(set->GetEntry(1)), "");
    EXPECT_EQ(DescribeClusters(set->GetEntry(0)), first_walk);

    // A new stamp adds them again; a node whose box fails hides its subtree.
    set->Reset();
    set->AddZone(0, GEOMETRIC_RECTANGLE(), MATH_VECTOR_3::Zero, 1.0f);
    other_tree->CollectVisibleClusters(*set, right, 6);
    EXPECT_EQ(DescribeClusters(set->GetEntry(0)), "20");
    // The root box ends at x = 31 and so fails the plane at x = 100. The walk stops there and
    // leaves the list as it was.
    tree->CollectVisibleClusters(*set, MakeFrustum(MATH_VECTOR_3(1, 0, 0), 100.0f), 6);
    EXPECT_EQ(DescribeClusters(set->GetEntry(0)), "20");

    // Building order aside, the list is exactly the reverse of the order of the additions.
    SPATIAL_STATIC_ZONE_CLUSTER_TABLE entry(2);
    // Adding straight to an entry puts each cluster at the head of the list: first 0, then 30,
    // reads back as "30 0".
    entry.AddCluster(*clusters[0]);
    entry.AddCluster(*clusters[3]);
    EXPECT_EQ(DescribeClusters(entry), "30 0");

    GEOMETRIC_BOX box;
    // A range of no primitives gives an inverted box, its minimum at the largest vector and its
    // maximum at the smallest, so that the first box united with it replaces it.
    EXPECT_TRUE(tree->GetPrimitiveRangeBox(box, 0, 0));
    EXPECT_EQ(box.Minimum, MATH_VECTOR_3::Maximum);
    EXPECT_EQ(box.Maximum, MATH_VECTOR_3::Minimum);
    EXPECT_EQ(tree->GetPrimitiveCount(), 4);
    // The center along axis 0 of the last box, which runs from 30 to 31.
    EXPECT_EQ(tree->GetPrimitiveCenter(3, 0), 30.5f);
}

TEST(SpatialStaticClusterTable, SegmentQueriesKeepTheNearestHitAndTheEarlierOnTies)
{
    COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_BOX_TREE> tree(
        MakeTree({new TEST_HIT_CLUSTER(0, 5.0f), new TEST_HIT_CLUSTER(2, 3.0f), new TEST_HIT_CLUSTER(4, 3.0f),
                  new TEST_HIT_CLUSTER(6, -1.0f)}));
    // Passes through all four boxes, which lie between x = 0 and x = 7.
    const GEOMETRIC_SEGMENT across{{-1, 0, 0}, {10, 0, 0}};
    MATH_VECTOR_3 point;
    MATH_VECTOR_3 normal;
    REAL32 distance = 0.0f;
    ASSERT_TRUE(tree->FindClosestHit(point, distance, across));
    EXPECT_EQ(distance, 3.0f);
    const REAL32 tie_x = point.X;
    // Both clusters at distance 3 are right here, since the shape of the tree decides which leaf
    // is visited first.
    EXPECT_TRUE(tie_x == 2.0f || tie_x == 4.0f) << tie_x;
    ASSERT_TRUE(tree->FindClosestHitWithNormal(point, distance, normal, across));
    EXPECT_EQ(normal.Z, point.X) << "the normal travels with its point";

    // One leaf of two tied clusters keeps the earlier one.
    COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_BOX_TREE> leaf_tree(
        MakeTree({new TEST_HIT_CLUSTER(2, 3.0f), new TEST_HIT_CLUSTER(4, 3.0f)}));
    // The tree is built again after the limit changes. Both clusters then share the root leaf,
    // where the index order alone settles the tie: the hit at x = 4 is not nearer than the one at
    // x = 2 and must not replace it.
    leaf_tree->MaximumLeafPrimitiveCount = 2;
    leaf_tree->Build();
    ASSERT_TRUE(leaf_tree->NodeTable[0].IsLeaf());
    ASSERT_TRUE(leaf_tree->FindClosestHit(point, distance, across));
    EXPECT_EQ(point.X, 2.0f);

    // A segment that misses every box, or a tree without nodes, finds nothing.
    EXPECT_FALSE(tree->FindClosestHit(point, distance, GEOMETRIC_SEGMENT{{0, 5, 0}, {10, 5, 0}}));
    COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_BOX_TREE> empty(new SPATIAL_STATIC_CLUSTER_BOX_TREE);
    EXPECT_FALSE(empty->FindClosestHit(point, distance, across));
    COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_TABLE> set(new SPATIAL_STATIC_CLUSTER_TABLE);
    // The table has no current entry, so this also shows that an empty tree returns before it
    // needs one.
    empty->CollectVisibleClusters(*set, MakeFrustum(MATH_VECTOR_3(1, 0, 0), 0.0f), 1);
    EXPECT_EQ(set->ClusterCount, 0);
}
