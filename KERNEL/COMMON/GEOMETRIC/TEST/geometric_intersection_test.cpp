/*
 * Pins the hit rules of the intersection functions for rays, lines, segments, boxes, spheres,
 * triangles and planes. Many cases sit exactly on a boundary, such as an edge, a touching face or
 * a margin, because that is where a rewritten comparison would change the answer. Directions need
 * not have unit length in the triangle, box and plane tests, and t counts multiples of the
 * direction given.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_intersection.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_ray.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_segment.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_sphere.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The corners run counterclockwise seen from +z, so a ray going down meets the front and one going
// up the back. In the results u runs towards CORNER_B and v towards CORNER_C.
const MATH_VECTOR_3 CORNER_A(0.0f, 0.0f, 0.0f);
const MATH_VECTOR_3 CORNER_B(1.0f, 0.0f, 0.0f);
const MATH_VECTOR_3 CORNER_C(0.0f, 1.0f, 0.0f);
} // namespace

TEST(GeometricIntersection, RayTriangleCountsPositiveZeroOnly)
{
    REAL32 t = 0.0f, u = 0.0f, v = 0.0f;
    // Down through the edge AC from above: u = +0 / +1 = +0, a hit in both modes.
    for (const bool culls : {false, true})
    {
        ASSERT_TRUE(IntersectRayTriangle(t, u, v, {0.0f, 0.5f, 1.0f}, {0.0f, 0.0f, -1.0f}, CORNER_A, CORNER_B,
                                         CORNER_C, culls))
            << culls;
        EXPECT_EQ(u, 0.0f);
        // Equality treats -0 and +0 as the same, so the sign has to be checked separately.
        EXPECT_FALSE(std::signbit(u));
        EXPECT_EQ(v, 0.5f);
        EXPECT_EQ(t, 1.0f);
    }
    // Up through the same edge: the determinant is -1 and u = +0 / -1 = -0, outside.
    EXPECT_FALSE(IntersectRayTriangle(t, u, v, {0.0f, 0.5f, -1.0f}, {0.0f, 0.0f, 1.0f}, CORNER_A, CORNER_B,
                                      CORNER_C, false));
    // Up through the inside: a hit without culling, none with it.
    EXPECT_TRUE(IntersectRayTriangle(t, u, v, {0.2f, 0.2f, -1.0f}, {0.0f, 0.0f, 2.0f}, CORNER_A, CORNER_B,
                                     CORNER_C, false));
    // The plane is 1 away and the direction has length 2, so t is 0.5.
    EXPECT_EQ(t, 0.5f);
    EXPECT_FALSE(IntersectRayTriangle(t, u, v, {0.2f, 0.2f, -1.0f}, {0.0f, 0.0f, 2.0f}, CORNER_A, CORNER_B,
                                      CORNER_C, true));
    // Parallel to the plane: the determinant is 0, no hit in either mode.
    for (const bool culls : {false, true})
        EXPECT_FALSE(IntersectRayTriangle(t, u, v, {-1.0f, 0.2f, 0.0f}, {1.0f, 0.0f, 0.0f}, CORNER_A,
                                          CORNER_B, CORNER_C, culls));
    // Behind the origin: a hit with negative t.
    EXPECT_TRUE(IntersectRayTriangle(t, u, v, {0.2f, 0.2f, -1.0f}, {0.0f, 0.0f, -1.0f}, CORNER_A, CORNER_B,
                                     CORNER_C, false));
    // The function does not reject hits behind the origin; a caller that wants a forward ray must
    // check the sign of t.
    EXPECT_EQ(t, -1.0f);
    // Here u + v = 1.6, beyond the edge from CORNER_B to CORNER_C, although u and v are each below
    // 1.
    EXPECT_FALSE(IntersectRayTriangle(t, u, v, {0.8f, 0.8f, 1.0f}, {0.0f, 0.0f, -1.0f}, CORNER_A, CORNER_B,
                                      CORNER_C, false));
}

TEST(GeometricIntersection, RayAgainstBox)
{
    const MATH_VECTOR_3 minimum(0.0f, 0.0f, 0.0f);
    const MATH_VECTOR_3 maximum(1.0f, 1.0f, 1.0f);
    MATH_VECTOR_3 point;
    // An origin inside the box is itself the hit point, so even a zero direction succeeds.
    EXPECT_TRUE(IntersectRayBox({0.5f, 0.25f, 0.75f}, {0.0f, 0.0f, 0.0f}, minimum, maximum, point));
    EXPECT_EQ(point, MATH_VECTOR_3(0.5f, 0.25f, 0.75f));
    // Enters through x = 0 at t = 5 / 2 = 2.5; the two zero direction components must not disturb
    // y and z.
    EXPECT_TRUE(IntersectRayBox({-5.0f, 0.5f, 0.25f}, {2.0f, 0.0f, 0.0f}, minimum, maximum, point));
    EXPECT_EQ(point, MATH_VECTOR_3(0.0f, 0.5f, 0.25f));
    EXPECT_TRUE(IntersectRayBox({-1.0f, -1.0f, 0.5f}, {1.0f, 1.5f, 0.0f}, minimum, maximum, point));
    // The slab entered last decides: x at t = 1, after y at t = 2/3.
    EXPECT_EQ(point, MATH_VECTOR_3(0.0f, 0.5f, 0.5f));
    // Pointing away, passing beside, and parallel outside.
    EXPECT_FALSE(IntersectRayBox({-5.0f, 0.5f, 0.5f}, {-1.0f, 0.0f, 0.0f}, minimum, maximum, point));
    // By the time x reaches 0, y has grown to 5.5 and is far above the box.
    EXPECT_FALSE(IntersectRayBox({-5.0f, 0.5f, 0.5f}, {1.0f, 1.0f, 0.0f}, minimum, maximum, point));
    EXPECT_FALSE(IntersectRayBox({0.5f, 2.0f, 0.5f}, {1.0f, 0.0f, 0.0f}, minimum, maximum, point));
    // Within the 1e-5 margin on the other axes.
    EXPECT_TRUE(IntersectRayBox({-5.0f, 1.000005f, 0.5f}, {1.0f, 0.0f, 0.0f}, minimum, maximum, point));
    // 1.00002 exceeds 1 + 1e-5, while the 1.000005 above stays within it.
    EXPECT_FALSE(IntersectRayBox({-5.0f, 1.00002f, 0.5f}, {1.0f, 0.0f, 0.0f}, minimum, maximum, point));

    const GEOMETRIC_BOX box = {minimum, maximum};
    // In the skew case the ray is within the x range for t from 1 to 2 but within the z range for
    // t from 4 to 6. Each slab is crossed, yet never both at once, so there is no hit.
    const struct
    {
        const char *Name;
        GEOMETRIC_RAY Ray;
        bool Result;
    } rays[] = {{"towards", {{-5.0f, 0.5f, 0.5f}, {1.0f, 0.0f, 0.0f}}, true},
                {"away", {{-5.0f, 0.5f, 0.5f}, {-1.0f, 0.0f, 0.0f}}, false},
                {"inside", {{0.5f, 0.5f, 0.5f}, {0.0f, -1.0f, 0.0f}}, true},
                {"beside", {{-5.0f, 2.0f, 0.5f}, {1.0f, 0.0f, 0.0f}}, false},
                {"diagonal", {{-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}}, true},
                {"skew", {{-1.0f, 0.5f, 3.0f}, {1.0f, 0.0f, -0.5f}}, false}};
    for (const auto &row : rays)
        EXPECT_EQ(RayIntersectsBox(row.Ray, box), row.Result) << row.Name;

    // The segment that stops short lies on a line through the box, so its length must be taken
    // into account. The one past a corner has extents that touch the box, but it is already at y =
    // 1.5 when x reaches 0, so comparing extents alone would wrongly accept it. Contact with a
    // face counts as a hit.
    const struct
    {
        const char *Name;
        GEOMETRIC_SEGMENT Segment;
        bool Result;
    } segments[] = {{"through", {{-1.0f, 0.5f, 0.5f}, {2.0f, 0.5f, 0.5f}}, true},
                    {"short of it", {{-3.0f, 0.5f, 0.5f}, {-1.0f, 0.5f, 0.5f}}, false},
                    {"inside", {{0.2f, 0.2f, 0.2f}, {0.3f, 0.3f, 0.3f}}, true},
                    {"past a corner", {{-0.5f, 1.0f, 0.5f}, {1.0f, 2.5f, 0.5f}}, false},
                    {"touching a face", {{-1.0f, 1.0f, 0.5f}, {2.0f, 1.0f, 0.5f}}, true}};
    for (const auto &row : segments)
        EXPECT_EQ(SegmentIntersectsBox(row.Segment, box), row.Result) << row.Name;
}

TEST(GeometricIntersection, SpheresLinesAndPlanes)
{
    // The nearest box point (1, 0.5, 0.5) is exactly one radius away, and touching counts.
    EXPECT_TRUE(SphereIntersectsBox({2.0f, 0.5f, 0.5f}, 1.0f, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}));
    // The nearest point is (1, 1, 0.5) at squared distance 2, beyond the squared radius 1,
    // although each axis on its own is within reach.
    EXPECT_FALSE(SphereIntersectsBox({2.0f, 2.0f, 0.5f}, 1.0f, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}));
    GEOMETRIC_SPHERE first({0.0f, 0.0f, 0.0f}, 1.0f);
    GEOMETRIC_SPHERE second({3.0f, 0.0f, 0.0f}, 2.0f);
    // The center distance 3 equals the sum of the radii, 1 + 2, so the spheres touch; at 3.1 they
    // no longer do.
    EXPECT_TRUE(SphereIntersectsSphere(first, second));
    second.Center.X = 3.1f;
    EXPECT_FALSE(SphereIntersectsSphere(first, second));

    // Starts with values that no case produces, which shows that the parallel case below writes
    // the line's origin into the point even though it returns false.
    MATH_VECTOR_3 point(9.0f, 9.0f, 9.0f);
    REAL32 t = 0.0f;
    EXPECT_FALSE(
        IntersectLinePlane({1.0f, 2.0f, 3.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, -1.0f, point, t));
    EXPECT_EQ(point, MATH_VECTOR_3(1.0f, 2.0f, 3.0f));
    // The plane satisfies normal · p - 1 = 0, which is z = 1. From z = 3 with step 2 that gives t
    // = (1 - 3) / 2 = -1; a line extends both ways, so a negative t is still a hit.
    EXPECT_TRUE(
        IntersectLinePlane({1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 1.0f}, -1.0f, point, t));
    EXPECT_EQ(t, -1.0f);
    EXPECT_EQ(point, MATH_VECTOR_3(1.0f, 2.0f, 1.0f));

    EXPECT_TRUE(
        IntersectRaySphere({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.5f, 0.0f}, 1.0f, &point));
    // The axis passes 0.5 from the center, so half the chord is sqrt(1 - 0.25). The point is the
    // entry on the near side, at negative z.
    EXPECT_NEAR(point.Z, -std::sqrt(0.75f), 1e-6f);
    // The hit point is optional; the answer must be the same without it.
    EXPECT_TRUE(
        IntersectRaySphere({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.5f, 0.0f}, 1.0f, nullptr));
    // The center is 1.5 from the axis, more than the radius of 1.
    EXPECT_FALSE(
        IntersectRaySphere({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.5f, 0.0f}, 1.0f, &point));
}
