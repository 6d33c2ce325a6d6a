/*
 * Culls boxes and spheres against a list of planes whose front sides bound the region. Each test
 * stops at the first plane that has the whole shape behind it, so a frustum without planes accepts
 * everything. A new frustum already counts six planes, so SetEmpty must come before a list is
 * built with AddPlane.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_plane_frustum.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cmath>

void GEOMETRIC_PLANE_FRUSTUM::AddPlane(const GEOMETRIC_PLANE &plane)
{
    VALIDATE(PlaneCount < MAXIMUM_PLANE_COUNT);
    if (PlaneCount >= MAXIMUM_PLANE_COUNT)
        return;
    PlaneArray[PlaneCount] = plane;
    ++PlaneCount;
}

bool GEOMETRIC_PLANE_FRUSTUM::IntersectsBox(const GEOMETRIC_BOX &box) const
{
    // Formed in double precision, so that the empty box's huge bounds cannot overflow.
    REAL64 center[3];
    REAL64 half_extent[3];
    for (INT32 axis = 0; axis < 3; ++axis)
    {
        center[axis] = (REAL64(box.Minimum[axis]) + REAL64(box.Maximum[axis])) / 2.0;
        half_extent[axis] = REAL64(box.Maximum[axis]) - center[axis];
    }
    for (INT32 plane_index = 0; plane_index < PlaneCount; ++plane_index)
    {
        const GEOMETRIC_PLANE &plane = PlaneArray[plane_index];
        // Signed distance of the box corner farthest along the normal. For the normal (1,0,0),
        // distance 5 and x from 2 to 6, it is -5 + 4 + 2 = 1, so the box stays.
        REAL64 farthest = -REAL64(plane.OriginDistance);
        for (INT32 axis = 0; axis < 3; ++axis)
            farthest += REAL64(plane.Normal[axis]) * center[axis] +
                        std::fabs(REAL64(plane.Normal[axis])) * half_extent[axis];
        // Written negated so that a NaN distance rejects the box.
        if (!(farthest >= 0.0))
            return false;
    }
    return true;
}

bool GEOMETRIC_PLANE_FRUSTUM::IntersectsSphere(const MATH_VECTOR_3 &center, REAL32 radius) const
{
    for (INT32 plane_index = 0; plane_index < PlaneCount; ++plane_index)
    {
        if (-radius > PlaneArray[plane_index].GetSignedDistance(center))
            return false;
    }
    return true;
}

// Registration.

META_DEFINE_CLASS_BUILDER(GEOMETRIC_PLANE_FRUSTUM)

void GEOMETRIC_PLANE_FRUSTUM::DefineMetaType(META_TYPE &type)
{
    DefineGeometricValueMetaType(type, "GEOMETRIC_PLANE_FRUSTUM", sizeof(GEOMETRIC_PLANE_FRUSTUM), false);
}
