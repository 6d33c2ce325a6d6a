/*
 * Checks the conversion of triangle strips to lists, the repair of index tables, and triangles
 * that store three vertex indices and look up their corners in a table passed with each call. The
 * compressed variant repeats the geometry with integer points decoded from a center and a range.
 * Bad indices are replaced by 0 throughout, so a repaired triangle can become degenerate.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_compressed_indexed_triangle.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_indexed_triangle.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_array.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Copies the items into a vector, so that one comparison covers both length and content.
std::vector<INT32> GetItems(const PRIMITIVE_INDEX_ARRAY &array)
{
    return std::vector<INT32>(array.GetItemArray(), array.GetItemArray() + array.GetItemCount());
}

// The first three points form a right triangle with legs of 2 in the z = 0 plane, which the
// normals and centers below rely on.
const MATH_VECTOR_3 POINT_TABLE[4] = {
    {0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}, {9.0f, 9.0f, 9.0f}};
} // namespace

TEST(GeometricIndexedTriangle, StripsBecomeTriangleLists)
{
    struct CASE
    {
        const char *Name;
        std::vector<INT32> Strip;
        std::vector<INT32> Expected;
        // Counts the strip positions, length minus 2, including those dropped as degenerate: four
        // indices give 2 although one triangle is written.
        INT32 Result;
    };
    // Triangles at odd positions swap their last two indices to keep the winding, so 1, 2, 3
    // becomes 1, 3, 2. The swap follows the position in the strip and not the number written:
    // after the dropped 0, 0, 1 the next triangle still becomes 0, 2, 1.
    const CASE case_table[] = {
        {"five indices", {0, 1, 2, 3, 4}, {0, 1, 2, 1, 3, 2, 2, 3, 4}, 3},
        {"degenerate first triangle", {0, 0, 1, 2}, {0, 2, 1}, 2},
        {"three indices", {4, 5, 6}, {4, 5, 6}, 1},
        {"too short", {0, 1}, {}, 0},
    };
    for (const CASE &test_case : case_table)
    {
        PRIMITIVE_INDEX_ARRAY from_32;
        EXPECT_EQ(
            ConvertTriangleStrip(from_32, INT32(test_case.Strip.size()), nullptr, test_case.Strip.data()),
            test_case.Result)
            << test_case.Name;
        EXPECT_EQ(GetItems(from_32), test_case.Expected) << test_case.Name;

        // The same strip in 16 bits goes through the other pointer argument and must give the same
        // list.
        std::vector<UINT16> strip_16(test_case.Strip.begin(), test_case.Strip.end());
        PRIMITIVE_INDEX_ARRAY from_16;
        EXPECT_EQ(ConvertTriangleStrip(from_16, INT32(strip_16.size()), strip_16.data(), nullptr),
                  test_case.Result)
            << test_case.Name;
        EXPECT_EQ(GetItems(from_16), test_case.Expected) << test_case.Name;
    }
    PRIMITIVE_INDEX_ARRAY appended;
    appended.AppendItem(7);
    // With both pointers null nothing is read or written, even though the count is 3; the 7 must
    // survive, and the later conversion appends after it.
    EXPECT_EQ(ConvertTriangleStrip(appended, 3, nullptr, nullptr), 0);
    const INT32 strip[] = {0, 1, 2};
    ConvertTriangleStrip(appended, 3, nullptr, strip);
    EXPECT_EQ(GetItems(appended), (std::vector<INT32>{7, 0, 1, 2}));
}

TEST(GeometricIndexedTriangle, ValidationFlagsDegenerateAndBadIndices)
{
    PRIMITIVE_INDEX_ARRAY table;
    const INT32 indices[] = {0, 1, 2, 1, 2, 3};
    table.SetItems(indices, 6);
    bool has_degenerate = false, had_bad_index = false;
    // True means that a problem was found. With three vertices the valid range is 0 to 2, so the
    // index 3 is replaced by 0.
    EXPECT_TRUE(ValidateTriangleTable(has_degenerate, had_bad_index, table, 3));
    EXPECT_FALSE(has_degenerate);
    EXPECT_TRUE(had_bad_index);
    EXPECT_EQ(GetItems(table), (std::vector<INT32>{0, 1, 2, 1, 2, 0}));

    // The first triangle repeats an index as given; in the second, -1 becomes 0 and repeats the 0
    // beside it.
    const INT32 degenerate[] = {0, 1, 1, -1, 0, 2};
    table.SetItems(degenerate, 6);
    // Clears both flags, so that values left by the previous call cannot satisfy the checks.
    has_degenerate = had_bad_index = false;
    EXPECT_TRUE(ValidateTriangleTable(has_degenerate, had_bad_index, table, 3));
    EXPECT_TRUE(has_degenerate);
    EXPECT_TRUE(had_bad_index);
    EXPECT_EQ(GetItems(table), (std::vector<INT32>{0, 1, 1, 0, 0, 2}));

    table.SetItems(indices, 3);
    has_degenerate = had_bad_index = false;
    EXPECT_FALSE(ValidateTriangleTable(has_degenerate, had_bad_index, table, 3));
}

TEST(GeometricIndexedTriangle, CornersCentreNormalAndPoint)
{
    const GEOMETRIC_INDEXED_TRIANGLE triangle{{0, 1, 2}};
    // The plain normal is the cross product of the edges (2, 0, 0) and (0, 2, 0); its length 4 is
    // twice the area.
    EXPECT_EQ(triangle.GetNormal(POINT_TABLE), MATH_VECTOR_3(0.0f, 0.0f, 4.0f));
    EXPECT_EQ(triangle.GetUnitNormal(POINT_TABLE), MATH_VECTOR_3(0.0f, 0.0f, 1.0f));
    const MATH_VECTOR_3 center = triangle.GetCenter(POINT_TABLE);
    EXPECT_FLOAT_EQ(center.X, 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(center.Y, 2.0f / 3.0f);
    EXPECT_FALSE(triangle.IsDegenerate());
    // Degeneracy is decided from the indices alone, so no point table is needed.
    EXPECT_TRUE((GEOMETRIC_INDEXED_TRIANGLE{{3, 1, 3}}.IsDegenerate()));

    MATH_VECTOR_3 point;
    INT32 nearest = NO_INDEX;
    // Goes 0.75 of the way from corner 0 to corner 1, reaching x = 1.5, which is 0.5 from corner 1
    // and 1.5 from corner 0. Passing true below walks towards corner 2 instead.
    triangle.GetPoint(point, POINT_TABLE, 0.75f, 0.0f, false, &nearest);
    EXPECT_EQ(point, MATH_VECTOR_3(1.5f, 0.0f, 0.0f));
    EXPECT_EQ(nearest, 1);
    triangle.GetPoint(point, POINT_TABLE, 0.75f, 0.0f, true, &nearest);
    EXPECT_EQ(point, MATH_VECTOR_3(0.0f, 1.5f, 0.0f));
    EXPECT_EQ(nearest, 2);
    // Equal distances to i0 and iA keep i0.
    triangle.GetPoint(point, POINT_TABLE, 0.5f, 0.0f, false, &nearest);
    EXPECT_EQ(nearest, 0);

    // Both -1 and 4 are outside 0 to 3 and become 0, not the nearest valid index. The result tells
    // whether anything changed, so a second pass returns false.
    GEOMETRIC_INDEXED_TRIANGLE clamped{{-1, 2, 4}};
    EXPECT_TRUE(clamped.ClampIndices(4));
    EXPECT_EQ(clamped.VertexIndexTable[0], 0);
    EXPECT_EQ(clamped.VertexIndexTable[1], 2);
    EXPECT_EQ(clamped.VertexIndexTable[2], 0);
    EXPECT_FALSE(clamped.ClampIndices(4));
}

TEST(GeometricIndexedTriangle, CompressedCornersAreDecoded)
{
    // With center (1, 1, 1) and range 2, a stored 4 decodes to an offset of 2, so the second
    // corner is (3, 1, 1) and the edges have the same length as in the uncompressed test.
    const MATH_COMPRESSED_VECTOR_3 point_table[3] = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}};
    const MATH_VECTOR_3 center(1.0f, 1.0f, 1.0f);
    const GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE triangle{{0, 1, 2}};
    MATH_VECTOR_3 normal;
    triangle.GetUnitNormal(normal, point_table, center, 2.0f);
    EXPECT_EQ(normal, MATH_VECTOR_3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(triangle.GetNormal(point_table, center, 2.0f), MATH_VECTOR_3(0.0f, 0.0f, 4.0f));
    MATH_VECTOR_3 corner;
    // At 0.9 along the first edge the second corner is nearer; the corner itself is returned and
    // not the point on the edge.
    triangle.GetNearestCorner(corner, point_table, center, 2.0f, 0.9f, 0.0f, false);
    EXPECT_EQ(corner, MATH_VECTOR_3(3.0f, 1.0f, 1.0f));

    // Collinear corners have a zero cross product; the unit normal must then be the zero vector
    // and not the result of dividing by zero.
    const MATH_COMPRESSED_VECTOR_3 collinear_table[3] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
    triangle.GetUnitNormal(normal, collinear_table, center, 2.0f);
    EXPECT_EQ(normal, MATH_VECTOR_3(0.0f, 0.0f, 0.0f));

    GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE clamped{{0, 3, 65535}};
    EXPECT_TRUE(clamped.ClampIndices(3));
    EXPECT_EQ(clamped.VertexIndexTable[1], 0);
    EXPECT_EQ(clamped.VertexIndexTable[2], 0);
}
