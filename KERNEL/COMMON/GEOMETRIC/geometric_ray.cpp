/*
 * Projects a sphere's centre on a ray and registers the ray as a raw value.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_ray.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_sphere.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"

// Negative when the centre lies behind Origin; the radius plays no part.
REAL32 GEOMETRIC_RAY::GetDistance(const GEOMETRIC_SPHERE &sphere) const
{
    return Axis.GetDotProduct(sphere.Center - Origin);
}

// Registration.

GEOMETRIC_DEFINE_RAW_VALUE(GEOMETRIC_RAY, 24)

void GEOMETRIC_RAY::RegisterMetaMembers(META_TYPE &type)
{
    AddGeometricAttribute(type, "Origin", 0, MATH_VECTOR_3::GetStaticMetaType());
    AddGeometricAttribute(type, "Axis", 12, MATH_VECTOR_3::GetStaticMetaType());
}
