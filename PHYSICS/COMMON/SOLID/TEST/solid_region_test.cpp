/*
 * Checks what SOLID_REGION::Load returns and reports for good, empty and damaged files. Each test
 * writes a stream into its own folder, loads it by region name and looks at the region, the
 * pending error and the collected diagnostics. Load gives a non-null region in every case here, so
 * callers tell failure from an empty file by the report alone.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_collision_mesh.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "PHYSICS/COMMON/SOLID/solid_region.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// A collision mesh of one triangle at the height.
GEOMETRIC_COLLISION_MESH_REF MakeMesh(REAL32 height)
{
    // The height goes into the Y of all three points, so a test can tell one mesh from another
    // after loading.
    MATH_POINT_ARRAY point_table;
    const MATH_VECTOR_3 points[] = {{0, height, 0}, {1, height, 0}, {0, height, 1}};
    point_table.SetItems(points, 3);
    GEOMETRIC_INDEXED_TRIANGLE_ARRAY triangle_table;
    triangle_table.AppendItem({{0, 1, 2}});
    GEOMETRIC_COLLISION_MESH_REF mesh(new GEOMETRIC_COLLISION_MESH);
    mesh->Build(point_table, triangle_table, PRIMITIVE_PROPERTY_SET());
    return mesh;
}

// The bytes of a meta stream with header holding the value of the type.
std::vector<UINT8> WriteMetaStream(META_TYPE *type, void *value)
{
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    type->Serialize(value, stream);
    // Closed before the bytes are taken, so that they are those of a finished stream.
    stream.Close();
    return stream.Bytes;
}

// Gives each test a folder for its files and a collector for diagnostics. Clearing the pending
// error afterwards keeps a failed test from disturbing the next one.
class SolidRegionTest : public testing::Test
{
protected:
    SolidRegionTest() : Folder("solid_region_test") {}
    void TearDown() override { ClearPendingError(); }

    // The region name of a file of the folder.
    PRIMITIVE_TEXT GetName(const char *name) const { return Folder.GetPhysicalPath(name); }
    // The bytes of a region of two meshes.
    static std::vector<UINT8> WriteTwoMeshRegion()
    {
        SOLID_REGION_REF region(new SOLID_REGION);
        region->CollisionMeshTable.AppendItem(MakeMesh(1.0f));
        region->CollisionMeshTable.AppendItem(MakeMesh(2.0f));
        return WriteMetaStream(SOLID_REGION_REF::GetStaticMetaType(), &region);
    }

    TEST_FOLDER Folder;
    TEST_DIAGNOSTICS Diagnostics;
};
} // namespace

TEST_F(SolidRegionTest, LoadReadsTheRegionOfTheNamedFile)
{
    // Load appends "_solid_region.bin" to the name it is given, so "dojo" finds this file.
    Folder.WriteBytes("dojo_solid_region.bin", WriteTwoMeshRegion());
    const SOLID_REGION_REF region = SOLID_REGION::Load(GetName("dojo"));
    EXPECT_FALSE(IsErrorPending());
    ASSERT_FALSE(region.IsNull());
    ASSERT_EQ(region->CollisionMeshTable.GetItemCount(), 2);
    // The first point of the second mesh has height 2, which shows that the meshes kept their
    // order and their points.
    EXPECT_EQ(region->CollisionMeshTable[1]->TriangleMesh.PointTable[0], MATH_VECTOR_3(0, 2, 0));
    EXPECT_TRUE(Diagnostics.GetDiagnostics().empty());
}

TEST_F(SolidRegionTest, AFileWithoutRegionGivesAnEmptyRegionSilently)
{
    // A null reference makes a well-formed stream that holds no region. This is not an error, so
    // no report may appear.
    SOLID_REGION_REF none;
    Folder.WriteBytes("empty_solid_region.bin",
                      WriteMetaStream(SOLID_REGION_REF::GetStaticMetaType(), &none));
    const SOLID_REGION_REF region = SOLID_REGION::Load(GetName("empty"));
    EXPECT_FALSE(IsErrorPending());
    ASSERT_FALSE(region.IsNull());
    EXPECT_EQ(region->CollisionMeshTable.GetItemCount(), 0);
    EXPECT_TRUE(Diagnostics.GetDiagnostics().empty());
}

TEST_F(SolidRegionTest, UnreadableFilesGiveAnEmptyRegionAndAReport)
{
    const std::vector<UINT8> good = WriteTwoMeshRegion();
    std::vector<UINT8> huge_count = good;
    // The mesh table's count 2 is followed by the first mesh, the stream's new object 2.
    const UINT32 count_and_first_mesh[] = {2, 0x80000002u};
    bool it_has_count = false;
    // Looks for the count and the object mark together, as a lone 2 could match elsewhere. Writing
    // the bound as index + 8 avoids the unsigned wrap that size - 8 would have on a short stream.
    for (size_t index = 0; index + 8 <= huge_count.size() && !it_has_count; ++index)
    {
        if (std::memcmp(&huge_count[index], count_and_first_mesh, 8) == 0)
        {
            // The largest INT32, so the count is not negative and only the missing data can betray
            // it. The four bytes of the count change; the mesh after it stays intact.
            const UINT32 huge = 0x7FFFFFFF;
            std::memcpy(&huge_count[index], &huge, 4);
            it_has_count = true;
        }
    }
    // Without a match the bytes would still be the good file, and the huge_count case would test
    // nothing.
    ASSERT_TRUE(it_has_count);
    GEOMETRIC_COLLISION_MESH_REF mesh = MakeMesh(0.0f);
    // A well-formed stream whose value is a mesh reference where Load expects a region reference.
    const std::vector<UINT8> other_type =
        WriteMetaStream(GetGeometricReferenceMetaType<GEOMETRIC_COLLISION_MESH_REF>(), &mesh);
    struct CASE
    {
        const char *Name;
        std::vector<UINT8> Bytes;
        bool ItIsWritten;
    };
    // The missing case is never written, truncated keeps the first half of the good file, and
    // bad_header has the good file's length but 0x5A in every byte.
    const CASE cases[] = {
        {"missing", {}, false},
        {"truncated", std::vector<UINT8>(good.begin(), good.begin() + good.size() / 2), true},
        {"huge_count", huge_count, true},
        {"bad_header", std::vector<UINT8>(good.size(), 0x5A), true},
        {"other_type", other_type, true}};
    for (const CASE &test : cases)
    {
        // Cleared for each case, so a report from the one before cannot satisfy the check.
        Diagnostics.Clear();
        const std::string file_name = std::string(test.Name) + "_solid_region.bin";
        if (test.ItIsWritten)
            Folder.WriteBytes(file_name, test.Bytes);
        const SOLID_REGION_REF region = SOLID_REGION::Load(GetName(test.Name));
        // Load has to report the error and also clear it, or the caller's next error check would
        // trip over it.
        EXPECT_FALSE(IsErrorPending()) << test.Name;
        ASSERT_FALSE(region.IsNull()) << test.Name;
        // Zero also for the truncated file: meshes read before the failure must not reach the
        // caller.
        EXPECT_EQ(region->CollisionMeshTable.GetItemCount(), 0) << test.Name;
        const std::string reports = Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error, "|");
        const std::string expected =
            std::string("could not read file ") + GetName(test.Name).GetCharacters() + "_solid_region.bin : ";
        // With start position 0, rfind can match only at the front, so this tests for a prefix.
        EXPECT_EQ(reports.rfind(expected, 0), 0u) << test.Name << ": " << reports;
        // At least two more characters must follow the " : ", so an empty error text fails.
        EXPECT_GT(reports.size(), expected.size() + 1) << "the error follows the path";
    }
}
