#include "BEHAVIOR/COMMON/PATH/TEST/path_test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Tells whether every node of the world is out of any search.
bool AreAllSearchStatesCleared(const PATH_WORLD &world)
{
    for (INT32 index = 0; index < world.GetNodeCount(); ++index)
    {
        if (world.GetNode(index)->SearchState != PATH_NODE::NO_SEARCH_STATE)
            return false;
    }
    return true;
}

// The nodes of the points, in order.
std::vector<const PATH_NODE *> GetNodes(const PATH_POINT_ARRAY &points)
{
    std::vector<const PATH_NODE *> nodes;
    for (INT32 index = 0; index < points.GetItemCount(); ++index)
        nodes.push_back(points[index].Node);
    return nodes;
}

// The positions of the points, in order.
std::vector<MATH_VECTOR_3> GetPositions(const PATH_POINT_ARRAY &points)
{
    std::vector<MATH_VECTOR_3> positions;
    for (INT32 index = 0; index < points.GetItemCount(); ++index)
        positions.push_back(points[index].Position);
    return positions;
}

void ExpectNear(const MATH_VECTOR_3 &actual, const MATH_VECTOR_3 &expected, const char *name)
{
    EXPECT_NEAR(actual.X, expected.X, 1e-5f) << name;
    EXPECT_NEAR(actual.Y, expected.Y, 1e-5f) << name;
    EXPECT_NEAR(actual.Z, expected.Z, 1e-5f) << name;
}
} // namespace

TEST(PathNodeSearch, EqualKeysAreExpandedByTheHeapsTieRules)
{
    // S's neighbours in table order: X (least key, a dead end), L and R (equal keys, both
    // joined to G), Y (greatest key). Popping X moves the right child R up before L, so R
    // reaches G first and G keeps R as its parent.
    PATH_TEST_WORLD test;
    PATH_NODE &s = test.AddNode(0, 0, 0, 1);
    PATH_NODE &x = test.AddNode(0, 0, 6, 1);
    PATH_NODE &l = test.AddNode(-1, 0, 5, 1);
    PATH_NODE &r = test.AddNode(1, 0, 5, 1);
    PATH_NODE &y = test.AddNode(0, 0, -5, 1);
    PATH_NODE &g = test.AddNode(0, 0, 10, 1);
    test.Connect(s, x);
    test.Connect(s, l, 1);
    test.Connect(s, r, 2);
    test.Connect(s, y);
    test.Connect(l, g, 3);
    test.Connect(r, g, 4);
    PATH_POINT_ARRAY points;
    ASSERT_TRUE(test.World->FindNodePath(points, &s, &g, 0));
    EXPECT_EQ(GetNodes(points), (std::vector<const PATH_NODE *>{&s, &r, &g}));
    ASSERT_EQ(points.GetItemCount(), 3);
    EXPECT_EQ(points[0].SegmentFlags, 0u);
    EXPECT_EQ(points[1].SegmentFlags, 2u);
    EXPECT_EQ(points[2].SegmentFlags, 4u);
    EXPECT_EQ(points[2].Position, g.Position);
    // The estimate is the squared distance to the goal.
    EXPECT_EQ(s.SearchEstimate, 100.0f);
    EXPECT_EQ(r.SearchEstimate, 26.0f);
    EXPECT_TRUE(AreAllSearchStatesCleared(*test.World));
}

TEST(PathNodeSearch, AClosedNodeReachedMoreCheaplyReopensAndFailuresLeaveNothing)
{
    // F's key (8.9 + 160) is below A's (5 + 225): M is first closed through F, then reached
    // more cheaply through A. G is cut off, so every node is expanded.
    PATH_TEST_WORLD test;
    PATH_NODE &s = test.AddNode(0, 0, 0, 1);
    PATH_NODE &a = test.AddNode(0, 0, 5, 1);
    PATH_NODE &f = test.AddNode(4, 0, 8, 1);
    PATH_NODE &m = test.AddNode(0, 0, 10, 1);
    PATH_NODE &g = test.AddNode(0, 0, 20, 1);
    test.Connect(s, a);
    test.Connect(s, f);
    test.Connect(f, m);
    test.Connect(a, m);
    PATH_POINT_ARRAY points;
    points.AppendItem(PATH_POINT());
    EXPECT_FALSE(test.World->FindNodePath(points, &s, &g, 0));
    EXPECT_EQ(points.GetItemCount(), 0);
    EXPECT_EQ(m.SearchParent, &a);
    EXPECT_EQ(m.SearchCost, 10.0f);
    EXPECT_TRUE(AreAllSearchStatesCleared(*test.World));

    // Joined to M, G (key 23.4) comes off the open list before A (230) is ever expanded: the
    // squared estimate makes the search greedy, not the shortest.
    test.Connect(m, g);
    ASSERT_TRUE(test.World->FindNodePath(points, &s, &g, 0));
    EXPECT_EQ(GetNodes(points), (std::vector<const PATH_NODE *>{&s, &f, &m, &g}));
    EXPECT_TRUE(AreAllSearchStatesCleared(*test.World));
}

TEST(PathNodeSearch, NodesWithABlockedCentreNeedRoomForTheClearance)
{
    PATH_TEST_WORLD test;
    PATH_NODE &s = test.AddNode(0, 0, 0, 1);
    PATH_NODE &ring = test.AddNode(0, 0, 3, 2, PATH_NODE::INNER_RADIUS_FLAG);
    PATH_NODE &g = test.AddNode(0, 0, 6, 1);
    ring.SetInnerRadius(1.5f);
    test.Connect(s, ring);
    test.Connect(ring, g);
    PATH_POINT_ARRAY points;
    EXPECT_TRUE(test.World->FindNodePath(points, &s, &g, 0.5f)) << "equal passes";
    EXPECT_FALSE(test.World->FindNodePath(points, &s, &g, 0.51f));
    // The narrow node can still be where a search starts.
    EXPECT_TRUE(test.World->FindNodePath(points, &ring, &g, 0.51f));
    EXPECT_TRUE(AreAllSearchStatesCleared(*test.World));
}

TEST(PathSearch, WalksAsTheTableOfCasesSays)
{
    PATH_TEST_WORLD test;
    PATH_POINT_ARRAY points;
    EXPECT_FALSE(test.World->FindPath(points, MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(1, 0, 0), 0.5f))
        << "an empty world";

    // A chain of plain nodes in region 1, and a node of region 2 beyond it.
    PATH_NODE &first = test.AddNode(0, 0, 0, 1, 0, 1);
    PATH_NODE &middle = test.AddNode(0, 0, 3, 1, 0, 1);
    PATH_NODE &last = test.AddNode(0, 0, 6, 1, 0, 1);
    test.AddNode(0, 0, 12, 3, 0, 2);
    test.Connect(first, middle, 1);
    test.Connect(middle, last, 2);

    // Start and goal in one plain node: exactly (start, goal).
    ASSERT_TRUE(test.World->FindPath(points, MATH_VECTOR_3(0, 0, -0.5f), MATH_VECTOR_3(0.5f, 0, 0), 0.5f));
    EXPECT_EQ(GetPositions(points), (std::vector<MATH_VECTOR_3>{{0, 0, -0.5f}, {0.5f, 0, 0}}));
    EXPECT_EQ(GetNodes(points), (std::vector<const PATH_NODE *>{&first, &first}));

    // A searched walk ending in a plain goal node ends with two points at the goal; the node
    // search's points keep their segment flags, the walk's own have 0.
    ASSERT_TRUE(test.World->FindPath(points, MATH_VECTOR_3(0, 0, 0.5f), MATH_VECTOR_3(0, 0, 6.2f), 0.5f));
    EXPECT_EQ(GetPositions(points),
              (std::vector<MATH_VECTOR_3>{{0, 0, 0.5f}, {0, 0, 3}, {0, 0, 6.2f}, {0, 0, 6.2f}}));
    ASSERT_EQ(points.GetItemCount(), 4);
    EXPECT_EQ(points[0].SegmentFlags, 0u);
    EXPECT_EQ(points[1].SegmentFlags, 1u);
    EXPECT_EQ(points[2].SegmentFlags, 2u);
    EXPECT_EQ(points[3].SegmentFlags, 0u);

    // A goal in another region: the walk leads to the start region's node nearest to it and
    // ends at the goal.
    ASSERT_TRUE(test.World->FindPath(points, MATH_VECTOR_3(0, 0, 0.5f), MATH_VECTOR_3(0, 0, 11), 0.5f));
    EXPECT_EQ(GetPositions(points),
              (std::vector<MATH_VECTOR_3>{{0, 0, 0.5f}, {0, 0, 3}, {0, 0, 6}, {0, 0, 11}}));
    EXPECT_EQ(GetNodes(points), (std::vector<const PATH_NODE *>{&first, &middle, &last, &last}));

    // Start and goal in the discs of two joined nodes: a direct walk along their segment.
    ASSERT_TRUE(test.World->FindPath(points, MATH_VECTOR_3(0, 0, 2.5f), MATH_VECTOR_3(0, 0, 5), 0.5f));
    EXPECT_EQ(GetPositions(points), (std::vector<MATH_VECTOR_3>{{0, 0, 2.5f}, {0, 0, 5}}));
    EXPECT_EQ(GetNodes(points), (std::vector<const PATH_NODE *>{&middle, &last}));
    EXPECT_TRUE(AreAllSearchStatesCleared(*test.World));

    // No node path between the start and the goal node: false, nothing written.
    PATH_NODE &island = test.AddNode(20, 0, 0, 1, 0, 1);
    EXPECT_FALSE(test.World->FindPath(points, MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(20, 0, 0.5f), 0.5f));
    EXPECT_EQ(points.GetItemCount(), 0);
    test.World->RemoveNode(island);
}

TEST(PathSearch, WalksBendRoundBlockedCentres)
{
    PATH_TEST_WORLD test;
    PATH_NODE &node = test.AddNode(0, 2, 0, 5, PATH_NODE::INNER_RADIUS_FLAG);
    node.SetInnerRadius(1);
    PATH_POINT_ARRAY points;

    // Through one node with a blocked centre: start, three arc points at InnerRadius +
    // clearance at the centre's height (the first one in place of the centre), end.
    ASSERT_TRUE(test.World->FindPath(points, MATH_VECTOR_3(-3, 2, 0), MATH_VECTOR_3(3, 2, 0), 0.5f));
    ASSERT_EQ(points.GetItemCount(), 5);
    const REAL32 diagonal = 1.5f * std::sqrt(0.5f);
    ExpectNear(points[0].Position, MATH_VECTOR_3(-3, 2, 0), "start");
    ExpectNear(points[1].Position, MATH_VECTOR_3(-diagonal, 2, diagonal), "arc 0.25");
    ExpectNear(points[2].Position, MATH_VECTOR_3(0, 2, 1.5f), "arc 0.5");
    ExpectNear(points[3].Position, MATH_VECTOR_3(diagonal, 2, diagonal), "arc 0.75");
    ExpectNear(points[4].Position, MATH_VECTOR_3(3, 2, 0), "end");
    for (INT32 index = 0; index < 5; ++index)
    {
        EXPECT_EQ(points[index].Node, &node) << index;
        EXPECT_EQ(points[index].SegmentFlags, 0u) << index;
    }

    // A goal in the blocked disc: the end moves from the goal by InnerRadius + clearance along
    // start -> goal.
    ASSERT_TRUE(test.World->FindPath(points, MATH_VECTOR_3(0, 2, -4), MATH_VECTOR_3(0, 2, 0.5f), 0.5f));
    ASSERT_EQ(points.GetItemCount(), 5);
    EXPECT_EQ(points[4].Position, MATH_VECTOR_3(0, 2, 2));
    ExpectNear(points[2].Position, MATH_VECTOR_3(1.5f, 2, 0), "the arc's middle, towards +x");
}

TEST(PathSearch, HorizontalDirectionsInterpolateTheirHeadings)
{
    struct CASE
    {
        const char *Name;
        MATH_VECTOR_3 First;
        MATH_VECTOR_3 Second;
        REAL32 T;
        MATH_VECTOR_3 Direction;
    };
    const REAL32 half = std::sqrt(0.5f);
    const CASE cases[] = {
        {"+x to +z, half way", {1, 0, 0}, {0, 0, 1}, 0.5f, {half, 0, half}},
        {"the start", {1, 0, 0}, {0, 0, 1}, 0.0f, {1, 0, 0}},
        {"a vertical part is dropped", {2, 5, 0}, {0, -3, 4}, 0.5f, {half, 0, half}},
        {"first heading raised by 2 pi above pi",
         {-0.1411f, 0, -0.99f},
         {0.1411f, 0, -0.99f},
         0.5f,
         {0, 0, -1}},
        {"below -pi: the long way round", {0.1411f, 0, -0.99f}, {-0.1411f, 0, -0.99f}, 0.5f, {0, 0, 1}},
        {"a point at the centre heads +z", {0, 0, 0}, {0, 0, 1}, 0.5f, {0, 0, 1}},
        {"straight above heads +z", {0, 1, 0}, {1, 0, 0}, 1.0f, {1, 0, 0}},
        {"straight above, start", {0, 1, 0}, {1, 0, 0}, 0.0f, {0, 0, 1}},
    };
    for (const CASE &test_case : cases)
        ExpectNear(InterpolateHorizontalDirection(test_case.First, test_case.Second, test_case.T),
                   test_case.Direction, test_case.Name);
}
