/*
 * Checks how a world's graph holds together while it is edited: joining, moving and removing
 * nodes, finding objects by name and letting the whole world go. A segment is entered in the
 * tables of both its nodes, and these tables own it, while it refers back to the nodes by links
 * that own nothing. The tests watch this through counted links, which turn invalid once the last
 * owner has gone. Removing a node therefore has to take its segments out of the neighbours' tables
 * too.
 */
#include "BEHAVIOR/COMMON/PATH/TEST/path_test_world.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(PathWorldEditing, SegmentsJoinBothTablesAndKeepTheirDistance)
{
    PATH_TEST_WORLD test;
    PATH_NODE &a = test.AddNode(0, 0, 0, 1);
    PATH_NODE &b = test.AddNode(3, 0, 4, 1);
    PATH_NODE &c = test.AddNode(0.1f, 0.2f, 0.3f, 1);
    PATH_SEGMENT &ab = test.Connect(a, b, 7);
    PATH_SEGMENT &ca = test.Connect(c, a);
    // The offset is (3, 0, 4), so the length is the root of 9 + 16, which is 5.
    EXPECT_EQ(ab.Distance, 5.0f);
    EXPECT_EQ(ab.Flags, 7u);
    // The length is taken in double and stored as a float.
    EXPECT_EQ(ca.Distance,
              REAL32(std::sqrt(REAL64(0.1f) * 0.1f + REAL64(0.2f) * 0.2f + REAL64(0.3f) * 0.3f)));
    // The table of a lists its segments in the order they were joined, whether a is the origin, as
    // in ab, or the next node, as in ca.
    ASSERT_EQ(a.GetSegmentCount(), 2);
    EXPECT_EQ(a.GetSegment(0), &ab);
    EXPECT_EQ(a.GetSegment(1), &ca);
    EXPECT_EQ(b.GetSegment(0), &ab);
    EXPECT_EQ(c.GetSegment(0), &ca);
    EXPECT_EQ(a.FindSegmentTo(&c), &ca);
    EXPECT_EQ(b.FindSegmentTo(&c), nullptr);
    EXPECT_EQ(ab.GetOtherNode(&a), &b);
    EXPECT_EQ(ab.GetOtherNode(&b), &a);

    // Moving a node updates its segments; the world's update recomputes each once.
    b.SetPosition(0, 0, 2);
    EXPECT_EQ(ab.Distance, 2.0f);
    b.Position = MATH_VECTOR_3(0, 0, 9);
    // The direct write to Position above left the length at 2; this call brings it to 9.
    test.World->UpdateSegmentsDistance();
    EXPECT_EQ(ab.Distance, 9.0f);
}

TEST(PathWorldEditing, RemovingANodeDisconnectsItsNeighboursAndAbsentItemsChangeNothing)
{
    PATH_TEST_WORLD test;
    PATH_NODE &centre = test.AddNode(0, 0, 0, 1);
    PATH_NODE &first = test.AddNode(2, 0, 0, 1);
    PATH_NODE &second = test.AddNode(0, 0, 2, 1);
    PATH_NODE &third = test.AddNode(-2, 0, 0, 1);
    test.Connect(centre, first);
    test.Connect(second, centre);
    test.Connect(centre, third);
    // The one segment that does not touch the centre; it must survive the removal and accounts for
    // the count of 1 left in first and second.
    test.Connect(first, second);
    // Index 1 is the segment from second to centre. The link does not own it, so it can show when
    // the segment dies.
    COUNTED_LINK_TO_<PATH_SEGMENT> removed_segment(centre.GetSegment(1));
    // Keeps the node alive after the world drops it, because its segment count is read after the
    // removal.
    const PATH_NODE_REF kept_centre(&centre);

    test.World->RemoveNode(centre);
    EXPECT_EQ(centre.GetSegmentCount(), 0);
    EXPECT_EQ(test.World->GetNodeCount(), 3);
    EXPECT_EQ(test.World->GetNodeIndex(&centre), NO_INDEX);
    EXPECT_EQ(first.GetSegmentCount(), 1);
    EXPECT_EQ(second.GetSegmentCount(), 1);
    EXPECT_EQ(third.GetSegmentCount(), 0);
    EXPECT_FALSE(removed_segment.IsValid()) << "the last owner let the segment go";

    // Absent items: index 0x80000000, removal leaves everything as it was.
    PATH_NODE_REF stranger(new PATH_NODE);
    EXPECT_EQ(test.World->GetNodeIndex(stranger.Get()), NO_INDEX);
    test.World->RemoveNode(*stranger);
    EXPECT_EQ(test.World->GetNodeCount(), 3);
    EXPECT_EQ(first.GetSegmentIndex(removed_segment.Get()), NO_INDEX);
    PATH_OBJECT_REF object(new PATH_OBJECT);
    test.World->RemoveObject(*object);
    EXPECT_EQ(test.World->GetObjectIndex(object.Get()), NO_INDEX);

    // A copied node has no segments.
    META_TYPE *node_type = PATH_NODE::GetStaticMetaType();
    // Only the plain fields are carried over. A segment names two nodes, and the copy is neither
    // of them, so sharing the original's segments would break the rule that a table holds only
    // segments naming its node.
    PATH_NODE_REF copy(static_cast<PATH_NODE *>(node_type->CreateCopy(&first)));
    EXPECT_EQ(copy->GetSegmentCount(), 0);
    EXPECT_EQ(copy->Position, first.Position);
    EXPECT_EQ(first.GetSegmentCount(), 1);
}

TEST(PathWorldEditing, ARemovalStopsWhenADisconnectionDoesNotShrinkTheTable)
{
    PATH_TEST_WORLD test;
    PATH_NODE &a = test.AddNode(0, 0, 0, 1);
    PATH_NODE &b = test.AddNode(2, 0, 0, 1);
    PATH_NODE &c = test.AddNode(4, 0, 0, 1);
    PATH_SEGMENT &bc = test.Connect(b, c);
    // A broken graph: a's table holds a segment that does not name a.
    a.AddSegment(&bc);
    // Disconnecting bc takes it out of the tables of b and c, but a is neither of its ends, so the
    // table of a need not shrink. A loop that waited for that table to become empty would never
    // end.
    test.World->RemoveNode(a);
    EXPECT_EQ(test.World->GetNodeIndex(&a), NO_INDEX);
    EXPECT_EQ(b.GetSegmentCount(), 0);
    EXPECT_EQ(c.GetSegmentCount(), 0);
}

TEST(PathWorldEditing, ObjectsAreFoundByTheirExactName)
{
    PATH_TEST_WORLD test;
    PATH_OBJECT &door = test.AddObject("Door", 1, 0, 0);
    PATH_OBJECT &unnamed = test.AddObject("", 2, 0, 0);
    test.AddObject("", 3, 0, 0);
    PATH_OBJECT_REF found;
    EXPECT_TRUE(test.World->FindObject(PRIMITIVE_TEXT("Door"), found));
    EXPECT_EQ(found.Get(), &door);
    // Emptied so that the null check after the failed search tells something; otherwise the
    // reference would still hold the door.
    found.Reset();
    EXPECT_FALSE(test.World->FindObject(PRIMITIVE_TEXT("door"), found));
    EXPECT_TRUE(found.IsNull());
    EXPECT_FALSE(test.World->FindObject(PRIMITIVE_TEXT("Door "), found));
    // An empty name is matched like another name, and of the two unnamed objects the earlier one
    // is found.
    EXPECT_TRUE(test.World->FindObject(PRIMITIVE_TEXT(""), found));
    EXPECT_EQ(found.Get(), &unnamed);
    EXPECT_EQ(test.World->GetObjectIndex(&unnamed), 1);
    test.World->RemoveObject(door);
    EXPECT_EQ(test.World->GetObjectCount(), 2);
    // The objects behind a removed one move down, here from index 1 to 0, so an index must not be
    // kept across a removal.
    EXPECT_EQ(test.World->GetObjectIndex(&unnamed), 0);
}

TEST(PathWorldEditing, AWorldLetsGoOfItsWholeGraph)
{
    // Declared outside the block so that the links outlive the world and can be asked about it
    // afterwards.
    COUNTED_LINK_TO_<PATH_NODE> node_link;
    COUNTED_LINK_TO_<PATH_SEGMENT> segment_link;
    {
        PATH_TEST_WORLD test;
        PATH_NODE &a = test.AddNode(0, 0, 0, 1);
        PATH_NODE &b = test.AddNode(1, 0, 0, 1);
        segment_link = &test.Connect(a, b);
        node_link = &a;
        test.World->ConnectNodesAtIndices(1, 0);
        // Index 5 is outside the table of two nodes, so nothing is joined and the count below
        // stays at 2.
        test.World->ConnectNodesAtIndices(0, 5);
        EXPECT_EQ(a.GetSegmentCount(), 2);
        // The first index given is the origin: (1, 0) makes a segment that runs from b to a.
        EXPECT_EQ(a.GetSegment(1)->Origin.Get(), &b);
    }
    // Segments hold their nodes by links only: no cycle keeps anything alive.
    EXPECT_FALSE(node_link.IsValid());
    EXPECT_FALSE(segment_link.IsValid());
}
