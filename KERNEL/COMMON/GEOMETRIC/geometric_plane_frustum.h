#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_plane.h"

class GEOMETRIC_BOX;

// A convex region bounded by up to 16 planes, each keeping the points p with
// Normal·p - OriginDistance >= 0: the visibility cull of boxes.
class GEOMETRIC_PLANE_FRUSTUM
{
public:
    static constexpr INT32 MAXIMUM_PLANE_COUNT = 16;

    GEOMETRIC_PLANE PlaneArray[MAXIMUM_PLANE_COUNT];
    INT32 PlaneCount;

    // Six planes in use, their values unset.
    GEOMETRIC_PLANE_FRUSTUM() : PlaneCount(6) {}

    // Removes every plane.
    void SetEmpty() { PlaneCount = 0; }
    // Appends a plane; a frustum already holding 16 planes is reported and left unchanged.
    void AddPlane(const GEOMETRIC_PLANE &plane);
    // Tells whether the box is not wholly outside any one plane (conservative: a box outside
    // the region but not outside a single plane counts as inside).
    bool IntersectsBox(const GEOMETRIC_BOX &box) const;
    // Tells whether the sphere is not wholly behind any one plane: false when some plane has
    // Normal·center - OriginDistance < -radius; true without planes.
    bool IntersectsSphere(const MATH_VECTOR_3 &center, REAL32 radius) const;

    META_DECLARE_VALUE_CLASS()
};
