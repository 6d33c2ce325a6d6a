/*
 * Writes a small world to memory, reads it back and compares what the copy holds and answers. One
 * helper writes and one reads, the latter giving the first error raised and keeping a world only
 * when there was none. The second test feeds the same reader with shortened streams and with
 * worlds whose cluster tree was damaged before writing. Each of these must end in an error rather
 * than in a world whose walks fail later.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/SPATIAL/TEST/spatial_test_static_world.h"
#include "KERNEL/COMMON/SPATIAL/TEST/spatial_test_tree.h"

#include <gtest/gtest.h>

namespace
{
std::vector<UINT8> WriteWorld(SPATIAL_STATIC_WORLD &world)
{
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    stream.WriteObject(world.GetMetaType(), &world);
    // Closing comes before the bytes are taken, so that they include whatever closing still has to
    // write.
    stream.Close();
    return stream.Bytes;
}

// Reads a world, kept only when reading and closing succeed; the error raised, "" when none.
std::string ReadWorld(const std::vector<UINT8> &bytes, COUNTED_REF_TO_<META_COUNTED_OBJECT> &world)
{
    TEST_MEMORY_STREAM stream;
    stream.Bytes = bytes;
    stream.OpenMetaInput();
    META_COUNTED_OBJECT *read = stream.ReadObject(SPATIAL_STATIC_WORLD::GetStaticMetaType());
    // The object is taken over only while no error is pending; after a failed read the pointer is
    // not used.
    if (!IsErrorPending())
        world = read;
    std::string error = TakePendingErrorMessage();
    stream.CloseBase();
    // Closing can raise an error of its own. It counts only when reading raised none, so the first
    // cause is the one reported, and in either case the world is let go below.
    if (error.empty())
        error = TakePendingErrorMessage();
    if (!error.empty())
        world.Reset();
    return error;
}

// Two zones joined by a portal, the first seeing the second, with an object in the second.
COUNTED_REF_TO_<SPATIAL_STATIC_WORLD> MakeWorld()
{
    COUNTED_REF_TO_<SPATIAL_STATIC_WORLD> world(new SPATIAL_STATIC_WORLD);
    SPATIAL_STATIC_ZONE &hall = AddZone(*world, "hall");
    // Three clusters give a root box from (0, 0, 0) to (9, 1, 1) and enough primitives for the
    // root to have children, which the damage cases need.
    hall.BoxTree = MakeTree({MakeCluster(MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(1, 1, 1)),
                             MakeCluster(MATH_VECTOR_3(4, 0, 0), MATH_VECTOR_3(5, 1, 1)),
                             MakeCluster(MATH_VECTOR_3(8, 0, 0), MATH_VECTOR_3(9, 1, 1))});
    hall.ZoneVertexCenter = MATH_VECTOR_3(4.5f, 0.5f, 0.5f);
    hall.ZoneVertexScale = 2.0f;
    // The room lies below the hall, from z = -10 to z = 0, with the door between them at z = 0.
    SPATIAL_STATIC_ZONE &room = AddZone(*world, "room", MATH_VECTOR_3(0, 0, -10), MATH_VECTOR_3(9, 1, 0));
    hall.VisibleZoneTable.AppendItem(SPATIAL_STATIC_ZONE_REF(&room));
    SPATIAL_STATIC_PORTAL &door = AddPortal(hall, &room, MATH_VECTOR_3(4, 0, 0));
    door.ZoneIdentifierTable[0] = "hall";
    door.ZoneIdentifierTable[1] = "room";
    SPATIAL_DYNAMIC_OBJECT_REF object(new SPATIAL_DYNAMIC_OBJECT);
    object->SetRootNode(MakeNode("visitor"));
    object->SetBoundingSphere(GEOMETRIC_SPHERE(MATH_VECTOR_3::Zero, 1.0f));
    // Node, sphere and position are set before the object is added, because adding picks the zone
    // from the position. At z = -5 the object lies in the room only.
    object->RootNode->Translation.Value = MATH_VECTOR_3(1, 0.5f, -5);
    world->AddDynamicObject(*object);
    world->AddDynamicObject(*SPATIAL_DYNAMIC_OBJECT_REF(new SPATIAL_DYNAMIC_OBJECT));
    return world;
}
} // namespace

TEST(SpatialStaticWorldStream, WorldsRoundTripInTheirStoredForm)
{
    COUNTED_REF_TO_<SPATIAL_STATIC_WORLD> world = MakeWorld();
    // Confirms the placement first, so that a missing object in the copy points at the stream and
    // not at the set-up.
    ASSERT_EQ(world->ZoneTable[1]->DynamicObjectTable.GetItemCount(), 1);
    COUNTED_REF_TO_<META_COUNTED_OBJECT> read;
    ASSERT_EQ(ReadWorld(WriteWorld(*world), read), "");
    auto *copy = static_cast<SPATIAL_STATIC_WORLD *>(read.Get());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->ZoneTable.GetItemCount(), 2);
    EXPECT_EQ(copy->OutsideDynamicObjectList.GetItemCount(), 0) << "the outside list is not stored";
    SPATIAL_STATIC_ZONE &hall = *copy->ZoneTable[0];
    SPATIAL_STATIC_ZONE &room = *copy->ZoneTable[1];
    EXPECT_STREQ(hall.ZoneIdentifier.GetCharacters(), "hall");
    EXPECT_EQ(room.ZoneIndex, 1);
    EXPECT_EQ(hall.ZoneVertexCenter, MATH_VECTOR_3(4.5f, 0.5f, 0.5f));
    EXPECT_EQ(hall.ZoneVertexScale, 2.0f);
    EXPECT_TRUE(hall.ItIsEnabled);
    ASSERT_EQ(hall.VisibleZoneTable.GetItemCount(), 1);
    // The visible zone must be the very zone in the copy's own table; an equal second zone would
    // mean that shared references were stored twice.
    EXPECT_EQ(hall.VisibleZoneTable[0].Get(), &room);

    // The tree reads back complete and answers as before.
    ASSERT_FALSE(hall.BoxTree.IsNull());
    EXPECT_EQ(hall.BoxTree->NodeTable.GetItemCount(), world->ZoneTable[0]->BoxTree->NodeTable.GetItemCount());
    EXPECT_EQ(hall.BoxTree->StaticClusterTable.GetItemCount(), 3);
    EXPECT_EQ(hall.BoxTree->GetRootBox().Maximum, MATH_VECTOR_3(9, 1, 1));
    COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_TABLE> set(new SPATIAL_STATIC_CLUSTER_TABLE);
    // Collecting needs a current entry, and the rectangle plays no part in it.
    set->AddZone(0, GEOMETRIC_RECTANGLE(), MATH_VECTOR_3::Zero, 1.0f);
    GEOMETRIC_PLANE_FRUSTUM frustum;
    // Without planes nothing is rejected. All three clusters are reached only if the nodes,
    // indices and clusters read back fit together.
    frustum.PlaneCount = 0;
    hall.BoxTree->CollectVisibleClusters(*set, frustum, 1);
    EXPECT_EQ(set->ClusterCount, 3);

    // The portal joins the zones read, in both zones' tables.
    ASSERT_EQ(hall.PortalTable.GetItemCount(), 1);
    SPATIAL_STATIC_PORTAL &door = *hall.PortalTable[0];
    EXPECT_EQ(room.PortalTable[0].Get(), &door);
    EXPECT_EQ(door.GetOtherZone(&hall), &room);
    EXPECT_STREQ(door.ZoneIdentifierTable[1].GetCharacters(), "room");
    EXPECT_EQ(door.Polygon.PointTable.GetItemCount(), 4);
    INT32 zone_index = -1;
    // Going from z = 1 to z = -1 at x = 4 passes through the door, so the answer is the room's
    // index, 1.
    EXPECT_TRUE(hall.TrackMovingPoint(MATH_VECTOR_3(4, 0, 1), MATH_VECTOR_3(4, 0, -1), zone_index));
    EXPECT_EQ(zone_index, 1);

    ASSERT_EQ(room.DynamicObjectTable.GetItemCount(), 1);
    EXPECT_EQ(room.DynamicObjectTable[0]->RootNode->Name, PRIMITIVE_NAME("visitor"));
    // The sphere was set around zero, so its center in root space equals the node's translation.
    EXPECT_EQ(room.DynamicObjectTable[0]->RootBoundingSphere.Value.Center, MATH_VECTOR_3(1, 0.5f, -5));
}

TEST(SpatialStaticWorldStream, CutAndCorruptStreamsAreRefused)
{
    COUNTED_REF_TO_<SPATIAL_STATIC_WORLD> world = MakeWorld();
    const std::vector<UINT8> bytes = WriteWorld(*world);
    // Tries prefixes of 0, 3, 6 and more bytes. The count stays below the full size, so the
    // complete stream is not among them and every read must fail.
    for (size_t count = 0; count < bytes.size(); count += 3)
    {
        COUNTED_REF_TO_<META_COUNTED_OBJECT> read;
        EXPECT_NE(ReadWorld(std::vector<UINT8>(bytes.begin(), bytes.begin() + count), read), "") << count;
    }

    // Trees whose walks could not end, or that name clusters they lack.
    SPATIAL_STATIC_CLUSTER_BOX_TREE &tree = *world->ZoneTable[0]->BoxTree;
    // Two of the cases overwrite child indices of node 0, which mean something only when the root
    // is not a leaf.
    ASSERT_FALSE(tree.NodeTable[0].IsLeaf());
    struct CASE
    {
        void (*Corrupt)(SPATIAL_STATIC_CLUSTER_BOX_TREE &tree);
        const char *Name;
    };
    // Node 0 as its own child would send a walk round for good. The tree has clusters 0 to 2, so 3
    // is the first index without a cluster.
    const CASE cases[] = {
        {[](SPATIAL_STATIC_CLUSTER_BOX_TREE &tree) { tree.NodeTable[0].PositiveChildNodeIndex = 0; },
         "a child loop"},
        {[](SPATIAL_STATIC_CLUSTER_BOX_TREE &tree) { tree.NodeTable[0].NegativeChildNodeIndex = 99; },
         "a child past the table"},
        {[](SPATIAL_STATIC_CLUSTER_BOX_TREE &tree) { tree.PrimitiveIndexTable[1] = 3; },
         "a cluster it lacks"},
        {[](SPATIAL_STATIC_CLUSTER_BOX_TREE &tree) { tree.StaticClusterTable[2].Reset(); },
         "an empty cluster"},
        {[](SPATIAL_STATIC_CLUSTER_BOX_TREE &tree)
         {
             GEOMETRIC_STATIC_BOX_TREE_NODE &leaf = tree.NodeTable[tree.NodeTable.GetItemCount() - 1];
             // This count added to a first index above zero does not fit a signed 32-bit integer,
             // so a check that merely adds the two could wrap round and accept the leaf.
             leaf.TreePrimitiveIndexTableIndexCount = 0x7FFFFFFF;
         },
         "a leaf past the index table"}};
    for (const CASE &test_case : cases)
    {
        // Each case starts from a new world, so one kind of damage cannot hide behind another.
        COUNTED_REF_TO_<SPATIAL_STATIC_WORLD> corrupt = MakeWorld();
        test_case.Corrupt(*corrupt->ZoneTable[0]->BoxTree);
        EXPECT_FALSE(corrupt->ZoneTable[0]->BoxTree->IsWellFormed()) << test_case.Name;
        COUNTED_REF_TO_<META_COUNTED_OBJECT> read;
        EXPECT_EQ(ReadWorld(WriteWorld(*corrupt), read), "bad cluster box tree") << test_case.Name;
        EXPECT_TRUE(read.IsNull()) << test_case.Name;
        // Undo what would keep the written world's walks from ending.
        corrupt->ZoneTable[0]->BoxTree.Reset();
    }
}
