/*
 * Checks triangle meshes from import to output: welding of equal points, bounding boxes, the
 * collision mesh built from loose triangles, reading of ASE and OBJ text, and the log listing.
 * Small helpers fill a mesh's point and index tables and copy them into std::vector, so that a
 * test can state a whole table as its expected value. The import tests show two failures that
 * callers must tell apart: a file that cannot be read empties the mesh, while a face naming a
 * missing point raises a pending error and leaves the old contents.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_collision_mesh.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_polygon_mesh.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_triangle_mesh.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Copies the items so that one EXPECT_EQ compares count and contents; an empty array gives an
// empty vector.
std::vector<INT32> GetItems(const PRIMITIVE_INDEX_ARRAY &array)
{
    return std::vector<INT32>(array.GetItemArray(), array.GetItemArray() + array.GetItemCount());
}

std::vector<MATH_VECTOR_3> GetPoints(const MATH_POINT_ARRAY &array)
{
    return std::vector<MATH_VECTOR_3>(array.GetItemArray(), array.GetItemArray() + array.GetItemCount());
}

void SetMesh(GEOMETRIC_TRIANGLE_MESH &mesh, const std::vector<MATH_VECTOR_3> &points,
             const std::vector<INT32> &indices)
{
    // Replaces both tables without checking the indices against the points, which the welding test
    // uses to plant the index 9.
    mesh.PointTable.SetItems(points.data(), INT32(points.size()));
    mesh.VertexIndexTable.SetItems(indices.data(), INT32(indices.size()));
}

// The reference FNV-1 over the 12 bytes of a point.
UINT32 GetReferenceHash(const MATH_VECTOR_3 &point)
{
    unsigned char bytes[12];
    // Takes the bytes, not the values, so 0.0f and -0.0f hash differently although they compare
    // equal: their sign bits differ.
    std::memcpy(bytes, &point, 12);
    UINT32 hash = 2166136261u;
    // Multiplies first and then applies the exclusive or; the reverse order is FNV-1a and would
    // predict other buckets. The product wraps modulo 2 to the power of 32.
    for (const unsigned char byte : bytes)
        hash = (hash * 16777619u) ^ byte;
    return hash;
}

} // namespace

TEST(GeometricTriangleMesh, WeldingMergesEqualPoints)
{
    GEOMETRIC_TRIANGLE_MESH mesh;
    // Four equal points leave one, and the six indices then name point 0. Both triangles collapse,
    // yet they stay in the table: welding renumbers triangles but does not drop them.
    SetMesh(mesh, {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, {0, 1, 2, 3, 2, 1});
    mesh.WeldPoints();
    EXPECT_EQ(GetPoints(mesh.PointTable), (std::vector<MATH_VECTOR_3>{{1, 2, 3}}));
    EXPECT_EQ(GetItems(mesh.VertexIndexTable), (std::vector<INT32>{0, 0, 0, 0, 0, 0}));

    const std::vector<MATH_VECTOR_3> distinct = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    SetMesh(mesh, distinct, {0, 1, 2, 3, 2, 1});
    mesh.WeldPoints();
    EXPECT_EQ(GetPoints(mesh.PointTable), distinct);
    EXPECT_EQ(GetItems(mesh.VertexIndexTable), (std::vector<INT32>{0, 1, 2, 3, 2, 1}));

    // First occurrences keep their order; an index outside the table stays.
    SetMesh(mesh, {{5, 5, 5}, {1, 0, 0}, {5, 5, 5}, {2, 0, 0}, {1, 0, 0}}, {4, 3, 2, 0, 1, 9});
    // The old points 0 to 4 become 0, 1, 0, 2, 1, so the indices 4, 3, 2, 0, 1 turn into 1, 2, 0,
    // 0, 1.
    mesh.WeldPoints();
    EXPECT_EQ(GetPoints(mesh.PointTable), (std::vector<MATH_VECTOR_3>{{5, 5, 5}, {1, 0, 0}, {2, 0, 0}}));
    EXPECT_EQ(GetItems(mesh.VertexIndexTable), (std::vector<INT32>{1, 2, 0, 0, 1, 9}));

    // An empty mesh is a case of its own, because a bucket number taken modulo the point count
    // would divide by zero.
    mesh.PointTable.SetItemCount(0);
    mesh.VertexIndexTable.SetItemCount(0);
    mesh.WeldPoints();
    EXPECT_EQ(mesh.PointTable.GetItemCount(), 0);
}

TEST(GeometricTriangleMesh, NegativeZeroMergesOnlyWhenItsBucketMeetsTheEarlierPoint)
{
    // The two points compare equal but hash differently: the later one is merged only when its
    // bucket (hash mod 3 points) is the earlier one's.
    INT32 merged_count = 0, kept_count = 0;
    for (const REAL32 y : {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f})
    {
        const MATH_VECTOR_3 first(0.0f, y, 0.0f);
        const MATH_VECTOR_3 second(-0.0f, y, 0.0f);
        ASSERT_NE(GetReferenceHash(first), GetReferenceHash(second));
        const bool it_shares_bucket = GetReferenceHash(first) % 3 == GetReferenceHash(second) % 3;
        GEOMETRIC_TRIANGLE_MESH mesh;
        // The third point keeps the count, and so the modulus, at 3. With y at most 7 it never
        // equals the other two, so whether 2 or 3 points remain depends on the first pair alone.
        SetMesh(mesh, {first, second, {9.0f, 9.0f, 9.0f}}, {0, 1, 2});
        mesh.WeldPoints();
        EXPECT_EQ(mesh.PointTable.GetItemCount(), it_shares_bucket ? 2 : 3) << y;
        EXPECT_EQ(mesh.VertexIndexTable[1], it_shares_bucket ? 0 : 1) << y;
        // The conditional yields the variable itself, so the increment reaches the chosen counter.
        ++(it_shares_bucket ? merged_count : kept_count);
    }
    // Both outcomes occur among the cases.
    EXPECT_GT(merged_count, 0);
    EXPECT_GT(kept_count, 0);
}

TEST(GeometricTriangleMesh, BoundingBoxOfThePoints)
{
    GEOMETRIC_TRIANGLE_MESH mesh;
    GEOMETRIC_BOX box;
    mesh.GetBoundingBox(box);
    EXPECT_EQ(box.Minimum, GEOMETRIC_BOX::Empty.Minimum);
    EXPECT_EQ(box.Maximum, GEOMETRIC_BOX::Empty.Maximum);
    // The index table is empty, so the box comes from the points alone. It combines coordinates of
    // different points: the minimum takes x = -1 from the second and y = -2 from the first.
    SetMesh(mesh, {{1, -2, 3}, {-1, 5, 0}}, {});
    mesh.GetBoundingBox(box);
    EXPECT_EQ(box.Minimum, MATH_VECTOR_3(-1, -2, 0));
    EXPECT_EQ(box.Maximum, MATH_VECTOR_3(1, 5, 3));
}

TEST(GeometricCollisionMesh, BuildWeldsTheTriangleSoup)
{
    MATH_POINT_ARRAY point_table;
    const MATH_VECTOR_3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    point_table.SetItems(points, 6);
    GEOMETRIC_INDEXED_TRIANGLE_ARRAY triangle_table;
    // The two triangles share an edge by position only: points 3 and 4 repeat 1 and 2. Welding
    // turns 3 into 1, 5 into 3 and 4 into 2, so the second triangle becomes 1, 3, 2 with its
    // winding kept.
    triangle_table.AppendItem({{0, 1, 2}});
    triangle_table.AppendItem({{3, 5, 4}});
    GEOMETRIC_COLLISION_MESH collision_mesh;
    PRIMITIVE_PROPERTY_SET material;
    material.CreateNamedSet(PRIMITIVE_NAME("collision_mesh_test_stone"));
    // The material has to differ beforehand, or the equality after Build would prove nothing.
    EXPECT_NE(material, collision_mesh.Material);
    collision_mesh.Build(point_table, triangle_table, material);
    EXPECT_EQ(collision_mesh.Material, material);
    EXPECT_EQ(GetPoints(collision_mesh.TriangleMesh.PointTable),
              (std::vector<MATH_VECTOR_3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
    EXPECT_EQ(GetItems(collision_mesh.TriangleMesh.VertexIndexTable), (std::vector<INT32>{0, 1, 2, 1, 3, 2}));
    // The welding works on the collision mesh's own points; the caller's table keeps its six.
    EXPECT_EQ(point_table.GetItemCount(), 6);
}

TEST(GeometricMeshImport, AseVerticesAndFaces)
{
    // Mixes tabs, repeated blanks and a carriage return, and adds keywords that merely begin like
    // the wanted ones: MESH_VERTEX_LIST, MESH_VERTEXNORMAL and MESH_FACE_LIST must not be read as
    // vertices or faces.
    const char *const text = "*3DSMAX_ASCIIEXPORT 200\n"
                             "*GEOMOBJECT {\n"
                             "\t*NODE_NAME \"Box01\"\n"
                             "\t*MESH {\n"
                             "\t\t*MESH_NUMVERTEX 3\n"
                             "\t\t*MESH_VERTEX_LIST {\n"
                             "\t\t\t*MESH_VERTEX    0\t1.0000\t2.0000\t3.0000\n"
                             "\t\t\t*MESH_VERTEX  1 \t 4.0 5.0 6.0\r\n"
                             "\t\t\t*MESH_VERTEX 2 7 8 9\n"
                             "\t\t}\n"
                             "\t\t*MESH_FACE_LIST {\n"
                             "\t\t\t*MESH_FACE    0:    A:    0 B:    1 C:    2 AB:    1 BC:    1 CA:    0\n"
                             "\t\t}\n"
                             "\t\t*MESH_TVERT 0 0.5 0.5 0.0\n"
                             "\t\t*MESH_VERTEXNORMAL 0 0.0 0.0 1.0\n"
                             "\t}\n"
                             "}\n"
                             "*GEOMOBJECT {\n"
                             "\t*NODE_NAME \"Second\"\n"
                             "\t*MESH_VERTEX 0 -1 -1 -1\n"
                             "\t*MESH_VERTEX 1 -2 -2 -2\n"
                             "\t*MESH_VERTEX 2 -3 -3 -3\n"
                             "\t*MESH_FACE 0: A: 2 B: 1 C: 0\n"
                             "}\n";
    GEOMETRIC_TRIANGLE_MESH mesh;
    mesh.SetFromAseText(text, 2.0f, "Box01");
    // A point (x, y, z) becomes (x, z, -y) times the scale: (1, 2, 3) with scale 2 gives (2, 6,
    // -4).
    EXPECT_EQ(GetPoints(mesh.PointTable),
              (std::vector<MATH_VECTOR_3>{{2, 6, -4}, {8, 12, -10}, {14, 18, -16}}));
    // Corners are stored in the order B, C, A, so A 0, B 1, C 2 gives 1, 2, 0. This only rotates
    // the triangle and keeps its winding.
    EXPECT_EQ(GetItems(mesh.VertexIndexTable), (std::vector<INT32>{1, 2, 0}));

    mesh.SetFromAseText(text, 1.0f, "");
    EXPECT_EQ(mesh.PointTable.GetItemCount(), 6);
    EXPECT_EQ(mesh.PointTable[3], MATH_VECTOR_3(-1, -1, 1));
    EXPECT_EQ(GetItems(mesh.VertexIndexTable), (std::vector<INT32>{1, 2, 0, 1, 0, 2}));

    mesh.SetFromAseText(text, 1.0f, "Second");
    EXPECT_EQ(GetPoints(mesh.PointTable),
              (std::vector<MATH_VECTOR_3>{{-1, -1, 1}, {-2, -2, 2}, {-3, -3, 3}}));
    EXPECT_EQ(GetItems(mesh.VertexIndexTable), (std::vector<INT32>{1, 0, 2}));

    // The name must match in full: a prefix, a trailing blank or extra blanks inside do not match.
    // A name that is not found also clears what the previous import left in the mesh.
    for (const char *const missing_name : {"Box", "Box01 ", "Sec  ond"})
    {
        mesh.SetFromAseText(text, 1.0f, missing_name);
        EXPECT_EQ(mesh.PointTable.GetItemCount(), 0) << missing_name;
        EXPECT_EQ(mesh.VertexIndexTable.GetItemCount(), 0) << missing_name;
    }
}

TEST(GeometricMeshImport, ObjVerticesAndFaces)
{
    // The lines vt, vn and fo begin like v and f but must be skipped, and the fourth number of a
    // vertex is ignored.
    const char *const text = "# a quad and more\n"
                             "v 0 0 0\nv 1 0 0 1.0\nv 1 1 0\nv 0 1 0\n"
                             "vt 0.5 0.5\nvn 0 0 1\n"
                             "v 2 0 0\n\tv   2  1   0\nv 2 2 2\n"
                             "f 1 2 3 4\n"
                             "f 1 2\n"
                             "f 3\n"
                             "f 5/1/2 6//3 7\n"
                             "fo 1 2 3\n";
    GEOMETRIC_TRIANGLE_MESH mesh;
    mesh.SetFromObjText(text, 0.5f);
    EXPECT_EQ(mesh.PointTable.GetItemCount(), 7);
    // OBJ points are only scaled, without the exchange of axes seen for ASE.
    EXPECT_EQ(mesh.PointTable[1], MATH_VECTOR_3(0.5f, 0, 0));
    EXPECT_EQ(mesh.PointTable[5], MATH_VECTOR_3(1, 0.5f, 0));
    // Numbers in the text start at 1, stored indices at 0. The quad 1 2 3 4 is cut into a fan from
    // its first corner, 0 1 2 and 0 2 3. Faces with fewer than three corners yield nothing, and of
    // 5/1/2 only the 5 counts.
    EXPECT_EQ(GetItems(mesh.VertexIndexTable), (std::vector<INT32>{0, 1, 2, 0, 2, 3, 4, 5, 6}));

    GEOMETRIC_POLYGON_MESH polygon_mesh;
    polygon_mesh.SetFromTriangleMesh(mesh);
    EXPECT_EQ(polygon_mesh.PointTable.GetItemCount(), 7);
    // A -1 closes each polygon, so three triangles take 3 * 4 = 12 entries.
    EXPECT_EQ(GetItems(polygon_mesh.VertexIndexTable),
              (std::vector<INT32>{0, 1, 2, -1, 0, 2, 3, -1, 4, 5, 6, -1}));
}

TEST(GeometricMeshImport, PathEndingChoosesTheReader)
{
    GEOMETRIC_TRIANGLE_MESH mesh;
    SetMesh(mesh, {{1, 1, 1}}, {0, 0, 0});
    // Another ending leaves the mesh as it is.
    for (const char *const path : {"mesh.txt", "mesh.as", "mesh.objx", "obj"})
    {
        EXPECT_FALSE(mesh.Import(path, 1.0f, "")) << path;
        EXPECT_EQ(mesh.PointTable.GetItemCount(), 1) << path;
    }
    // A file that cannot be read answers false with both tables emptied.
    for (const char *const path : {"missing.ASE", "missing.Obj"})
    {
        // Filled again in each pass, because the previous pass emptied the tables.
        SetMesh(mesh, {{1, 1, 1}}, {0, 0, 0});
        EXPECT_FALSE(mesh.Import(path, 1.0f, "")) << path;
        EXPECT_EQ(mesh.PointTable.GetItemCount(), 0) << path;
        EXPECT_EQ(mesh.VertexIndexTable.GetItemCount(), 0) << path;
    }
}

TEST(GeometricTriangleMesh, LogListsPointsAndIndices)
{
    GEOMETRIC_TRIANGLE_MESH mesh;
    SetMesh(mesh, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {0, 1, 2});
    GEOMETRIC_POLYGON_MESH polygon_mesh;
    polygon_mesh.SetFromTriangleMesh(mesh);
    TEST_DIAGNOSTICS diagnostics;
    mesh.Log();
    const std::string triangle_log = diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log);
    // Separates the two logs, so that the polygon text does not start with the triangle lines.
    diagnostics.Clear();
    polygon_mesh.Log();
    const std::string polygon_log = diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log);
    EXPECT_EQ(triangle_log, "3 points, 1 triangles, 3 vertex indices :\n"
                            "point[ 0 ] : 1.000000 2.000000 3.000000\n"
                            "point[ 1 ] : 4.000000 5.000000 6.000000\n"
                            "point[ 2 ] : 7.000000 8.000000 9.000000\n"
                            "index[ 0/0 ] : 0 = 1.000000 2.000000 3.000000\n"
                            "index[ 1/0 ] : 1 = 4.000000 5.000000 6.000000\n"
                            "index[ 2/0 ] : 2 = 7.000000 8.000000 9.000000\n");
    // One triangle gives four indices here: its three corners and the closing -1.
    EXPECT_EQ(polygon_log.substr(0, polygon_log.find('\n') + 1), "3 points, 4 vertex indices :\n");
    EXPECT_NE(polygon_log.find("index[ 2 ] : 2 = 7.000000 8.000000 9.000000\n"), std::string::npos);
    // The -1 entry is listed too, but what follows its equals sign is left open, since -1 names no
    // point.
    EXPECT_NE(polygon_log.find("index[ 3 ] : -1 = "), std::string::npos);
}

TEST(GeometricMeshImport, FacesNamingMissingPointsAreDataErrors)
{
    struct CASE
    {
        bool ItIsAse;
        const char *Text;
        const char *FilePath;
        const char *Message;
    };
    const char *const ase_points = "*MESH_VERTEX 0 0 0 0\n*MESH_VERTEX 1 1 0 0\n*MESH_VERTEX 2 0 1 0\n";
    // The two strings must outlive case_table, which holds only the pointers from c_str().
    const std::string ase_too_large = std::string(ase_points) + "*MESH_FACE 0: A: 0 B: 1 C: 2\n"
                                                                "*MESH_FACE 1: A: 0 B: 3 C: 2\n";
    const std::string ase_negative = std::string(ase_points) + "*MESH_FACE 0: A: -1 B: 1 C: 2\n";
    const CASE case_table[] = {
        {false, "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 1 2 4\n", "crate.obj",
         "crate.obj line 5 : vertex 4 does not exist, the mesh has 3 points"},
        {false, "v 0 0 0\nv 1 0 0\nv 0 1 0\n\tf   -1 -2 -3\n", "",
         "line 4 : vertex -1 does not exist, the mesh has 3 points"},
        {false, "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "",
         "line 4 : vertex 0 does not exist, the mesh has 3 points"},
        {false, "v 0 0 0\nf -2147483648 1 1\n", "low.obj",
         "low.obj line 2 : vertex -2147483648 does not exist, the mesh has 1 points"},
        {false, "f 1 2 3\n", "empty.obj",
         "empty.obj line 1 : vertex 1 does not exist, the mesh has 0 points"},
        {true, ase_too_large.c_str(), "box.ase",
         "box.ase line 5 : vertex 3 does not exist, the mesh has 3 points"},
        {true, ase_negative.c_str(), "", "line 4 : vertex -1 does not exist, the mesh has 3 points"},
    };
    for (const CASE &test_case : case_table)
    {
        GEOMETRIC_TRIANGLE_MESH mesh;
        // Known contents, so that the last two checks of the pass can show that a failed import
        // changed neither table.
        SetMesh(mesh, {{7, 7, 7}}, {0, 0, 0});
        const bool it_is_read = test_case.ItIsAse
                                    ? mesh.SetFromAseText(test_case.Text, 1.0f, "", test_case.FilePath)
                                    : mesh.SetFromObjText(test_case.Text, 1.0f, test_case.FilePath);
        EXPECT_FALSE(it_is_read) << test_case.Message;
        ASSERT_TRUE(IsErrorPending()) << test_case.Message;
        EXPECT_NE(dynamic_cast<PRIMITIVE_DATA_ERROR *>(GetPendingError()), nullptr);
        // The message belongs to the pending error, so it has to be read before the error is
        // cleared.
        EXPECT_STREQ(GetPendingError()->GetMessage(), test_case.Message);
        ClearPendingError();
        EXPECT_EQ(GetPoints(mesh.PointTable), (std::vector<MATH_VECTOR_3>{{7, 7, 7}})) << test_case.Message;
        EXPECT_EQ(GetItems(mesh.VertexIndexTable), (std::vector<INT32>{0, 0, 0})) << test_case.Message;
    }

    // Numbers naming existing points pass, also a vertex written after its face.
    GEOMETRIC_TRIANGLE_MESH mesh;
    EXPECT_TRUE(mesh.SetFromObjText("v 0 0 0\nv 1 0 0\nf 1 2 3\nv 0 1 0\n", 1.0f, "late.obj"));
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(GetItems(mesh.VertexIndexTable), (std::vector<INT32>{0, 1, 2}));
    // Points without faces are accepted, and the indices left by the OBJ import above give way to
    // an empty table.
    EXPECT_TRUE(mesh.SetFromAseText(ase_points, 1.0f, ""));
    EXPECT_EQ(mesh.PointTable.GetItemCount(), 3);
    EXPECT_TRUE(mesh.VertexIndexTable.IsEmpty());
}
