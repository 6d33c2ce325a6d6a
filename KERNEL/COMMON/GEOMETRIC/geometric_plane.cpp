/*
 * Builds a plane from three points, tests a cone against it and registers the plane as a raw
 * 16-byte value.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_plane.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_cone.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"

#include <cmath>

void GEOMETRIC_PLANE::SetFromPoints(const MATH_VECTOR_3 &a, const MATH_VECTOR_3 &b, const MATH_VECTOR_3 &c)
{
    MATH_VECTOR_3 first_edge;
    MATH_VECTOR_3 second_edge;
    first_edge.SetNormalizedDifference(a, b);
    second_edge.SetNormalizedDifference(a, c);
    // The order of the points picks the front: (0,0,0), (1,0,0), (0,1,0) give the normal (0,0,1),
    // and swapping the last two turns it round.
    Normal = first_edge.GetCrossProduct(second_edge);
    Normal.Normalize();
    OriginDistance = Normal.GetDotProduct(a);
}

bool GEOMETRIC_PLANE::IsConePartlyInFront(const GEOMETRIC_CONE &cone, REAL32 height) const
{
    if (GetSignedDistance(cone.Position) > 0.0f)
        return true;
    // Axis × (Normal × Axis) is the part of Normal perpendicular to a unit axis, so the tested
    // point leans towards the front. With Normal and Axis parallel it vanishes, and the point
    // stays on the axis.
    const MATH_VECTOR_3 across = Normal.GetCrossProduct(cone.Axis);
    MATH_VECTOR_3 offset = MATH_VECTOR_3::Zero;
    if (!(std::fabs(across.X) <= 1e-6f && std::fabs(across.Y) <= 1e-6f && std::fabs(across.Z) <= 1e-6f))
        offset = cone.Axis.GetCrossProduct(across);
    const MATH_VECTOR_3 rim_point =
        cone.Position + cone.Axis * height + offset * (std::tan(cone.Angle / 2.0f) * height);
    return GetSignedDistance(rim_point) > 0.0f;
}

// Registration.

GEOMETRIC_DEFINE_RAW_VALUE(GEOMETRIC_PLANE, 16)

void GEOMETRIC_PLANE::RegisterMetaMembers(META_TYPE &type)
{
    AddGeometricAttribute(type, "Normal", 0, MATH_VECTOR_3::GetStaticMetaType());
    AddGeometricAttribute(type, "OriginDistance", 12, GetStaticMetaTypeOf<REAL32>());
}
