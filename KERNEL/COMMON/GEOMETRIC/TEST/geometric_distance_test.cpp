/*
 * Checks the squared-distance functions for points, segments, triangles and rectangles, first on
 * cases worked by hand and then on pseudo-random shapes against brute-force sampling. The
 * functions return the squared distance and write the parameters of the closest points; helpers
 * turn those parameters back into points, so that distance and parameters can be checked against
 * each other. Sampled points lie on the shapes, so apart from rounding a correct result never
 * exceeds the sampled minimum, while the sampled minimum may lie slightly above the result. The
 * point functions serve as the exact measure inside the segment tests, so a fault in them shows up
 * there too.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_distance.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_oriented_rectangle.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_segment.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_triangle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace
{
// A small deterministic generator of coordinates in [-2, 2].
class COORDINATES
{
public:
    // Steps a 32-bit linear congruential generator whose unsigned arithmetic wraps modulo 2^32.
    // The low 8 bits are dropped, and the remaining 24 fit a float mantissa exactly. The first
    // call moves State from 12345 to 87628868, shifts it to 342300 and returns about -1.918. The
    // quotient stays below 1, so 2 itself is not reached.
    REAL32 Next()
    {
        State = State * 1664525u + 1013904223u;
        return REAL32(State >> 8) / REAL32(1u << 24) * 4.0f - 2.0f;
    }
    // Braced initializers are evaluated left to right, so the three draws land in X, Y, Z order on
    // every compiler; parenthesised constructor arguments would not promise that.
    MATH_VECTOR_3 NextVector() { return {Next(), Next(), Next()}; }

private:
    // The fixed seed gives each new instance the same sequence, so a failing trial number can be
    // reproduced. Adding or reordering draws changes the shapes of all later trials.
    std::uint32_t State = 12345u;
};

// Maps r = 0 to Origin and r = 1 to Target without clamping, so an r outside [0, 1] gives a point
// beyond the ends.
MATH_VECTOR_3 GetSegmentPoint(const GEOMETRIC_SEGMENT &segment, REAL32 r)
{
    return segment.Origin + (segment.Target - segment.Origin) * r;
}

// s and t are fractions of the two edges; the point lies on the rectangle while both are in [0,
// 1].
MATH_VECTOR_3 GetRectanglePoint(const GEOMETRIC_ORIENTED_RECTANGLE &rectangle, REAL32 s, REAL32 t)
{
    return rectangle.Origin + rectangle.FirstEdge * s + rectangle.SecondEdge * t;
}

// The point lies on the triangle while s >= 0, t >= 0 and s + t <= 1; s leads towards corner 1 and
// t towards corner 2.
MATH_VECTOR_3 GetTrianglePoint(const GEOMETRIC_TRIANGLE &triangle, REAL32 s, REAL32 t)
{
    const MATH_VECTOR_3 *p = triangle.PointArray;
    return p[0] + (p[1] - p[0]) * s + (p[2] - p[0]) * t;
}

// A rectangle with perpendicular edges, for which the point kernel is exact.
GEOMETRIC_ORIENTED_RECTANGLE MakeRectangle(COORDINATES &coordinates)
{
    const MATH_VECTOR_3 first_edge = coordinates.NextVector();
    // The cross product is perpendicular to the first edge whatever the second draw is, as long as
    // the two are not parallel; parallel vectors would give length zero and a division by zero in
    // the next step.
    MATH_VECTOR_3 second_edge = first_edge.GetCrossProduct(coordinates.NextVector());
    // Scales the edge to length 1.5, while the first edge keeps its random length.
    second_edge *= 1.5f / second_edge.GetLength();
    return {coordinates.NextVector(), first_edge, second_edge};
}

// The smallest squared distance over fine steps along the segment, each point measured
// exactly against the face.
template <typename POINT_DISTANCE>
REAL32 GetSteppedMinimum(const GEOMETRIC_SEGMENT &segment, POINT_DISTANCE point_distance)
{
    // Starts at the largest finite float, so the first finite sample replaces it.
    REAL32 best = 3.4028235e38f;
    // The inclusive bound gives 1001 samples, with both ends of the segment among them; the
    // minimum often lies at an end.
    for (INT32 i = 0; i <= 1000; ++i)
        best = std::min(best, point_distance(GetSegmentPoint(segment, i / 1000.0f)));
    return best;
}
} // namespace

TEST(GeometricDistance, PointAgainstSegment)
{
    const GEOMETRIC_SEGMENT segment = {{0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}};
    // Starts outside [0, 1], so a parameter that was not written cannot pass for a result.
    REAL32 r = -1.0f;
    // The projection falls at 3 / 2 = 1.5 and is clamped to 1, so the nearest point is (2, 0, 0)
    // and the result is 1 + 1 = 2.
    EXPECT_EQ(GetPointSegmentSquareDistance({3.0f, 1.0f, 0.0f}, segment, &r), 2.0f);
    EXPECT_EQ(r, 1.0f);
    // Before the origin r clamps to 0, leaving 1 + 4 = 5.
    EXPECT_EQ(GetPointSegmentSquareDistance({-1.0f, 0.0f, 2.0f}, segment, &r), 5.0f);
    EXPECT_EQ(r, 0.0f);
    // The foot of the perpendicular lies inside the segment at 0.5 / 2 = 0.25.
    EXPECT_EQ(GetPointSegmentSquareDistance({0.5f, 3.0f, 0.0f}, segment, &r), 9.0f);
    EXPECT_EQ(r, 0.25f);
    // The parameter output is optional, and leaving it out must not change the distance.
    EXPECT_EQ(GetPointSegmentSquareDistance({0.5f, 3.0f, 0.0f}, segment, nullptr), 9.0f);
}

TEST(GeometricDistance, SegmentAgainstSegmentCases)
{
    REAL32 first_r = -1.0f, second_r = -1.0f;
    const GEOMETRIC_SEGMENT horizontal = {{-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
    // Meets the horizontal segment at (0.5, 0, 0), which is 1.5 / 2 = 0.75 along the first and 1 /
    // 4 = 0.25 along this one.
    const GEOMETRIC_SEGMENT crossing = {{0.5f, -1.0f, 0.0f}, {0.5f, 3.0f, 0.0f}};
    EXPECT_EQ(GetSegmentSegmentSquareDistance(horizontal, crossing, &first_r, &second_r), 0.0f);
    EXPECT_EQ(first_r, 0.75f);
    EXPECT_EQ(second_r, 0.25f);

    // With identical segments any equal pair of parameters gives distance 0; the choice of 0 and 0
    // is pinned here.
    EXPECT_EQ(GetSegmentSegmentSquareDistance(horizontal, horizontal, &first_r, &second_r), 0.0f);
    EXPECT_EQ(first_r, 0.0f);
    EXPECT_EQ(second_r, 0.0f);
    // The two share the stretch from x = 0 to x = 1, so many parameter pairs are correct. The test
    // therefore compares the resulting points and not particular values.
    const GEOMETRIC_SEGMENT overlapping = {{0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}};
    EXPECT_EQ(GetSegmentSegmentSquareDistance(horizontal, overlapping, &first_r, &second_r), 0.0f);
    EXPECT_EQ(GetSegmentPoint(horizontal, first_r), GetSegmentPoint(overlapping, second_r));
    // Parallel without overlap: the nearest ends are (1, 0, 0) and (3, 2, 0), giving 4 + 4 = 8.
    const GEOMETRIC_SEGMENT parallel_above = {{3.0f, 2.0f, 0.0f}, {5.0f, 2.0f, 0.0f}};
    EXPECT_EQ(GetSegmentSegmentSquareDistance(horizontal, parallel_above, &first_r, &second_r), 8.0f);
    EXPECT_EQ(first_r, 1.0f);
    EXPECT_EQ(second_r, 0.0f);
}

TEST(GeometricDistance, SegmentAgainstSegmentMatchesAGridSearch)
{
    COORDINATES coordinates;
    for (INT32 trial = 0; trial < 200; ++trial)
    {
        const GEOMETRIC_SEGMENT first = {coordinates.NextVector(), coordinates.NextVector()};
        const GEOMETRIC_SEGMENT second = {coordinates.NextVector(), coordinates.NextVector()};
        REAL32 first_r = -1.0f, second_r = -1.0f;
        const REAL32 distance = GetSegmentSegmentSquareDistance(first, second, &first_r, &second_r);
        REAL32 grid = 3.4028235e38f;
        // Fine steps along the first segment, each measured exactly against the second.
        for (INT32 i = 0; i <= 2000; ++i)
            grid = std::min(
                grid, GetPointSegmentSquareDistance(GetSegmentPoint(first, i / 2000.0f), second, nullptr));
        // The samples are points of the first segment, so none can be closer than the true
        // minimum; the margin covers rounding.
        ASSERT_LE(distance, grid + 1e-4f) << trial;
        // The looser side allows for a minimum between two samples. Coordinates within [-2, 2]
        // keep a segment below 6.93 long, so steps are under 0.0035.
        ASSERT_GE(distance, grid - 0.01f) << trial;
        ASSERT_TRUE(first_r >= 0.0f && first_r <= 1.0f && second_r >= 0.0f && second_r <= 1.0f) << trial;
        // The returned parameters must reproduce the returned distance; a correct distance with
        // the wrong closest points fails here.
        ASSERT_NEAR((GetSegmentPoint(first, first_r) - GetSegmentPoint(second, second_r)).GetSquareLength(),
                    distance, 1e-4f)
            << trial;
    }
}

TEST(GeometricDistance, PointAgainstRectangleAndTriangle)
{
    const GEOMETRIC_ORIENTED_RECTANGLE rectangle = {
        {0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {0.0f, 4.0f, 0.0f}};
    REAL32 s = -1.0f, t = -1.0f;
    // The foot (1, 1, 0) is 1 / 2 along the first edge and 1 / 4 along the second, at height 3.
    EXPECT_EQ(GetPointRectangleSquareDistance({1.0f, 1.0f, 3.0f}, rectangle, &s, &t), 9.0f);
    EXPECT_EQ(s, 0.5f);
    EXPECT_EQ(t, 0.25f);
    // Both parameters clamp, s to 0 and t to 1, so the nearest point is the corner (0, 4, 0) and
    // the result is 1 + 1 = 2.
    EXPECT_EQ(GetPointRectangleSquareDistance({-1.0f, 5.0f, 0.0f}, rectangle, &s, &t), 2.0f);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(t, 1.0f);

    const GEOMETRIC_TRIANGLE triangle = {{{0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 0.0f}}};
    // The point is below the face, yet the squared distance is a positive 4: the side does not
    // matter.
    EXPECT_EQ(GetPointTriangleSquareDistance({1.0f, 1.0f, -2.0f}, triangle, &s, &t), 4.0f);
    EXPECT_FLOAT_EQ(s, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(t, 1.0f / 3.0f);
    // A degenerate triangle whose solution falls in the interior region.
    const GEOMETRIC_TRIANGLE collinear = {{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}}};
    // A zero-area triangle here yields the largest finite float, which loses to any smaller
    // candidate in a minimum, and s and t are overwritten with 0.
    EXPECT_EQ(GetPointTriangleSquareDistance({0.5f, 1.0f, 0.0f}, collinear, &s, &t), 3.4028235e38f);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(t, 0.0f);

    COORDINATES coordinates;
    for (INT32 trial = 0; trial < 200; ++trial)
    {
        const GEOMETRIC_TRIANGLE random = {
            {coordinates.NextVector(), coordinates.NextVector(), coordinates.NextVector()}};
        const MATH_VECTOR_3 point = coordinates.NextVector();
        const REAL32 distance = GetPointTriangleSquareDistance(point, random, &s, &t);
        REAL32 grid = 3.4028235e38f;
        // The bound j + k <= 120 keeps the samples inside the triangle, 7381 in all.
        for (INT32 j = 0; j <= 120; ++j)
            for (INT32 k = 0; j + k <= 120; ++k)
                grid = std::min(grid,
                                (GetTrianglePoint(random, j / 120.0f, k / 120.0f) - point).GetSquareLength());
        ASSERT_LE(distance, grid + 1e-4f) << trial;
        // This grid is coarser than the segment one, with steps of up to about 0.058 along an
        // edge, hence the wider margin.
        ASSERT_GE(distance, grid - 0.05f) << trial;
        // Rounding may push the parameters slightly past the edges, so the range check has small
        // tolerances.
        ASSERT_TRUE(s >= -1e-6f && t >= -1e-6f && s + t <= 1.0f + 1e-5f) << trial;
        ASSERT_NEAR((GetTrianglePoint(random, s, t) - point).GetSquareLength(), distance, 1e-3f) << trial;

        const GEOMETRIC_ORIENTED_RECTANGLE box_face = MakeRectangle(coordinates);
        const REAL32 rectangle_distance = GetPointRectangleSquareDistance(point, box_face, &s, &t);
        ASSERT_NEAR((GetRectanglePoint(box_face, s, t) - point).GetSquareLength(), rectangle_distance, 1e-3f);
        // No sample of the 51 by 51 grid may be closer than the returned distance, apart from
        // rounding.
        for (INT32 j = 0; j <= 50; ++j)
            for (INT32 k = 0; k <= 50; ++k)
                ASSERT_LE(rectangle_distance,
                          (GetRectanglePoint(box_face, j / 50.0f, k / 50.0f) - point).GetSquareLength() +
                              1e-4f);
    }
}

TEST(GeometricDistance, SegmentAgainstFacesMatchesAGridSearch)
{
    COORDINATES coordinates;
    for (INT32 trial = 0; trial < 40; ++trial)
    {
        const GEOMETRIC_SEGMENT segment = {coordinates.NextVector(), coordinates.NextVector()};
        const GEOMETRIC_TRIANGLE triangle = {
            {coordinates.NextVector(), coordinates.NextVector(), coordinates.NextVector()}};
        const GEOMETRIC_ORIENTED_RECTANGLE rectangle = MakeRectangle(coordinates);
        REAL32 r = -1.0f, s = -1.0f, t = -1.0f;

        const REAL32 triangle_distance = GetSegmentTriangleSquareDistance(segment, triangle, &r, &s, &t);
        // Steps along the segment and measures each point exactly against the face, so the
        // sampling error comes from one dimension only.
        const REAL32 triangle_grid =
            GetSteppedMinimum(segment, [&](const MATH_VECTOR_3 &point)
                              { return GetPointTriangleSquareDistance(point, triangle, nullptr, nullptr); });
        ASSERT_LE(triangle_distance, triangle_grid + 1e-4f) << trial;
        ASSERT_GE(triangle_distance, triangle_grid - 0.01f) << trial;
        ASSERT_NEAR((GetSegmentPoint(segment, r) - GetTrianglePoint(triangle, s, t)).GetSquareLength(),
                    triangle_distance, 1e-3f)
            << trial;

        // Reuses r, s and t, so the triangle's parameters must be checked before this call
        // overwrites them.
        const REAL32 rectangle_distance = GetSegmentRectangleSquareDistance(segment, rectangle, &r, &s, &t);
        const REAL32 rectangle_grid = GetSteppedMinimum(
            segment, [&](const MATH_VECTOR_3 &point)
            { return GetPointRectangleSquareDistance(point, rectangle, nullptr, nullptr); });
        ASSERT_LE(rectangle_distance, rectangle_grid + 1e-4f) << trial;
        ASSERT_GE(rectangle_distance, rectangle_grid - 0.01f) << trial;
        ASSERT_NEAR((GetSegmentPoint(segment, r) - GetRectanglePoint(rectangle, s, t)).GetSquareLength(),
                    rectangle_distance, 1e-3f)
            << trial;

        REAL32 triangle_s = -1.0f, triangle_t = -1.0f, rectangle_s = -1.0f, rectangle_t = -1.0f;
        const REAL32 face_distance = GetTriangleRectangleSquareDistance(
            triangle, rectangle, &triangle_s, &triangle_t, &rectangle_s, &rectangle_t);
        ASSERT_NEAR((GetTrianglePoint(triangle, triangle_s, triangle_t) -
                     GetRectanglePoint(rectangle, rectangle_s, rectangle_t))
                        .GetSquareLength(),
                    face_distance, 1e-3f)
            << trial;
        // Compares 231 triangle points with 126 rectangle points, 29106 pairs per trial. The
        // second rectangle edge is sampled at every fourth step, which keeps the innermost loop
        // short.
        for (INT32 j = 0; j <= 20; ++j)
            for (INT32 k = 0; j + k <= 20; ++k)
                for (INT32 m = 0; m <= 20; ++m)
                    for (INT32 n = 0; n <= 20; n += 4)
                        ASSERT_LE(face_distance, (GetTrianglePoint(triangle, j / 20.0f, k / 20.0f) -
                                                  GetRectanglePoint(rectangle, m / 20.0f, n / 20.0f))
                                                         .GetSquareLength() +
                                                     1e-4f)
                            << trial;
    }
}

TEST(GeometricDistance, SegmentParallelAboveARectangle)
{
    const GEOMETRIC_ORIENTED_RECTANGLE rectangle = {
        {0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, {0.0f, 4.0f, 0.0f}};
    // The whole segment lies at height 2 above the inside of the rectangle, so all its points tie
    // at squared distance 4. The test pins the tie to the segment's origin, with s = t = 1 / 4.
    const GEOMETRIC_SEGMENT segment = {{1.0f, 1.0f, 2.0f}, {3.0f, 2.0f, 2.0f}};
    REAL32 r = -1.0f, s = -1.0f, t = -1.0f;
    EXPECT_EQ(GetSegmentRectangleSquareDistance(segment, rectangle, &r, &s, &t), 4.0f);
    EXPECT_EQ(r, 0.0f);
    EXPECT_EQ(s, 0.25f);
    EXPECT_EQ(t, 0.25f);
}
