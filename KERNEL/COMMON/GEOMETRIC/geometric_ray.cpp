#include "KERNEL/COMMON/GEOMETRIC/geometric_ray.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_sphere.h"

REAL32 GEOMETRIC_RAY::GetDistance(const GEOMETRIC_SPHERE &sphere) const
{
    return Axis.GetDotProduct(sphere.Center - Origin);
}
