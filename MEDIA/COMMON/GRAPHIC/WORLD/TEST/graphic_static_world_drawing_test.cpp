/*
 * Checks how a static world of zones, clusters and portals is gathered for a render target and
 * then drawn, by comparing ordered text logs and counters with expected ones. A collection fills
 * the target's cluster table with zone rectangles and sorted meshes; the render passes and the sky
 * box then read that table, and clearing the target's frame gives it back to a shared pool. The
 * test meshes, drawer and objects first move the recording device's lines into their log and then
 * add their own, so one log shows state changes and draws in true order. The current world, the
 * profiler switches, the scissor cache and the table pool are shared between tests, so the tests
 * set them before use and put back what later ones depend on.
 */
#include "HOST/DEVICE/host_recording_device.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"
#include "KERNEL/COMMON/SPATIAL/TEST/spatial_test_static_world.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_render_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass_drawer.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_mesh_sorter.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_zone_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_screen_test.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_profiler.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_recording_device.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/TEST/graphic_static_world_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_world.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// A shader of the sorting key, the priority and the blending.
GRAPHIC_SHADER *MakeShader(INT32 key, INT32 priority, bool it_blends)
{
    TEST_RENDER_SHADER *shader = new TEST_RENDER_SHADER(it_blends);
    shader->SortingHashValue = key;
    shader->TransparencyPriority = priority;
    return shader;
}

// A mesh of the name and shader (null for the plain drawing one) whose world box is the given one.
TEST_RENDER_MESH *MakeMesh(const std::string &name, GRAPHIC_SHADER *shader, const MATH_VECTOR_3 &minimum,
                           const MATH_VECTOR_3 &maximum, std::vector<std::string> *log = nullptr)
{
    TEST_RENDER_MESH *mesh = new TEST_RENDER_MESH(name, log);
    // With a null shader the mesh keeps whatever its own constructor set up, so the tests can also
    // file meshes without choosing a sorting key.
    if (shader != nullptr)
        mesh->Shader = shader;
    mesh->RootBoundingBox = GEOMETRIC_BOX(minimum, maximum);
    return mesh;
}

// The names of the table's meshes in walk order: "a b c".
std::string DescribeWalk(GRAPHIC_STATIC_MESH_TABLE &table)
{
    // The walk takes no cursor from the caller, so one walk must finish before another starts on
    // the same table. The cast is unchecked: the table may hold only TEST_RENDER_MESH objects. An
    // empty table gives an empty string.
    std::string text;
    for (GRAPHIC_MESH *mesh = table.GetFirstMesh(); mesh != nullptr; mesh = table.GetNextMesh())
        text += (text.empty() ? "" : " ") + static_cast<TEST_RENDER_MESH *>(mesh)->Name;
    return text;
}

// Makes the scissor-test state unknown to the cache, so that the next switch reaches the device.
void ForgetScissorState()
{
    // The value -1 matches neither 0 nor 1, so a switch either way differs from it. Without this
    // the first expected "SetRenderState 174" line would depend on what an earlier test left in
    // the shared cache.
    GRAPHIC_RENDER_STATE_CACHE::Get().FurtherFlagArray[GRAPHIC_RENDER_STATE_CACHE::SCISSOR_TEST_FLAG_INDEX] =
        -1;
}

// Moves the recording device's lines, when it is the graphic system's, to the log.
void TakeDeviceLines(std::vector<std::string> &log)
{
    // The cast also gives null when no device is set; the log then stays as it is, which lets the
    // same helpers run without a recording device.
    HOST_RECORDING_DEVICE *device = dynamic_cast<HOST_RECORDING_DEVICE *>(GRAPHIC_SYSTEM::GetDevice());
    if (device == nullptr)
        return;
    for (const std::string &line : device->GetLineArray())
        log.push_back(line);
    // Clearing after the copy keeps a line from being logged twice, since several helpers call
    // this during one pass.
    device->ClearLines();
}

// A dynamic model of a sphere that counts its renders and logs its immediate draws
// after the device's lines so far.
class TEST_DRAWN_OBJECT : public GRAPHIC_DYNAMIC_MODEL
{
public:
    explicit TEST_DRAWN_OBJECT(const MATH_VECTOR_3 &center, std::vector<std::string> *log = nullptr)
        : Log(log)
    {
        // The radius of 1 decides the visibility tests: a centre at z = -10 spans -11 to -9,
        // wholly ahead of a camera at the origin looking along -Z, while one at z = 10 is wholly
        // behind it.
        RootBoundingSphere.Value = GEOMETRIC_SPHERE(center, 1.0f);
    }
    // Counting replaces the real rendering, so the count tells how many times a collection found
    // the object visible.
    void Render() override { ++RenderCount; }
    void RenderImmediate() override
    {
        if (Log == nullptr)
            return;
        TakeDeviceLines(*Log);
        // The camera is read at the moment of the draw, so the line shows the position the sky box
        // code gives it for that draw, even though it is put back afterwards.
        const SPATIAL_CAMERA &camera = *GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().GetTopCamera();
        const MATH_VECTOR_3 &position = camera.ObserverMatrix.Position.Value;
        const MATH_VECTOR_3 &target = camera.ObserverMatrix.TargetPosition.Value;
        char text[160];
        // %g drops trailing zeros, so 0.5, -0.125 and -7 appear exactly like that in the expected
        // lines.
        std::snprintf(text, sizeof(text), "sky at %g %g %g to %g %g %g", position.X, position.Y, position.Z,
                      target.X, target.Y, target.Z);
        Log->push_back(text);
    }

    INT32 RenderCount = 0;
    // Not owned; the log must outlive the object. Null means the object serves only for counting.
    std::vector<std::string> *Log;
};

// A drawer that logs the names and static flags it draws.
class TEST_LOGGING_DRAWER : public GRAPHIC_RENDER_PASS_DRAWER
{
public:
    explicit TEST_LOGGING_DRAWER(std::vector<std::string> &log) : Log(log) {}
    void Draw(META_OBJECT &drawable, bool it_is_static) override
    {
        // Taking the device's lines first puts the scissor rectangle set for a zone ahead of the
        // meshes drawn inside it.
        TakeDeviceLines(Log);
        Log.push_back("drawer " + static_cast<TEST_RENDER_MESH &>(drawable).Name +
                      (it_is_static ? " static" : ""));
    }
    std::vector<std::string> &Log;
};

// A mesh that logs, when drawn, the zone centre the target holds and its static flag.
class TEST_ZONE_MESH : public TEST_RENDER_MESH
{
public:
    using TEST_RENDER_MESH::TEST_RENDER_MESH;
    void DrawPrimitives() override
    {
        // Log is used without a null check here, so a mesh of this type must be made with a log.
        TakeDeviceLines(*Log);
        const GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
        // The casts cut the centre and scale to whole numbers, so tests should use whole values,
        // such as centre 10 and scale 2, to tell zones apart.
        Log->push_back("draw " + Name + " center " + std::to_string(INT32(target.ZoneVertexCenter.X)) +
                       " scale " + std::to_string(INT32(target.ZoneVertexScale)) +
                       (target.ItDrawsStaticNodes ? " static" : ""));
    }
};

// A current render target of 640 x 480 with the walk camera at the origin looking along -Z, a
// graphic world holding a hall around the camera, a portal 5 ahead into a room whose cluster
// holds a mesh, a second room behind the camera that no portal reaches, and a portal out to the
// sky at (3, 0, -5).
class GraphicStaticWorldDrawingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Both switches are static and some tests change them; TearDown puts them back so that the
        // order of tests does not matter.
        SavedPortals = GRAPHIC_PROFILER::PortalsEnabled;
        SavedScissors = GRAPHIC_PROFILER::AllScissorTestsEnabled;
        Target.SetViewport(0, 0, 640, 480);
        Camera = MakeWalkCamera();
        Target.PushCamera(Camera.Get());
        // The matrices must follow the viewport and camera set above, because the collections in
        // the tests cull with them.
        Camera->UpdateMatrices();
        // The hall spans z from -5 to 10 and so holds the camera at the origin; the room spans -20
        // to -5. They share the plane z = -5, where both portals lie.
        Hall = MakeTestZone(
            "hall", 0,
            {MakeTestCluster(MATH_VECTOR_3(-10.0f, -10.0f, -5.0f), MATH_VECTOR_3(10.0f, 10.0f, 10.0f))});
        Room = MakeTestZone(
            "room", 1,
            {MakeTestCluster(MATH_VECTOR_3(-10.0f, -10.0f, -20.0f), MATH_VECTOR_3(10.0f, 10.0f, -5.0f),
                             {MakeMesh("room mesh", nullptr, MATH_VECTOR_3(-1.0f, -1.0f, -12.0f),
                                       MATH_VECTOR_3(1.0f, 1.0f, -10.0f))})});
        // The zone lies at z 20 to 40 and its mesh at 25 to 26, all behind the camera. Even when
        // the zone itself is collected, its mesh must be culled.
        Hidden = MakeTestZone(
            "hidden", 2,
            {MakeTestCluster(MATH_VECTOR_3(-10.0f, -10.0f, 20.0f), MATH_VECTOR_3(10.0f, 10.0f, 40.0f),
                             {MakeMesh("hidden mesh", nullptr, MATH_VECTOR_3(-1.0f, -1.0f, 25.0f),
                                       MATH_VECTOR_3(1.0f, 1.0f, 26.0f))})});
        AddPortal(*Hall, Room.Get(), MATH_VECTOR_3(0.0f, 0.0f, -5.0f));
        // A null zone marks a portal to the outside: it adds an outside rectangle for the sky
        // instead of leading the walk into another zone.
        AddPortal(*Hall, nullptr, MATH_VECTOR_3(3.0f, 0.0f, -5.0f));
        GRAPHIC_STATIC_ZONE_REF_ARRAY zones;
        // The zones go in by ascending number, so their places in the world match the keys 0, 1
        // and 2 that DescribeZones prints.
        for (GRAPHIC_STATIC_ZONE *zone : {Hall.Get(), Room.Get(), Hidden.Get()})
            zones.AppendItem(GRAPHIC_STATIC_ZONE_REF(zone));
        World.GetStaticWorld().AddZones(zones);
    }
    void TearDown() override
    {
        // Gives a collected cluster table back to the pool. A table kept here would be missing in
        // later tests, and the pool test expects to get every slot from 0 upwards.
        Target.ClearFrame();
        GRAPHIC_PROFILER::PortalsEnabled = SavedPortals;
        GRAPHIC_PROFILER::AllScissorTestsEnabled = SavedScissors;
    }

    // The zone keys of the target's cluster table: "0 1".
    std::string DescribeZones() const
    {
        return Target.StaticClusterTable == nullptr ? "no table"
                                                    : DescribeEntries(*Target.StaticClusterTable);
    }
    // The zone table of the target's cluster table at the entry.
    GRAPHIC_STATIC_ZONE_CLUSTER_TABLE &GetZoneTable(INT32 index) const
    {
        // The entry is cast without a check, and the target must already hold a cluster table, so
        // call this only after a collection that got one.
        return static_cast<GRAPHIC_STATIC_ZONE_CLUSTER_TABLE &>(Target.StaticClusterTable->GetEntry(index));
    }

    GRAPHIC_TEST_CURRENT_RENDER_TARGET Target;
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> Camera;
    GRAPHIC_WORLD World;
    // The fixture keeps its own references to the zones, so tests can reach them directly and they
    // survive the world's zone table being emptied.
    GRAPHIC_STATIC_ZONE_REF Hall;
    GRAPHIC_STATIC_ZONE_REF Room;
    GRAPHIC_STATIC_ZONE_REF Hidden;
    bool SavedPortals = true;
    bool SavedScissors = true;
};
} // namespace

TEST(GraphicStaticMeshTable, TheWalkSortsEachBucketAndStopsAtTheFirstEmptyOne)
{
    // Keys and priorities are chosen to give different orders: by key the shaders run one, two,
    // three, by falling priority (5, 3, 1) they run two, three, one.
    GRAPHIC_SHADER_REF one(MakeShader(1, 1, false));
    GRAPHIC_SHADER_REF two(MakeShader(2, 5, false));
    GRAPHIC_SHADER_REF three(MakeShader(3, 3, false));
    const MATH_VECTOR_3 origin = MATH_VECTOR_3::Zero;
    std::vector<GRAPHIC_MESH_REF> meshes;
    // The vector's references keep the meshes alive while the tables point at them. Growing the
    // vector moves only the references, so a mesh returned earlier stays valid.
    const auto mesh = [&](const std::string &name, GRAPHIC_SHADER *shader) -> GRAPHIC_MESH &
    {
        meshes.emplace_back(MakeMesh(name, shader, origin, origin));
        return *meshes.back();
    };

    GRAPHIC_STATIC_MESH_TABLE opaque(0, false);
    // Inserted as 2, none, 1 and walked as none, 1, 2, so the order must come from the sort and
    // not from the insertion.
    for (GRAPHIC_MESH *item : {&mesh("2", two.Get()), &mesh("none", nullptr), &mesh("1", one.Get())})
        opaque.InsertByDepth(*item);
    EXPECT_EQ(DescribeWalk(opaque), "none 1 2");

    GRAPHIC_STATIC_MESH_TABLE transparent(1, true);
    // Here the names are the priorities. A transparent table walks from the highest to the lowest,
    // the reverse of the rising key order of an opaque one.
    for (GRAPHIC_MESH *item : {&mesh("1", one.Get()), &mesh("5", two.Get()), &mesh("3", three.Get())})
        transparent.InsertByTransparencyPriority(*item);
    EXPECT_EQ(DescribeWalk(transparent), "5 3 1");

    // Enough meshes for the quicksort to partition.
    GRAPHIC_STATIC_MESH_TABLE many(2, false);
    std::vector<GRAPHIC_SHADER_REF> shaders;
    for (INT32 key : {9, 3, 7, 1, 8, 2, 6, 4, 5})
    {
        shaders.emplace_back(MakeShader(key, 0, false));
        many.InsertMesh(mesh(std::to_string(key), shaders.back().Get()), 0);
    }
    EXPECT_EQ(DescribeWalk(many), "1 2 3 4 5 6 7 8 9");
    // The first walk has already sorted the bucket; a second one must neither lose nor repeat a
    // mesh.
    EXPECT_EQ(DescribeWalk(many), "1 2 3 4 5 6 7 8 9") << "walked again";
    many.Clear();
    EXPECT_EQ(DescribeWalk(many), "");

    GRAPHIC_STATIC_MESH_TABLE buckets(3, false);
    buckets.SetBucketCount(3);
    // With a in bucket 0 and c in bucket 2, the walk ends at the empty bucket 1 and never reaches
    // c. Filling bucket 1 with b makes all three reachable, so buckets have to be filled without
    // gaps.
    buckets.InsertMesh(mesh("a", nullptr), 0);
    buckets.InsertMesh(mesh("c", nullptr), 2);
    EXPECT_EQ(DescribeWalk(buckets), "a") << "bucket 1 is empty";
    buckets.InsertMesh(mesh("b", nullptr), 1);
    EXPECT_EQ(DescribeWalk(buckets), "a b c");

    // Depths over the range 0 to 1000, rounded half away from zero and clamped.
    const struct
    {
        REAL32 Depth;
        INT32 Bucket;
    } depths[] = {{-600.0f, 0}, {249.0f, 0}, {250.0f, 1}, {1000.0f, 2}, {5000.0f, 2}};
    // The expected buckets fit a width of 500: 249 / 500 = 0.498 rounds to 0, 250 / 500 = 0.5
    // rounds to 1 and 1000 / 500 gives 2. Depth 5000 would give 10 and is held at the last bucket,
    // 2; -600 would give -1 and is held at 0.
    for (const auto &row : depths)
    {
        buckets.SetBucketCount(3);
        GRAPHIC_MESH &item = mesh("depth", nullptr);
        item.Depth = row.Depth;
        buckets.SetBucketCount(3);
        buckets.MaximumKey = 500.0f;
        buckets.InsertByDepth(item);
        EXPECT_EQ(buckets.BucketArray[row.Bucket], &item) << row.Depth;
        buckets.MaximumKey = 1000.0f;
    }
}

TEST(GraphicStaticMeshTable, TheSorterFilesVisibleMeshesByBlending)
{
    GEOMETRIC_PLANE_FRUSTUM frustum;
    frustum.SetEmpty();
    // In front when z <= -1.
    frustum.AddPlane(GEOMETRIC_PLANE(MATH_VECTOR_3(0.0f, 0.0f, -1.0f), 1.0f));
    GRAPHIC_STATIC_MESH_TABLE opaque(0, false);
    GRAPHIC_STATIC_MESH_TABLE transparent(0, true);
    GRAPHIC_STATIC_MESH_SORTER sorter(opaque, transparent, frustum);
    GRAPHIC_SHADER_REF glass(MakeShader(0, 0, true));
    GRAPHIC_SHADER_REF plain(MakeShader(0, 0, false));
    GRAPHIC_MESH_REF near_glass(MakeMesh("near glass", glass.Get(), MATH_VECTOR_3(0.0f, 0.0f, -3.0f),
                                         MATH_VECTOR_3(1.0f, 1.0f, -1.0f)));
    GRAPHIC_MESH_REF far_plain(MakeMesh("far plain", plain.Get(), MATH_VECTOR_3(0.0f, 0.0f, -101.0f),
                                        MATH_VECTOR_3(1.0f, 1.0f, -99.0f)));
    GRAPHIC_MESH_REF bare(
        MakeMesh("bare", nullptr, MATH_VECTOR_3(0.0f, 0.0f, -1.5f), MATH_VECTOR_3(1.0f, 1.0f, 0.5f)));
    GRAPHIC_MESH_REF behind(
        MakeMesh("behind", nullptr, MATH_VECTOR_3(0.0f, 0.0f, 0.0f), MATH_VECTOR_3(1.0f, 1.0f, 0.5f)));
    // The boxes cover the cases: two wholly in front of the plane, one across it (z -1.5 to 0.5)
    // and one wholly behind it. Only the last is left out, so the opaque table gets two meshes and
    // the transparent one gets the glass.
    for (GRAPHIC_MESH *mesh : {near_glass.Get(), far_plain.Get(), bare.Get(), behind.Get()})
        sorter.VisitMesh(*mesh, true);
    EXPECT_EQ(DescribeWalk(transparent), "near glass");
    EXPECT_EQ(opaque.EntryCount, 2);
    // The depth is the distance of the box's centre from the plane: the centre at z = -2 lies 1
    // beyond z = -1, the one at -100 lies 99 beyond. A box across the plane can have a negative
    // depth, as -0.5 for a centre at z = -0.5.
    EXPECT_EQ(near_glass->Depth, 1.0f);
    EXPECT_EQ(far_plain->Depth, 99.0f);
    EXPECT_EQ(bare->Depth, -0.5f);
    EXPECT_EQ(behind->Depth, 0.0f) << "not sorted";
}

TEST(GraphicStaticClusterTable, ThePoolLendsFifteenTablesAndTakesThemBack)
{
    std::vector<GRAPHIC_STATIC_CLUSTER_TABLE *> tables;
    // The slots come out in order from 0 only while the whole pool is free, so this also fails if
    // an earlier test kept a table.
    for (INT32 index = 0; index < GRAPHIC_STATIC_CLUSTER_TABLE::POOL_CAPACITY; ++index)
    {
        tables.push_back(GRAPHIC_STATIC_CLUSTER_TABLE::Acquire());
        ASSERT_NE(tables.back(), nullptr) << index;
        EXPECT_EQ(tables.back()->Slot, index);
    }
    EXPECT_EQ(GRAPHIC_STATIC_CLUSTER_TABLE::Acquire(), nullptr);
    // Puts an entry into the table before its release, so that the count of 0 after the next
    // Acquire proves a reset. Slot 4 is then the only free one and must be the one lent again.
    tables[4]->AddZone(7, GEOMETRIC_RECTANGLE(), MATH_VECTOR_3::Zero, 1.0f);
    GRAPHIC_STATIC_CLUSTER_TABLE::Release(*tables[4]);
    GRAPHIC_STATIC_CLUSTER_TABLE *again = GRAPHIC_STATIC_CLUSTER_TABLE::Acquire();
    EXPECT_EQ(again, tables[4]);
    EXPECT_EQ(again->UsedEntryCount, 0) << "reset";
    // Table 4 was acquired a second time, so each table is on loan exactly once here and is
    // released once.
    for (GRAPHIC_STATIC_CLUSTER_TABLE *table : tables)
        GRAPHIC_STATIC_CLUSTER_TABLE::Release(*table);
}

TEST_F(GraphicStaticWorldDrawingTest, ThePortalWalkFollowsTheCameraFromItsStoredEye)
{
    GRAPHIC_PROFILER::PortalsEnabled = true;
    std::vector<std::string> log;
    COUNTED_REF_TO_<TEST_DRAWN_OBJECT> seen(new TEST_DRAWN_OBJECT(MATH_VECTOR_3(0.0f, 0.0f, -3.0f)));
    COUNTED_REF_TO_<TEST_DRAWN_OBJECT> hidden(new TEST_DRAWN_OBJECT(MATH_VECTOR_3(0.0f, 0.0f, 30.0f)));
    // The objects are put straight into the zones' tables, so whether they render depends on the
    // portal walk reaching their zone and not on how the world would place them.
    Hall->DynamicObjectTable.AppendItem(SPATIAL_DYNAMIC_OBJECT_REF(seen.Get()));
    Hidden->DynamicObjectTable.AppendItem(SPATIAL_DYNAMIC_OBJECT_REF(hidden.Get()));
    // No camera zone is known yet, so the first collection has to find the zone that holds the eye
    // by itself.
    ASSERT_EQ(Target.CameraZoneIndex, GRAPHIC_RENDER_TARGET::NO_INDEX_VALUE);

    const UINT32 stamp = GRAPHIC_STATIC_WORLD::GetVisitStamp();
    World.GetStaticWorld().CollectVisibleGeometry(&World, false);
    EXPECT_EQ(GRAPHIC_STATIC_WORLD::GetVisitStamp(), stamp + 1);
    EXPECT_EQ(Target.CameraZoneIndex, 0) << "the zone holding the camera";
    // The hall comes first as the camera's zone, then the room through the portal. Zone 2 has no
    // portal and is missing, which is why its object is not rendered.
    EXPECT_EQ(DescribeZones(), "0 1");
    EXPECT_EQ(Target.StaticClusterTable->OutsideRectangleCount, 1) << "the sky portal";
    EXPECT_EQ(DescribeWalk(*GetZoneTable(1).OpaqueMeshTable), "room mesh");
    // At distance 5 with a focal length of 100, one unit covers 100 / 5 = 20 pixels, so a half
    // size of 1 ends about 20 pixels from the centre; the bounds 19 and 22 leave room for
    // rounding.
    EXPECT_GT(GetZoneTable(1).Rectangle.Maximum.X, 19.0f) << "about the portal's half size at 5, focal 100";
    EXPECT_LT(GetZoneTable(1).Rectangle.Maximum.X, 22.0f);
    EXPECT_EQ(seen->RenderCount, 1);
    EXPECT_EQ(hidden->RenderCount, 0);

    // Through the portal into the room; the eye kept from the last collection.
    Target.ClearFrame();
    // The step from z = 0 to z = -8 crosses the shared plane z = -5 through the middle of the
    // portal, so following the path from the stored eye leads from zone 0 to zone 1.
    Camera->ObserverMatrix.Position.SetValue(MATH_VECTOR_3(0.0f, 0.0f, -8.0f));
    Camera->UpdateMatrices();
    // With true only static geometry is collected, so the object's count must stay at 1.
    World.GetStaticWorld().CollectVisibleGeometry(&World, true);
    EXPECT_EQ(Target.CameraZoneIndex, 1);
    EXPECT_EQ(Target.EyePosition.Z, -8.0f);
    EXPECT_EQ(DescribeZones(), "1") << "the portal back lies behind the camera";
    EXPECT_EQ(seen->RenderCount, 1) << "static only";
}

TEST_F(GraphicStaticWorldDrawingTest, WithoutPortalsEveryZoneIsSeenThroughTheWholeViewport)
{
    GRAPHIC_PROFILER::PortalsEnabled = false;
    GRAPHIC_TEST_RECORDING_DEVICE device;
    World.GetStaticWorld().CollectVisibleGeometry(&World, false);
    EXPECT_EQ(DescribeZones(), "0 1 2");
    // The cache is made unknown and older lines are dropped after the collection, so the log holds
    // only what the three scissor calls send.
    ForgetScissorState();
    device->ClearLines();
    for (INT32 index = 0; index < Target.StaticClusterTable->UsedEntryCount; ++index)
    {
        const GRAPHIC_STATIC_ZONE_CLUSTER_TABLE &zone = GetZoneTable(index);
        // Zone rectangles count from the viewport's centre with Y up: a 640 x 480 view runs from
        // -320 to 320 and from -240 to 240.
        EXPECT_EQ(zone.Rectangle.Minimum.X, -320.0f);
        EXPECT_EQ(zone.Rectangle.Maximum.Y, 240.0f);
        zone.ApplyScissorRectangle();
    }
    // The scissor test is switched on once and then skipped by the cache, while the rectangle is
    // sent for each zone even when it is the same.
    EXPECT_EQ(
        device->GetLineArray(),
        (std::vector<std::string>{"SetRenderState 174 1", "SetScissorRectangle 0 0 640 480",
                                  "SetScissorRectangle 0 0 640 480", "SetScissorRectangle 0 0 640 480"}));
    EXPECT_EQ(DescribeWalk(*GetZoneTable(2).OpaqueMeshTable), "") << "its mesh lies outside the frustum";
    EXPECT_EQ(DescribeWalk(*GetZoneTable(1).OpaqueMeshTable), "room mesh");
}

TEST_F(GraphicStaticWorldDrawingTest, AWorldWithoutZonesRendersTheOutsideObjectsInView)
{
    World.GetStaticWorld().ZoneTable.SetItemCount(0);
    COUNTED_REF_TO_<TEST_DRAWN_OBJECT> ahead(new TEST_DRAWN_OBJECT(MATH_VECTOR_3(0.0f, 0.0f, -10.0f)));
    COUNTED_REF_TO_<TEST_DRAWN_OBJECT> behind(new TEST_DRAWN_OBJECT(MATH_VECTOR_3(0.0f, 0.0f, 10.0f)));
    // With no zone left, the world keeps both objects in its outside list, where they are culled
    // against the view alone.
    World.GetStaticWorld().AddDynamicObject(*ahead);
    World.GetStaticWorld().AddDynamicObject(*behind);
    World.SetCurrentGraphicWorld(&World);
    GRAPHIC_WORLD::FindVisibleObjects(0);
    // Without a current world the second call must do nothing, so the visible object's count stays
    // at 1.
    GRAPHIC_WORLD::SetCurrentGraphicWorld(nullptr);
    GRAPHIC_WORLD::FindVisibleObjects(0);
    EXPECT_EQ(ahead->RenderCount, 1);
    EXPECT_EQ(behind->RenderCount, 0);
    EXPECT_EQ(Target.StaticClusterTable, nullptr);
}

TEST_F(GraphicStaticWorldDrawingTest, TheFrameBringsTheHeldObjectsMatricesUpToDateBeforeItsPasses)
{
    // One object in a zone, one outside every zone, each moved after it was added.
    COUNTED_REF_TO_<GRAPHIC_DYNAMIC_MODEL> objects[2];
    // z = 0 lies inside the hall and z = 500 beyond every zone, so one object goes into a zone and
    // the other into the outside list.
    const MATH_VECTOR_3 places[2] = {MATH_VECTOR_3(0.0f, 0.0f, 0.0f), MATH_VECTOR_3(0.0f, 0.0f, 500.0f)};
    for (INT32 index = 0; index < 2; ++index)
    {
        objects[index] = new GRAPHIC_DYNAMIC_MODEL;
        objects[index]->SetRootNode(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
        objects[index]->RootNode->Translation.SetValue(places[index]);
        World.GetStaticWorld().AddDynamicObject(*objects[index]);
        // The move comes after the add, so the world matrices are out of date until the hook runs.
        // Testing the step before the passes needs this order.
        objects[index]->RootNode->Translation.SetValue(places[index] + MATH_VECTOR_3(1.0f, 2.0f, 3.0f));
    }
    ASSERT_EQ(World.GetStaticWorld().OutsideDynamicObjectList.GetItemCount(), 1);
    World.SetCurrentGraphicWorld(&World);
    const GRAPHIC_FRAME_HOOKS &hooks = GRAPHIC_SCREEN::GetFrameHooks();
    // Stops the test before the call if no hook is registered, since calling a null function
    // pointer would crash.
    ASSERT_NE(hooks.PrepareZones, nullptr);
    hooks.PrepareZones();
    GRAPHIC_WORLD::SetCurrentGraphicWorld(nullptr);
    for (INT32 index = 0; index < 2; ++index)
    {
        const MATH_VECTOR_3 position = objects[index]->RootNode->GetWorldPosition();
        EXPECT_EQ(position.X, places[index].X + 1.0f) << index;
        EXPECT_EQ(position.Z, places[index].Z + 3.0f) << index;
        World.GetStaticWorld().RemoveDynamicObject(*objects[index]);
    }
}

TEST_F(GraphicStaticWorldDrawingTest, ATargetThatFindsNoFreeTableGetsNoStaticGeometry)
{
    std::vector<GRAPHIC_STATIC_CLUSTER_TABLE *> tables;
    // Takes tables until the pool gives null, so the collection below has none to borrow and must
    // leave the target's pointer null.
    while (GRAPHIC_STATIC_CLUSTER_TABLE *table = GRAPHIC_STATIC_CLUSTER_TABLE::Acquire())
        tables.push_back(table);
    World.GetStaticWorld().CollectVisibleGeometry(&World, false);
    EXPECT_EQ(Target.StaticClusterTable, nullptr);
    GRAPHIC_STATIC_CLUSTER_TABLE::Release(*tables.back());
    World.GetStaticWorld().CollectVisibleGeometry(&World, false);
    EXPECT_EQ(Target.StaticClusterTable, tables.back());
    Target.ClearFrame();
    EXPECT_EQ(Target.StaticClusterTable, nullptr);
    // This Acquire both proves that ClearFrame gave the table back and takes it on loan again, so
    // the loop below releases each table once.
    EXPECT_EQ(GRAPHIC_STATIC_CLUSTER_TABLE::Acquire(), tables.back()) << "given back by the frame's end";
    for (GRAPHIC_STATIC_CLUSTER_TABLE *table : tables)
        GRAPHIC_STATIC_CLUSTER_TABLE::Release(*table);
}

TEST_F(GraphicStaticWorldDrawingTest, ScissorRectanglesCountFromTheViewportsCorner)
{
    GRAPHIC_TEST_RECORDING_DEVICE device;
    const struct
    {
        const char *Name;
        INT32 Viewport[4];
        GEOMETRIC_RECTANGLE Rectangle;
        bool ScissorsEnabled;
        // The lines for the first of two equal calls. Traced for the sky portal with its centre at
        // 320, 240: left 320 - 10 = 310, top 240 - 4 - 1 = 235, right 320 + 9 + 1 = 330, bottom
        // 240 + 5 = 245. The extra pixel at the right and top is clamped to the viewport, so a
        // full view does not grow beyond it.
        std::vector<std::string> Lines;
    } cases[] = {{"sky portal",
                  {0, 0, 640, 480},
                  GEOMETRIC_RECTANGLE(MATH_VECTOR_2(-10.0f, -5.0f), MATH_VECTOR_2(9.0f, 4.0f)),
                  true,
                  {"SetRenderState 174 1", "SetScissorRectangle 310 235 330 245"}},
                 {"clamped to the viewport",
                  {0, 0, 640, 480},
                  GEOMETRIC_RECTANGLE(MATH_VECTOR_2(-400.0f, 100.0f), MATH_VECTOR_2(-300.0f, 300.0f)),
                  true,
                  {"SetRenderState 174 1", "SetScissorRectangle 0 0 21 140"}},
                 {"lower right view of a split screen",
                  {320, 240, 320, 240},
                  GEOMETRIC_RECTANGLE(MATH_VECTOR_2(-160.0f, -120.0f), MATH_VECTOR_2(160.0f, 120.0f)),
                  true,
                  {"SetRenderState 174 1", "SetScissorRectangle 320 240 640 480"}},
                 {"empty", {0, 0, 640, 480}, GEOMETRIC_RECTANGLE(), true, {"SetRenderState 174 0"}},
                 {"no width",
                  {0, 0, 640, 480},
                  GEOMETRIC_RECTANGLE(MATH_VECTOR_2(5.0f, -5.0f), MATH_VECTOR_2(5.0f, 4.0f)),
                  true,
                  {"SetRenderState 174 0"}},
                 {"no height",
                  {0, 0, 640, 480},
                  GEOMETRIC_RECTANGLE(MATH_VECTOR_2(-5.0f, 4.0f), MATH_VECTOR_2(5.0f, 4.0f)),
                  true,
                  {"SetRenderState 174 0"}},
                 {"scissor tests disabled",
                  {0, 0, 640, 480},
                  GEOMETRIC_RECTANGLE(MATH_VECTOR_2(-10.0f, -5.0f), MATH_VECTOR_2(9.0f, 4.0f)),
                  false,
                  {"SetRenderState 174 0", "SetRenderState 174 0"}}};
    for (const auto &row : cases)
    {
        Target.SetViewport(row.Viewport[0], row.Viewport[1], row.Viewport[2], row.Viewport[3]);
        GRAPHIC_PROFILER::AllScissorTestsEnabled = row.ScissorsEnabled;
        ForgetScissorState();
        device->ClearLines();
        GRAPHIC_STATIC_ZONE_CLUSTER_TABLE::ApplyScreenRectangle(row.Rectangle);
        GRAPHIC_STATIC_ZONE_CLUSTER_TABLE::ApplyScreenRectangle(row.Rectangle);
        std::vector<std::string> expected = row.Lines;
        // The second call sends the rectangle again but not the state, which the cache already
        // knows. An empty rectangle therefore gives one line for both calls, while the disabled
        // case sends its state line both times.
        if (row.ScissorsEnabled && expected.size() == 2)
            expected.push_back(expected[1]);
        EXPECT_EQ(device->GetLineArray(), expected) << row.Name << ": the state is switched once";
    }

    // The sky portals of a cluster table, as the zones.
    GRAPHIC_PROFILER::AllScissorTestsEnabled = true;
    Target.SetViewport(0, 0, 640, 480);
    GRAPHIC_STATIC_CLUSTER_TABLE table(3);
    table.AddOutsideRectangle(GEOMETRIC_RECTANGLE(MATH_VECTOR_2(-10.0f, -5.0f), MATH_VECTOR_2(9.0f, 4.0f)));
    device->ClearLines();
    table.ApplySkyPortalScissorRectangle(0);
    // The table has one outside rectangle, so index 1 is out of range and must send nothing.
    table.ApplySkyPortalScissorRectangle(1);
    EXPECT_EQ(device->GetLineArray(),
              (std::vector<std::string>{"SetRenderState 174 1", "SetScissorRectangle 310 235 330 245"}));
}

TEST_F(GraphicStaticWorldDrawingTest, ThePassesDrawEachZoneInsideItsScissorWithItsCentre)
{
    GRAPHIC_TEST_RECORDING_DEVICE device;
    std::vector<std::string> log;
    GRAPHIC_SHADER_REF glass(MakeShader(0, 0, true));
    const MATH_VECTOR_3 near_minimum(-1.0f, -1.0f, -3.0f);
    const MATH_VECTOR_3 near_maximum(1.0f, 1.0f, -2.0f);
    GRAPHIC_STATIC_CLUSTER_TABLE table(2);
    const GEOMETRIC_RECTANGLE rectangles[] = {
        GEOMETRIC_RECTANGLE(MATH_VECTOR_2(-320.0f, -240.0f), MATH_VECTOR_2(320.0f, 240.0f)),
        GEOMETRIC_RECTANGLE(MATH_VECTOR_2(-10.0f, -5.0f), MATH_VECTOR_2(9.0f, 4.0f))};
    COUNTED_REF_TO_<GRAPHIC_STATIC_CLUSTER> clusters[2];
    for (INT32 zone = 0; zone < 2; ++zone)
    {
        const std::string name = zone == 0 ? "a" : "b";
        clusters[zone] = MakeTestCluster(
            near_minimum, near_maximum,
            {new TEST_ZONE_MESH(name + " plain", &log), new TEST_ZONE_MESH(name + " glass", &log)});
        for (INT32 index = 0; index < 2; ++index)
        {
            GRAPHIC_MESH &mesh = *clusters[zone]->MeshTable[index];
            mesh.RootBoundingBox = GEOMETRIC_BOX(near_minimum, near_maximum);
            if (index == 1)
                mesh.Shader = glass;
        }
        // Centre and scale differ per zone, 10 and 2 for the first, 20 and 3 for the second, so a
        // mesh drawn with the other zone's values shows in the log.
        table.AddZone(zone, rectangles[zone], MATH_VECTOR_3(REAL32(10 * (zone + 1)), 0.0f, 0.0f),
                      REAL32(zone + 2));
        // AddCluster names no zone and files into the one just added, so it must follow its
        // AddZone. Sorting comes last, as it spreads the cluster's meshes over the opaque and
        // transparent tables that the passes walk.
        table.AddCluster(*clusters[zone]);
        static_cast<GRAPHIC_STATIC_ZONE_CLUSTER_TABLE &>(table.GetEntry(zone)).SortVisibleMeshes();
    }
    GRAPHIC_RENDER_PASS pass;
    ForgetScissorState();
    const auto take_lines = [&] { TakeDeviceLines(log); };
    device->ClearLines();
    pass.RenderStaticOpaque(table);
    take_lines();
    EXPECT_EQ(log, (std::vector<std::string>{"SetRenderState 174 1", "SetScissorRectangle 0 0 640 480",
                                             "draw a plain center 10 scale 2 static",
                                             "SetScissorRectangle 310 235 330 245",
                                             "draw b plain center 20 scale 3 static"}));
    // The flag is set only while the pass draws; left on, it would make later draws count as
    // static.
    EXPECT_FALSE(Target.ItDrawsStaticNodes);

    log.clear();
    pass.RenderStaticTransparent(table);
    take_lines();
    // No "SetRenderState 174 1" here: the opaque pass left the scissor test on and the cache knows
    // it, so only the rectangles are sent.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "SetScissorRectangle 0 0 640 480", "draw a glass center 10 scale 2 static",
                       "SetScissorRectangle 310 235 330 245", "draw b glass center 20 scale 3 static"}));

    log.clear();
    TEST_LOGGING_DRAWER drawer(log);
    pass.RenderStaticWithDrawer(table, drawer, true);
    take_lines();
    // With true the drawer gets the opaque meshes. This pass ends by switching the scissor test
    // off, so what is drawn next is not cut to the last zone's rectangle.
    EXPECT_EQ(log, (std::vector<std::string>{"SetScissorRectangle 0 0 640 480", "drawer a plain static",
                                             "SetScissorRectangle 310 235 330 245", "drawer b plain static",
                                             "SetRenderState 174 0"}));
    EXPECT_FALSE(Target.ItDrawsStaticNodes);
}

TEST_F(GraphicStaticWorldDrawingTest, TheSkyBoxIsDrawnAroundTheCameraThroughTheSkyPortals)
{
    GRAPHIC_TEST_SKY_CONFIGURATION configuration(false);
    GRAPHIC_TEST_RECORDING_DEVICE device;
    std::vector<std::string> log;
    COUNTED_REF_TO_<TEST_DRAWN_OBJECT> sky(new TEST_DRAWN_OBJECT(MATH_VECTOR_3::Zero, &log));
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF root(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
    root->Translation.SetValue(MATH_VECTOR_3(1.0f, 2.0f, 3.0f));
    sky->SetRootNode(root.Get());
    World.SkyBox = sky.Get();
    // These fractions are exact in binary, so the differences can be compared as text: 5.5 - 5 =
    // 0.5, 6 - 6.125 = -0.125 and 0 - 7 = -7.
    const MATH_VECTOR_3 position(5.0f, 6.125f, 7.0f);
    const MATH_VECTOR_3 target(5.5f, 6.0f, 0.0f);
    Camera->ObserverMatrix.Position.SetValue(position);
    Camera->ObserverMatrix.TargetPosition.SetValue(target);
    const auto take_lines = [&] { TakeDeviceLines(log); };

    // Off by default: one draw, the scissor test untouched.
    device->ClearLines();
    World.DrawSkyBox();
    take_lines();
    // For the draw the camera stands at the origin with its viewing direction kept, and the sky's
    // root is moved to the origin too, so the sky never comes nearer. The camera's own values are
    // put back afterwards.
    EXPECT_EQ(log, (std::vector<std::string>{"sky at 0 0 0 to 0.5 -0.125 -7"}));
    EXPECT_EQ(root->Translation.Value.X, 0.0f);
    EXPECT_EQ(Camera->ObserverMatrix.Position.Value.Y, 6.125f);
    EXPECT_EQ(Camera->ObserverMatrix.TargetPosition.Value.X, 5.5f);
    EXPECT_EQ(Camera->ObserverMatrix.TargetPosition.Value.Z, 0.0f);

    // On: one draw per sky portal, inside its rectangle; none without a sky portal.
    configuration.SetUseSkyPortals(true);
    log.clear();
    World.DrawSkyBox();
    EXPECT_TRUE(log.empty()) << "no cluster table";
    GRAPHIC_STATIC_CLUSTER_TABLE table(5);
    table.AddOutsideRectangle(GEOMETRIC_RECTANGLE(MATH_VECTOR_2(-10.0f, -5.0f), MATH_VECTOR_2(9.0f, 4.0f)));
    table.AddOutsideRectangle(GEOMETRIC_RECTANGLE(MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(10.0f, 10.0f)));
    Target.StaticClusterTable = &table;
    ForgetScissorState();
    device->ClearLines();
    World.DrawSkyBox();
    take_lines();
    // The second rectangle, 0 to 10 both ways, becomes left 320, top 240 - 10 - 1 = 229, right 320
    // + 10 + 1 = 331 and bottom 240. The sky is drawn once per rectangle, each time after its
    // scissor is set.
    EXPECT_EQ(
        log, (std::vector<std::string>{"SetRenderState 174 1", "SetScissorRectangle 310 235 330 245",
                                       "sky at 0 0 0 to 0.5 -0.125 -7", "SetScissorRectangle 320 229 331 240",
                                       "sky at 0 0 0 to 0.5 -0.125 -7"}));
    // The table is a local and not lent by the pool, so it must be taken off the target before
    // TearDown's ClearFrame would give it back.
    Target.StaticClusterTable = nullptr;
    EXPECT_EQ(Camera->ObserverMatrix.Position.Value.X, 5.0f);
    EXPECT_EQ(Camera->ObserverMatrix.TargetPosition.Value.Y, 6.0f);

    // The frame's step draws only for a current world with zones and a sky box.
    log.clear();
    GRAPHIC_WORLD *former_world = GRAPHIC_WORLD::GetCurrentGraphicWorld();
    GRAPHIC_WORLD::SetCurrentGraphicWorld(&World);
    configuration.SetUseSkyPortals(false);
    GRAPHIC_WORLD::DrawCurrentSkyBox(0);
    EXPECT_EQ(log.size(), 1u);
    World.GetStaticWorld().ZoneTable.SetItemCount(0);
    GRAPHIC_WORLD::DrawCurrentSkyBox(0);
    EXPECT_EQ(log.size(), 1u) << "no zone";
    // The current world is a static pointer; putting the former one back keeps it from pointing at
    // this fixture's world after the test.
    GRAPHIC_WORLD::SetCurrentGraphicWorld(former_world);
}

namespace
{
// A screen on a recording device, its frame's hooks as the program has them.
class GraphicStaticWorldFrameTest : public GRAPHIC_SCREEN_TEST
{
protected:
    void SetUp() override
    {
        GRAPHIC_SCREEN_TEST::SetUp();
        // The factory must be in place before CreateDevice, which then makes a recording device
        // instead of a real one.
        SavedFactory = GRAPHIC_SYSTEM::SetDeviceFactory(&MakeDevice);
        Screen = new GRAPHIC_SCREEN;
        Screen->CreateDevice();
        SavedWorld = GRAPHIC_WORLD::GetCurrentGraphicWorld();
    }
    void TearDown() override
    {
        // The world made current by the test lives only as long as the test's body, so the former
        // one is put back before anything else is taken down.
        GRAPHIC_WORLD::SetCurrentGraphicWorld(SavedWorld);
        GRAPHIC_SYSTEM::SetDevice(nullptr);
        GRAPHIC_SYSTEM::SetDeviceFactory(SavedFactory);
        Screen.Reset();
        GRAPHIC_SCREEN_TEST::TearDown();
    }
    static HOST_DEVICE *MakeDevice(HOST_WINDOW *, const HOST_PRESENTATION &presentation, std::string &)
    {
        return new HOST_RECORDING_DEVICE(presentation);
    }

    COUNTED_REF_TO_<GRAPHIC_SCREEN> Screen;
    GRAPHIC_DEVICE_FACTORY SavedFactory = nullptr;
    GRAPHIC_WORLD *SavedWorld = nullptr;
};
} // namespace

TEST_F(GraphicStaticWorldFrameTest, TheFrameCollectsEachViewAndDrawsTheSkyInsideTheTarget)
{
    GRAPHIC_TEST_SKY_CONFIGURATION configuration(false);
    GRAPHIC_RENDER_TARGET &target = *GRAPHIC_SYSTEM::GetRenderTarget(0);
    target.SetViewport(0, 0, 640, 480);
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera = MakeWalkCamera();
    // A target one unit ahead gives the line "sky at 0 0 0 to 0 0 -1" that the search below looks
    // for.
    camera->ObserverMatrix.TargetPosition.SetValue(MATH_VECTOR_3(0.0f, 0.0f, -1.0f));
    target.PushCamera(camera.Get());
    GRAPHIC_WORLD world;
    std::vector<std::string> log;
    COUNTED_REF_TO_<TEST_DRAWN_OBJECT> seen(new TEST_DRAWN_OBJECT(MATH_VECTOR_3(0.0f, 0.0f, -10.0f)));
    world.GetStaticWorld().AddDynamicObject(*seen);
    world.SkyBox = new TEST_DRAWN_OBJECT(MATH_VECTOR_3::Zero, &log);
    GRAPHIC_WORLD::SetCurrentGraphicWorld(&world);

    const auto count_skies = [&log]
    {
        // rfind with start 0 matches only at the beginning of a line, so device lines that were
        // moved into the same log are not counted.
        return std::count_if(log.begin(), log.end(),
                             [](const std::string &line) { return line.rfind("sky", 0) == 0; });
    };

    // No zone: the objects are still culled and rendered, the sky is not drawn.
    Screen->Frame();
    EXPECT_EQ(seen->RenderCount, 1);
    EXPECT_EQ(count_skies(), 0);

    GRAPHIC_STATIC_ZONE_REF_ARRAY zones;
    zones.AppendItem(GRAPHIC_STATIC_ZONE_REF(MakeTestZone(
        "hall", 0,
        {MakeTestCluster(MATH_VECTOR_3(-10.0f, -10.0f, -20.0f), MATH_VECTOR_3(10.0f, 10.0f, 10.0f))})));
    // The object was added while there was no zone; it must still be rendered once per frame after
    // the zones arrive, so its count goes from 1 to 2.
    world.GetStaticWorld().AddZones(zones);
    const INT32 frame_count = GRAPHIC_SYSTEM::GetFrameCounter();
    Screen->Frame();
    EXPECT_EQ(GRAPHIC_SYSTEM::GetFrameCounter(), frame_count + 1);
    EXPECT_EQ(seen->RenderCount, 2);
    ASSERT_EQ(count_skies(), 1);
    const auto sky = std::find(log.begin(), log.end(), "sky at 0 0 0 to 0 0 -1");
    ASSERT_NE(sky, log.end());
    // A reverse iterator made from sky starts at the line just before it, so this finds the last
    // viewport set before the sky. A forward search could stop at one from the first frame, whose
    // lines are in the log as well.
    const auto viewport =
        std::find_if(std::make_reverse_iterator(sky), log.rend(),
                     [](const std::string &line) { return line.rfind("SetViewport", 0) == 0; });
    ASSERT_NE(viewport, log.rend());
    EXPECT_EQ(*viewport, "SetViewport 0 0 640 480 0 1") << "drawn after the target began";
    EXPECT_EQ(target.StaticClusterTable, nullptr) << "given back after the target rendered";
    // The target belongs to the graphic system and outlives the test, so the camera pushed above
    // is taken off again.
    target.PopCamera();
}
