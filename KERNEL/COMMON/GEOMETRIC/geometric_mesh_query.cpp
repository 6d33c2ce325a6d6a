/*
 * Decides, for one ray or segment, which boxes it meets and which triangle hits to keep. A
 * constructor prepares the vectors for both tests. MeetsBox only reads them, while TestTriangle
 * passes a hit to TakeHit, which updates the best hit, calls the listener or raises the stop flag.
 * GetBestHit is read last, once the triangles are tested.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_mesh_query.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_intersection.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_ray.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_segment.h"

#include <cmath>

namespace
{
MATH_VECTOR_3 GetAbsolute(const MATH_VECTOR_3 &vector)
{
    return {std::fabs(vector.X), std::fabs(vector.Y), std::fabs(vector.Z)};
}

REAL32 GetFirstBestDistance(GEOMETRIC_MESH_QUERY_KIND kind)
{
    // The start value loses to the first hit: a distance of 5 is below the largest float for a
    // nearest search and above the lowest one for a farthest search.
    return kind == GEOMETRIC_MESH_QUERY_KIND_Farthest ? -3.4028235e38f : 3.4028235e38f;
}
} // namespace

GEOMETRIC_MESH_QUERY::GEOMETRIC_MESH_QUERY(GEOMETRIC_MESH_QUERY_KIND kind, INT32 flag,
                                           const GEOMETRIC_RAY &ray)
    : Kind(kind), ItCullsBackFaces(flag != 0), Origin(ray.Origin), Direction(ray.Axis),
      AbsoluteDirection(GetAbsolute(ray.Axis)), BestDistance(GetFirstBestDistance(kind))
{
}

// AbsoluteHalfVector is computed from HalfVector, so HalfVector must stay declared before it in
// the class. From (0,0,0) to (4,0,0) the half vector and the midpoint are both (2,0,0) and Length
// is 4.
GEOMETRIC_MESH_QUERY::GEOMETRIC_MESH_QUERY(GEOMETRIC_MESH_QUERY_KIND kind, INT32 flag,
                                           const GEOMETRIC_SEGMENT &segment)
    : Kind(kind), ItCullsBackFaces(flag != 0), Origin(segment.Origin), ItIsSegment(true),
      HalfVector((segment.Target - segment.Origin) * 0.5f), AbsoluteHalfVector(GetAbsolute(HalfVector)),
      Midpoint((segment.Origin + segment.Target) * 0.5f),
      Length((segment.Target - segment.Origin).GetLength()), BestDistance(GetFirstBestDistance(kind))
{
    Direction.SetNormalizedDifference(segment.Origin, segment.Target);
    AbsoluteDirection = GetAbsolute(Direction);
}

bool GEOMETRIC_MESH_QUERY::MeetsBox(const GEOMETRIC_BOX &box) const
{
    const MATH_VECTOR_3 center = (box.Minimum + box.Maximum) * 0.5f;
    const MATH_VECTOR_3 h = box.Maximum - center;
    if (ItIsSegment)
    {
        const MATH_VECTOR_3 &w = HalfVector;
        const MATH_VECTOR_3 &a = AbsoluteHalfVector;
        const MATH_VECTOR_3 m = Midpoint - center;
        // Box axes: with a midpoint offset of 5, a half vector of 2 and a half extent of 1, 5 > 3
        // separates them.
        for (INT32 axis = 0; axis < 3; ++axis)
            if (std::fabs(m[axis]) > a[axis] + h[axis])
                return false;
        // The remaining axes are the cross products of the segment with the box axes; touching
        // counts as meeting.
        return std::fabs(w.Y * m.Z - m.Y * w.Z) <= a.Y * h.Z + h.Y * a.Z &&
               std::fabs(m.X * w.Z - w.X * m.Z) <= a.X * h.Z + h.X * a.Z &&
               std::fabs(w.X * m.Y - m.X * w.Y) <= a.X * h.Y + h.X * a.Y;
    }
    const MATH_VECTOR_3 &d = Direction;
    const MATH_VECTOR_3 &a = AbsoluteDirection;
    const MATH_VECTOR_3 m = Origin - center;
    // Outside a slab, the ray misses unless it heads back: offset 3, half extent 1 and direction 1
    // or 0 miss, direction -1 goes on to the cross product test.
    for (INT32 axis = 0; axis < 3; ++axis)
        if (std::fabs(m[axis]) > h[axis] && m[axis] * d[axis] >= 0.0f)
            return false;
    return std::fabs(m.Z * d.Y - m.Y * d.Z) <= h.Z * a.Y + h.Y * a.Z &&
           std::fabs(m.X * d.Z - m.Z * d.X) <= h.Z * a.X + h.X * a.Z &&
           std::fabs(m.Y * d.X - m.X * d.Y) <= h.Y * a.X + h.X * a.Y;
}

void GEOMETRIC_MESH_QUERY::TestTriangle(INT32 triangle_index, const MATH_VECTOR_3 &corner_a,
                                        const MATH_VECTOR_3 &corner_b, const MATH_VECTOR_3 &corner_c)
{
    REAL32 distance, u, v;
    if (IntersectRayTriangle(distance, u, v, Origin, Direction, corner_a, corner_b, corner_c,
                             ItCullsBackFaces))
        TakeHit(triangle_index, distance, u, v);
}

void GEOMETRIC_MESH_QUERY::TakeHit(INT32 triangle_index, REAL32 distance, REAL32 u, REAL32 v)
{
    // Behind the origin, or beyond a segment's end, is no hit.
    if (distance < 0.0f || (ItIsSegment && distance > Length))
        return;
    switch (Kind)
    {
    case GEOMETRIC_MESH_QUERY_KIND_Nearest:
        // An equal distance is refused, so the triangle found earlier stays.
        if (!(distance < BestDistance))
            return;
        break;
    case GEOMETRIC_MESH_QUERY_KIND_Farthest:
        if (!(distance > BestDistance))
            return;
        break;
    case GEOMETRIC_MESH_QUERY_KIND_Any:
        ItIsStopped = true;
        break;
    // Returns before the best hit is written, so BestTriangle stays NO_INDEX and ItHasFound alone
    // tells of a hit. Listener must be set beforehand, as the constructors leave it null.
    case GEOMETRIC_MESH_QUERY_KIND_ForEach:
        ItHasFound = true;
        if (!Listener->OnHit(triangle_index, distance, u, v))
            ItIsStopped = true;
        return;
    }
    BestDistance = distance;
    BestU = u;
    BestV = v;
    BestTriangle = triangle_index;
}

INT32 GEOMETRIC_MESH_QUERY::GetBestHit(REAL32 &distance, REAL32 &u, REAL32 &v) const
{
    if (BestTriangle != NO_INDEX)
    {
        distance = BestDistance;
        u = BestU;
        v = BestV;
    }
    return BestTriangle;
}
