/*
 * Answers whether a convex polygon holds a point or is met by a sphere or a segment. The sphere
 * and segment tests make the cached plane known, reject by distance or direction, and may end by
 * handing one point of the plane to Contains. Contains works from the corners alone and needs no
 * plane. Code that changes one of the first three corners once the plane is cached must clear
 * ItHasPlane.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_convex_polygon.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_sphere.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cmath>

namespace
{
// Returns the signs (-1, 0, +1) of edge × (point - corner), components below 1e-6 counting
// as 0.
void GetEdgeSigns(INT32 signs[3], const MATH_VECTOR_3 &corner, const MATH_VECTOR_3 &next_corner,
                  const MATH_VECTOR_3 &point)
{
    // For the edge (0,0,0) to (1,0,0), the point (0.5,0.5,0) gives the product (0,0,0.5), signs 0,
    // 0, 1; the point (0.5,-0.5,0) gives 0, 0, -1.
    const MATH_VECTOR_3 product = (next_corner - corner).GetCrossProduct(point - corner);
    for (INT32 axis = 0; axis < 3; ++axis)
    {
        const REAL32 component = product[axis];
        signs[axis] = std::fabs(component) < 1e-6f ? 0 : component > 0.0f ? 1 : -1;
    }
}
} // namespace

bool GEOMETRIC_CONVEX_POLYGON::HasEnoughCorners() const
{
    VALIDATE(PointTable.GetItemCount() >= 3);
    return PointTable.GetItemCount() >= 3;
}

void GEOMETRIC_CONVEX_POLYGON::MakePlaneKnown()
{
    if (ItHasPlane)
        return;
    Plane.SetFromPoints(PointTable[0], PointTable[1], PointTable[2]);
    ItHasPlane = true;
}

bool GEOMETRIC_CONVEX_POLYGON::Contains(const MATH_VECTOR_3 &point) const
{
    if (!HasEnoughCorners())
        return false;
    const INT32 corner_count = PointTable.GetItemCount();
    INT32 reference_signs[3];
    GetEdgeSigns(reference_signs, PointTable[0], PointTable[1], point);
    // Comparing with the first edge, not with a fixed sign, lets the corners run either way round.
    for (INT32 index = 1; index < corner_count; ++index)
    {
        INT32 signs[3];
        GetEdgeSigns(signs, PointTable[index], PointTable[(index + 1) % corner_count], point);
        for (INT32 axis = 0; axis < 3; ++axis)
        {
            if (reference_signs[axis] != 0 && signs[axis] != 0 && reference_signs[axis] != signs[axis])
                return false;
        }
    }
    return true;
}

bool GEOMETRIC_CONVEX_POLYGON::IntersectsSphere(const GEOMETRIC_SPHERE &sphere)
{
    if (!HasEnoughCorners())
        return false;
    MakePlaneKnown();
    const REAL32 distance = Plane.GetSignedDistance(sphere.Center);
    if (std::fabs(distance) > sphere.Radius)
        return false;
    const REAL32 square_radius = sphere.Radius * sphere.Radius;
    const INT32 corner_count = PointTable.GetItemCount();
    for (INT32 index = 0; index < corner_count; ++index)
    {
        if (square_radius > (PointTable[index] - sphere.Center).GetSquareLength())
            return true;
    }
    for (INT32 index = 0; index < corner_count; ++index)
    {
        const MATH_VECTOR_3 &corner = PointTable[index];
        const MATH_VECTOR_3 edge = PointTable[(index + 1) % corner_count] - corner;
        // Two equal neighbouring corners make t 0 / 0, a NaN that fails both comparisons below, so
        // that edge is skipped.
        const REAL32 t = (sphere.Center - corner).GetDotProduct(edge) / edge.GetDotProduct(edge);
        if (t >= 0.0f && t <= 1.0f && square_radius > (corner + edge * t - sphere.Center).GetSquareLength())
            return true;
    }
    // Decides the case of a small sphere over the middle of a large polygon, which reaches no
    // corner or edge. The projection relies on a normal of unit length.
    return Contains(sphere.Center - Plane.Normal * distance);
}

bool GEOMETRIC_CONVEX_POLYGON::IntersectsSegment(const MATH_VECTOR_3 &start, const MATH_VECTOR_3 &end)
{
    if (!HasEnoughCorners())
        return false;
    MakePlaneKnown();
    const MATH_VECTOR_3 direction = end - start;
    const REAL32 approach = Plane.Normal.GetDotProduct(direction);
    // Also keeps the division below away from 0.
    if (approach >= -1e-6f && approach <= 1e-6f)
        return false;
    const REAL32 parameter = -Plane.GetSignedDistance(start) / approach;
    // From 2 above the plane to 2 below it, approach is -4 and the parameter -2 / -4 = 0.5. With 1
    // left out, two segments that join on the plane do not both count.
    if (parameter < 0.0f || parameter >= 1.0f)
        return false;
    return Contains(start + direction * parameter);
}

// Registration.

META_DEFINE_CLASS_BUILDER(GEOMETRIC_CONVEX_POLYGON)

void GEOMETRIC_CONVEX_POLYGON::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GEOMETRIC_CONVEX_POLYGON", sizeof(GEOMETRIC_CONVEX_POLYGON),
                        GEOMETRIC_POLYGON::GetStaticMetaType());
    type.SetItIsObject(false);
}

void GEOMETRIC_CONVEX_POLYGON::Serialize(META_STREAM &stream)
{
    GEOMETRIC_POLYGON::Serialize(stream);
    GEOMETRIC_PLANE::GetStaticMetaType()->Serialize(&Plane, stream);
    // The flag travels with the plane, so a polygon read back with it set uses the stored plane.
    GetStaticMetaTypeOf<bool>()->Serialize(&ItHasPlane, stream);
}
