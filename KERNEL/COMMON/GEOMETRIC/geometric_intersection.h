#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"

class GEOMETRIC_BOX;
class GEOMETRIC_RAY;
class GEOMETRIC_SEGMENT;
class GEOMETRIC_SPHERE;

// Overlap and intersection tests between pairs of primitives. Nothing fails: each answers
// whether the shapes meet.

// Tells whether the sphere meets the box [minimum, maximum].
bool SphereIntersectsBox(const MATH_VECTOR_3 &center, REAL32 radius, const MATH_VECTOR_3 &minimum,
                         const MATH_VECTOR_3 &maximum);
// Tells whether two spheres meet; their ItIsEmpty is not looked at.
bool SphereIntersectsSphere(const GEOMETRIC_SPHERE &first, const GEOMETRIC_SPHERE &second);
// Intersects the line origin + t·direction with the plane n·p + d = 0; a parallel line gives
// false with the point at the origin. t may be negative.
bool IntersectLinePlane(const MATH_VECTOR_3 &origin, const MATH_VECTOR_3 &direction,
                        const MATH_VECTOR_3 &plane_normal, REAL32 plane_offset, MATH_VECTOR_3 &point,
                        REAL32 &t);
// Tells whether the line through the origin along a unit direction meets the sphere, and
// gives its first point inside (which may lie behind the origin) when point is not null.
bool IntersectRaySphere(const MATH_VECTOR_3 &origin, const MATH_VECTOR_3 &direction,
                        const MATH_VECTOR_3 &center, REAL32 radius, MATH_VECTOR_3 *point);
// The ray-triangle test: on a hit gives the distance t in multiples of the direction and the
// barycentric u, v. Negative zeros count as outside; t may be negative.
bool IntersectRayTriangle(REAL32 &t, REAL32 &u, REAL32 &v, const MATH_VECTOR_3 &origin,
                          const MATH_VECTOR_3 &direction, const MATH_VECTOR_3 &corner_a,
                          const MATH_VECTOR_3 &corner_b, const MATH_VECTOR_3 &corner_c,
                          bool it_culls_back_faces);
// The slab test of a ray against a box; gives the entry point (the origin when it lies inside).
bool IntersectRayBox(const MATH_VECTOR_3 &origin, const MATH_VECTOR_3 &direction,
                     const MATH_VECTOR_3 &minimum, const MATH_VECTOR_3 &maximum, MATH_VECTOR_3 &point);
// Tells whether the segment meets the box, by separating axes.
bool SegmentIntersectsBox(const GEOMETRIC_SEGMENT &segment, const GEOMETRIC_BOX &box);
// Tells whether the ray (its half line) meets the box, by separating axes.
bool RayIntersectsBox(const GEOMETRIC_RAY &ray, const GEOMETRIC_BOX &box);
