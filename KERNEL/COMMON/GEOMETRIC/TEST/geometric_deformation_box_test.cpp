/*
 * Exercises a box whose eight corners can be moved, mapping unit coordinates into the deformed
 * shape and locating points back in it. The tests start with a straight box, where results follow
 * from plain interpolation, then cover the corner formed by two rays and a box with leaning edges,
 * whose sides bend. Drawing is checked through a renderer that records strokes instead of showing
 * them. Corners are numbered by bits throughout: bit 0 selects x, bit 1 y and bit 2 the top.
 */
#include "KERNEL/COMMON/DEBUG/debug_renderer.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_corner_of_rays.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_deformation_box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Compares each component on its own with an absolute tolerance, so a failure names the axis that
// is off.
void ExpectNear(const MATH_VECTOR_3 &actual, const MATH_VECTOR_3 &expected, REAL32 tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

// The eight corners of an axis-aligned box, bottoms first, corners in the order of the lattice.
void GetBoxCorners(MATH_VECTOR_3 corner_array[8], const GEOMETRIC_BOX &box)
{
    // Index 5, binary 101, gives maximum x, minimum y and maximum z, which is the top corner above
    // corner 1.
    for (INT32 index = 0; index < 8; ++index)
        corner_array[index] = {(index & 1) ? box.Maximum.X : box.Minimum.X,
                               (index & 2) ? box.Maximum.Y : box.Minimum.Y,
                               (index & 4) ? box.Maximum.Z : box.Minimum.Z};
}

// The extents 2, 4 and 8 differ, so a mix-up of axes changes the results.
const GEOMETRIC_BOX TEST_BOX{{1.0f, 2.0f, 3.0f}, {3.0f, 6.0f, 11.0f}};

// Records the colour and the strips and lines drawn.
class RECORDING_RENDERER : public DEBUG_RENDERER
{
public:
    // Holds the colour that was current when the stroke was drawn, so later colour changes do not
    // affect it.
    struct STROKE
    {
        MATH_VECTOR_3 Color;
        std::vector<MATH_VECTOR_3> PointArray;
    };
    // Strokes are expected to be opaque; alpha is checked here and not recorded.
    void SetColor(REAL32 red, REAL32 green, REAL32 blue, REAL32 alpha) override
    {
        Color = {red, green, blue};
        EXPECT_EQ(alpha, 1.0f);
    }
    void DrawLineStrip(const MATH_VECTOR_3 *point_array, INT32 point_count) override
    {
        // The points are copied, so the record stays valid after the caller's array is gone.
        StripArray.push_back({Color, std::vector<MATH_VECTOR_3>(point_array, point_array + point_count)});
    }
    void DrawLine(const MATH_VECTOR_3 &from, const MATH_VECTOR_3 &to) override
    {
        LineArray.push_back({Color, {from, to}});
    }
    // The current colour, set by SetColor and stamped on each stroke that follows.
    MATH_VECTOR_3 Color;
    std::vector<STROKE> StripArray;
    std::vector<STROKE> LineArray;
};
} // namespace

TEST(GeometricDeformationBox, StraightBoxMapsCoordinatesIntoTheBox)
{
    GEOMETRIC_DEFORMATION_BOX deformation_box;
    MATH_VECTOR_3 corner_array[8];
    GetBoxCorners(corner_array, TEST_BOX);
    EXPECT_TRUE(deformation_box.SetFromCorners(corner_array));
    EXPECT_TRUE(deformation_box.ItIsStraight);
    for (INT32 index = 0; index < 4; ++index)
    {
        ExpectNear(deformation_box.GetBottomCorner(index), corner_array[index]);
        ExpectNear(deformation_box.GetTopCorner(index), corner_array[index + 4]);
    }
    const MATH_VECTOR_3 extent = TEST_BOX.Maximum - TEST_BOX.Minimum;
    const MATH_VECTOR_3 coordinate_array[] = {
        {0, 0, 0}, {1, 1, 1}, {0.25f, 0.5f, 0.75f}, {1, 0, 0.5f}, {0.1f, 0.9f, 0.3f}};
    // With a minimum of (1, 2, 3), coordinates (0.25, 0.5, 0.75) must land on (1.5, 4, 9).
    for (const MATH_VECTOR_3 &coordinates : coordinate_array)
    {
        MATH_VECTOR_3 deformed;
        deformation_box.DeformPoints(&deformed, &coordinates, 1);
        ExpectNear(deformed,
                   TEST_BOX.Minimum + MATH_VECTOR_3(coordinates.X * extent.X, coordinates.Y * extent.Y,
                                                    coordinates.Z * extent.Z));
    }
    // Points of the same box come back unchanged, their normals unit and unchanged.
    const MATH_VECTOR_3 point_array[2] = {{2.0f, 3.0f, 4.0f}, {1.5f, 5.0f, 10.0f}};
    const MATH_VECTOR_3 normal_array[2] = {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}};
    MATH_VECTOR_3 out_point_array[2];
    MATH_VECTOR_3 out_normal_array[2];
    // The last argument is the box the points are given in. Using the box that also supplied the
    // corners makes the whole mapping an identity.
    deformation_box.Deform(out_point_array, out_normal_array, normal_array, point_array, 2, TEST_BOX);
    for (INT32 index = 0; index < 2; ++index)
    {
        ExpectNear(out_point_array[index], point_array[index]);
        ExpectNear(out_normal_array[index], normal_array[index], 1e-3f);
    }
}

TEST(GeometricDeformationBox, LocatePointOnASideGivesZeroDistance)
{
    GEOMETRIC_DEFORMATION_BOX deformation_box;
    MATH_VECTOR_3 corner_array[8];
    GetBoxCorners(corner_array, TEST_BOX);
    deformation_box.SetFromCorners(corner_array);
    struct CASE
    {
        MATH_VECTOR_3 Point;
        INT32 SideIndex;
        REAL32 Coordinate;
        INT32 Axis;
    };
    // Sides 0 and 1 are the minimum and maximum x faces, sides 2 and 3 those of y. Each point lies
    // on one face, so its distance to that side is 0 and its coordinate on that axis is 0 or 1.
    const CASE case_array[] = {{{1.0f, 4.0f, 7.0f}, 0, 0.0f, 0},
                               {{3.0f, 4.0f, 7.0f}, 1, 1.0f, 0},
                               {{2.0f, 2.0f, 7.0f}, 2, 0.0f, 1},
                               {{2.0f, 6.0f, 5.0f}, 3, 1.0f, 1}};
    for (const CASE &test_case : case_array)
    {
        GEOMETRIC_DEFORMATION_BOX_LOCATION location;
        ASSERT_TRUE(deformation_box.LocatePoint(location, test_case.Point)) << test_case.SideIndex;
        EXPECT_NEAR(location.SideDistanceArray[test_case.SideIndex], 0.0f, 1e-5f);
        // Axis 0 reads X and axis 1 reads Y.
        EXPECT_NEAR((&location.Coordinates.X)[test_case.Axis], test_case.Coordinate, 1e-5f);
        EXPECT_NEAR(location.Height, 8.0f, 1e-4f);
        // Height 7 in a box from 3 to 11 gives 0.5, and height 5 gives 0.25.
        EXPECT_NEAR(location.Coordinates.Z, (test_case.Point.Z - 3.0f) / 8.0f, 1e-5f);
        ExpectNear(location.Point, test_case.Point);
    }
    GEOMETRIC_DEFORMATION_BOX_LOCATION location;
    // A point outside makes the call return false, yet the side distances are filled in; the
    // negative one marks the side that was crossed.
    EXPECT_FALSE(deformation_box.LocatePoint(location, {0.5f, 4.0f, 7.0f}));
    EXPECT_LT(location.SideDistanceArray[0], 0.0f);
}

TEST(GeometricDeformationBox, NormalizePointsOnAFlatAxisKeepsThePlainOffset)
{
    const GEOMETRIC_BOX flat_box{{1.0f, 2.0f, 3.0f}, {5.0f, 2.0f, 7.0f}};
    const MATH_VECTOR_3 point(3.0f, 4.5f, 4.0f);
    MATH_VECTOR_3 normalized;
    // X and z are scaled by their extent of 4, giving 0.5 and 0.25. The y extent is 0, so its
    // offset 4.5 - 2 = 2.5 is kept undivided instead of dividing by zero.
    GEOMETRIC_DEFORMATION_BOX::NormalizePoints(&normalized, &point, 1, flat_box);
    EXPECT_EQ(normalized, MATH_VECTOR_3(0.5f, 2.5f, 0.25f));
}

TEST(GeometricDeformationBox, CornerOfRays)
{
    const REAL32 root_half = std::sqrt(0.5f);
    struct CASE
    {
        const char *Name;
        GEOMETRIC_BOUNDED_RAY First;
        GEOMETRIC_BOUNDED_RAY Second;
        INT32 Case;
        REAL32 ApexAngle;
        REAL32 FirstDistance;
        REAL32 SecondDistance;
    };
    // Case 1 has no usable apex, because the rays are parallel or start at the same point: the
    // angle is 0 and the distances are the rays' own lengths. Case 2 means the lines meet ahead of
    // the origins, case 0 behind them, and the distances then run from each origin to the apex,
    // even beyond the ray's length. In the uneven case the first ray needs 4 units to reach x = 2,
    // where z is sqrt(12).
    const CASE case_array[] = {
        {"parallel", {{0, 0, 1}, {0, 0, 1}, 2.0f}, {{2, 0, 1}, {0, 0, 1}, 3.0f}, 1, 0.0f, 2.0f, 3.0f},
        {"same end",
         {{0, 0, 1}, {root_half, 0, root_half}, 2.0f},
         {{0, 0, 1}, {0, 0, 1}, 3.0f},
         1,
         0.0f,
         2.0f,
         3.0f},
        {"meeting above",
         {{0, 0, 0}, {root_half, 0, root_half}, 1.0f},
         {{2, 0, 0}, {-root_half, 0, root_half}, 1.0f},
         2,
         1.5707964f,
         std::sqrt(2.0f),
         std::sqrt(2.0f)},
        {"meeting below",
         {{0, 0, 0}, {-root_half, 0, root_half}, 1.0f},
         {{2, 0, 0}, {root_half, 0, root_half}, 1.0f},
         0,
         1.5707964f,
         std::sqrt(2.0f),
         std::sqrt(2.0f)},
        // A 30-60-90 triangle on the chord of length 2: sides 2·sin(60°) and 2·sin(30°).
        {"uneven",
         {{0, 0, 0}, {0.5f, 0, std::sqrt(0.75f)}, 1.0f},
         {{2, 0, 0}, {0, 0, 1}, 1.0f},
         2,
         0.5235988f,
         4.0f,
         std::sqrt(12.0f)},
    };
    for (const CASE &test_case : case_array)
    {
        GEOMETRIC_RAY_CORNER corner;
        SetCornerOfRays(corner, test_case.First, test_case.Second);
        EXPECT_EQ(corner.Case, test_case.Case) << test_case.Name;
        EXPECT_NEAR(corner.ApexAngle, test_case.ApexAngle, 1e-5f) << test_case.Name;
        EXPECT_NEAR(corner.FirstDistance, test_case.FirstDistance, 1e-4f) << test_case.Name;
        EXPECT_NEAR(corner.SecondDistance, test_case.SecondDistance, 1e-4f) << test_case.Name;
    }
}

TEST(GeometricDeformationBox, BentBoxKeepsItsCorners)
{
    // Edges leaning outwards: every side bends, the lattice still passes through the corners.
    const MATH_VECTOR_3 bottom_array[4] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {2, 2, 0}};
    MATH_VECTOR_3 top_array[4];
    MATH_VECTOR_3 direction_array[4];
    REAL32 length_array[4];
    for (INT32 index = 0; index < 4; ++index)
    {
        // Each top corner moves away from the centre, so corner 3 goes from (2, 2, 0) to (2.5,
        // 2.25, 3).
        const MATH_VECTOR_3 lean((index & 1) ? 0.5f : -0.5f, (index & 2) ? 0.25f : -0.25f, 0.0f);
        top_array[index] = bottom_array[index] + lean + MATH_VECTOR_3(0, 0, 3);
        (top_array[index] - bottom_array[index])
            .GetLengthAndDirection(length_array[index], direction_array[index], 1e-6f);
    }
    GEOMETRIC_DEFORMATION_BOX deformation_box;
    EXPECT_TRUE(GEOMETRIC_DEFORMATION_BOX::HasDistinctCorners(top_array));
    EXPECT_TRUE(GEOMETRIC_DEFORMATION_BOX::HasUpwardEdges(direction_array, top_array));
    EXPECT_TRUE(GEOMETRIC_DEFORMATION_BOX::HasPositiveLengths(length_array));
    // The bottom corners are not passed; they must be recovered from the tops by going back along
    // each edge. The result is false although the three checks above hold, and the box is still
    // usable afterwards.
    EXPECT_FALSE(deformation_box.SetFromEdges(top_array, direction_array, length_array));
    for (INT32 side = 0; side < 4; ++side)
        EXPECT_EQ(deformation_box.SideArray[side].Case, 0) << side;
    for (INT32 index = 0; index < 8; ++index)
    {
        // Index 6, binary 110, gives coordinates (0, 1, 1) and must return top corner 2.
        const MATH_VECTOR_3 coordinates(REAL32(index & 1), REAL32((index >> 1) & 1), REAL32(index >> 2));
        MATH_VECTOR_3 deformed;
        deformation_box.DeformPoints(&deformed, &coordinates, 1);
        ExpectNear(deformed, index < 4 ? bottom_array[index] : top_array[index - 4], 1e-4f);
    }
    // The middle of a bent side bulges outwards beyond the straight chord.
    const MATH_VECTOR_3 middle(0.5f, 0.0f, 0.5f);
    MATH_VECTOR_3 deformed;
    deformation_box.DeformPoints(&deformed, &middle, 1);
    // The four corners of this side have heights 0, 0, 3 and 3, so flat interpolation would give
    // exactly 1.5; anything above that comes from the bend.
    EXPECT_GT(deformed.Z, 1.5f);
}

TEST(GeometricDeformationBox, DrawingUsesTenPointsPerSide)
{
    GEOMETRIC_DEFORMATION_BOX deformation_box;
    MATH_VECTOR_3 corner_array[8];
    // An edge of 9 puts the ten points of a strip on whole numbers.
    GetBoxCorners(corner_array, GEOMETRIC_BOX({0, 0, 0}, {9, 9, 9}));
    deformation_box.SetFromCorners(corner_array);
    const MATH_VECTOR_3 dim(0.3f, 0.3f, 0.0f);
    const MATH_VECTOR_3 bright(1.0f, 1.0f, 0.0f);

    RECORDING_RENDERER renderer;
    deformation_box.Draw(renderer);
    // The single lines are the four upright edges, each from a bottom corner to the top corner
    // above it.
    ASSERT_EQ(renderer.LineArray.size(), 4u);
    for (INT32 index = 0; index < 4; ++index)
    {
        EXPECT_EQ(renderer.LineArray[size_t(index)].Color, dim);
        ExpectNear(renderer.LineArray[size_t(index)].PointArray[0], corner_array[index]);
        ExpectNear(renderer.LineArray[size_t(index)].PointArray[1], corner_array[index + 4]);
    }
    ASSERT_EQ(renderer.StripArray.size(), 8u);
    for (size_t index = 0; index < 8; ++index)
    {
        // The bottom outline comes first in the dim colour, then the top outline in the bright
        // one.
        EXPECT_EQ(renderer.StripArray[index].Color, index < 4 ? dim : bright) << index;
        ASSERT_EQ(renderer.StripArray[index].PointArray.size(), 10u);
    }
    // The first side runs from corner 0 to corner 1 at w = 0, point k at k/9 of the way.
    for (INT32 step = 0; step < 10; ++step)
        ExpectNear(renderer.StripArray[0].PointArray[size_t(step)], {REAL32(step), 0.0f, 0.0f}, 1e-4f);
    // The top's third side runs from corner 2 to corner 0.
    ExpectNear(renderer.StripArray[6].PointArray[1], {0.0f, 8.0f, 9.0f}, 1e-4f);

    // A fresh recorder keeps the strokes of Draw out of the counts below.
    RECORDING_RENDERER top_renderer;
    deformation_box.DrawTop(top_renderer);
    // Six strips join every pair of top corners, and one more strip follows them.
    ASSERT_EQ(top_renderer.StripArray.size(), 7u);
    // Pairs (0,1) (0,2) (0,3) (1,2) (1,3) (2,3): the diagonals are dim.
    const bool it_is_side[6] = {true, true, false, false, true, true};
    for (size_t index = 0; index < 6; ++index)
        EXPECT_EQ(top_renderer.StripArray[index].Color, it_is_side[index] ? bright : dim) << index;
    ASSERT_EQ(top_renderer.LineArray.size(), 4u);
    // The line at corner 3 ends one unit above the top, whose height is 9.
    ExpectNear(top_renderer.LineArray[3].PointArray[1], {9.0f, 9.0f, 10.0f});
    EXPECT_EQ(top_renderer.StripArray[6].Color, bright);
    // On a top of size 9 this point has the coordinates (0.02, 0.05, 1), since 0.18 / 9 = 0.02 and
    // 0.45 / 9 = 0.05.
    ExpectNear(top_renderer.StripArray[6].PointArray[1], {0.18f, 0.45f, 9.0f}, 1e-4f);
}
