/*
 * GoogleTest cases that pin down the boundary rules of the rectangle, slice, sphere, convex
 * polygon and polyline shapes. Most of them run a table of named inputs through one query and
 * print the case name when it fails, so a new edge case is one more row. The polygon tests share a
 * unit square built afresh for each test, because the intersection queries store a plane in the
 * polygon and later calls reuse it. That cached state, and the refusal of polygons with too few
 * corners, are checked last.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_convex_polygon.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_polyline.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_rectangle.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_slice.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_sphere.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The unit square in the plane z = 0, counter-clockwise seen from +z.
GEOMETRIC_CONVEX_POLYGON MakeSquare()
{
    GEOMETRIC_CONVEX_POLYGON square;
    // The order of the corners sets the plane's direction: edges (1,0,0) and (0,1,0) have the
    // cross product (0,0,1). Reversing it would flip the normal that the segment test expects.
    square.PointTable.AppendItem({0.0f, 0.0f, 0.0f})
        .AppendItem({1.0f, 0.0f, 0.0f})
        .AppendItem({1.0f, 1.0f, 0.0f})
        .AppendItem({0.0f, 1.0f, 0.0f});
    return square;
}
} // namespace

TEST(GeometricRectangle, IntersectionNeedsAnOverlapOfNonZeroArea)
{
    const GEOMETRIC_RECTANGLE base({0.0f, 0.0f}, {2.0f, 2.0f});
    EXPECT_TRUE(GEOMETRIC_RECTANGLE().ItIsEmpty);
    const struct
    {
        const char *Name;
        GEOMETRIC_RECTANGLE Other;
        bool Expected;
        // Minimum and Maximum are compared only in rows where Expected is true, so the other rows
        // leave them empty.
        MATH_VECTOR_2 Minimum;
        MATH_VECTOR_2 Maximum;
    } cases[] = {
        {"overlap", {{1.0f, -1.0f}, {3.0f, 1.5f}}, true, {1.0f, 0.0f}, {2.0f, 1.5f}},
        {"inside", {{0.5f, 0.5f}, {1.0f, 1.0f}}, true, {0.5f, 0.5f}, {1.0f, 1.0f}},
        {"touching edge", {{2.0f, 0.0f}, {3.0f, 2.0f}}, false, {}, {}},
        {"touching corner", {{-1.0f, -1.0f}, {0.0f, 0.0f}}, false, {}, {}},
        {"apart", {{5.0f, 5.0f}, {6.0f, 6.0f}}, false, {}, {}},
    };
    for (const auto &test_case : cases)
    {
        // The result starts with bounds no case can produce and is marked empty by hand. A hit
        // must therefore clear the flag and write both corners, while a miss must leave the old
        // minimum in place.
        GEOMETRIC_RECTANGLE result({-9.0f, -9.0f}, {-8.0f, -8.0f});
        result.ItIsEmpty = true;
        // For the overlap row, the larger minimums give (1, 0) and the smaller maximums give (2,
        // 1.5).
        ASSERT_EQ(base.GetIntersection(result, test_case.Other), test_case.Expected) << test_case.Name;
        if (test_case.Expected)
        {
            EXPECT_FALSE(result.ItIsEmpty) << test_case.Name;
            EXPECT_EQ(result.Minimum, test_case.Minimum) << test_case.Name;
            EXPECT_EQ(result.Maximum, test_case.Maximum) << test_case.Name;
        }
        else
        {
            EXPECT_TRUE(result.ItIsEmpty) << test_case.Name;
            EXPECT_EQ(result.Minimum, MATH_VECTOR_2(-9.0f, -9.0f)) << test_case.Name;
        }
    }
}

TEST(GeometricSlice, NewSliceIsEmptyWithZeroBounds)
{
    const GEOMETRIC_SLICE slice;
    EXPECT_TRUE(slice.ItIsEmpty);
    EXPECT_EQ(slice.Radius, 0.0f);
    EXPECT_EQ(slice.Height, 0.0f);
    // The angle range must hold zeros as well as the empty flag, so code that reads its bounds
    // without checking the flag still gets defined numbers.
    EXPECT_TRUE(slice.AngleRange.ItIsEmpty);
    EXPECT_EQ(slice.AngleRange.Minimum, 0.0f);
    EXPECT_EQ(slice.AngleRange.Maximum, 0.0f);
}

TEST(GeometricSphere, SphereAroundARange)
{
    GEOMETRIC_SPHERE sphere({7.0f, 7.0f, 7.0f}, 1.0f);
    // The centre is the middle of the box and the radius half its diagonal: the sides 2, 4 and 4
    // give a length of 6, hence 3.
    sphere.SetFromRange(MATH_RANGE_OF_<MATH_VECTOR_3>({-1.0f, 0.0f, 2.0f}, {1.0f, 4.0f, 6.0f}));
    EXPECT_FALSE(sphere.ItIsEmpty);
    EXPECT_EQ(sphere.Center, MATH_VECTOR_3(0.0f, 2.0f, 4.0f));
    EXPECT_FLOAT_EQ(sphere.Radius, 3.0f);

    // An empty range marks the sphere empty but keeps its previous centre.
    sphere.SetFromRange(MATH_RANGE_OF_<MATH_VECTOR_3>());
    EXPECT_TRUE(sphere.ItIsEmpty);
    EXPECT_EQ(sphere.Center, MATH_VECTOR_3(0.0f, 2.0f, 4.0f));
}

TEST(GeometricConvexPolygon, ContainsUsesTheSignsOfTheEdgeProducts)
{
    const GEOMETRIC_CONVEX_POLYGON square = MakeSquare();
    const struct
    {
        const char *Name;
        MATH_VECTOR_3 Point;
        bool Expected;
    } cases[] = {
        {"centre", {0.5f, 0.5f, 0.0f}, true},
        {"on an edge", {1.0f, 0.5f, 0.0f}, true},
        {"a corner", {1.0f, 1.0f, 0.0f}, true},
        {"outside", {1.5f, 0.5f, 0.0f}, false},
        {"above the centre", {0.5f, 0.5f, 3.0f}, false},
        {"just outside within the tolerance", {1.0000005f, 0.5f, 0.0f}, true},
    };
    // Points on an edge or corner count as inside, and an overshoot of about 5e-7 is still
    // tolerated, but a point off the plane is rejected even above the centre.
    for (const auto &test_case : cases)
        EXPECT_EQ(square.Contains(test_case.Point), test_case.Expected) << test_case.Name;
}

TEST(GeometricConvexPolygon, SegmentCountsItsStartOnThePlaneButNotItsEnd)
{
    GEOMETRIC_CONVEX_POLYGON square = MakeSquare();
    const struct
    {
        const char *Name;
        MATH_VECTOR_3 Start;
        MATH_VECTOR_3 End;
        bool Expected;
    } cases[] = {
        {"through the middle", {0.5f, 0.5f, -1.0f}, {0.5f, 0.5f, 1.0f}, true},
        {"downwards", {0.2f, 0.7f, 1.0f}, {0.2f, 0.7f, -1.0f}, true},
        {"start on the plane (l = 0)", {0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 1.0f}, true},
        {"end on the plane (l = 1)", {0.5f, 0.5f, -1.0f}, {0.5f, 0.5f, 0.0f}, false},
        {"parallel in the plane", {-1.0f, 0.5f, 0.0f}, {2.0f, 0.5f, 0.0f}, false},
        {"short of the plane", {0.5f, 0.5f, -2.0f}, {0.5f, 0.5f, -1.0f}, false},
        {"beside the polygon", {2.5f, 0.5f, -1.0f}, {2.5f, 0.5f, 1.0f}, false},
    };
    // The accepted range is 0 <= l < 1, so a path split exactly at the plane is counted once, by
    // the piece that starts there. A segment lying in the plane never counts, even when it crosses
    // the square.
    for (const auto &test_case : cases)
        EXPECT_EQ(square.IntersectsSegment(test_case.Start, test_case.End), test_case.Expected)
            << test_case.Name;
    // The queries above have left their plane in the square, with a normal along +z and a distance
    // of 0.
    EXPECT_TRUE(square.ItHasPlane);
    EXPECT_EQ(square.Plane.Normal.X, 0.0f);
    EXPECT_EQ(square.Plane.Normal.Y, 0.0f);
    EXPECT_NEAR(square.Plane.Normal.Z, 1.0f, 1e-6f);
    EXPECT_EQ(square.Plane.OriginDistance, 0.0f);
}

TEST(GeometricConvexPolygon, SphereMeetsThroughCornerEdgeOrFace)
{
    GEOMETRIC_CONVEX_POLYGON square = MakeSquare();
    const struct
    {
        const char *Name;
        GEOMETRIC_SPHERE Sphere;
        bool Expected;
    } cases[] = {
        {"above the face", {{0.5f, 0.5f, 0.2f}, 0.3f}, true},
        {"too far above", {{0.5f, 0.5f, 0.4f}, 0.3f}, false},
        {"near a corner", {{1.2f, 1.2f, 0.0f}, 0.3f}, true},
        {"near an edge", {{0.5f, -0.2f, 0.1f}, 0.3f}, true},
        {"touching a corner only", {{1.0f, 1.5f, 0.0f}, 0.5f}, false},
        {"in the plane, outside", {{3.0f, 0.5f, 0.0f}, 0.5f}, false},
    };
    // The comparison with the radius is strict. The sphere near a corner is about 0.283 away with
    // radius 0.3 and meets it, while the one exactly 0.5 away with radius 0.5 does not.
    for (const auto &test_case : cases)
        EXPECT_EQ(square.IntersectsSphere(test_case.Sphere), test_case.Expected) << test_case.Name;
}

TEST(GeometricConvexPolygon, PlaneIsKeptOnceKnownAndFewCornersAreRefused)
{
    GEOMETRIC_CONVEX_POLYGON square = MakeSquare();
    EXPECT_FALSE(square.ItHasPlane);
    square.Plane = GEOMETRIC_PLANE({0.0f, 0.0f, 1.0f}, 5.0f);
    square.ItHasPlane = true;
    // The stale plane lies at z = 5: a sphere on the corners no longer reaches it.
    EXPECT_FALSE(square.IntersectsSphere(GEOMETRIC_SPHERE({0.5f, 0.5f, 0.0f}, 0.3f)));
    EXPECT_FALSE(square.IntersectsSegment({0.5f, 0.5f, -1.0f}, {0.5f, 0.5f, 1.0f}));
    // Clearing the flag makes the next query derive the plane from the corners again, which brings
    // the distance back to 0. Code that moves corners after a query must do the same.
    square.ItHasPlane = false;
    EXPECT_TRUE(square.IntersectsSphere(GEOMETRIC_SPHERE({0.5f, 0.5f, 0.0f}, 0.3f)));
    EXPECT_NEAR(square.Plane.OriginDistance, 0.0f, 1e-6f);
    // The distance is made wrong while the flag stays set, so the copy shows 5 only if it took
    // over the stored plane instead of working it out from the corners.
    square.Plane.OriginDistance = 5.0f;

    const GEOMETRIC_CONVEX_POLYGON copy(square);
    EXPECT_TRUE(copy.ItHasPlane);
    EXPECT_EQ(copy.Plane.OriginDistance, 5.0f);
    EXPECT_EQ(copy.PointTable.GetItemCount(), 4);

    // The collector is created before the refused calls, and each of the three must report one
    // abort diagnostic and return false. The polygon has two corners, which cannot define a plane,
    // so none may be marked as known afterwards.
    TEST_DIAGNOSTICS diagnostics;
    GEOMETRIC_CONVEX_POLYGON segment;
    segment.PointTable.AppendItem({0.0f, 0.0f, 0.0f}).AppendItem({1.0f, 0.0f, 0.0f});
    EXPECT_FALSE(segment.Contains({0.5f, 0.0f, 0.0f}));
    EXPECT_FALSE(segment.IntersectsSegment({0.5f, 0.0f, -1.0f}, {0.5f, 0.0f, 1.0f}));
    EXPECT_FALSE(segment.IntersectsSphere(GEOMETRIC_SPHERE({0.5f, 0.0f, 0.0f}, 1.0f)));
    EXPECT_FALSE(segment.ItHasPlane);
    EXPECT_EQ(diagnostics.GetCount(DIAGNOSTIC_KIND::Abort), 3);

    GEOMETRIC_POLYLINE line;
    line.PointTable.AppendItem({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(line.PointTable.GetItemCount(), 1);
}
