#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_plane.h"

// A ray of bounded length: the point P it ends at, its unit direction N towards P, its length L;
// it starts at P - L·N.
class GEOMETRIC_BOUNDED_RAY
{
public:
    MATH_VECTOR_3 Point;
    MATH_VECTOR_3 Direction;
    REAL32 Length;
};

static_assert(sizeof(GEOMETRIC_BOUNDED_RAY) == 28);

// Where two bounded rays meet: the plane through both end points and the middle of both start
// points, the case (0 or 2: the rays meet beyond, resp. before their end points; 1: they do not
// meet, parallel or with coincident end points), the angle at the apex and the distances of the
// apex from the two end points (in case 1, the two ray lengths).
class GEOMETRIC_RAY_CORNER
{
public:
    GEOMETRIC_PLANE Plane;
    INT32 Case;
    REAL32 ApexAngle;
    REAL32 FirstDistance;
    REAL32 SecondDistance;

    // The bend sign of the case: +1 for case 0, -1 for case 2, 0 otherwise.
    REAL32 GetSign() const { return Case == 0 ? 1.0f : (Case == 2 ? -1.0f : 0.0f); }
};

static_assert(sizeof(GEOMETRIC_RAY_CORNER) == 32);

// Sets the corner of the two rays (law of sines on the chord between their end points).
void SetCornerOfRays(GEOMETRIC_RAY_CORNER &corner, const GEOMETRIC_BOUNDED_RAY &first_ray,
                     const GEOMETRIC_BOUNDED_RAY &second_ray);
