/*
 * Checks the 4x4 and 3x3 matrix types by what they do to points: matrices are built from poses,
 * rotations, scales, look-at views and projections, then applied through TransformPoint or
 * compared with a known matrix. Points are row vectors, so translation sits in the last row and
 * the left factor of a product acts first. memcmp and a tolerance of 0 mark results that must be
 * exact, while a small tolerance marks those that go through rounding arithmetic. The tests share
 * no state and can run in any order.
 */
#include "KERNEL/COMMON/MATH/TEST/math_test_support.h"
#include "KERNEL/COMMON/MATH/math_euler.h"
#include "KERNEL/COMMON/MATH/math_pose.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"

#include <cmath>
#include <cstring>

namespace
{
// Wraps SetFromEuler so that a rotation can be written inside an argument list.
MATH_ROTATION MakeEuler(REAL32 x, REAL32 y, REAL32 z)
{
    MATH_ROTATION rotation;
    rotation.SetFromEuler(x, y, z);
    return rotation;
}

// The last column is not (0, 0, 0, 1), so an inverse that took the matrix for an affine one would
// fail. The large diagonal keeps it well away from singular.
MATH_MATRIX_4X4 MakeGeneralMatrix()
{
    return {{{2.0f, 0.5f, -1.0f, 0.1f},
             {0.3f, 1.5f, 0.2f, -0.2f},
             {-0.4f, 0.7f, 3.0f, 0.3f},
             {1.0f, -2.0f, 0.5f, 1.2f}}};
}
} // namespace

// A quarter turn about Z takes +X to +Y, so the X axis becomes (0, 1, 0) and then (1, 3, 3) once
// the position is added. Turning after moving would give another point.
TEST(MathMatrix, PoseMatrixTransformsPoints)
{
    MATH_MATRIX_4X4 matrix;
    matrix.SetFromPose({1.0f, 2.0f, 3.0f}, MATH_ROTATION::Identity);
    ExpectNear(TransformPoint(matrix, MATH_VECTOR_3::Zero), {1.0f, 2.0f, 3.0f});
    MATH_ROTATION about_z;
    about_z.SetZRotation(MATH_HALF_PI);
    matrix.SetFromPose({1.0f, 2.0f, 3.0f}, about_z);
    ExpectNear(TransformPoint(matrix, MATH_VECTOR_3::XAxis), {1.0f, 3.0f, 3.0f});
    // These two elements belong to the last column, which a pose leaves at 0, 0, 0, 1. A
    // translation stored in that column would put 1 in Element[0][3].
    EXPECT_EQ(matrix.Element[0][3], 0.0f);
    EXPECT_EQ(matrix.Element[3][3], 1.0f);

    const MATH_POSE pose;
    EXPECT_EQ(pose.Position, MATH_VECTOR_3::Zero);
    EXPECT_EQ(pose.Orientation, MATH_ROTATION::Identity);
}

// The X axis is turned to (0, 1, 0) and then moved to (5, 1, 0). With the factors swapped it would
// be moved to (6, 0, 0) first and end at (0, 6, 0).
TEST(MathMatrix, ProductAppliesTheLeftFactorFirst)
{
    MATH_MATRIX_4X4 turn, move, product;
    MATH_ROTATION about_z;
    about_z.SetZRotation(MATH_HALF_PI);
    turn.SetFromRotation(about_z);
    move.SetFromPose({5.0f, 0.0f, 0.0f}, MATH_ROTATION::Identity);
    product.Multiply(turn, move);
    ExpectNear(TransformPoint(product, MATH_VECTOR_3::XAxis), {5.0f, 1.0f, 0.0f});
    // Aliased operands give the same product.
    MATH_MATRIX_4X4 aliased = turn;
    // The result overwrites its own left operand, so Multiply may not store an element while that
    // operand is still being read. memcmp demands the same bits, not just close values.
    aliased.Multiply(aliased, move);
    EXPECT_EQ(std::memcmp(&aliased, &product, sizeof(product)), 0);
}

// The inverse is checked on both sides of the product, and the in-place call must agree bit for
// bit with the one that writes to a separate matrix.
TEST(MathMatrix, InverseInPlaceEqualsInverseIntoAnother)
{
    const MATH_MATRIX_4X4 matrix = MakeGeneralMatrix();
    MATH_MATRIX_4X4 inverse;
    inverse.SetInverse(matrix);
    MATH_MATRIX_4X4 in_place = matrix;
    in_place.SetInverse(in_place);
    EXPECT_EQ(std::memcmp(&in_place, &inverse, sizeof(inverse)), 0);
    MATH_MATRIX_4X4 product;
    product.Multiply(matrix, inverse);
    ExpectNear(product, MATH_MATRIX_4X4::Identity, 1e-5f);
    product.Multiply(inverse, matrix);
    ExpectNear(product, MATH_MATRIX_4X4::Identity, 1e-5f);
}

TEST(MathMatrix, ScaleFactor)
{
    MATH_MATRIX_4X4 matrix;
    matrix.Compose({4.0f, -5.0f, 6.0f}, MakeEuler(0.3f, 1.1f, -0.7f), {2.0f, 2.0f, 2.0f});
    EXPECT_NEAR(matrix.GetScaleFactor(), 2.0f, 1e-5f);
    // 1.0000005 is stored as a float four steps above 1, yet the factor must come back as exactly
    // 1: values this close to 1 are snapped, which lets callers compare with == 1.
    matrix.Compose({4.0f, -5.0f, 6.0f}, MakeEuler(0.3f, 1.1f, -0.7f), {1.0000005f, 1.0000005f, 1.0000005f});
    EXPECT_EQ(matrix.GetScaleFactor(), 1.0f);
    matrix.SetFromPose({1.0f, 2.0f, 3.0f}, MakeEuler(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(matrix.GetScaleFactor(), 1.0f);
    // A matrix that collapses space must yield 0 rather than a NaN.
    matrix.SetScale({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(matrix.GetScaleFactor(), 0.0f);
}

TEST(MathMatrix, LookAtWithRoll)
{
    MATH_MATRIX_4X4 view;
    // The view looks down -Z, so a target straight ahead on -Z needs no turn. With the target on
    // +Z the result is a half turn about Y, which negates X and Z and keeps Y.
    view.SetLookAtWithRoll(MATH_VECTOR_3::Zero, {0.0f, 0.0f, -5.0f}, 0.0f);
    ExpectNear(view, MATH_MATRIX_4X4::Identity, 0.0f);
    view.SetLookAtWithRoll(MATH_VECTOR_3::Zero, {0.0f, 0.0f, 5.0f}, 0.0f);
    const MATH_MATRIX_4X4 half_turn = {{{-1.0f, 0.0f, 0.0f, 0.0f},
                                        {0.0f, 1.0f, 0.0f, 0.0f},
                                        {0.0f, 0.0f, -1.0f, 0.0f},
                                        {0.0f, 0.0f, 0.0f, 1.0f}}};
    ExpectNear(view, half_turn, 0.0f);

    // The target lands on -Z at its distance, the world's up on view +Y.
    const MATH_VECTOR_3 eye(1.0f, 2.0f, 3.0f);
    const MATH_VECTOR_3 target(4.0f, -2.0f, -9.0f);
    // target - eye is (3, -4, -12) with length 13, so the target must land at (0, 0, -13).
    view.SetLookAtWithRoll(eye, target, 0.0f);
    ExpectNear(TransformPoint(view, target), {0.0f, 0.0f, -(target - eye).GetLength()}, 1e-4f);
    const MATH_VECTOR_3 above = TransformPoint(view, eye + MATH_VECTOR_3::YAxis);
    EXPECT_NEAR(above.X, 0.0f, 1e-5f);
    EXPECT_GT(above.Y, 0.0f);
    // A quarter turn of roll leaves the target on the view axis but swings the world's up
    // sideways, so its view Y drops to 0.
    view.SetLookAtWithRoll(eye, target, MATH_HALF_PI);
    ExpectNear(TransformPoint(view, target), {0.0f, 0.0f, -(target - eye).GetLength()}, 1e-4f);
    EXPECT_NEAR(TransformPoint(view, eye + MATH_VECTOR_3::YAxis).Y, 0.0f, 1e-5f);

    MATH_MATRIX_4X4 look_at;
    // With +Y as the up vector, SetLookAt must agree with a roll of zero.
    look_at.SetLookAt(eye, target, MATH_VECTOR_3::YAxis);
    ExpectNear(
        look_at,
        [&]
        {
            MATH_MATRIX_4X4 plain;
            plain.SetLookAtWithRoll(eye, target, 0.0f);
            return plain;
        }(),
        1e-5f);
}

// The second scale differs per axis, so Decompose must recover three separate lengths before it
// can extract the rotation.
TEST(MathMatrix, ComposeDecomposeRoundTrip)
{
    const MATH_VECTOR_3 translation(1.0f, -2.0f, 3.0f);
    const MATH_ROTATION rotation = MakeEuler(0.3f, -0.8f, 2.0f);
    const MATH_VECTOR_3 scales[] = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.5f, 3.0f}};
    for (const MATH_VECTOR_3 &scale : scales)
    {
        MATH_MATRIX_4X4 matrix;
        matrix.Compose(translation, rotation, scale);
        MATH_VECTOR_3 out_translation, out_scale;
        MATH_ROTATION out_rotation;
        matrix.Decompose(out_translation, out_rotation, out_scale);
        ExpectNear(out_translation, translation);
        ExpectSameRotation(out_rotation, rotation);
        ExpectNear(out_scale, scale, 1e-5f);

        MATH_VECTOR_3 angles;
        matrix.DecomposeToEuler(out_translation, angles, out_scale);
        ExpectNear(out_scale, scale, 1e-5f);
        MATH_ROTATION about_x, about_y, about_z, rebuilt;
        // The angles are defined by this order: X is applied first, then Y, then Z. They go into
        // the axis rotations with their signs unchanged, unlike those of GetEulerAngles.
        about_x.SetXRotation(angles.X);
        about_y.SetYRotation(angles.Y);
        about_z.SetZRotation(angles.Z);
        rebuilt.SetProduct(about_x, about_y);
        rebuilt.SetProduct(rebuilt, about_z);
        ExpectSameRotation(rebuilt, rotation);
    }
    // Compose is scale, then rotation, then translation.
    MATH_MATRIX_4X4 matrix;
    // The X axis is scaled to (2, 0, 0), then rotated, then moved. The translation is added
    // unscaled, which shows that it comes last.
    matrix.Compose(translation, rotation, {2.0f, 2.0f, 2.0f});
    ExpectNear(TransformPoint(matrix, MATH_VECTOR_3::XAxis),
               Rotate(rotation, {2.0f, 0.0f, 0.0f}) + translation);
    REAL32 uniform = 0.0f;
    MATH_VECTOR_3 out_translation;
    MATH_ROTATION out_rotation;
    matrix.DecomposeUniform(out_translation, out_rotation, uniform);
    EXPECT_NEAR(uniform, 2.0f, 1e-5f);
}

TEST(MathMatrix, EulerAnglesAndTurns)
{
    MATH_ROTATION about_x, about_y, about_z, rotation;
    about_x.SetXRotation(0.4f);
    about_y.SetYRotation(-0.7f);
    about_z.SetZRotation(1.3f);
    rotation.SetProduct(about_x, about_y);
    rotation.SetProduct(rotation, about_z);
    MATH_MATRIX_4X4 matrix;
    matrix.SetFromRotation(rotation);
    REAL32 x = 0.0f, y = 0.0f, z = 0.0f;
    // GetEulerAngles returns the negated angles of the X, Y, Z product: 0.4, -0.7, 1.3 come back
    // as -0.4, 0.7, -1.3. Feeding them straight back into the axis rotations would not rebuild
    // this matrix.
    matrix.GetEulerAngles(x, y, z);
    EXPECT_NEAR(x, -0.4f, 1e-5f);
    EXPECT_NEAR(y, 0.7f, 1e-5f);
    EXPECT_NEAR(z, -1.3f, 1e-5f);

    MATH_MATRIX_4X4 turned = MATH_MATRIX_4X4::Identity;
    turned.TurnByEuler(MATH_EULER(0.4f, -0.7f, 1.3f));
    MATH_MATRIX_4X4 expected;
    expected.SetFromRotation(MakeEuler(0.4f, -0.7f, 1.3f));
    ExpectNear(turned, expected);
}

TEST(MathMatrix, InterpolationOfTransforms)
{
    MATH_MATRIX_4X4 a, b, result;
    MATH_ROTATION about_y;
    about_y.SetYRotation(1.0f);
    a.Compose({0.0f, 0.0f, 0.0f}, MATH_ROTATION::Identity, {1.0f, 1.0f, 1.0f});
    b.Compose({2.0f, 4.0f, 6.0f}, about_y, {3.0f, 3.0f, 3.0f});
    // At both ends the input must come back bit for bit; decomposing and composing again would
    // leave rounding errors.
    result.SetInterpolation(a, b, 0.0f);
    EXPECT_EQ(std::memcmp(&result, &a, sizeof(a)), 0);
    result.SetInterpolation(a, b, 1.0f);
    EXPECT_EQ(std::memcmp(&result, &b, sizeof(b)), 0);
    // Halfway, translation, angle and scale are each blended on their own: (1, 2, 3), 0.5 radians
    // and 2. Averaging the matrix elements would give shorter axes.
    result.SetInterpolation(a, b, 0.5f);
    MATH_ROTATION half;
    half.SetYRotation(0.5f);
    MATH_MATRIX_4X4 expected;
    expected.Compose({1.0f, 2.0f, 3.0f}, half, {2.0f, 2.0f, 2.0f});
    ExpectNear(result, expected, 1e-5f);
}

TEST(MathMatrix, Projections)
{
    MATH_MATRIX_4X4 projection;
    projection.SetFrustum(-1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 10.0f);
    // Depth runs from -1 at the near plane to 1 at the far plane. The far corner (10, -10, -10)
    // reaches (1, -1, 1) only after the divide by w = 10.
    ExpectNear(TransformPoint(projection, {1.0f, 1.0f, -1.0f}), {1.0f, 1.0f, -1.0f});
    ExpectNear(TransformPoint(projection, {10.0f, -10.0f, -10.0f}), {1.0f, -1.0f, 1.0f});
    MATH_MATRIX_4X4 perspective;
    perspective.SetPerspective(MATH_HALF_PI, 1.0f, 1.0f, 10.0f, 0.0f);
    ExpectNear(perspective, projection, 1e-6f);
    // A zero angle and equal near and far planes would both lead to a division by zero, so these
    // elements must be kept finite.
    perspective.SetPerspective(0.0f, 1.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_TRUE(std::isfinite(perspective.Element[2][2]) && std::isfinite(perspective.Element[0][0]));

    // The volume is off centre in X and Y, so the offset terms are tested along with the scales.
    projection.SetOrthographic(-2.0f, 4.0f, -1.0f, 3.0f, 1.0f, 5.0f);
    ExpectNear(TransformPoint(projection, {-2.0f, -1.0f, -1.0f}), {-1.0f, -1.0f, -1.0f});
    ExpectNear(TransformPoint(projection, {4.0f, 3.0f, -5.0f}), {1.0f, 1.0f, 1.0f});
    // Orthographic mode: half extents (n + (f - n)·mode)·c·aspect and n·c.
    perspective.SetPerspective(MATH_HALF_PI, 2.0f, 1.0f, 3.0f, 0.5f);
    // The half width is (1 + 2 * 0.5) * 1 * 2 = 4 and the half height 1 * 1 = 1, so (4, 1, -3) is
    // the far upper right corner.
    ExpectNear(TransformPoint(perspective, {4.0f, 1.0f, -3.0f}), {1.0f, 1.0f, 1.0f});
}

TEST(MathMatrix, ThreeByThreeFrames)
{
    MATH_MATRIX_3X3 mirrored = {{{1.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, -1.0f}}};
    EXPECT_FALSE(mirrored.IsRotation(0.001f));
    // The frame is made right-handed by negating row 1, whose length of 2 stays. IsRotation
    // accepts the result, so it judges the directions of the rows and not their lengths.
    mirrored.MakeRightHanded(0.001f);
    EXPECT_EQ(mirrored.GetRow(1), MATH_VECTOR_3(0.0f, -2.0f, 0.0f));
    EXPECT_TRUE(mirrored.IsRotation(0.001f));
    MATH_MATRIX_3X3 kept = mirrored;
    kept.MakeRightHanded(0.001f);
    EXPECT_EQ(kept.GetRow(1), mirrored.GetRow(1));

    MATH_VECTOR_3 direction(0.2f, 0.3f, -0.6f);
    direction.Normalize();
    MATH_MATRIX_3X3 frame;
    frame.SetFromDirection(direction);
    EXPECT_EQ(frame.GetRow(2), direction);
    EXPECT_TRUE(frame.IsRotation(1e-5f));
    MATH_MATRIX_4X4 matrix;
    matrix.SetFromMatrix3x3(frame);
    MATH_MATRIX_3X3 back;
    matrix.GetMatrix3x3(back);
    EXPECT_EQ(std::memcmp(&back, &frame, sizeof(frame)), 0);
    MATH_VECTOR_3 x, y, z;
    // GetAxes shortens the X row from 3 to 1, but a row one float step above unit length is
    // returned untouched.
    MATH_MATRIX_3X3 scaled = {{{3.0f, 0.0f, 0.0f}, {0.0f, 1.0000001f, 0.0f}, {0.0f, 0.0f, 0.5f}}};
    scaled.GetAxes(x, y, z);
    EXPECT_EQ(x, MATH_VECTOR_3::XAxis);
    EXPECT_EQ(y.Y, 1.0000001f);

    MATH_MATRIX_4X4 general;
    general.Compose({1.0f, 2.0f, 3.0f}, MakeEuler(0.1f, 0.2f, 0.3f), {2.0f, 3.0f, 4.0f});
    MATH_MATRIX_4X4 axes;
    axes.SetNormalizedAxes(general);
    EXPECT_EQ(axes.GetTranslation(), MATH_VECTOR_3::Zero);
    ExpectSameRotation(axes.GetRotation(), MakeEuler(0.1f, 0.2f, 0.3f));
}
