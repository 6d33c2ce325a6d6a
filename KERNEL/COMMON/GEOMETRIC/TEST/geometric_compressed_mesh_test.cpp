/*
 * Tests a mesh that stores its points as 16-bit offsets from a centre, multiplied by a scale, and
 * answers ray, segment and box queries through a box tree. Small hand-made meshes pin the
 * rounding, the index handling and the query results to exact values. The last test compares
 * random queries with plain meshes built from the decoded points and from the original ones. The
 * helpers build triangles that share no points, so triangle t owns points 3t to 3t + 2, and the
 * tests rely on that numbering.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_compressed_mesh.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_mesh.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_ray.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_segment.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_triangle_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

namespace
{
// Copies the raw 16-bit points so that they can be compared as a whole; the mesh must have a point
// table.
std::vector<MATH_COMPRESSED_VECTOR_3> GetStoredPoints(const GEOMETRIC_COMPRESSED_MESH &mesh)
{
    return {mesh.PointTable->GetItemArray(),
            mesh.PointTable->GetItemArray() + mesh.PointTable->GetItemCount()};
}

// Sorting lets hit lists be compared as sets, whatever order a tree walk reports them in.
std::vector<INT32> GetSortedItems(const PRIMITIVE_INDEX_ARRAY &array)
{
    std::vector<INT32> items(array.GetItemArray(), array.GetItemArray() + array.GetItemCount());
    std::sort(items.begin(), items.end());
    return items;
}

// A heap plain mesh over copies of the triangle mesh's tables.
COUNTED_REF_TO_<GEOMETRIC_MESH> MakePlainMesh(const GEOMETRIC_TRIANGLE_MESH &triangle_mesh)
{
    COUNTED_REF_TO_<MATH_POINT_ARRAY> point_table(new MATH_POINT_ARRAY);
    point_table->CopyFrom(triangle_mesh.PointTable);
    COUNTED_REF_TO_<GEOMETRIC_INDEXED_TRIANGLE_ARRAY> triangle_table(new GEOMETRIC_INDEXED_TRIANGLE_ARRAY);
    // Takes whole triangles only: one or two vertex numbers left at the end are ignored.
    for (INT32 position = 0; position + 2 < triangle_mesh.VertexIndexTable.GetItemCount(); position += 3)
        triangle_table->AppendItem(
            {{triangle_mesh.VertexIndexTable[position], triangle_mesh.VertexIndexTable[position + 1],
              triangle_mesh.VertexIndexTable[position + 2]}});
    COUNTED_REF_TO_<GEOMETRIC_MESH> mesh(new GEOMETRIC_MESH);
    mesh->Build(point_table.Get(), triangle_table.Get());
    return mesh;
}

// A triangle mesh of unconnected triangles, three points each.
void AddTriangle(GEOMETRIC_TRIANGLE_MESH &mesh, const MATH_VECTOR_3 &a, const MATH_VECTOR_3 &b,
                 const MATH_VECTOR_3 &c)
{
    for (const MATH_VECTOR_3 &point : {a, b, c})
    {
        // The count is read before the point is appended, so it is the index that point is about
        // to get: 0, 1, 2 for the first triangle, 3, 4, 5 for the second.
        mesh.VertexIndexTable.AppendItem(mesh.PointTable.GetItemCount());
        mesh.PointTable.AppendItem(point);
    }
}
} // namespace

TEST(GeometricCompressedMesh, Compression)
{
    GEOMETRIC_TRIANGLE_MESH triangle_mesh;
    triangle_mesh.PointTable.AppendItem({0, 0, 0}).AppendItem({10, 2, 4});
    COUNTED_REF_TO_<GEOMETRIC_COMPRESSED_MESH> mesh(new GEOMETRIC_COMPRESSED_MESH);
    mesh->BuildFromTriangleMesh(triangle_mesh);
    EXPECT_EQ(mesh->PointTableCenter, MATH_VECTOR_3(5, 1, 2));
    // The half extents are 5, 1 and 2. The largest is mapped to 32767, so the scale is 32767 / 5 =
    // 6553.4.
    EXPECT_EQ(mesh->UpscaleValue, 6553.4f);
    // On y the offsets -1 and 1 scale to -6553.4 and 6553.4, which floor to -6554 and 6553. On z,
    // -13106.8 and 13106.8 give -13107 and 13106. Rounding down makes the two ends differ by one
    // in size.
    EXPECT_EQ(GetStoredPoints(*mesh),
              (std::vector<MATH_COMPRESSED_VECTOR_3>{{-32767, -6554, -13107}, {32767, 6553, 13106}}));
    // No vertex numbers were given, so there are no triangles and no tree to build over them.
    EXPECT_EQ(mesh->TriangleTable->GetItemCount(), 0);
    EXPECT_TRUE(mesh->BoxTree.IsNull());

    // z wins a tie of half extents; seven vertex numbers give two triangles.
    triangle_mesh.PointTable.SetItemCount(0);
    triangle_mesh.PointTable.AppendItem({0, 0, 0}).AppendItem({2, 1, 2}).AppendItem({0, 1, 2});
    for (const INT32 index : {0, 1, 2, 2, 1, 0, 1})
        triangle_mesh.VertexIndexTable.AppendItem(index);
    mesh->BuildFromTriangleMesh(triangle_mesh);
    // The half extents are 1, 0.5 and 1, so the scale is 32767 / 1.
    EXPECT_EQ(mesh->UpscaleValue, 32767.0f);
    ASSERT_EQ(mesh->TriangleTable->GetItemCount(), 2);
    // The second triangle takes entries 3 to 5 of the list, which are 2, 1, 0; the seventh entry
    // is left over.
    EXPECT_EQ((*mesh->TriangleTable)[1].VertexIndexTable[0], 2);
    EXPECT_EQ((*mesh->TriangleTable)[1].VertexIndexTable[2], 0);
    ASSERT_FALSE(mesh->BoxTree.IsNull());
    EXPECT_EQ(mesh->BoxTree->UpscaleValue, mesh->UpscaleValue);
    // The tree refers to the mesh's own point table, not to a copy, and must use the same scale to
    // decode it.
    EXPECT_EQ(mesh->BoxTree->PointTable.Get(), mesh->PointTable.Get());

    // Points that all coincide are stored at the centre with scale 1.
    triangle_mesh.PointTable.SetItemCount(0);
    triangle_mesh.PointTable.AppendItem({3, 3, 3}).AppendItem({3, 3, 3}).AppendItem({3, 3, 3});
    mesh->BuildFromTriangleMesh(triangle_mesh);
    // With a half extent of 0, 32767 divided by it would give no usable scale.
    EXPECT_EQ(mesh->UpscaleValue, 1.0f);
    EXPECT_EQ(GetStoredPoints(*mesh), (std::vector<MATH_COMPRESSED_VECTOR_3>(3, {0, 0, 0})));
    // The vertex numbers from the previous step are still in the table, so two triangles of zero
    // size remain and get a tree.
    EXPECT_FALSE(mesh->BoxTree.IsNull());

    // An empty triangle mesh leaves all three references null.
    mesh->BuildFromTriangleMesh(GEOMETRIC_TRIANGLE_MESH());
    EXPECT_TRUE(mesh->PointTable.IsNull());
    EXPECT_TRUE(mesh->TriangleTable.IsNull());
    EXPECT_TRUE(mesh->BoxTree.IsNull());

    // Floor comes before the conversion; vertex numbers keep their low 16 bits.
    MATH_POINT_ARRAY point_table;
    point_table.AppendItem({2.75f, -2.25f, 0.0f}).AppendItem({-2.75f, 2.25f, 0.0f});
    GEOMETRIC_INDEXED_TRIANGLE_ARRAY triangle_table;
    triangle_table.AppendItem({{0, 1, 70000}});
    mesh->Build(point_table, triangle_table, 1.0f);
    EXPECT_EQ(mesh->PointTableCenter, MATH_VECTOR_3(0, 0, 0));
    // With centre 0 and scale 1 the stored values are the floors: 2.75 gives 2, -2.25 gives -3 and
    // -2.75 gives -3. Truncation toward zero would give -2 for both negative values.
    EXPECT_EQ(GetStoredPoints(*mesh), (std::vector<MATH_COMPRESSED_VECTOR_3>{{2, -3, 0}, {-3, 2, 0}}));
    // 70000 - 65536 = 4464.
    EXPECT_EQ((*mesh->TriangleTable)[0].VertexIndexTable[2], 4464);
    // Point 4464 does not exist: no tree, and the queries find nothing.
    EXPECT_TRUE(mesh->BoxTree.IsNull());
    EXPECT_FALSE(mesh->BuildBoxTree());
    EXPECT_EQ(mesh->HasRayHit({{0, 0, -5}, {0, 0, 1}}, 0), NO_INDEX);

    // Values past 16 bits wrap, and values past 32 bits give 0.
    point_table.SetItemCount(0);
    point_table.AppendItem({-1.0f, 0.0f, 0.0f}).AppendItem({1.0f, 0.0f, 0.0f});
    mesh->Build(point_table, triangle_table, 40000.0f);
    // The centre is 0, so the point at x = 1 scales to 40000, above the INT16 maximum of 32767,
    // and wraps to -25536.
    EXPECT_EQ(GetStoredPoints(*mesh)[1].X, INT16(40000 - 65536));
    mesh->Build(point_table, triangle_table, 1e30f);
    EXPECT_EQ(GetStoredPoints(*mesh)[1].X, 0);
}

TEST(GeometricCompressedMesh, TriangleMeshConversions)
{
    GEOMETRIC_TRIANGLE_MESH source;
    AddTriangle(source, {0, 0, 0}, {4, 0, 0}, {0, 4, 0});
    AddTriangle(source, {0, 0, 2}, {4, 0, 2}, {0, 4, 2});
    COUNTED_REF_TO_<GEOMETRIC_COMPRESSED_MESH> mesh(new GEOMETRIC_COMPRESSED_MESH);
    mesh->BuildFromTriangleMesh(source);

    GEOMETRIC_TRIANGLE_MESH target;
    // A leftover point shows that the conversion replaces the target's contents: six points are
    // expected below, not seven.
    target.PointTable.AppendItem({9, 9, 9});
    mesh->GetTriangleMesh(target);
    ASSERT_EQ(target.PointTable.GetItemCount(), 6);
    // The largest half extent is 2, so one stored unit is 2 / 32767, about 0.00006. Flooring loses
    // less than that on each axis, well inside the tolerance.
    for (INT32 point_index = 0; point_index < 6; ++point_index)
        EXPECT_LT((target.PointTable[point_index] - source.PointTable[point_index]).GetLength(), 1e-3f);
    EXPECT_EQ(target.VertexIndexTable.GetItemCount(), 6);
    // This conversion keeps the vertex order, unlike the append below.
    EXPECT_EQ(target.VertexIndexTable[5], 5);

    // Appending after one point and one triangle: reversed indices offset by the point base.
    GEOMETRIC_TRIANGLE_MESH appended;
    // The tables are sized for exactly one append: 1 + 6 points, and 3 + 6 vertex numbers.
    appended.PointTable.SetItemCount(7);
    appended.PointTable[0] = {9, 9, 9};
    appended.VertexIndexTable.SetItemCount(9);
    appended.VertexIndexTable[0] = appended.VertexIndexTable[1] = appended.VertexIndexTable[2] = 0;
    // The triangle base counts triangles, not vertex numbers, so writing starts at entry 3. Both
    // bases are advanced by the call, to 1 + 6 = 7 and 1 + 2 = 3.
    INT32 point_base = 1, triangle_base = 1;
    mesh->AppendToTriangleMesh(appended, point_base, triangle_base);
    EXPECT_EQ(point_base, 7);
    EXPECT_EQ(triangle_base, 3);
    EXPECT_EQ(appended.PointTable[0], MATH_VECTOR_3(9, 9, 9));
    EXPECT_EQ(appended.PointTable[1], target.PointTable[0]);
    std::vector<INT32> index_list(appended.VertexIndexTable.GetItemArray(),
                                  appended.VertexIndexTable.GetItemArray() + 9);
    // Triangle 0, 1, 2 is written as 2, 1, 0 plus the base 1, giving 3, 2, 1; triangle 3, 4, 5
    // gives 6, 5, 4. The first three zeros were there before and stay.
    EXPECT_EQ(index_list, (std::vector<INT32>{0, 0, 0, 3, 2, 1, 6, 5, 4}));
    // A second append follows the first; tables too small grow.
    mesh->AppendToTriangleMesh(appended, point_base, triangle_base);
    EXPECT_EQ(appended.PointTable.GetItemCount(), 13);
    EXPECT_EQ(appended.VertexIndexTable.GetItemCount(), 15);
    // The last triangle ends with its first vertex, 3, plus the point base 7. The tables have
    // grown to 7 + 6 points and 9 + 6 vertex numbers.
    EXPECT_EQ(appended.VertexIndexTable[14], 10);
}

TEST(GeometricCompressedMesh, RayAndSegmentQueries)
{
    // Two parallel squares of two triangles each, at z = 0 and z = 10.
    GEOMETRIC_TRIANGLE_MESH source;
    for (const REAL32 z : {0.0f, 10.0f})
    {
        // The first triangle of a square covers the half where x > y, the second the half where y
        // > x. Numbers 0 and 1 lie at z = 0, 2 and 3 at z = 10.
        AddTriangle(source, {0, 0, z}, {10, 0, z}, {10, 10, z});
        AddTriangle(source, {0, 0, z}, {10, 10, z}, {0, 10, z});
    }
    COUNTED_REF_TO_<GEOMETRIC_COMPRESSED_MESH> mesh(new GEOMETRIC_COMPRESSED_MESH);
    mesh->BuildFromTriangleMesh(source);
    ASSERT_FALSE(mesh->BoxTree.IsNull());

    REAL32 distance = -1.0f, u = -1.0f, v = -1.0f;
    const GEOMETRIC_RAY up{{7, 2, -5}, {0, 0, 1}};
    // At (7, 2) the ray crosses triangles 0 and 2. The nearer one is at z = 0, 5 units from the
    // start at z = -5.
    EXPECT_EQ(mesh->FindNearestRayHit(distance, u, v, up, 0), 0);
    EXPECT_NEAR(distance, 5.0f, 1e-3f);
    PRIMITIVE_INDEX_ARRAY index_array;
    // An item already in the array shows that FindRayHits appends and does not clear.
    index_array.AppendItem(99);
    EXPECT_TRUE(mesh->FindRayHits(index_array, up, 0));
    EXPECT_EQ(GetSortedItems(index_array), (std::vector<INT32>{0, 2, 99}));
    // One-sided: the squares face +z, so a ray going up meets their backs.
    index_array.SetItemCount(0);
    EXPECT_FALSE(mesh->FindRayHits(index_array, up, 1));
    EXPECT_EQ(mesh->HasRayHit(up, 1), NO_INDEX);

    // A ray starting between the squares does not see the one behind it.
    const GEOMETRIC_RAY between{{2, 7, 5}, {0, 0, -1}};
    // At (2, 7), going down from z = 5, the ray meets triangle 1 after 5 units; triangle 3, at z =
    // 10, is behind it.
    EXPECT_EQ(mesh->FindNearestRayHit(distance, u, v, between, 0), 1);
    EXPECT_NEAR(distance, 5.0f, 1e-3f);
    // From z = 11 upwards both squares are behind the start.
    EXPECT_EQ(mesh->HasRayHit({{2, 7, 11}, {0, 0, 1}}, 0), NO_INDEX);

    // Segments: only hits between the ends count.
    EXPECT_EQ(mesh->FindNearestSegmentHit(distance, u, v, {{7, 2, 12}, {7, 2, -1}}, 0), 2);
    EXPECT_NEAR(distance, 2.0f, 1e-3f);
    // From z = 1 to 9 the segment stays between the squares; stretched to 10.5 it crosses triangle
    // 2.
    EXPECT_EQ(mesh->HasSegmentHit({{7, 2, 1}, {7, 2, 9}}, 0), NO_INDEX);
    EXPECT_EQ(mesh->HasSegmentHit({{7, 2, 1}, {7, 2, 10.5f}}, 0), 2);
    EXPECT_EQ(mesh->FindNearestSegmentHit(distance, u, v, {{2, 7, 5}, {2, 7, 15}}, 0), 3);

    // A mesh without triangles answers nothing and writes no output.
    COUNTED_REF_TO_<GEOMETRIC_COMPRESSED_MESH> empty(new GEOMETRIC_COMPRESSED_MESH);
    // Values no hit would produce make a stray write to the outputs visible.
    distance = u = v = -1.0f;
    EXPECT_EQ(empty->FindNearestRayHit(distance, u, v, up, 0), NO_INDEX);
    EXPECT_EQ(empty->FindNearestSegmentHit(distance, u, v, {{7, 2, 12}, {7, 2, -1}}, 0), NO_INDEX);
    EXPECT_EQ(distance, -1.0f);
    EXPECT_EQ(u, -1.0f);
    EXPECT_EQ(v, -1.0f);
    index_array.SetItemCount(0);
    EXPECT_FALSE(empty->FindRayHits(index_array, up, 0));
}

TEST(GeometricCompressedMesh, BoxQueries)
{
    GEOMETRIC_TRIANGLE_MESH source;
    for (INT32 index = 0; index < 8; ++index)
    {
        const REAL32 x = REAL32(index) * 4.0f;
        // The triangles stand 4 apart and are 2 wide, so there are gaps on x; the last one spans
        // 28 to 30.
        AddTriangle(source, {x, 0, 0}, {x + 2, 0, 0}, {x, 2, 1});
    }
    COUNTED_REF_TO_<GEOMETRIC_COMPRESSED_MESH> mesh(new GEOMETRIC_COMPRESSED_MESH);
    mesh->BuildFromTriangleMesh(source);
    ASSERT_FALSE(mesh->BoxTree.IsNull());

    // A box touching only the mesh's far face on x still walks the tree.
    const REAL32 face = mesh->BoxTree->BoundingVolume.Maximum.X;
    EXPECT_NEAR(face, 30.0f, 1e-3f);
    const GEOMETRIC_BOX touching({face, -1, -1}, {40, 5, 5});
    PRIMITIVE_PLAIN_ARRAY_OF_<GEOMETRIC_BOX_TRIANGLE_RECORD> record_table;
    record_table.SetItemCount(4);
    // The last record is marked to show that records beyond the returned count are left alone.
    record_table[3].CallerWord = 0x12345678;
    const INT32 count = mesh->GetTrianglesInBox(record_table, touching);
    // Only the last triangle reaches the face; the one before it ends at x = 26.
    ASSERT_EQ(count, 1);
    EXPECT_EQ(record_table[0].Position, 0);
    EXPECT_EQ(record_table[count - 1].Position, count - 1);
    EXPECT_NEAR(record_table[0].CornerTable[1].Point.X, 30.0f, 1e-3f);
    EXPECT_EQ(record_table[3].CallerWord, 0x12345678u);
    // A gap of 0.01 is about twenty stored units, enough to separate the box from the mesh.
    EXPECT_EQ(mesh->GetTrianglesInBox(record_table, GEOMETRIC_BOX({face + 0.01f, -1, -1}, {40, 5, 5})), 0);

    // Every triangle: the table grows; the corners match the point form.
    const GEOMETRIC_BOX all({-1, -1, -1}, {40, 5, 5});
    EXPECT_EQ(mesh->GetTrianglesInBox(record_table, all), 8);
    EXPECT_EQ(record_table.GetItemCount(), 8);
    MATH_POINT_ARRAY point_array;
    // The point form appends as well: one point already there plus 8 x 3 corners makes 25, and the
    // corners start at index 1.
    point_array.AppendItem({1, 1, 1});
    EXPECT_EQ(mesh->AddTrianglesInBox(point_array, all), 8);
    ASSERT_EQ(point_array.GetItemCount(), 25);
    for (INT32 record = 0; record < 8; ++record)
        for (INT32 corner = 0; corner < 3; ++corner)
            EXPECT_EQ(point_array[1 + record * 3 + corner], record_table[record].CornerTable[corner].Point);
    EXPECT_EQ(mesh->AddTrianglesInBox(point_array, GEOMETRIC_BOX({50, 50, 50}, {60, 60, 60})), 0);
}

// Queries on a compressed mesh agree with the plain mesh of its decoded triangles exactly, and
// with the plain mesh of the original points within the quantisation step.
TEST(GeometricCompressedMesh, AgreesWithThePlainMesh)
{
    // The fixed seed repeats the same random sequence on each run, so a failure can be reproduced.
    std::mt19937 generator(20261212);
    std::uniform_real_distribution<REAL32> coordinate(-50.0f, 50.0f);
    std::uniform_real_distribution<REAL32> offset(-6.0f, 6.0f);
    GEOMETRIC_TRIANGLE_MESH source;
    for (INT32 index = 0; index < 300; ++index)
    {
        const MATH_VECTOR_3 center(coordinate(generator), coordinate(generator), coordinate(generator));
        AddTriangle(source, center + MATH_VECTOR_3(offset(generator), offset(generator), offset(generator)),
                    center + MATH_VECTOR_3(offset(generator), offset(generator), offset(generator)),
                    center + MATH_VECTOR_3(offset(generator), offset(generator), offset(generator)));
    }
    COUNTED_REF_TO_<GEOMETRIC_COMPRESSED_MESH> compressed(new GEOMETRIC_COMPRESSED_MESH);
    compressed->BuildFromTriangleMesh(source);
    ASSERT_FALSE(compressed->BoxTree.IsNull());
    GEOMETRIC_TRIANGLE_MESH decoded;
    compressed->GetTriangleMesh(decoded);
    // This mesh holds the very points the compressed one decodes to, so its distances can be
    // compared exactly. The mesh of the source points differs by the rounding and needs a
    // tolerance.
    const COUNTED_REF_TO_<GEOMETRIC_MESH> same = MakePlainMesh(decoded);
    const COUNTED_REF_TO_<GEOMETRIC_MESH> original = MakePlainMesh(source);
    // One stored unit in mesh coordinates. Points lie within 56 of zero on each axis, so the step
    // is at most about 56 / 32767 = 0.0017.
    const REAL32 step = 1.0f / compressed->UpscaleValue;

    INT32 agreement_count = 0;
    const INT32 ray_count = 500;
    for (INT32 ray_index = 0; ray_index < ray_count; ++ray_index)
    {
        // Rays from outside the scene towards a triangle's centre, so that most of them hit and
        // none meets a triangle behind its origin.
        MATH_VECTOR_3 origin(coordinate(generator), coordinate(generator), coordinate(generator));
        origin.SetNormalizedDifference(MATH_VECTOR_3(0, 0, 0), origin);
        // No corner is further from zero than 56 times the square root of 3, about 97, so an
        // origin at 150 lies outside the scene.
        origin = origin * 150.0f;
        const INT32 aim = INT32(generator() % 300);
        // The three corners of triangle number aim, averaged.
        const MATH_VECTOR_3 target =
            (source.PointTable[aim * 3] + source.PointTable[aim * 3 + 1] + source.PointTable[aim * 3 + 2]) *
            0.33333334f;
        GEOMETRIC_RAY ray{origin, {}};
        ray.Axis.SetNormalizedDifference(origin, target);
        // Alternates between two-sided queries (0) and one-sided ones (1).
        const INT32 flag = ray_index % 2;

        PRIMITIVE_INDEX_ARRAY compressed_hits, same_hits;
        EXPECT_EQ(compressed->FindRayHits(compressed_hits, ray, flag),
                  same->FindRayHits(same_hits, ray, flag));
        EXPECT_EQ(GetSortedItems(compressed_hits), GetSortedItems(same_hits)) << ray_index;

        REAL32 distance = 0, u = 0, v = 0, same_distance = 0, original_distance = 0;
        const INT32 nearest = compressed->FindNearestRayHit(distance, u, v, ray, flag);
        const INT32 same_nearest = same->FindNearestRayHit(same_distance, u, v, ray, flag);
        // Only hit or miss is compared, not the triangle number: two triangles at the same
        // distance could be reported either way round. The distances must then match to the bit.
        ASSERT_EQ(nearest == NO_INDEX, same_nearest == NO_INDEX) << ray_index;
        if (nearest != NO_INDEX)
        {
            EXPECT_EQ(distance, same_distance) << ray_index;
        }
        // Here too only the presence of a hit is compared, since this query is not asked for the
        // nearest one.
        EXPECT_EQ(compressed->HasRayHit(ray, flag) == NO_INDEX, nearest == NO_INDEX) << ray_index;

        // The offset lies between -6 and 6, so the segment is 0 to 120 long. Starting 150 from
        // zero, some segments stop short of the triangles the ray reaches.
        const GEOMETRIC_SEGMENT segment{origin, origin + ray.Axis * (offset(generator) * 10.0f + 60.0f)};
        const INT32 segment_nearest = compressed->FindNearestSegmentHit(distance, u, v, segment, flag);
        ASSERT_EQ(segment_nearest == NO_INDEX,
                  same->FindNearestSegmentHit(same_distance, u, v, segment, flag) == NO_INDEX)
            << ray_index;
        if (segment_nearest != NO_INDEX)
        {
            EXPECT_EQ(distance, same_distance) << ray_index;
        }
        EXPECT_EQ(compressed->HasSegmentHit(segment, flag) == NO_INDEX, segment_nearest == NO_INDEX);

        // The original geometry: the same nearest triangle at a distance within the step.
        const INT32 original_nearest = original->FindNearestRayHit(original_distance, u, v, ray, flag);
        // Rounding can shift an edge across the ray or swap two close triangles. Such rays are
        // skipped here, and the count checked after the loop keeps the skipping from hiding a
        // general mismatch.
        if (nearest != original_nearest || nearest == NO_INDEX)
            continue;
        ++agreement_count;
        const GEOMETRIC_INDEXED_TRIANGLE &triangle = (*original->TriangleTable)[nearest];
        // If a triangle's plane shifts by d along its normal, the distance along the ray changes
        // by d divided by this cosine. Multiplying the difference by it gives back the shift.
        const REAL32 cosine =
            std::fabs(triangle.GetUnitNormal(original->PointTable->GetItemArray()).GetDotProduct(ray.Axis));
        // Rays within about 3 degrees of the triangle's plane are left out, as a tiny shift there
        // changes the distance greatly.
        if (cosine > 0.05f)
        {
            // Each coordinate is off by up to one step, which moves a corner by up to 1.73 steps,
            // hence the bound of 2.
            EXPECT_LE(std::fabs(distance - original_distance) * cosine, 2.0f * step) << ray_index;
        }
    }
    // 500 / 3 is 166, so at least 167 rays must have agreed on the nearest triangle.
    EXPECT_GT(agreement_count, ray_count / 3);

    // Box queries hold every triangle whose decoded box meets the box.
    std::uniform_real_distribution<REAL32> size(0.0f, 20.0f);
    for (INT32 box_index = 0; box_index < 100; ++box_index)
    {
        const MATH_VECTOR_3 minimum(coordinate(generator), coordinate(generator), coordinate(generator));
        const GEOMETRIC_BOX box(minimum,
                                minimum + MATH_VECTOR_3(size(generator), size(generator), size(generator)));
        PRIMITIVE_PLAIN_ARRAY_OF_<GEOMETRIC_BOX_TRIANGLE_RECORD> record_table;
        const INT32 count = compressed->GetTrianglesInBox(record_table, box);
        // A triangle is identified by its nine corner coordinates, exact because both sides decode
        // the same stored points. The multiset keeps duplicates, so a triangle reported twice
        // would show as a count of 2.
        std::multiset<std::vector<REAL32>> found;
        for (INT32 record = 0; record < count; ++record)
        {
            std::vector<REAL32> corners;
            for (const GEOMETRIC_BOX_TRIANGLE_RECORD::CORNER &corner : record_table[record].CornerTable)
                corners.insert(corners.end(), {corner.Point.X, corner.Point.Y, corner.Point.Z});
            found.insert(corners);
        }
        MATH_POINT_ARRAY point_array;
        EXPECT_EQ(compressed->AddTrianglesInBox(point_array, box), count);
        for (INT32 triangle_index = 0; triangle_index < 300; ++triangle_index)
        {
            // Starts from the empty box, which the minimum and maximum below widen to the
            // triangle's three corners.
            GEOMETRIC_BOX triangle_box = GEOMETRIC_BOX::Empty;
            std::vector<REAL32> corners;
            for (INT32 corner = 0; corner < 3; ++corner)
            {
                const MATH_VECTOR_3 &point =
                    decoded.PointTable[decoded.VertexIndexTable[triangle_index * 3 + corner]];
                corners.insert(corners.end(), {point.X, point.Y, point.Z});
                for (INT32 axis = 0; axis < 3; ++axis)
                {
                    triangle_box.Minimum[axis] = std::min(triangle_box.Minimum[axis], point[axis]);
                    triangle_box.Maximum[axis] = std::max(triangle_box.Maximum[axis], point[axis]);
                }
            }
            bool it_overlaps = true;
            // The comparisons include equality, so a box that merely touches the triangle's box
            // counts as meeting it.
            for (INT32 axis = 0; axis < 3; ++axis)
                it_overlaps = it_overlaps && triangle_box.Minimum[axis] <= box.Maximum[axis] &&
                              box.Minimum[axis] <= triangle_box.Maximum[axis];
            if (it_overlaps)
            {
                // The check runs one way: each overlapping triangle must be reported exactly once,
                // while a reported triangle whose box does not overlap is not looked for.
                EXPECT_EQ(found.count(corners), 1u) << box_index << " " << triangle_index;
            }
        }
    }
}
