/*
 * Checks what a world answers about points and how it changes as a whole. The queries look for the
 * node that holds a point or whose rim is nearest, narrowed by flags, properties, region,
 * occupants or range, and test whether a point lies in the capsule around a segment. Many cases
 * sit on a limit or just beside it, since some comparisons accept a value on the rim and others do
 * not. The last test applies the transforms one after another to the same world, so its expected
 * numbers build on the steps before.
 */
#include "BEHAVIOR/COMMON/PATH/TEST/path_test_world.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_table.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(PathWorldQueries, TheNearestNodeIsTheFirstHoldingThePointElseTheNearestRim)
{
    PATH_TEST_WORLD test;
    PATH_NODE &small = test.AddNode(0, 0, 0, 1);
    PATH_NODE &large = test.AddNode(20, 0, 0, 15);
    PATH_NODE &overlapping = test.AddNode(0.5f, 0, 0, 1);
    struct CASE
    {
        const char *Name;
        MATH_VECTOR_3 Point;
        PATH_NODE *Nearest;
    };
    // At x = 0.6 the later node's centre is only 0.1 away, yet the earlier node wins because it
    // already holds the point. At x = 1.4 the first node gives 1.96 > 1, while the overlapping one
    // gives 0.9² = 0.81 < 1.
    const CASE cases[] = {
        {"on the rim: returned at once", MATH_VECTOR_3(1, 0, 0), &small},
        {"in two nodes: the earlier wins", MATH_VECTOR_3(0.6f, 0, 0), &small},
        {"inside the later one only", MATH_VECTOR_3(1.4f, 0, 0), &overlapping},
        // d² - r²: small 9 - 1, overlapping 9.25 - 1, large 409 - 225.
        {"outside: least d² - r²", MATH_VECTOR_3(0, 0, 3), &small},
        // small 125 - 1, overlapping 120.25 - 1, large 325 - 225.
        {"outside: a large far node beats a small near one", MATH_VECTOR_3(5, 0, 10), &large},
    };
    // In the last case the values are 124, 119.25 and 100, so the order of the nodes plays no part
    // and the large one wins.
    for (const CASE &test_case : cases)
        EXPECT_EQ(test.World->FindNearestNode(test_case.Point), test_case.Nearest) << test_case.Name;
    // IsInside leaves out the rim, whereas the nearest-node search above accepts it, so the two
    // cannot stand in for each other.
    EXPECT_FALSE(small.IsInside(MATH_VECTOR_3(1, 0, 0))) << "the rim is not inside";
    EXPECT_TRUE(small.IsInside(MATH_VECTOR_3(0.999f, 0, 0)));
    EXPECT_EQ(PATH_TEST_WORLD().World->FindNearestNode(MATH_VECTOR_3(0, 0, 0)), nullptr);
}

TEST(PathWorldQueries, FilteredNearestNodesConsiderOnlyTheirCandidates)
{
    PATH_TEST_WORLD test;
    PATH_NODE &plain = test.AddNode(0, 0, 0, 1, 0x00, 1);
    PATH_NODE &flagged = test.AddNode(5, 0, 0, 1, 0x12, 2);
    PATH_NODE &tagged = test.AddNode(10, 0, 0, 1, 0x02, 2);
    PRIMITIVE_PROPERTY_TABLE table;
    PRIMITIVE_PROPERTY inner;
    inner.SetName(PRIMITIVE_NAME("Door"));
    inner.SetInteger(3);
    table.AddProperty(inner);
    PRIMITIVE_PROPERTY_SET door_set;
    door_set.SetTable(table);
    flagged.PropertySet = door_set;
    PRIMITIVE_PROPERTY_TABLE outer;
    PRIMITIVE_PROPERTY nested;
    nested.SetName(PRIMITIVE_NAME("#Inner"));
    nested.SetSetIndex(door_set.GetIndex());
    outer.AddProperty(nested);
    // The tagged node does not carry "Door" itself; its table only names the set that holds it, by
    // index.
    tagged.PropertySet.SetTable(outer);

    const MATH_VECTOR_3 origin(0, 0, 0);
    // The second argument is the mask and the third the value the masked flags must equal: 0x12 &
    // 0x02 = 0x02. The tagged node fits too but is farther away.
    EXPECT_EQ(test.World->FindNearestNodeWithFlags(origin, 0x02, 0x02), &flagged);
    EXPECT_EQ(test.World->FindNearestNodeWithFlags(origin, 0x10, 0x00), &plain);
    EXPECT_EQ(test.World->FindNearestNodeWithFlags(origin, 0x01, 0x01), nullptr);
    // The point is the tagged node's own centre, yet the flagged node is found: this query wants
    // the very set and does not look into nested ones.
    EXPECT_EQ(test.World->FindNearestNodeWithPropertySet(MATH_VECTOR_3(10, 0, 0), door_set), &flagged);
    EXPECT_EQ(test.World->FindNearestNodeWithProperty(MATH_VECTOR_3(10, 0, 0), PRIMITIVE_NAME("Door")),
              &tagged)
        << "nested sets are searched";
    EXPECT_EQ(test.World->FindNearestNodeWithProperty(origin, PRIMITIVE_NAME("Window")), nullptr);
    EXPECT_EQ(test.World->FindNearestNodeInRegion(origin, 2), &flagged);
    EXPECT_EQ(test.World->FindNearestNodeInRegion(origin, 3), nullptr);
    // Each point is judged by its node, here the flagged and the tagged one, both of region 2.
    EXPECT_TRUE(test.World->AreInSameRegion(MATH_VECTOR_3(5, 0, 0), MATH_VECTOR_3(10, 0, 0)));
    EXPECT_FALSE(test.World->AreInSameRegion(MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(10, 0, 0)));
    // Without nodes a point has no region, so even a point compared with itself answers false.
    EXPECT_FALSE(PATH_TEST_WORLD().World->AreInSameRegion(origin, origin));
}

TEST(PathWorldQueries, TheCheapestNodeWeighsItsOccupants)
{
    PATH_TEST_WORLD test;
    PATH_NODE &busy = test.AddNode(0, 0, 0, 1);
    PATH_NODE &free = test.AddNode(3, 0, 0, 1);
    PATH_NODE &far = test.AddNode(50, 0, 0, 1, 0x4);
    busy.OccupantCount = 2;
    const MATH_VECTOR_3 origin(0, 0, 0);
    // busy: 2² × 2 + 0 = 8 > 1, excess 7; free: 9 - 1 = 8.
    EXPECT_EQ(test.World->FindCheapestNode(origin, 100, 2, 0, 0), &busy);
    // Weight 3: busy 18 - 1 = 17, free 8.
    EXPECT_EQ(test.World->FindCheapestNode(origin, 100, 3, 0, 0), &free);
    // Weight 0: busy holds the point, returned at once (Radius² >= c).
    EXPECT_EQ(test.World->FindCheapestNode(origin, 100, 0, 0, 0), &busy);
    // The maximum skips costs above maximum²: weight 3 makes busy 18 > 4².
    EXPECT_EQ(test.World->FindCheapestNode(origin, 4, 3, 0, 0), &free);
    // The limit is 2² = 4, and the costs are 18 for busy, 9 for free and 2500 for far, so nothing
    // is left to choose.
    EXPECT_EQ(test.World->FindCheapestNode(origin, 2, 3, 0, 0), nullptr);
    // The flags leave only the far node, whose cost of 50² = 2500 is within 100² = 10000.
    EXPECT_EQ(test.World->FindCheapestNode(origin, 100, 0, 0x4, 0x4), &far);
    // Near: only nodes strictly within the range of the other point.
    EXPECT_EQ(test.World->FindCheapestNodeNear(origin, MATH_VECTOR_3(3, 0, 0), 2, 100, 0, 0, 0), &free);
    // The busy node is exactly 3 away from the second point, so a range of 3 still leaves it out.
    EXPECT_EQ(test.World->FindCheapestNodeNear(origin, MATH_VECTOR_3(3, 0, 0), 3, 100, 0, 0, 0), &free);
    // Now both nodes are candidates, and with weight 0 the busy node costs 0 against 9 for the
    // free one.
    EXPECT_EQ(test.World->FindCheapestNodeNear(origin, MATH_VECTOR_3(3, 0, 0), 3.01f, 100, 0, 0, 0), &busy);
}

TEST(PathWorldQueries, SegmentCapsulesAreStrictAndInterpolateTheirRadius)
{
    PATH_TEST_WORLD test;
    PATH_NODE &a = test.AddNode(0, 0, 0, 1);
    PATH_NODE &b = test.AddNode(10, 0, 0, 3);
    PATH_SEGMENT &segment = test.Connect(a, b);
    struct CASE
    {
        const char *Name;
        MATH_VECTOR_3 Point;
        bool ItIsInside;
    };
    // The radius grows from 1 to 3 over a length of 10, so it is 1 + 2 × 0.5 = 2 in the middle and
    // 1.1 at x = 0.5, where 1.05 is still inside. Beyond the origin the point (-0.5, 0, 0.9) is
    // about 1.03 from the node and so outside its disc of radius 1.
    const CASE cases[] = {
        {"middle, radius 2", MATH_VECTOR_3(5, 0, 1.9f), true},
        {"middle, on the rim", MATH_VECTOR_3(5, 0, 2), false},
        {"beyond the origin, its disc only", MATH_VECTOR_3(-0.9f, 0, 0), true},
        {"beyond the origin, outside its disc", MATH_VECTOR_3(-0.5f, 0, 0.9f), false},
        {"beyond the next node, its disc", MATH_VECTOR_3(12.9f, 0, 0), true},
        {"beyond the next node, on its rim", MATH_VECTOR_3(13, 0, 0), false},
        {"near the origin end, radius about 1.1", MATH_VECTOR_3(0.5f, 0, 1.05f), true},
    };
    for (const CASE &test_case : cases)
        EXPECT_EQ(segment.Contains(test_case.Point), test_case.ItIsInside) << test_case.Name;
    EXPECT_EQ(a.FindSegmentContaining(MATH_VECTOR_3(5, 0, 1)), &segment);
    EXPECT_TRUE(a.Contains(MATH_VECTOR_3(5, 0, 1)));
    EXPECT_FALSE(a.Contains(MATH_VECTOR_3(5, 0, 5)));
    EXPECT_EQ(a.FindSegmentContainingBoth(MATH_VECTOR_3(5, 0, 1), MATH_VECTOR_3(8, 0, 0)), &segment);
    // At x = 8 the radius is 2.6, so the second point, 9 off the axis, is outside, and one point
    // inside is not enough.
    EXPECT_EQ(a.FindSegmentContainingBoth(MATH_VECTOR_3(5, 0, 1), MATH_VECTOR_3(8, 0, 9)), nullptr);

    MATH_VECTOR_3 projection;
    // The result is the place along the segment as a fraction of its length, 15 / 10 = 1.5; a
    // value above 1 tells that the point lies beyond the next node.
    EXPECT_EQ(segment.ProjectPoint(MATH_VECTOR_3(15, 0, 4), projection), 1.5f);
    EXPECT_EQ(projection, MATH_VECTOR_3(15, 0, 0)) << "not clamped";

    // Coinciding ends contain nothing.
    PATH_NODE &c = test.AddNode(0, 0, 0, 5);
    PATH_SEGMENT &point_segment = test.Connect(a, c);
    // With a length of 0 there is no direction to project on, so the answer is false even though
    // the discs of both nodes hold the point.
    EXPECT_FALSE(point_segment.Contains(MATH_VECTOR_3(0, 0, 0)));
    EXPECT_FALSE(point_segment.Contains(MATH_VECTOR_3(0.1f, 0, 0)));
}

TEST(PathWorldTransforms, BoxMirrorsTranslationAndScale)
{
    PATH_TEST_WORLD test;
    MATH_VECTOR_3 minimum, maximum;
    test.World->GetBoundingBox(minimum, maximum);
    // A caller must check for this before using the box; a minimum above the maximum is the sign
    // that there was no node.
    EXPECT_GT(minimum.X, maximum.X) << "inverted without nodes";

    PATH_NODE &a = test.AddNode(0, 1, 0, 1);
    PATH_NODE &b = test.AddNode(4, 1, 2, 2);
    b.SetInnerRadius(0.5f);
    PATH_SEGMENT &segment = test.Connect(a, b);
    PATH_OBJECT &object = test.AddObject("Far", 100, 0, 100);
    test.World->GetBoundingBox(minimum, maximum);
    // A node reaches out by its radius on the three axes, height included: b gives 1 - 2 = -1 as
    // the lowest y and 1 + 2 = 3 as the highest.
    EXPECT_EQ(minimum, MATH_VECTOR_3(-1, -1, -1));
    EXPECT_EQ(maximum, MATH_VECTOR_3(6, 3, 4)) << "objects are left out";
    REAL32 width, depth;
    test.World->GetSize(width, depth);
    // Width is 6 - (-1) along x and depth is 4 - (-1) along z; the height is not part of the size.
    EXPECT_EQ(width, 7.0f);
    EXPECT_EQ(depth, 5.0f);

    const REAL32 distance = segment.Distance;
    // Centre x = 6 - 7 × 0.5 = 2.5.
    test.World->MirrorX();
    // A mirrored x is 2 × 2.5 - x, so 0 becomes 5, 4 becomes 1 and the object's 100 becomes -95.
    EXPECT_EQ(a.Position, MATH_VECTOR_3(5, 1, 0));
    EXPECT_EQ(b.Position, MATH_VECTOR_3(1, 1, 2));
    EXPECT_EQ(object.Position, MATH_VECTOR_3(-95, 0, 100)) << "about the nodes' centre";
    // Centre z = 4 - 5 × 0.5 = 1.5.
    test.World->MirrorZ();
    // A mirrored z is 2 × 1.5 - z, so 0 becomes 3 and 2 becomes 1, while x keeps its value from
    // the step before.
    EXPECT_EQ(a.Position, MATH_VECTOR_3(5, 1, 3));
    EXPECT_EQ(b.Position, MATH_VECTOR_3(1, 1, 1));
    test.World->Translate(MATH_VECTOR_3(1, 2, 3));
    EXPECT_EQ(a.Position, MATH_VECTOR_3(6, 3, 6));
    // The object's z went from 100 to 3 - 100 = -97 in the mirroring and is now moved by 3.
    EXPECT_EQ(object.Position, MATH_VECTOR_3(-94, 2, -94));
    EXPECT_EQ(segment.Distance, distance) << "lengths are kept";

    // Scaling works from the world's origin and not from the box's centre, so the coordinates are
    // doubled along with the radii and inner radii.
    test.World->Scale(2);
    EXPECT_EQ(a.Position, MATH_VECTOR_3(12, 6, 12));
    EXPECT_EQ(b.Radius, 4.0f);
    EXPECT_EQ(b.InnerRadius, 1.0f);
    EXPECT_EQ(object.Radius, 2.0f);
    // The nodes are now at (12, 6, 12) and (4, 6, 8), which differ by 8, 0 and 4.
    EXPECT_EQ(segment.Distance, REAL32(std::sqrt(REAL64(8 * 8 + 0 + 4 * 4)))) << "scale recomputes them";
}
