/*
 * Computes the centre, normal and interior points of a triangle held as three corners, and
 * registers it as a raw 36-byte value. The order of the corners fixes the side the normal points
 * to.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_triangle.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"

MATH_VECTOR_3 GEOMETRIC_TRIANGLE::GetCenter() const
{
    return (PointArray[0] + PointArray[1] + PointArray[2]) * 0.33333334f;
}

MATH_VECTOR_3 GEOMETRIC_TRIANGLE::GetNormal() const
{
    // Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1): counter-clockwise corners face the viewer,
    // and the length is twice the area.
    return (PointArray[2] - PointArray[1]).GetCrossProduct(PointArray[0] - PointArray[1]);
}

MATH_VECTOR_3 GEOMETRIC_TRIANGLE::GetUnitNormal() const
{
    MATH_VECTOR_3 normal = GetNormal();
    normal.Normalize();
    return normal;
}

bool GEOMETRIC_TRIANGLE::IsDegenerate() const
{
    // Three different corners on one line answer false here, although their normal has no length.
    return PointArray[0] == PointArray[1] || PointArray[1] == PointArray[2] || PointArray[0] == PointArray[2];
}

MATH_VECTOR_3 GEOMETRIC_TRIANGLE::GetPointAt(REAL32 u, REAL32 v, bool it_is_reversed,
                                             INT32 *nearest_index) const
{
    const MATH_VECTOR_3 &point_a = it_is_reversed ? PointArray[2] : PointArray[1];
    const MATH_VECTOR_3 &point_b = it_is_reversed ? PointArray[1] : PointArray[2];
    const MATH_VECTOR_3 point = PointArray[0] * (1.0f - u - v) + point_b * v + point_a * u;
    if (nearest_index != nullptr)
    {
        const REAL32 square_distances[3] = {(PointArray[0] - point).GetSquareLength(),
                                            (point_a - point).GetSquareLength(),
                                            (point_b - point).GetSquareLength()};
        INT32 nearest = 0;
        // The strict comparison lets the lower index win a tie. Index 1 means point_a, which is
        // corner 2 when reversed.
        for (INT32 index = 1; index < 3; ++index)
            if (square_distances[index] < square_distances[nearest])
                nearest = index;
        *nearest_index = nearest;
    }
    return point;
}

// Registration.

GEOMETRIC_DEFINE_RAW_VALUE(GEOMETRIC_TRIANGLE, 36)

void GEOMETRIC_TRIANGLE::RegisterMetaMembers(META_TYPE &type)
{
    AddGeometricAttribute(type, "PointArray[ 0 ]", 0, MATH_VECTOR_3::GetStaticMetaType());
    AddGeometricAttribute(type, "PointArray[ 1 ]", 12, MATH_VECTOR_3::GetStaticMetaType());
    AddGeometricAttribute(type, "PointArray[ 2 ]", 24, MATH_VECTOR_3::GetStaticMetaType());
}
