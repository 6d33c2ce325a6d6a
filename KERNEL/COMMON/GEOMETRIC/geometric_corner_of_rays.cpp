/*
 * Works out how two bounded rays meet by solving the triangle formed by the chord between their
 * end points and the two ray lines. Input that gives no usable triangle falls through to case 1,
 * which keeps the ray lengths as distances.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_corner_of_rays.h"

#include <cmath>

namespace
{
constexpr REAL32 PI = 3.14159265358979f;
// About 1e-6 below PI, so that angle sums rounded just short of a straight angle still count as
// one.
constexpr REAL32 STRAIGHT_ANGLE_BOUND = 3.1415918f;

// Tells whether |value| lies within [0.999999, 1.000001].
bool IsRoughlyUnit(REAL32 value)
{
    const REAL32 magnitude = std::fabs(value);
    return magnitude >= 0.999999f && magnitude <= 1.000001f;
}

// Tells whether the points differ by more than 1e-6 in some coordinate.
bool AreDistinct(const MATH_VECTOR_3 &first, const MATH_VECTOR_3 &second)
{
    return std::fabs(first.X - second.X) > 1e-6f || std::fabs(first.Y - second.Y) > 1e-6f ||
           std::fabs(first.Z - second.Z) > 1e-6f;
}
} // namespace

void SetCornerOfRays(GEOMETRIC_RAY_CORNER &corner, const GEOMETRIC_BOUNDED_RAY &first_ray,
                     const GEOMETRIC_BOUNDED_RAY &second_ray)
{
    const MATH_VECTOR_3 first_start = first_ray.Point - first_ray.Direction * first_ray.Length;
    const MATH_VECTOR_3 second_start = second_ray.Point - second_ray.Direction * second_ray.Length;
    const MATH_VECTOR_3 middle = (second_start + first_start) * 0.5f;
    // Set ahead of the tests, since the plane is wanted in case 1 too.
    corner.Plane.SetFromPoints(middle, first_ray.Point, second_ray.Point);

    if (AreDistinct(first_ray.Point, second_ray.Point) &&
        !IsRoughlyUnit(first_ray.Direction.GetDotProduct(second_ray.Direction)))
    {
        MATH_VECTOR_3 chord;
        chord.SetNormalizedDifference(first_ray.Point, second_ray.Point);
        const REAL32 first_cosine = chord.GetDotProduct(first_ray.Direction);
        const REAL32 second_cosine = -chord.GetDotProduct(second_ray.Direction);
        // Rejects a ray that runs along the chord. For unit directions it also keeps acos away
        // from arguments rounded past 1, which would give NaN.
        if (!IsRoughlyUnit(first_cosine) && !IsRoughlyUnit(second_cosine))
        {
            REAL32 first_angle = std::acos(first_cosine);
            REAL32 second_angle = std::acos(second_cosine);
            INT32 corner_case = 2;
            // Angles that sum to less than PI are already the inner angles of the triangle.
            // Otherwise the triangle lies on the other side of the chord and takes the
            // supplements: 2.0 and 2.0 become 1.1416 each, leaving 0.8584 at the apex.
            if (first_angle + second_angle >= STRAIGHT_ANGLE_BOUND)
            {
                corner_case = 0;
                first_angle = PI - first_angle;
                second_angle = PI - second_angle;
            }
            const REAL32 apex_angle = PI - first_angle - second_angle;
            if (apex_angle > 1e-6f && apex_angle < STRAIGHT_ANGLE_BOUND)
            {
                const REAL32 chord_length = (first_ray.Point - second_ray.Point).GetLength();
                const REAL32 apex_sine = std::sin(apex_angle);
                corner.Case = corner_case;
                corner.ApexAngle = apex_angle;
                // Each distance is the side opposite the other end's angle. With three angles of
                // 60 degrees and a chord of 2, both are 2.
                corner.FirstDistance = chord_length * std::sin(second_angle) / apex_sine;
                corner.SecondDistance = chord_length * std::sin(first_angle) / apex_sine;
                return;
            }
        }
    }
    corner.Case = 1;
    corner.ApexAngle = 0.0f;
    corner.FirstDistance = first_ray.Length;
    corner.SecondDistance = second_ray.Length;
}
