/*
 * Works on a triangle that holds just three 16-bit point numbers, so the geometric methods are
 * handed the compressed point table, its centre and its scale. They must be the three values the
 * points were compressed with, or the corners decode to other places. Each method decodes the
 * corners it needs through DecodePoint and keeps nothing between calls. The index methods look at
 * the point numbers alone, and the last two functions describe the type to the meta system.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_compressed_indexed_triangle.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"

MATH_VECTOR_3 GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE::DecodePoint(const MATH_COMPRESSED_VECTOR_3 &point,
                                                                 const MATH_VECTOR_3 &center,
                                                                 REAL32 upscale_value)
{
    // The scale must not be zero, as it is divided by. With a scale of 4 and a centre X of 10, a
    // stored X of 6 becomes 6 * 0.25 + 10 = 11.5.
    const REAL32 downscale_value = 1.0f / upscale_value;
    return {REAL32(point.X) * downscale_value + center.X, REAL32(point.Y) * downscale_value + center.Y,
            REAL32(point.Z) * downscale_value + center.Z};
}

MATH_VECTOR_3 GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE::GetCenter(const MATH_COMPRESSED_VECTOR_3 *point_table,
                                                               const MATH_VECTOR_3 &center,
                                                               REAL32 upscale_value) const
{
    return (DecodePoint(point_table[VertexIndexTable[0]], center, upscale_value) +
            DecodePoint(point_table[VertexIndexTable[1]], center, upscale_value) +
            DecodePoint(point_table[VertexIndexTable[2]], center, upscale_value)) *
           0.33333334f;
}

MATH_VECTOR_3 GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE::GetNormal(const MATH_COMPRESSED_VECTOR_3 *point_table,
                                                               const MATH_VECTOR_3 &center,
                                                               REAL32 upscale_value) const
{
    const MATH_VECTOR_3 first = DecodePoint(point_table[VertexIndexTable[0]], center, upscale_value);
    const MATH_VECTOR_3 second = DecodePoint(point_table[VertexIndexTable[1]], center, upscale_value);
    const MATH_VECTOR_3 third = DecodePoint(point_table[VertexIndexTable[2]], center, upscale_value);
    // The length is twice the triangle's area, and the direction follows the corner order:
    // (0,0,0), (1,0,0), (0,1,0) give (0,0,1). Swapping two corners flips it, and corners on one
    // line give a zero vector.
    return (second - first).GetCrossProduct(third - first);
}

void GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE::GetUnitNormal(MATH_VECTOR_3 &normal,
                                                          const MATH_COMPRESSED_VECTOR_3 *point_table,
                                                          const MATH_VECTOR_3 &center,
                                                          REAL32 upscale_value) const
{
    normal = GetNormal(point_table, center, upscale_value);
    normal.Normalize();
}

bool GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE::IsDegenerate() const
{
    // Compares point numbers, not positions: two different points stored at the same place do not
    // count.
    return VertexIndexTable[0] == VertexIndexTable[1] || VertexIndexTable[1] == VertexIndexTable[2] ||
           VertexIndexTable[0] == VertexIndexTable[2];
}

void GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE::GetPoint(MATH_VECTOR_3 &point,
                                                     const MATH_COMPRESSED_VECTOR_3 *point_table,
                                                     const MATH_VECTOR_3 &center, REAL32 upscale_value,
                                                     REAL32 a, REAL32 b, bool it_is_swapped,
                                                     INT32 *nearest_index) const
{
    // Swapping exchanges the second and third corners, so a and b change places. Indices {4, 7, 9}
    // become {4, 9, 7} when swapped, and a then weighs point 9.
    const INT32 corner_index_table[3] = {VertexIndexTable[0], VertexIndexTable[it_is_swapped ? 2 : 1],
                                         VertexIndexTable[it_is_swapped ? 1 : 2]};
    MATH_VECTOR_3 corner_table[3];
    for (INT32 corner = 0; corner < 3; ++corner)
        corner_table[corner] = DecodePoint(point_table[corner_index_table[corner]], center, upscale_value);
    // The weights add up to 1: a = 0.25 and b = 0.25 leave 0.5 for the first corner.
    point = corner_table[0] * (1.0f - a - b) + corner_table[1] * a + corner_table[2] * b;
    if (nearest_index == nullptr)
        return;
    const REAL32 distance_table[3] = {(corner_table[0] - point).GetSquareLength(),
                                      (corner_table[1] - point).GetSquareLength(),
                                      (corner_table[2] - point).GetSquareLength()};
    // Squared lengths order the same way as lengths and need no root. Both comparisons are strict,
    // so on a tie the corner earlier in the possibly swapped order wins. The caller receives a
    // number into the point table, not a corner number from 0 to 2.
    INT32 winner = distance_table[0] > distance_table[1] ? 1 : 0;
    if (distance_table[2] < distance_table[winner])
        winner = 2;
    *nearest_index = corner_index_table[winner];
}

void GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE::GetNearestCorner(MATH_VECTOR_3 &corner,
                                                             const MATH_COMPRESSED_VECTOR_3 *point_table,
                                                             const MATH_VECTOR_3 &center,
                                                             REAL32 upscale_value, REAL32 a, REAL32 b,
                                                             bool it_is_swapped) const
{
    MATH_VECTOR_3 point;
    INT32 nearest_index = 0;
    GetPoint(point, point_table, center, upscale_value, a, b, it_is_swapped, &nearest_index);
    corner = DecodePoint(point_table[nearest_index], center, upscale_value);
}

bool GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE::ClampIndices(INT32 point_count)
{
    bool it_changed = false;
    for (UINT16 &index : VertexIndexTable)
    {
        // With 10 points, {2, 9, 12} becomes {2, 9, 0}. Several replaced indices all end at 0, so
        // a clamped triangle may turn degenerate. With a point count of 0 even index 0 counts as
        // changed, and it still names no point.
        if (INT32(index) >= point_count)
        {
            index = 0;
            it_changed = true;
        }
    }
    return it_changed;
}

// Registration.

META_DEFINE_CLASS_BUILDER(GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE)

void GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE::DefineMetaType(META_TYPE &type)
{
    DefineGeometricValueMetaType(type, "GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE", 6, true);
}

void GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE::RegisterMetaMembers(META_TYPE &type)
{
    // The offsets step by 2, the size of a UINT16, and fill the 6 bytes given as the type's size.
    AddGeometricAttribute(type, "VertexIndexTable[ 0 ]", 0, GetStaticMetaTypeOf<UINT16>());
    AddGeometricAttribute(type, "VertexIndexTable[ 1 ]", 2, GetStaticMetaTypeOf<UINT16>());
    AddGeometricAttribute(type, "VertexIndexTable[ 2 ]", 4, GetStaticMetaTypeOf<UINT16>());
}
