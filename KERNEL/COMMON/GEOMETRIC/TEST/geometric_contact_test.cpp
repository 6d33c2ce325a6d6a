/*
 * Checks contact queries between spheres, planes and oriented boxes against results worked out by
 * hand. Each query returns a penetration depth, or a contact count for box against plane, and
 * writes the contact point and normal through reference arguments. A depth of -1 means no contact,
 * while 0 is a valid touching contact. Some tests reuse the same output variables across calls, so
 * what a rejected query leaves in them matters to the checks that follow.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_contact.h"
#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"
#include "KERNEL/COMMON/MATH/math_rotation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
void ExpectNear(const MATH_VECTOR_3 &actual, const MATH_VECTOR_3 &expected, REAL32 tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

// Builds the pose matrix whose translation is the box centre; the half extents are passed to the
// queries separately.
MATH_MATRIX_4X4 MakeBox(const MATH_VECTOR_3 &center, const MATH_ROTATION &rotation)
{
    MATH_MATRIX_4X4 box;
    box.SetFromPose(center, rotation);
    return box;
}
} // namespace

TEST(GeometricContact, SphereAgainstSphere)
{
    MATH_VECTOR_3 point, normal;
    // Coincident centres give no direction for a normal, so the result is -1 despite the full
    // overlap.
    EXPECT_EQ(GetSphereSphereContact(point, normal, {1.0f, 1.0f, 1.0f}, 2.0f, {1.0f, 1.0f, 1.0f}, 3.0f),
              -1.0f);
    EXPECT_EQ(GetSphereSphereContact(point, normal, {5.0f, 0.0f, 0.0f}, 1.0f, {0.0f, 0.0f, 0.0f}, 1.0f),
              -1.0f);
    // The rejected call still wrote the normal: it holds the raw centre difference, not a unit
    // vector, so it has meaning only when the depth is not negative.
    EXPECT_EQ(normal, MATH_VECTOR_3(5.0f, 0.0f, 0.0f));
    // Centres 3 apart with radii adding up to 4 overlap by 1. The overlap spans x = 1 to 2, and
    // the contact point is its middle, 1.5.
    EXPECT_FLOAT_EQ(GetSphereSphereContact(point, normal, {3.0f, 0.0f, 0.0f}, 2.0f, {0.0f, 0.0f, 0.0f}, 2.0f),
                    1.0f);
    EXPECT_EQ(normal, MATH_VECTOR_3::XAxis);
    ExpectNear(point, {1.5f, 0.0f, 0.0f});
}

TEST(GeometricContact, SphereRestingOnTheGround)
{
    // The plane normal points down into the ground, and the contact normal comes back reversed,
    // pointing up at the sphere. Raising the centre from 0.5 to 0.6 leaves a gap of 0.1 and turns
    // the touching depth 0 into -1.
    MATH_VECTOR_3 point, normal;
    const REAL32 depth =
        GetSpherePlaneContact(point, normal, {1.0f, 2.0f, 0.5f}, 0.5f, {0.0f, 0.0f, -1.0f}, 0.0f);
    EXPECT_EQ(depth, 0.0f);
    EXPECT_EQ(point, MATH_VECTOR_3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(normal, MATH_VECTOR_3::ZAxis);
    EXPECT_EQ(GetSpherePlaneContact(point, normal, {1.0f, 2.0f, 0.6f}, 0.5f, {0.0f, 0.0f, -1.0f}, 0.0f),
              -1.0f);
}

TEST(GeometricContact, BoxRestingOnTheGroundGivesItsLowerCorners)
{
    REAL32 depths[8];
    MATH_VECTOR_3 points[8];
    MATH_VECTOR_3 normal;
    const MATH_MATRIX_4X4 box = MakeBox({0.0f, 0.0f, 1.0f}, MATH_ROTATION::Identity);
    const INT32 count =
        GetBoxPlaneContacts(depths, points, normal, box, {2.0f, 3.0f, 1.0f}, {0.0f, 0.0f, -1.0f}, 0.0f);
    ASSERT_EQ(count, 4);
    // Corners come with x changing fastest, then y; all four lie exactly on the plane and still
    // count.
    const MATH_VECTOR_3 expected[4] = {
        {-2.0f, -3.0f, 0.0f}, {2.0f, -3.0f, 0.0f}, {-2.0f, 3.0f, 0.0f}, {2.0f, 3.0f, 0.0f}};
    for (INT32 index = 0; index < 4; ++index)
    {
        EXPECT_EQ(depths[index], 0.0f);
        EXPECT_EQ(points[index], expected[index]);
    }
    EXPECT_EQ(normal, MATH_VECTOR_3::ZAxis);
    // A marker value: with the lowest corners at z = 4 there is no contact, and the normal must
    // stay untouched.
    normal = MATH_VECTOR_3::XAxis;
    EXPECT_EQ(GetBoxPlaneContacts(depths, points, normal,
                                  MakeBox({0.0f, 0.0f, 5.0f}, MATH_ROTATION::Identity), {1.0f, 1.0f, 1.0f},
                                  {0.0f, 0.0f, -1.0f}, 0.0f),
              0);
    EXPECT_EQ(normal, MATH_VECTOR_3::XAxis);
}

TEST(GeometricContact, SphereAgainstOrientedBox)
{
    MATH_ROTATION rotation;
    rotation.SetZRotation(0.5f);
    const MATH_MATRIX_4X4 box = MakeBox({1.0f, 2.0f, 3.0f}, rotation);
    const MATH_VECTOR_3 half_extents(1.0f, 2.0f, 3.0f);
    // The first two matrix rows are the box's local x and y axes in world space, used to place
    // spheres relative to the turned box.
    const MATH_VECTOR_3 x_axis(box.Element[0][0], box.Element[0][1], box.Element[0][2]);
    const MATH_VECTOR_3 y_axis(box.Element[1][0], box.Element[1][1], box.Element[1][2]);
    const MATH_VECTOR_3 center(1.0f, 2.0f, 3.0f);
    MATH_VECTOR_3 point, normal;

    // Deep inside with x and y inside: the Z face, however deep.
    EXPECT_FLOAT_EQ(GetSphereBoxContact(point, normal, center + MATH_VECTOR_3(0.0f, 0.0f, -0.5f), 1.0f, box,
                                        half_extents),
                    1.0f + 2.5f);
    ExpectNear(normal, {0.0f, 0.0f, -1.0f});

    // Beyond the edge along Z, diagonally: the normal runs out of the edge.
    const MATH_VECTOR_3 edge_point = center + x_axis * 1.3f + y_axis * 2.4f;
    // The centre lies 0.3 and 0.4 beyond the two faces, so 0.5 from the edge: depth 1 - 0.5,
    // normal (0.6, 0.8) in box axes. The point is the middle of the overlap along that normal.
    const REAL32 depth = GetSphereBoxContact(point, normal, edge_point, 1.0f, box, half_extents);
    EXPECT_NEAR(depth, 0.5f, 1e-5f);
    ExpectNear(normal, x_axis * 0.6f + y_axis * 0.8f);
    ExpectNear(point, edge_point + normal * (depth / 2.0f - 1.0f));

    EXPECT_EQ(GetSphereBoxContact(point, normal, center + x_axis * 3.0f, 1.0f, box, half_extents), -1.0f);
    // Each axis exceeds its face by 0.8, less than the radius, but the distance to the edge is
    // about 1.13, so testing axes one by one would wrongly report a contact.
    EXPECT_EQ(
        GetSphereBoxContact(point, normal, center + x_axis * 1.8f + y_axis * 2.8f, 1.0f, box, half_extents),
        -1.0f);

    // Exactly on an edge and on a corner: a finite face normal and the depth of the radius.
    const MATH_MATRIX_4X4 plain_box = MakeBox(MATH_VECTOR_3::Zero, MATH_ROTATION::Identity);
    // The distance to the surface is zero here, so no direction can be derived from it. On these
    // ties the x face is chosen, with the sign of the side the centre is on.
    EXPECT_EQ(GetSphereBoxContact(point, normal, {1.0f, 2.0f, 0.0f}, 1.0f, plain_box, half_extents), 1.0f);
    EXPECT_EQ(normal, MATH_VECTOR_3::XAxis);
    EXPECT_EQ(GetSphereBoxContact(point, normal, {-1.0f, 0.0f, -3.0f}, 1.0f, plain_box, half_extents), 1.0f);
    EXPECT_EQ(normal, MATH_VECTOR_3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(GetSphereBoxContact(point, normal, {1.0f, 2.0f, 3.0f}, 1.0f, plain_box, half_extents), 1.0f);
    EXPECT_EQ(normal, MATH_VECTOR_3::XAxis);
    EXPECT_TRUE(std::isfinite(point.X) && std::isfinite(point.Y) && std::isfinite(point.Z));
}
