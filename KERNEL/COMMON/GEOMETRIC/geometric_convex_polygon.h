#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_plane.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_polygon.h"

class META_STREAM;

class GEOMETRIC_SPHERE;

// A planar convex polygon whose corners are taken in order. Its plane is computed on first use
// from the first three corners and kept until ItHasPlane is cleared. The tests need at least
// three corners: with fewer they report the fault and answer false.
class GEOMETRIC_CONVEX_POLYGON : public GEOMETRIC_POLYGON
{
public:
    GEOMETRIC_PLANE Plane;
    bool ItHasPlane;

    // No corner, no plane.
    GEOMETRIC_CONVEX_POLYGON() : Plane(MATH_VECTOR_3::Zero, 0.0f), ItHasPlane(false) {}

    // Tells whether the point lies on the inner side of every edge: the cross products of the
    // edges with the point, components below 1e-6 counting as 0, never differ in sign from
    // the first edge's.
    bool Contains(const MATH_VECTOR_3 &point) const;
    // Tells whether the sphere meets the polygon: it reaches the plane, and holds a corner or a
    // point of an edge strictly inside, or its centre projects into the polygon.
    bool IntersectsSphere(const GEOMETRIC_SPHERE &sphere);
    // Tells whether the segment crosses the polygon: it is not parallel to the plane within
    // 1e-6, meets it at a parameter in [0, 1), and that point lies in the polygon.
    bool IntersectsSegment(const MATH_VECTOR_3 &start, const MATH_VECTOR_3 &end);

private:
    // Computes the plane from the first three corners unless it is known.
    void MakePlaneKnown();
    // Tells whether the polygon has the three corners the tests need, reporting when not.
    bool HasEnoughCorners() const;

public:
    // Writes or reads the point table, the plane and the plane flag.
    void Serialize(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()
};
