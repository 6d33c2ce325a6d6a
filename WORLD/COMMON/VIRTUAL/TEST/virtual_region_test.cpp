/*
 * Builds regions in memory, sends them through files or a memory stream and compares what comes
 * back. A region has a graphic and a solid part; Save writes each to its own file, named from the
 * given path, and Load starts from empty parts and fills those whose file exists. Collision meshes
 * are told apart by their height alone, so a list of heights stands for the content and order of
 * the solid part. The last test looks at the module table instead and checks how the region types
 * and the world library are entered.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_collision_mesh.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_box_tree.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_region.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_cluster.h"
#include "PHYSICS/COMMON/SOLID/solid_region.h"
#include "WORLD/COMMON/VIRTUAL/virtual_region.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// A collision mesh of one triangle at the height.
GEOMETRIC_COLLISION_MESH_REF MakeMesh(REAL32 height)
{
    MATH_POINT_ARRAY point_table;
    // All three points have the height as their Y, so any one of them is enough to recognise the
    // mesh later.
    const MATH_VECTOR_3 points[] = {{0, height, 0}, {1, height, 0}, {0, height, 1}};
    point_table.SetItems(points, 3);
    GEOMETRIC_INDEXED_TRIANGLE_ARRAY triangle_table;
    triangle_table.AppendItem({{0, 1, 2}});
    GEOMETRIC_COLLISION_MESH_REF mesh(new GEOMETRIC_COLLISION_MESH);
    // The mesh is built from both tables, so they are filled first; the empty property set asks
    // for nothing special.
    mesh->Build(point_table, triangle_table, PRIMITIVE_PROPERTY_SET());
    return mesh;
}

// The heights of the region's solid meshes, in order.
std::vector<REAL32> GetMeshHeights(const VIRTUAL_REGION &region)
{
    // Follows SolidRegion and the first point of each mesh without a test, so the region must have
    // a solid part and its meshes at least one point.
    std::vector<REAL32> heights;
    for (INT32 index = 0; index < region.SolidRegion->CollisionMeshTable.GetItemCount(); ++index)
        heights.push_back(region.SolidRegion->CollisionMeshTable[index]->TriangleMesh.PointTable[0].Y);
    return heights;
}

class VirtualRegionTest : public testing::Test
{
protected:
    VirtualRegionTest() : Folder("virtual_region_test") {}
    // The pending error is kept outside the fixture, so one left by a failed test would otherwise
    // show up in the next.
    void TearDown() override { ClearPendingError(); }

    // Gives a physical path, so these tests need no mounted directory.
    PRIMITIVE_TEXT GetPath(const char *name) const { return Folder.GetPhysicalPath(name); }

    TEST_FOLDER Folder;
    TEST_DIAGNOSTICS Diagnostics;
};
} // namespace

TEST_F(VirtualRegionTest, ANewRegionHasTwoEmptyParts)
{
    // The region is made once directly and once through its meta type, the way in which a region
    // can be made from its type alone. Both have to come with their parts in place.
    for (VIRTUAL_REGION_REF region :
         {VIRTUAL_REGION_REF(new VIRTUAL_REGION),
          VIRTUAL_REGION_REF(static_cast<VIRTUAL_REGION *>(VIRTUAL_REGION::GetStaticMetaType()->New()))})
    {
        ASSERT_FALSE(region->SolidRegion.IsNull());
        ASSERT_FALSE(region->GraphicRegion.IsNull());
        EXPECT_EQ(region->SolidRegion->CollisionMeshTable.GetItemCount(), 0);
    }
}

TEST_F(VirtualRegionTest, SaveWritesBothPartsBesideThePathAndLoadReadsThemBack)
{
    VIRTUAL_REGION_REF region(new VIRTUAL_REGION);
    region->AddCollisionMesh(MakeMesh(1.0f).Get());
    region->AddCollisionMesh(MakeMesh(2.0f).Get());
    EXPECT_EQ(GetMeshHeights(*region), (std::vector<REAL32>{1.0f, 2.0f}));
    // The extension is cut off before the suffix is added: dojo.ext becomes dojo_solid_region.bin
    // and dojo_graphic_region.bin, and nothing is written under the given name itself.
    EXPECT_TRUE(region->Save(GetPath("dojo.ext")));
    EXPECT_FALSE(IsErrorPending());
    EXPECT_FALSE(Folder.ReadFile("dojo_solid_region.bin").empty());
    EXPECT_FALSE(Folder.ReadFile("dojo_graphic_region.bin").empty());
    EXPECT_FALSE(std::filesystem::exists(Folder.GetPosixPath("dojo.ext")));
    EXPECT_FALSE(std::filesystem::exists(Folder.GetPosixPath("dojo_solid_region.ext")));

    // Load is given the path without an extension and still arrives at the same two files.
    const VIRTUAL_REGION_REF read_region = VIRTUAL_REGION::Load(GetPath("dojo"));
    EXPECT_FALSE(IsErrorPending());
    ASSERT_FALSE(read_region.IsNull());
    ASSERT_FALSE(read_region->GraphicRegion.IsNull());
    // A different address shows that the part was read anew and is not shared with the saved
    // region.
    EXPECT_NE(read_region->GraphicRegion.Get(), region->GraphicRegion.Get());
    EXPECT_EQ(GetMeshHeights(*read_region), (std::vector<REAL32>{1.0f, 2.0f}));
    EXPECT_TRUE(Diagnostics.GetDiagnostics().empty());
}

TEST_F(VirtualRegionTest, TheGraphicPartReadsBackWithItsZonesClustersAndProbes)
{
    VIRTUAL_REGION_REF region(new VIRTUAL_REGION);
    for (INT32 zone_index = 0; zone_index < 2; ++zone_index)
    {
        GRAPHIC_STATIC_ZONE *zone = new GRAPHIC_STATIC_ZONE;
        zone->ZoneIdentifier = zone_index == 0 ? "hall" : "yard";
        zone->ZoneIndex = zone_index;
        SPATIAL_STATIC_CLUSTER_BOX_TREE *tree = new SPATIAL_STATIC_CLUSTER_BOX_TREE;
        // The bound depends on the zone, giving one cluster to the first and two to the second, so
        // swapped or merged zones would be noticed.
        for (INT32 cluster_index = 0; cluster_index <= zone_index; ++cluster_index)
        {
            GRAPHIC_STATIC_CLUSTER *cluster = new GRAPHIC_STATIC_CLUSTER;
            // The boxes lie side by side along X, from 0 to 1 and from 1 to 2, so the upper X
            // tells the clusters apart after reading.
            cluster->BoundingBox = GEOMETRIC_BOX(MATH_VECTOR_3(REAL32(cluster_index), 0.0f, 0.0f),
                                                 MATH_VECTOR_3(REAL32(cluster_index + 1), 1.0f, 1.0f));
            cluster->MeshTable.AppendItem(GRAPHIC_MESH_REF(new GRAPHIC_MESH));
            tree->StaticClusterTable.AppendItem(SPATIAL_STATIC_CLUSTER_REF(cluster));
        }
        // The tree is built once all its clusters are in the table.
        tree->Build();
        zone->BoxTree = tree;
        GRAPHIC_IRRADIANCE_SAMPLE_POINT *probe = new GRAPHIC_IRRADIANCE_SAMPLE_POINT;
        probe->Position = MATH_VECTOR_3(REAL32(zone_index), 2.0f, 3.0f);
        zone->IrradianceSamplePointTable.AppendItem(GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF(probe));
        region->GraphicRegion->StaticZoneTable.AppendItem(GRAPHIC_STATIC_ZONE_REF(zone));
    }
    ASSERT_TRUE(region->Save(GetPath("hall")));

    const VIRTUAL_REGION_REF read_region = VIRTUAL_REGION::Load(GetPath("hall"));
    ASSERT_FALSE(read_region.IsNull());
    const GRAPHIC_STATIC_ZONE_REF_ARRAY &zones = read_region->GraphicRegion->StaticZoneTable;
    ASSERT_EQ(zones.GetItemCount(), 2);
    for (INT32 zone_index = 0; zone_index < 2; ++zone_index)
    {
        const GRAPHIC_STATIC_ZONE &zone = *zones[zone_index];
        EXPECT_STREQ(zone.ZoneIdentifier.GetCharacters(), zone_index == 0 ? "hall" : "yard");
        ASSERT_FALSE(zone.BoxTree.IsNull());
        ASSERT_EQ(zone.BoxTree->StaticClusterTable.GetItemCount(), zone_index + 1);
        for (INT32 cluster_index = 0; cluster_index <= zone_index; ++cluster_index)
        {
            const SPATIAL_STATIC_CLUSTER &cluster = *zone.BoxTree->StaticClusterTable[cluster_index];
            // The table's references are of the base type, so the stream has to bring back the
            // derived class. The exact type is asserted first because the cast below relies on it.
            ASSERT_TRUE(cluster.GetMetaType()->IsExactly(GRAPHIC_STATIC_CLUSTER::GetStaticMetaType()));
            // Both the clusters and their order are checked: the one at index 1 must reach to X =
            // 2.
            EXPECT_EQ(cluster.BoundingBox.Maximum.X, REAL32(cluster_index + 1));
            EXPECT_EQ(static_cast<const GRAPHIC_STATIC_CLUSTER &>(cluster).MeshTable.GetItemCount(), 1);
        }
        ASSERT_EQ(zone.IrradianceSamplePointTable.GetItemCount(), 1);
        EXPECT_EQ(zone.IrradianceSamplePointTable[0]->Position.X, REAL32(zone_index));
    }
    EXPECT_TRUE(Diagnostics.GetDiagnostics().empty());
}

TEST_F(VirtualRegionTest, LoadKeepsAnEmptyPartForEachMissingFile)
{
    VIRTUAL_REGION_REF saved(new VIRTUAL_REGION);
    saved->AddCollisionMesh(MakeMesh(3.0f).Get());
    // One saved region supplies both files, which are then copied under other names to give
    // regions that have only one of them.
    ASSERT_TRUE(saved->Save(GetPath("full.bin")));
    std::filesystem::copy_file(Folder.GetPosixPath("full_graphic_region.bin"),
                               Folder.GetPosixPath("graphic_only_graphic_region.bin"));
    std::filesystem::copy_file(Folder.GetPosixPath("full_solid_region.bin"),
                               Folder.GetPosixPath("solid_only_solid_region.bin"));
    // A damaged graphic file shows that the graphic part is read only when its file is there.
    Folder.WriteFile("damaged_graphic_graphic_region.bin", "damaged");
    // Report is a piece of text the errors must contain; an empty one means that no error may be
    // reported at all.
    struct CASE
    {
        const char *Name;
        std::vector<REAL32> Heights;
        const char *Report;
    };
    // A missing file is silent and leaves an empty part. A damaged one is reported under its name,
    // yet the load still returns a region with both parts and no pending error.
    const CASE cases[] = {{"neither", {}, ""},
                          {"graphic_only", {}, ""},
                          {"solid_only", {3.0f}, ""},
                          {"damaged_graphic", {}, "damaged_graphic_graphic_region.bin"}};
    for (const CASE &test : cases)
    {
        Diagnostics.Clear();
        const VIRTUAL_REGION_REF region = VIRTUAL_REGION::Load(GetPath(test.Name));
        EXPECT_FALSE(IsErrorPending()) << test.Name;
        ASSERT_FALSE(region.IsNull()) << test.Name;
        // GetMeshHeights goes through this part, so the test stops here if it is null.
        ASSERT_FALSE(region->SolidRegion.IsNull()) << test.Name;
        EXPECT_FALSE(region->GraphicRegion.IsNull()) << test.Name;
        EXPECT_EQ(GetMeshHeights(*region), test.Heights) << test.Name;
        const std::string reports = Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error, "|");
        if (test.Report[0] == 0)
            EXPECT_EQ(reports, "") << test.Name;
        else
            EXPECT_NE(reports.find(test.Report), std::string::npos) << test.Name << ": " << reports;
    }
}

TEST_F(VirtualRegionTest, AFailedWriteIsReportedAndTheOtherFileStillWritten)
{
    VIRTUAL_REGION_REF region(new VIRTUAL_REGION);
    region->AddCollisionMesh(MakeMesh(1.0f).Get());
    // A folder in the solid file's place makes its write fail.
    std::filesystem::create_directories(Folder.GetPosixPath("blocked_solid_region.bin"));
    // Save returns false as soon as one of its two writes has failed, though the other file is
    // complete.
    EXPECT_FALSE(region->Save(GetPath("blocked.x")));
    EXPECT_FALSE(IsErrorPending());
    EXPECT_FALSE(Folder.ReadFile("blocked_graphic_region.bin").empty());
    const std::string reports = Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error, "|");
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix. What follows the colon is the reason, which is not compared.
    EXPECT_EQ(reports.rfind(std::string("could not write file ") +
                                GetPath("blocked_solid_region.bin").GetCharacters() + " : ",
                            0),
              0u)
        << reports;

    // Here the folder itself is missing, so both writes fail and each is reported. The first
    // failure does not keep the second write from being tried.
    EXPECT_FALSE(region->Save(GetPath("no_folder\\region.x")));
    EXPECT_FALSE(IsErrorPending());
    const std::string both_reports = Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error, "|");
    EXPECT_NE(both_reports.find("no_folder\\region_solid_region.bin : "), std::string::npos) << both_reports;
    EXPECT_NE(both_reports.find("no_folder\\region_graphic_region.bin : "), std::string::npos)
        << both_reports;
}

TEST_F(VirtualRegionTest, StreamsHoldTheGraphicPartBeforeTheSolidPart)
{
    VIRTUAL_REGION_REF region(new VIRTUAL_REGION);
    region->AddCollisionMesh(MakeMesh(4.0f).Get());
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(true);
    VIRTUAL_REGION_REF::GetStaticMetaType()->Serialize(&region, stream);
    stream.Close();
    const std::string bytes(stream.Bytes.begin(), stream.Bytes.end());
    // The type names stand as text in the stream, so the places where they first occur give the
    // order of the parts.
    const size_t graphic_index = bytes.find("GRAPHIC_REGION");
    const size_t solid_index = bytes.find("SOLID_REGION");
    ASSERT_NE(graphic_index, std::string::npos);
    // Needed before the comparison: npos is the largest size_t, so a missing solid part would
    // otherwise pass as coming after the graphic one.
    ASSERT_NE(solid_index, std::string::npos);
    EXPECT_LT(graphic_index, solid_index);

    VIRTUAL_REGION_REF read_region;
    TEST_MEMORY_STREAM input;
    input.Bytes = stream.Bytes;
    input.OpenMetaInput();
    // The reference starts out null, and reading through its meta type creates the region along
    // with its parts.
    VIRTUAL_REGION_REF::GetStaticMetaType()->Serialize(&read_region, input);
    EXPECT_EQ(TakePendingErrorMessage(), "");
    ASSERT_FALSE(read_region.IsNull());
    EXPECT_FALSE(read_region->GraphicRegion.IsNull());
    EXPECT_EQ(GetMeshHeights(*read_region), (std::vector<REAL32>{4.0f}));
}

TEST(VirtualRegion, TheStaticEntryBuildsTheRegionTypesAndTheWorldLibraryIsEnteredOnce)
{
    const MODULE_ENTRY *build = FindModuleEntry("BUILD_VIRTUAL_STATIC");
    ASSERT_NE(build, nullptr);
    EXPECT_STREQ(build->DependencyList, "MEMORY META");
    EXPECT_STREQ(build->LibraryName, "QOR_KERNEL");
    // Runs the entry's function directly, after which both type names must be found in the type
    // table.
    build->RunInitFunction();
    for (const char *name : {"VIRTUAL_REGION", "VIRTUAL_REGION_REF"})
    {
        META_TYPE_REF type;
        ASSERT_TRUE(META_TYPE_TABLE::GetInstance().FindType(META_TEXT(name), type)) << name;
        // Being found by name is not enough, since the table can also hold a placeholder for a
        // type.
        EXPECT_FALSE(type->IsPlaceholder()) << name;
    }
    EXPECT_TRUE(VIRTUAL_REGION_REF::GetStaticMetaType()->ItIsReference());

    // FindModuleEntry returns a single entry and would hide a second one of the same name, so the
    // whole table is counted.
    INT32 world_entry_count = 0;
    for (INT32 index = 0; index < GetModuleCount(); ++index)
    {
        if (std::strcmp(GetModuleEntry(index).Name, "QOR_WORLD") == 0)
            ++world_entry_count;
    }
    EXPECT_EQ(world_entry_count, 1);
    const MODULE_ENTRY *library = FindModuleEntry("QOR_WORLD");
    ASSERT_NE(library, nullptr);
    EXPECT_STREQ(library->DependencyList, "QOR_KERNEL QOR_MEDIA QOR_PHYSICS QOR_SCRIPT");
    EXPECT_STREQ(library->LibraryName, "");
}
