/*
 * Saves worlds to a folder on disk and checks the bytes written, the graph read back and the
 * answers to damaged input. BuildLine supplies the graph that several tests save, and the small
 * helpers turn expected field values into the byte patterns looked for in the file. Save writes
 * even a graph that breaks the rules, so the tests use it to produce bad files, and it is Load
 * that must refuse them. Failures are reported through a pending error, which the tests take after
 * the call that caused it, so that one step's message is not mistaken for the next one's. The last
 * test compares the world's dump as C++ source with its full expected text.
 */
#include "BEHAVIOR/COMMON/PATH/TEST/path_test_world.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace
{
// The number of places where the bytes occur in the text.
INT32 CountOccurrences(const std::string &text, const std::string &bytes)
{
    INT32 count = 0;
    // The search goes on one byte after the last hit, so overlapping matches count too: "aa"
    // occurs twice in "aaa".
    for (size_t place = text.find(bytes); place != std::string::npos; place = text.find(bytes, place + 1))
        ++count;
    return count;
}

// The little-endian bytes of the words.
std::string GetWordBytes(std::initializer_list<UINT32> words)
{
    std::string bytes;
    // Copies the words as they lie in memory, which gives the file's byte order on a little-endian
    // machine.
    for (UINT32 word : words)
        bytes.append(reinterpret_cast<const char *>(&word), 4);
    return bytes;
}

UINT32 GetBits(REAL32 value)
{
    UINT32 bits;
    // Copying the bytes reads the float's pattern without breaking the aliasing rules; 2.0f gives
    // 0x40000000.
    std::memcpy(&bits, &value, 4);
    return bits;
}

// Three nodes in a line, the middle one with an inner radius, and two objects.
void BuildLine(PATH_TEST_WORLD &test)
{
    PATH_NODE &a = test.AddNode(0, 0, 0, 1, 0, 1);
    PATH_NODE &b = test.AddNode(2, 0, 0, 1.5f, 0x10);
    PATH_NODE &c = test.AddNode(4, 0.5f, 0, 1);
    b.SetInnerRadius(0.25f);
    b.SetNumber(77);
    // The lengths are 2 for a to b and the root of 2² + 0.5² = 4.25 for c to b. The middle node is
    // in both segments, so its table holds two and the outer ones hold one each.
    test.Connect(a, b, 3);
    test.Connect(c, b, 5);
    test.AddObject("Door", 1, 2, 3).Radius = 0.5f;
    test.AddObject("", 0, 0, 0);
}

class PathWorldFileTest : public testing::Test
{
protected:
    PathWorldFileTest() : Folder("path_world_files") {}
    // Drops an error that a failed assertion left behind, so that it does not show up in the next
    // test.
    void TearDown() override { ClearPendingError(); }

    TEST_FOLDER Folder;
};
} // namespace

TEST_F(PathWorldFileTest, AWayFileBringsBackTheSameGraph)
{
    PATH_TEST_WORLD test;
    BuildLine(test);
    const PRIMITIVE_TEXT path = Folder.GetPhysicalPath("line.way");
    ASSERT_TRUE(PATH_WORLD::Save(*test.World, path));
    ASSERT_EQ(TakePendingErrorMessage(), "");

    const std::string bytes = Folder.ReadFile("line.way");
    // Asserted, not just expected, because the lines below read at fixed offsets up to byte 36.
    ASSERT_GT(bytes.size(), 41u);
    EXPECT_EQ(bytes.substr(4, 28), "Quillmarsh Softworks Limited");
    EXPECT_EQ(bytes[36], 1) << "tag flag";
    // Each node's fields are written once, in order, with the search fields and occupants left out.
    const std::string middle_node =
        GetWordBytes({0x10, 77, 0, GetBits(2), 0, 0, GetBits(1.5f), GetBits(0.25f), 2});
    // The words are flags, number, region, the three coordinates, radius, inner radius and last
    // the count of 2 segments. A field added, dropped or moved would break up this run and the
    // count would fall to 0.
    EXPECT_EQ(CountOccurrences(bytes, middle_node), 1);
    // Each segment once, though two tables hold it.
    EXPECT_EQ(CountOccurrences(bytes, GetWordBytes({3, GetBits(2)})), 1);
    // The length is the root of 4.25, rounded to a float just as the segment stores it.
    EXPECT_EQ(CountOccurrences(bytes, GetWordBytes({5, GetBits(REAL32(std::sqrt(4.25)))})), 1);

    const PATH_WORLD_REF read = PATH_WORLD::Load(path);
    ASSERT_EQ(TakePendingErrorMessage(), "");
    ASSERT_FALSE(read.IsNull());
    ASSERT_EQ(read->GetNodeCount(), 3);
    ASSERT_EQ(read->GetObjectCount(), 2);
    for (INT32 index = 0; index < 3; ++index)
    {
        const PATH_NODE &original = *test.World->GetNode(index);
        const PATH_NODE &node = *read->GetNode(index);
        EXPECT_EQ(node.Position, original.Position) << index;
        EXPECT_EQ(node.Radius, original.Radius) << index;
        EXPECT_EQ(node.InnerRadius, original.InnerRadius) << index;
        EXPECT_EQ(node.Flags, original.Flags) << index;
        // The middle node's number is 77 though its index is 1, so the file keeps the stored
        // number.
        EXPECT_EQ(node.Number, original.Number) << index;
        EXPECT_EQ(node.Region, original.Region) << index;
        EXPECT_EQ(node.GetSegmentCount(), original.GetSegmentCount()) << index;
    }
    const PATH_NODE *a = read->GetNode(0);
    const PATH_NODE *b = read->GetNode(1);
    const PATH_NODE *c = read->GetNode(2);
    // Comparing pointers shows that the shared segment came back as one object; a copy in each
    // table would have equal fields but fail here.
    EXPECT_EQ(b->GetSegment(0), a->GetSegment(0)) << "one segment in both tables";
    EXPECT_EQ(b->GetSegment(1), c->GetSegment(0));
    EXPECT_EQ(a->GetSegment(0)->Origin.Get(), a);
    EXPECT_EQ(a->GetSegment(0)->Next.Get(), b);
    // The direction survives as well: c was given as the origin when it was joined to b.
    EXPECT_EQ(c->GetSegment(0)->Origin.Get(), c);
    EXPECT_EQ(c->GetSegment(0)->Flags, 5u);
    EXPECT_EQ(read->GetObject(0)->Name, PRIMITIVE_TEXT("Door"));
    EXPECT_EQ(read->GetObject(0)->Position, MATH_VECTOR_3(1, 2, 3));
    EXPECT_EQ(read->GetObject(0)->Radius, 0.5f);

    // The extension is not examined.
    Folder.WriteFile("line.bin", bytes);
    const PATH_WORLD_REF renamed = PATH_WORLD::Load(Folder.GetPhysicalPath("line.bin"));
    ASSERT_FALSE(renamed.IsNull());
    EXPECT_EQ(renamed->GetNodeCount(), 3);
}

TEST_F(PathWorldFileTest, SaveDispatchesOnTheExactExtensionAndSkipsAnEmptyWorld)
{
    PATH_TEST_WORLD test;
    // A world with neither nodes nor objects answers false and leaves no content behind.
    EXPECT_FALSE(PATH_WORLD::Save(*test.World, Folder.GetPhysicalPath("empty.way")));
    EXPECT_EQ(Folder.ReadFile("empty.way"), "");
    test.AddObject("Only", 1, 0, 0);
    struct CASE
    {
        const char *Name;
        bool ItIsWritten;
    };
    // Capitals do not match, and in "world.way.bak" only the last extension counts.
    const CASE cases[] = {{"world.way", true},  {"world.txt", true}, {"world.WAY", false},
                          {"world.bin", false}, {"world", false},    {"world.way.bak", false}};
    for (const CASE &test_case : cases)
    {
        EXPECT_EQ(PATH_WORLD::Save(*test.World, Folder.GetPhysicalPath(test_case.Name)),
                  test_case.ItIsWritten)
            << test_case.Name;
        EXPECT_EQ(!Folder.ReadFile(test_case.Name).empty(), test_case.ItIsWritten) << test_case.Name;
    }
    // Neither the empty world nor an unknown extension leaves an error, so a false answer from
    // Save does not by itself mean that an error is pending.
    EXPECT_EQ(TakePendingErrorMessage(), "");
    const std::string text = Folder.ReadFile("world.txt");
    // The text form ends its lines with a carriage return and a line feed and names the types it
    // holds.
    EXPECT_NE(text.find(":PATH_WORLD\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(":PATH_OBJECT\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    += @obj_"), std::string::npos) << text;
    EXPECT_EQ(text.find("OccupantCount"), std::string::npos) << "not persistent";

    // The world with one object and no node comes back.
    const PATH_WORLD_REF read = PATH_WORLD::Load(Folder.GetPhysicalPath("world.way"));
    ASSERT_FALSE(read.IsNull());
    // One object is enough for the world to count as not empty, both when it is saved and when it
    // is loaded.
    EXPECT_EQ(read->GetObjectCount(), 1);

    // A file that cannot be written answers false and names the path.
    EXPECT_FALSE(PATH_WORLD::Save(*test.World, Folder.GetPhysicalPath("missing\\world.way")));
    EXPECT_NE(TakePendingErrorMessage().find("missing"), std::string::npos);
    // The text branch must report a failed write just as the binary one does.
    EXPECT_FALSE(PATH_WORLD::Save(*test.World, Folder.GetPhysicalPath("missing\\world.txt")));
    EXPECT_NE(TakePendingErrorMessage().find("missing"), std::string::npos);
}

TEST_F(PathWorldFileTest, HostileWayFilesAreRefusedWithAnErrorNamingTheFile)
{
    PATH_TEST_WORLD test;
    BuildLine(test);
    ASSERT_TRUE(PATH_WORLD::Save(*test.World, Folder.GetPhysicalPath("line.way")));
    const std::string bytes = Folder.ReadFile("line.way");

    // Every cut of the file, and a missing file, fail.
    for (size_t count = 0; count < bytes.size(); count += 7)
    {
        // The cuts lie seven bytes apart, and the first, of length 0, is an empty file.
        Folder.WriteFile("cut.way", bytes.substr(0, count));
        EXPECT_TRUE(PATH_WORLD::Load(Folder.GetPhysicalPath("cut.way")).IsNull()) << count;
        // Taking the message in each round makes sure that the next round is judged by its own
        // error.
        EXPECT_NE(TakePendingErrorMessage().find("cut.way"), std::string::npos) << count;
    }
    EXPECT_TRUE(PATH_WORLD::Load(Folder.GetPhysicalPath("absent.way")).IsNull());
    EXPECT_NE(TakePendingErrorMessage().find("absent.way"), std::string::npos);

    // A huge item count.
    std::string huge = bytes;
    // The first word is the count of 3 nodes; the second only makes the pattern specific enough to
    // find that place.
    const std::string node_count = GetWordBytes({3, 0x80000002});
    const size_t place = huge.find(node_count);
    ASSERT_NE(place, std::string::npos);
    // Four bytes replace four, so the file keeps its length and nothing but the count is wrong. A
    // loader that reserved room for the stated count before checking it would ask for over two
    // thousand million items.
    huge.replace(place, 4, GetWordBytes({0x7FFFFFFF}));
    Folder.WriteFile("huge.way", huge);
    EXPECT_TRUE(PATH_WORLD::Load(Folder.GetPhysicalPath("huge.way")).IsNull());
    EXPECT_NE(TakePendingErrorMessage().find("huge.way"), std::string::npos);

    // Graphs that break the invariants: a segment in a table that does not name the node, and a
    // segment with a missing end.
    {
        PATH_TEST_WORLD broken;
        BuildLine(broken);
        // The segment added to the first node's table runs from the third node to the second, so
        // the first is neither of its ends.
        broken.World->GetNode(0)->AddSegment(broken.World->GetNode(2)->GetSegment(0));
        ASSERT_TRUE(PATH_WORLD::Save(*broken.World, Folder.GetPhysicalPath("foreign.way")));
    }
    {
        PATH_TEST_WORLD broken;
        PATH_NODE &a = broken.AddNode(0, 0, 0, 1);
        PATH_SEGMENT_REF loose(new PATH_SEGMENT);
        loose->Origin = &a;
        // Only the origin is set; the segment was made without nodes, so its next end stays empty
        // when it is saved.
        a.AddSegment(loose.Get());
        ASSERT_TRUE(PATH_WORLD::Save(*broken.World, Folder.GetPhysicalPath("loose.way")));
    }
    {
        PATH_TEST_WORLD broken;
        BuildLine(broken);
        // A length is a square root and cannot be negative, so the loader can take the value as a
        // sign of a bad file.
        broken.World->GetNode(0)->GetSegment(0)->Distance = -1.0f;
        ASSERT_TRUE(PATH_WORLD::Save(*broken.World, Folder.GetPhysicalPath("negative.way")));
    }
    for (const char *name : {"foreign.way", "loose.way", "negative.way"})
    {
        EXPECT_TRUE(PATH_WORLD::Load(Folder.GetPhysicalPath(name)).IsNull()) << name;
        // These files can be read as far as their bytes go, so the refusal comes from checking the
        // graph, and the message is compared whole.
        EXPECT_EQ(TakePendingErrorMessage(),
                  "bad path world : " + std::string(Folder.GetPhysicalPath(name).GetCharacters()));
    }
}

// A world read back whose far node lies beyond any squared distance: a goal there, or a point
// that is no number, is served by no node, and the search answers no path.
TEST_F(PathWorldFileTest, ASearchFromOrToAPointNoNodeServesAnswersNoPath)
{
    {
        PATH_TEST_WORLD test;
        PATH_NODE &near = test.AddNode(0, 0, 0, 1, 0, 1);
        PATH_NODE &next = test.AddNode(3, 0, 0, 1, 0, 1);
        test.Connect(near, next);
        // The square of 1e20 is 1e40, beyond the largest float of about 3.4e38, so a squared
        // distance between this node and the other two overflows to infinity. The node also has a
        // region of its own and no segment.
        test.AddNode(1e20f, 0, 0, 1, 0, 2);
        ASSERT_TRUE(PATH_WORLD::Save(*test.World, Folder.GetPhysicalPath("far.way")));
    }
    PATH_WORLD_REF world = PATH_WORLD::Load(Folder.GetPhysicalPath("far.way"));
    ASSERT_FALSE(world.IsNull()) << TakePendingErrorMessage();
    PATH_NODE *near = world->GetNode(0);
    PATH_POINT_ARRAY points;
    // An ordinary search comes first and succeeds, so the failures below are due to their points
    // and not to the graph.
    ASSERT_TRUE(world->FindPath(points, MATH_VECTOR_3(-2, 0, 0), MATH_VECTOR_3(3.5f, 0, 0), 0.5f));
    EXPECT_GT(points.GetItemCount(), 0);

    // An ordered comparison with this value is false, so it can be neither within a radius nor
    // nearer than another distance.
    const REAL32 nan = std::nanf("");
    const struct
    {
        const char *Name;
        MATH_VECTOR_3 Start, Goal;
    } cases[] = {
        {"a goal beyond any squared distance", {-2, 0, 0}, {1e20f, 0, 0}},
        {"a goal that is no number", {-2, 0, 0}, {nan, 0, 0}},
        {"a start that is no number", {nan, 0, 0}, {3.5f, 0, 0}},
    };
    for (const auto &test_case : cases)
    {
        // Filled beforehand so that the count of 0 afterwards proves that a failed search empties
        // the array.
        points.SetItemCount(2);
        EXPECT_FALSE(world->FindPath(points, test_case.Start, test_case.Goal, 0.5f)) << test_case.Name;
        EXPECT_EQ(points.GetItemCount(), 0) << test_case.Name;
    }
    // A null node at either end is answered with false, like a point that has no node.
    EXPECT_FALSE(world->FindNodePath(points, near, nullptr, 0.5f));
    EXPECT_FALSE(world->FindNodePath(points, nullptr, near, 0.5f));
    // The search keeps its state in the nodes themselves. State left by a failed search would
    // mislead the next one, so it must be reset on the failing ways out as well.
    for (INT32 index = 0; index < world->GetNodeCount(); ++index)
        EXPECT_EQ(world->GetNode(index)->SearchState, PATH_NODE::NO_SEARCH_STATE) << index;
    EXPECT_EQ(TakePendingErrorMessage(), "");
}

TEST_F(PathWorldFileTest, TheSourceDumpRebuildsTheGraphThroughTheLibrary)
{
    PATH_TEST_WORLD test;
    EXPECT_EQ(std::string(test.World->GetSourceText().GetCharacters()),
              "PATH_WORLD\n    * world;\nworld = new PATH_WORLD;\n\n");
    PATH_NODE &zero = test.AddNode(1, 2, 3, 1.5f);
    PATH_NODE &one = test.AddNode(-4, 0, 0.0625f, 2, 0x10, 3);
    one.SetInnerRadius(0.5f);
    zero.SetNumber(40);
    test.Connect(one, zero);
    test.AddObject("Door", 7, 8, 9);
    // A segment to a node outside the table.
    const PATH_NODE_REF stranger(new PATH_NODE);
    new PATH_SEGMENT(&one, stranger.Get(), 0);
    // The constructor enters the segment in both tables; emptying the stranger's leaves the
    // world's node as its only holder.
    stranger->SegmentTable.SetEmpty();
    // Objects come before nodes. The number written is the index, so the 40 set above appears as
    // 0, and flags, inner radius and region are left out where they are 0. Coordinates have three
    // decimals, which turns 0.0625 into 0.062. A table row holds the indices of origin and next,
    // so the segment from one to zero reads 1, 0.
    const std::string expected =
        "PATH_WORLD\n    * world;\nworld = new PATH_WORLD;\n\n"
        "{    // object 0\n    PATH_OBJECT\n        & object = * new PATH_OBJECT;\n"
        "    object.SetPosition( 7.000f, 8.000f, 9.000f );\n    object.SetRadius( 1.000f );\n"
        "    object.SetNumber( 0 );\n    world->AddNode( object );\n}\n"
        "{    // node 0\n    PATH_NODE\n        & node = * new PATH_NODE;\n"
        "    node.SetPosition( 1.000f, 2.000f, 3.000f );\n    node.SetRadius( 1.500f );\n"
        "    node.SetNumber( 0 );\n    world->AddNode( node );\n}\n"
        "{    // node 1\n    PATH_NODE\n        & node = * new PATH_NODE;\n"
        "    node.SetPosition( -4.000f, 0.000f, 0.062f );\n    node.SetRadius( 2.000f );\n"
        "    node.SetFlags( 16 );\n    node.SetInnerRadius( 0.500f );\n    node.SetNumber( 1 );\n"
        "    node.SetRegion( 3 );\n    world->AddNode( node );\n}\n"
        "\nINDEX ConnectionTable[] =\n{\n"
        "      1,   0,\n"
        "      1, 2147483648,\n"
        "};\n\nfor ( INDEX segment_index = 0; segment_index < PRIMITIVE_GetArrayItemCount( ConnectionTable "
        "); "
        "segment_index += 2 )\n{\n    world->ConnectNodesAtIndices(\n        ConnectionTable[ segment_index "
        "],\n"
        "        ConnectionTable[ segment_index + 1 ]\n        );\n}\n";
    // In the second row 2147483648 is 0x80000000, the index given for a node that the world does
    // not hold. It lies outside the node table, so ConnectNodesAtIndices would join nothing for
    // that row.
    EXPECT_EQ(std::string(test.World->GetSourceText().GetCharacters()), expected);
    test.World->WriteSourceFile(Folder.GetPhysicalPath("world.cpp").GetCharacters());
    EXPECT_EQ(Folder.ReadFile("world.cpp"), expected) << "line feeds as they stand";
    test.World->WriteSourceFile(Folder.GetPhysicalPath("missing\\world.cpp").GetCharacters());
    EXPECT_FALSE(IsErrorPending()) << "a file that cannot be opened is ignored";
}
