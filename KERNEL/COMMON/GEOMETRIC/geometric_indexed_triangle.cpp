/*
 * Computes geometry for triangles that hold three indices instead of points, and checks or builds
 * flat tables of such index triples. The per-triangle methods read corners through the caller's
 * point table without a range check, so indices from outside have to pass the clamping first. The
 * table scan does this in place by copying each triple into a temporary triangle, while the strip
 * conversion appends triples without comparing them to any point count.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_indexed_triangle.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_array.h"

MATH_VECTOR_3 GEOMETRIC_INDEXED_TRIANGLE::GetCenter(const MATH_VECTOR_3 *point_table) const
{
    return (point_table[VertexIndexTable[0]] + point_table[VertexIndexTable[1]] +
            point_table[VertexIndexTable[2]]) *
           0.33333334f;
}

// The length of the result is twice the triangle's area, and swapping two indices flips its sign.
// For corners (0,0,0), (1,0,0), (0,1,0) it is (0,0,1).
MATH_VECTOR_3 GEOMETRIC_INDEXED_TRIANGLE::GetNormal(const MATH_VECTOR_3 *point_table) const
{
    const MATH_VECTOR_3 &first = point_table[VertexIndexTable[0]];
    return (point_table[VertexIndexTable[1]] - first)
        .GetCrossProduct(point_table[VertexIndexTable[2]] - first);
}

MATH_VECTOR_3 GEOMETRIC_INDEXED_TRIANGLE::GetUnitNormal(const MATH_VECTOR_3 *point_table) const
{
    MATH_VECTOR_3 normal = GetNormal(point_table);
    normal.Normalize();
    return normal;
}

// Compares indices only, so three different indices that name coinciding or collinear points are
// not reported.
bool GEOMETRIC_INDEXED_TRIANGLE::IsDegenerate() const
{
    return VertexIndexTable[0] == VertexIndexTable[1] || VertexIndexTable[1] == VertexIndexTable[2] ||
           VertexIndexTable[0] == VertexIndexTable[2];
}

void GEOMETRIC_INDEXED_TRIANGLE::GetPoint(MATH_VECTOR_3 &point, const MATH_VECTOR_3 *point_table, REAL32 a,
                                          REAL32 b, bool it_is_swapped, INT32 *nearest_index) const
{
    // The swap is settled once here, so the weights and the nearest-corner search below use the
    // same order. With a = 0.5, b = 0.25 and a swap, i2 weighs 0.5 and i1 weighs 0.25.
    const INT32 corner_index_table[3] = {VertexIndexTable[0], VertexIndexTable[it_is_swapped ? 2 : 1],
                                         VertexIndexTable[it_is_swapped ? 1 : 2]};
    const MATH_VECTOR_3 &first = point_table[corner_index_table[0]];
    const MATH_VECTOR_3 &second = point_table[corner_index_table[1]];
    const MATH_VECTOR_3 &third = point_table[corner_index_table[2]];
    // The corners are references into the table and are read again below, so point must not be one
    // of its entries when nearest_index is given.
    point = first * (1.0f - a - b) + second * a + third * b;
    if (nearest_index == nullptr)
        return;
    const REAL32 distance_table[3] = {(first - point).GetSquareLength(), (second - point).GetSquareLength(),
                                      (third - point).GetSquareLength()};
    // Both comparisons are strict, so on a tie the earlier corner in the possibly swapped order
    // wins.
    INT32 winner = distance_table[0] > distance_table[1] ? 1 : 0;
    if (distance_table[2] < distance_table[winner])
        winner = 2;
    *nearest_index = corner_index_table[winner];
}

bool GEOMETRIC_INDEXED_TRIANGLE::ClampIndices(INT32 point_count)
{
    bool it_changed = false;
    for (INT32 &index : VertexIndexTable)
    {
        // With point_count 0 each index counts as outside, a 0 included.
        if (index < 0 || index >= point_count)
        {
            index = 0;
            it_changed = true;
        }
    }
    return it_changed;
}

bool ValidateTriangleTable(bool &has_degenerate, bool &had_bad_index, PRIMITIVE_INDEX_ARRAY &triangle_table,
                           INT32 point_count)
{
    // The division drops an incomplete triple at the end: 8 items are scanned as 2 triangles.
    const INT32 triangle_count = triangle_table.GetItemCount() / 3;
    for (INT32 triangle_index = 0; triangle_index < triangle_count; ++triangle_index)
    {
        GEOMETRIC_INDEXED_TRIANGLE triangle;
        for (INT32 corner = 0; corner < 3; ++corner)
            triangle.VertexIndexTable[corner] = triangle_table[triangle_index * 3 + corner];
        // Equality is judged on the indices as they came, before clamping changes them.
        if (triangle.IsDegenerate())
            has_degenerate = true;
        if (triangle.ClampIndices(point_count))
        {
            for (INT32 corner = 0; corner < 3; ++corner)
                triangle_table[triangle_index * 3 + corner] = triangle.VertexIndexTable[corner];
            had_bad_index = true;
        }
    }
    return has_degenerate || had_bad_index;
}

namespace
{
void AppendTriangle(PRIMITIVE_INDEX_ARRAY &index_array, INT32 first, INT32 second, INT32 third)
{
    const INT32 triangle[3] = {first, second, third};
    index_array.ReplaceRange(index_array.GetItemCount(), 0, 3, triangle);
}
} // namespace

INT32 ConvertTriangleStrip(PRIMITIVE_INDEX_ARRAY &index_array, INT32 index_count,
                           const UINT16 *index_table_16, const INT32 *index_table_32)
{
    if ((index_table_16 == nullptr && index_table_32 == nullptr) || index_count < 3)
        return 0;
    // The 16-bit values are unsigned, so indices up to 65535 stay positive when widened.
    const auto get_index = [&](INT32 position) -> INT32
    { return index_table_32 != nullptr ? index_table_32[position] : INT32(index_table_16[position]); };
    // Each index from the third on closes a triangle with the two before it. The strip 0 1 2 3
    // gives (0,1,2) and then, turned, (1,3,2). A skipped triangle still advances position, so the
    // turning stays in step after it.
    for (INT32 position = 2; position < index_count; ++position)
    {
        const INT32 older = get_index(position - 2);
        const INT32 previous = get_index(position - 1);
        const INT32 current = get_index(position);
        if (older == previous || previous == current || older == current)
            continue;
        // Triangle k = position - 1; an odd k - 1 is turned to keep the winding.
        if ((position - 2) % 2 == 0)
            AppendTriangle(index_array, older, previous, current);
        else
            AppendTriangle(index_array, older, current, previous);
    }
    return index_count - 2;
}

// Registration.

GEOMETRIC_DEFINE_RAW_VALUE(GEOMETRIC_INDEXED_TRIANGLE, 12)

void GEOMETRIC_INDEXED_TRIANGLE::RegisterMetaMembers(META_TYPE &type)
{
    // The offsets are written by hand for three packed 4-byte integers and have to follow any
    // change of the layout.
    AddGeometricAttribute(type, "VertexIndexTable[ 0 ]", 0, GetStaticMetaTypeOf<INT32>());
    AddGeometricAttribute(type, "VertexIndexTable[ 1 ]", 4, GetStaticMetaTypeOf<INT32>());
    AddGeometricAttribute(type, "VertexIndexTable[ 2 ]", 8, GetStaticMetaTypeOf<INT32>());
}
