/*
 * Checks spheres, cones, planes, rays and triangles against results worked out by hand. Each test
 * builds its own shapes, changes them through their methods and compares their public fields, so
 * no state passes from one test to the next. Results that go through rotation or trigonometry are
 * given a tolerance, while a copied value is compared exactly.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_cone.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_plane.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_ray.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_sphere.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_triangle.h"
#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"
#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The tolerance is absolute and holds for each component on its own, so a failure shows which axis
// is off.
void ExpectNear(const MATH_VECTOR_3 &actual, const MATH_VECTOR_3 &expected, REAL32 tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}
} // namespace

TEST(GeometricSphere, AddPointGrowsOnlyWhenOutside)
{
    GEOMETRIC_SPHERE sphere;
    // Emptiness is a flag of its own: a sphere around one point also has radius 0 but is not
    // empty.
    EXPECT_TRUE(sphere.ItIsEmpty);
    EXPECT_EQ(sphere.Radius, 0.0f);
    sphere.AddPoint({1.0f, 2.0f, 3.0f});
    EXPECT_FALSE(sphere.ItIsEmpty);
    EXPECT_EQ(sphere.Center, MATH_VECTOR_3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(sphere.Radius, 0.0f);

    sphere = GEOMETRIC_SPHERE({0.0f, 0.0f, 0.0f}, 2.0f);
    // The point lies at distance 2, right on the surface, and does not count as outside.
    sphere.AddPoint({0.0f, 2.0f, 0.0f});
    EXPECT_EQ(sphere.Center, MATH_VECTOR_3::Zero);
    EXPECT_EQ(sphere.Radius, 2.0f);
    // The far side at x = -2 is kept: from -2 to 6 the diameter is 8, so the radius is 4 and the
    // centre x = 2.
    sphere.AddPoint({6.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(sphere.Radius, 4.0f);
    ExpectNear(sphere.Center, {2.0f, 0.0f, 0.0f});
}

TEST(GeometricSphere, AddSphereKeepsContainedAndCopiesEnclosing)
{
    const GEOMETRIC_SPHERE big({0.0f, 0.0f, 0.0f}, 5.0f);
    const GEOMETRIC_SPHERE inside({1.0f, 0.0f, 0.0f}, 1.0f);
    GEOMETRIC_SPHERE sphere = big;
    sphere.AddSphere(inside);
    EXPECT_EQ(sphere.Center, big.Center);
    EXPECT_EQ(sphere.Radius, 5.0f);
    sphere = inside;
    sphere.AddSphere(big);
    EXPECT_EQ(sphere.Center, big.Center);
    EXPECT_EQ(sphere.Radius, 5.0f);
    sphere.AddSphere(sphere);
    EXPECT_EQ(sphere.Radius, 5.0f);
    sphere.AddSphere(GEOMETRIC_SPHERE());
    EXPECT_EQ(sphere.Radius, 5.0f);

    sphere = GEOMETRIC_SPHERE({0.0f, 0.0f, 0.0f}, 1.0f);
    // The union spans x = -1 to 12, a length of 13: radius 6.5, centre 5.5.
    sphere.AddSphere(GEOMETRIC_SPHERE({10.0f, 0.0f, 0.0f}, 2.0f));
    EXPECT_FLOAT_EQ(sphere.Radius, 6.5f);
    ExpectNear(sphere.Center, {5.5f, 0.0f, 0.0f});

    GEOMETRIC_SPHERE empty;
    empty.AddSphere(inside);
    EXPECT_FALSE(empty.ItIsEmpty);
    EXPECT_EQ(empty.Center, inside.Center);
}

TEST(GeometricSphere, TransformedSphere)
{
    MATH_MATRIX_4X4 matrix;
    MATH_ROTATION rotation;
    rotation.SetFromEuler(0.3f, 0.2f, 0.1f);
    matrix.Compose({1.0f, 2.0f, 3.0f}, rotation, {2.0f, 2.0f, 2.0f});
    GEOMETRIC_SPHERE sphere;
    // The result is true when the sphere comes out empty, as with the zero scale below. Here 1.5
    // scaled by 2 gives radius 3.
    EXPECT_FALSE(sphere.SetTransformed(GEOMETRIC_SPHERE({0.0f, 0.0f, 0.0f}, 1.5f), matrix));
    EXPECT_NEAR(sphere.Radius, 3.0f, 1e-5f);
    ExpectNear(sphere.Center, {1.0f, 2.0f, 3.0f});
    matrix.SetScale({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(sphere.SetTransformed(GEOMETRIC_SPHERE({1.0f, 1.0f, 1.0f}, 1.5f), matrix));
    EXPECT_TRUE(sphere.ItIsEmpty);
}

TEST(GeometricCone, DefaultsAngleAndSphereTest)
{
    GEOMETRIC_CONE cone;
    EXPECT_EQ(cone.Axis, MATH_VECTOR_3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(cone.AngleCosinus, 0.0f);
    // The angle is the full opening, so the sine and cosine are those of its half, 45°.
    cone.SetAngle(MATH_HALF_PI);
    EXPECT_FLOAT_EQ(cone.AngleSinus, 0.70710677f);
    EXPECT_FLOAT_EQ(cone.AngleCosinus, 0.70710677f);

    const struct
    {
        const char *Name;
        GEOMETRIC_SPHERE Sphere;
        bool Result;
    } cases[] = {{"on the axis", {{0.0f, 0.0f, -5.0f}, 0.5f}, true},
                 {"beside the cone", {{10.0f, 0.0f, -5.0f}, 1.0f}, false},
                 {"touching the side", {{6.0f, 0.0f, -5.0f}, 1.0f}, true},
                 {"behind the apex, far", {{0.0f, 0.0f, 3.0f}, 1.0f}, false},
                 {"behind the apex, around it", {{0.0f, 0.0f, 0.5f}, 1.0f}, true}};
    // At depth 5 the side stands at x = 5. A centre at x = 6 is 0.707 away from it, within the
    // radius of 1; at x = 10 the gap is 3.5.
    for (const auto &row : cases)
        EXPECT_EQ(cone.IntersectsSphere(row.Sphere), row.Result) << row.Name;
}

TEST(GeometricPlane, FromPointsAndConeInFront)
{
    GEOMETRIC_PLANE plane;
    plane.SetFromPoints({0.0f, 0.0f, 2.0f}, {5.0f, 0.0f, 2.0f}, {0.0f, 3.0f, 2.0f});
    EXPECT_EQ(plane.Normal, MATH_VECTOR_3::ZAxis);
    EXPECT_EQ(plane.OriginDistance, 2.0f);
    // Points on one line give no direction for a normal, and a zero vector is expected for it.
    plane.SetFromPoints({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {3.0f, 3.0f, 3.0f});
    EXPECT_EQ(plane.Normal, MATH_VECTOR_3::Zero);

    const GEOMETRIC_PLANE ground({0.0f, 1.0f, 0.0f}, 0.0f);
    GEOMETRIC_CONE cone;
    cone.SetAngle(MATH_HALF_PI);
    cone.Position = {0.0f, 1.0f, 0.0f};
    EXPECT_TRUE(ground.IsConePartlyInFront(cone, 10.0f));
    cone.Position = {0.0f, -1.0f, 0.0f};
    cone.Axis = {1.0f, 0.0f, 0.0f};
    // The rim point leans towards the plane's normal: a tall enough cone reaches the front.
    EXPECT_TRUE(ground.IsConePartlyInFront(cone, 2.0f));
    // At 45° the rim is as wide as the cone is tall: from y = -1 it rises to -0.5 at height 0.5,
    // but to 1 at height 2.
    EXPECT_FALSE(ground.IsConePartlyInFront(cone, 0.5f));
    cone.Axis = {0.0f, -1.0f, 0.0f};
    EXPECT_FALSE(ground.IsConePartlyInFront(cone, 10.0f));
}

TEST(GeometricRay, DistanceAlongTheAxis)
{
    const GEOMETRIC_RAY ray = {{1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f}};
    // The signed projection of the centre on the axis, -2 - 1 = -3; the radius does not count.
    EXPECT_EQ(ray.GetDistance(GEOMETRIC_SPHERE({5.0f, -2.0f, 0.0f}, 1.0f)), -3.0f);
}

TEST(GeometricTriangle, Operations)
{
    const GEOMETRIC_TRIANGLE triangle = {{{0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 0.0f}}};
    ExpectNear(triangle.GetCenter(), {1.0f, 1.0f, 0.0f});
    EXPECT_EQ(triangle.GetNormal(), MATH_VECTOR_3(0.0f, 0.0f, 9.0f));
    EXPECT_EQ(triangle.GetUnitNormal(), MATH_VECTOR_3::ZAxis);
    EXPECT_FALSE(triangle.IsDegenerate());
    const GEOMETRIC_TRIANGLE collinear = {{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f}}};
    // Three distinct points on one line do not count as degenerate, though their unit normal is
    // zero; two equal points do, as shown below.
    EXPECT_FALSE(collinear.IsDegenerate());
    EXPECT_EQ(collinear.GetUnitNormal(), MATH_VECTOR_3::Zero);
    const GEOMETRIC_TRIANGLE doubled = {{{1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}};
    EXPECT_TRUE(doubled.IsDegenerate());

    INT32 nearest = -1;
    // Weight 0.8 goes to point 1 and 0.1 to point 2: 0.8 × 3 = 2.4 and 0.1 × 3 = 0.3. With true
    // the weights change places, while the index still follows the first weight.
    EXPECT_EQ(triangle.GetPointAt(0.8f, 0.1f, false, &nearest), MATH_VECTOR_3(2.4f, 0.3f, 0.0f));
    EXPECT_EQ(nearest, 1);
    EXPECT_EQ(triangle.GetPointAt(0.8f, 0.1f, true, &nearest), MATH_VECTOR_3(0.3f, 2.4f, 0.0f));
    EXPECT_EQ(nearest, 1);
    // The remaining weight, 1 - 0.1 - 0.1 = 0.8, belongs to point 0.
    triangle.GetPointAt(0.1f, 0.1f, false, &nearest);
    EXPECT_EQ(nearest, 0);
    // Equally near to p0 and pA: the lower index wins.
    triangle.GetPointAt(0.5f, 0.0f, false, &nearest);
    EXPECT_EQ(nearest, 0);
}
