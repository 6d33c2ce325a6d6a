/*
 * Tests pairs of simple shapes for contact, with some tests also giving the point or parameters of
 * the hit. The functions keep no state and work only on their arguments. The sphere tests compare
 * squared lengths to avoid roots, the triangle test solves for barycentric coordinates, and the
 * last two tests look for a separating axis. Limits are mostly inclusive, so shapes that just
 * touch count as meeting.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_intersection.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_ray.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_segment.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_sphere.h"

#include <cmath>

namespace
{
// A sign-bit test: -0 counts as negative.
bool IsNotNegative(REAL32 value)
{
    return !std::signbit(value);
}

MATH_VECTOR_3 GetAbsolute(const MATH_VECTOR_3 &vector)
{
    return {std::fabs(vector.X), std::fabs(vector.Y), std::fabs(vector.Z)};
}
} // namespace

bool SphereIntersectsBox(const MATH_VECTOR_3 &center, REAL32 radius, const MATH_VECTOR_3 &minimum,
                         const MATH_VECTOR_3 &maximum)
{
    // Sums the squared gaps on the axes where the centre lies outside the box, which gives the
    // squared distance to the nearest box point. A centre inside adds nothing. For the box 0 to 1
    // and the centre (3,0.5,2) the sum is 4 + 1 = 5, so a radius of 2 misses and 3 meets.
    REAL32 square_distance = 0.0f;
    for (INT32 axis = 0; axis < 3; ++axis)
    {
        if (center[axis] < minimum[axis])
        {
            const REAL32 gap = center[axis] - minimum[axis];
            square_distance += gap * gap;
        }
        else if (center[axis] > maximum[axis])
        {
            const REAL32 gap = center[axis] - maximum[axis];
            square_distance += gap * gap;
        }
    }
    return square_distance <= radius * radius;
}

bool SphereIntersectsSphere(const GEOMETRIC_SPHERE &first, const GEOMETRIC_SPHERE &second)
{
    const REAL32 radius_sum = first.Radius + second.Radius;
    return radius_sum * radius_sum >= (first.Center - second.Center).GetSquareLength();
}

bool IntersectLinePlane(const MATH_VECTOR_3 &origin, const MATH_VECTOR_3 &direction,
                        const MATH_VECTOR_3 &plane_normal, REAL32 plane_offset, MATH_VECTOR_3 &point,
                        REAL32 &t)
{
    const REAL32 slope = plane_normal.GetDotProduct(direction);
    // Only an exact zero counts as parallel; this avoids the division, and t is left unwritten. It
    // also covers a line that lies in the plane.
    if (slope == 0.0f)
    {
        point = origin;
        return false;
    }
    // Solves n·(origin + t·direction) + d = 0. With normal (0,0,1), offset -2, origin 0 and
    // direction (0,0,1), t is 2.
    t = -(plane_normal.GetDotProduct(origin) + plane_offset) / slope;
    point = origin + direction * t;
    return true;
}

bool IntersectRaySphere(const MATH_VECTOR_3 &origin, const MATH_VECTOR_3 &direction,
                        const MATH_VECTOR_3 &center, REAL32 radius, MATH_VECTOR_3 *point)
{
    const MATH_VECTOR_3 to_center = center - origin;
    const REAL32 along = direction.GetDotProduct(to_center);
    // The bracket is the squared distance from the centre to the line, which holds only for a unit
    // direction. With the centre 5 ahead on the line and radius 2, along is 5, the discriminant is
    // 4 and the point lies at 5 - 2 = 3.
    const REAL32 discriminant = radius * radius - (to_center.GetSquareLength() - along * along);
    if (discriminant < 0.0f)
        return false;
    if (point != nullptr)
        *point = origin + direction * (along - std::sqrt(discriminant));
    return true;
}

bool IntersectRayTriangle(REAL32 &t, REAL32 &u, REAL32 &v, const MATH_VECTOR_3 &origin,
                          const MATH_VECTOR_3 &direction, const MATH_VECTOR_3 &corner_a,
                          const MATH_VECTOR_3 &corner_b, const MATH_VECTOR_3 &corner_c,
                          bool it_culls_back_faces)
{
    const MATH_VECTOR_3 first_edge = corner_b - corner_a;
    const MATH_VECTOR_3 second_edge = corner_c - corner_a;
    // Both branches share these products. For corners (0,0,0), (1,0,0), (0,1,0), origin
    // (0.25,0.25,1) and direction (0,0,-1), the determinant is 1, u and v are 0.25 and t is 1. The
    // determinant is positive when the direction runs against the normal (b - a) × (c - a).
    const MATH_VECTOR_3 p = direction.GetCrossProduct(second_edge);
    const REAL32 determinant = first_edge.GetDotProduct(p);
    const MATH_VECTOR_3 from_a = origin - corner_a;
    const MATH_VECTOR_3 q = from_a.GetCrossProduct(first_edge);
    if (it_culls_back_faces)
    {
        if (determinant < 1e-6f)
            return false;
        // Since the determinant is positive here, u and v can be compared while still scaled by
        // it, and the division waits until the hit is certain.
        const REAL32 scaled_u = from_a.GetDotProduct(p);
        if (!IsNotNegative(scaled_u) || scaled_u > determinant)
            return false;
        const REAL32 scaled_v = direction.GetDotProduct(q);
        if (!IsNotNegative(scaled_v) || scaled_u + scaled_v > determinant)
            return false;
        t = second_edge.GetDotProduct(q) / determinant;
        u = scaled_u / determinant;
        v = scaled_v / determinant;
        return true;
    }
    if (determinant > -1e-6f && determinant < 1e-6f)
        return false;
    // The determinant may be negative here, which would reverse the scaled comparisons, so the
    // division comes first.
    const REAL32 found_u = from_a.GetDotProduct(p) / determinant;
    if (!IsNotNegative(found_u) || found_u > 1.0f)
        return false;
    const REAL32 found_v = direction.GetDotProduct(q) / determinant;
    if (!IsNotNegative(found_v) || found_u + found_v > 1.0f)
        return false;
    t = second_edge.GetDotProduct(q) / determinant;
    u = found_u;
    v = found_v;
    return true;
}

bool IntersectRayBox(const MATH_VECTOR_3 &origin, const MATH_VECTOR_3 &direction,
                     const MATH_VECTOR_3 &minimum, const MATH_VECTOR_3 &maximum, MATH_VECTOR_3 &point)
{
    bool it_is_inside = true;
    MATH_VECTOR_3 candidate = origin;
    // -1 marks an axis that gives no plane to reach, either because the origin lies within the
    // slab or because the direction is zero there.
    MATH_VECTOR_3 distance(-1.0f, -1.0f, -1.0f);
    for (INT32 axis = 0; axis < 3; ++axis)
    {
        if (origin[axis] < minimum[axis])
            candidate[axis] = minimum[axis];
        else if (origin[axis] > maximum[axis])
            candidate[axis] = maximum[axis];
        else
            continue;
        it_is_inside = false;
        // Any bit set, -0 included, is a direction to divide by.
        if (std::signbit(direction[axis]) || direction[axis] != 0.0f)
            distance[axis] = (candidate[axis] - origin[axis]) / direction[axis];
    }
    if (it_is_inside)
    {
        point = origin;
        return true;
    }
    // The ray is within all slabs only after crossing the last of its candidate planes, so the
    // largest distance is the one to try. If it is still negative, no candidate plane lies ahead.
    INT32 plane_axis = 0;
    for (INT32 axis = 1; axis < 3; ++axis)
        if (distance[axis] > distance[plane_axis])
            plane_axis = axis;
    const REAL32 t = distance[plane_axis];
    if (std::signbit(t))
        return false;
    for (INT32 axis = 0; axis < 3; ++axis)
    {
        if (axis == plane_axis)
        {
            // The hit coordinate is taken from the plane itself and so carries no rounding error;
            // the other two are computed and get a tolerance of 1e-5.
            point[axis] = candidate[axis];
            continue;
        }
        point[axis] = origin[axis] + t * direction[axis];
        if (point[axis] < minimum[axis] - 1e-5f || point[axis] > maximum[axis] + 1e-5f)
            return false;
    }
    return true;
}

bool SegmentIntersectsBox(const GEOMETRIC_SEGMENT &segment, const GEOMETRIC_BOX &box)
{
    const MATH_VECTOR_3 center = (box.Minimum + box.Maximum) * 0.5f;
    const MATH_VECTOR_3 h = box.Maximum - center;
    const MATH_VECTOR_3 w = (segment.Target - segment.Origin) * 0.5f;
    const MATH_VECTOR_3 m = (segment.Origin + segment.Target) * 0.5f - center;
    // h and a are the half sizes of the box and of the segment's extent, and m is the offset
    // between their middles. Each test compares the projected offset with the sum of the projected
    // half sizes.
    const MATH_VECTOR_3 a = GetAbsolute(w);
    for (INT32 axis = 0; axis < 3; ++axis)
        if (std::fabs(m[axis]) > a[axis] + h[axis])
            return false;
    // The remaining axes are the cross products of the segment with the box axes. For the box -1
    // to 1 and the segment (3,0,0) to (0,3,0), the box axes find no gap, but the last test has 4.5
    // > 3 and reports a miss.
    if (std::fabs(w.Y * m.Z - m.Y * w.Z) > a.Y * h.Z + h.Y * a.Z)
        return false;
    if (std::fabs(m.X * w.Z - w.X * m.Z) > a.X * h.Z + h.X * a.Z)
        return false;
    if (std::fabs(w.X * m.Y - m.X * w.Y) > a.X * h.Y + h.X * a.Y)
        return false;
    return true;
}

bool RayIntersectsBox(const GEOMETRIC_RAY &ray, const GEOMETRIC_BOX &box)
{
    const MATH_VECTOR_3 center = (box.Minimum + box.Maximum) * 0.5f;
    const MATH_VECTOR_3 h = box.Maximum - center;
    const MATH_VECTOR_3 m = ray.Origin - center;
    const MATH_VECTOR_3 &d = ray.Axis;
    const MATH_VECTOR_3 a = GetAbsolute(d);
    // Being outside a slab rules out a hit only if the ray runs away from it or parallel to it.
    // This loop is what limits the test to the half line, as the cross tests below treat the whole
    // line.
    for (INT32 axis = 0; axis < 3; ++axis)
        if (std::fabs(m[axis]) > h[axis] && m[axis] * d[axis] >= 0.0f)
            return false;
    // Both sides grow with the length of the axis, so it need not be a unit vector.
    if (std::fabs(m.Z * d.Y - m.Y * d.Z) > h.Z * a.Y + h.Y * a.Z)
        return false;
    if (std::fabs(m.X * d.Z - m.Z * d.X) > h.Z * a.X + h.X * a.Z)
        return false;
    if (std::fabs(m.Y * d.X - m.X * d.Y) > h.Y * a.X + h.X * a.Y)
        return false;
    return true;
}
