/*
 * Checks the rotation code: quaternion products and turns, and conversion to and from Euler
 * angles, pitch/yaw/roll, matrices, directions, axis-angle records, packed rotor words and aim
 * angles. Results are mostly checked by applying a rotation to an axis or by reaching the same
 * rotation along a second path, because different numbers can describe one rotation. Exact
 * comparison is kept for results that must match bit for bit, and tolerances for the rest. Angles
 * are in radians, and products turn by their second factor first, a convention that the expected
 * values throughout rely on. Tests that expect diagnostics use a fixture that collects them; the
 * others stand alone.
 */
#include "KERNEL/COMMON/MATH/TEST/math_test_support.h"
#include "KERNEL/COMMON/MATH/math_aim_angles.h"
#include "KERNEL/COMMON/MATH/math_angulation.h"
#include "KERNEL/COMMON/MATH/math_axis_angle.h"
#include "KERNEL/COMMON/MATH/math_euler.h"
#include "KERNEL/COMMON/MATH/math_rotor.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Google Test builds a new fixture object for each test, so every test that uses it reads its own
// Diagnostics member.
class MathRotationReports : public testing::Test
{
protected:
    // The diagnostics so far, each as "source|text".
    std::vector<std::string> Reports() const
    {
        // Joining source and text into one string lets a test check both with a single prefix
        // comparison.
        std::vector<std::string> reports;
        for (const TEST_DIAGNOSTIC &diagnostic : Diagnostics.GetDiagnostics())
            reports.push_back(diagnostic.SourcePath + "|" + diagnostic.Text);
        return reports;
    }

    TEST_DIAGNOSTICS Diagnostics;
};

// Returns the rotation by value so that it can be used inside initializers and calls. The turn
// about X acts first, then Y, then Z, as the comparison with single-axis turns in
// EulerFormsAgreeAndRoundTrip shows.
MATH_ROTATION MakeEuler(REAL32 x, REAL32 y, REAL32 z)
{
    MATH_ROTATION rotation;
    rotation.SetFromEuler(x, y, z);
    return rotation;
}
} // namespace

TEST(MathRotation, QuarterTurnAboutZTakesXToY)
{
    // Starting from nonzero components proves that the setter writes all four and does not count
    // on X and Y being zero already.
    MATH_ROTATION rotation(1.0f, 2.0f, 3.0f, 4.0f);
    rotation.SetZRotation(MATH_HALF_PI);
    EXPECT_FLOAT_EQ(rotation.X, 0.0f);
    EXPECT_FLOAT_EQ(rotation.Y, 0.0f);
    // A quaternion holds half the angle: sin(π/4) = cos(π/4) = 0.7071068.
    EXPECT_FLOAT_EQ(rotation.Z, 0.7071068f);
    EXPECT_FLOAT_EQ(rotation.W, 0.7071068f);
    ExpectNear(Rotate(rotation, MATH_VECTOR_3::XAxis), MATH_VECTOR_3::YAxis);
    // Z still holds 0.7071068 from the turn before, so reaching the identity shows that it is
    // cleared too.
    rotation.SetXRotation(0.0f);
    EXPECT_EQ(rotation, MATH_ROTATION::Identity);
}

TEST(MathRotation, ProductTurnsByItsSecondFactorFirst)
{
    MATH_ROTATION about_x, about_z, product, fast;
    about_x.SetXRotation(MATH_HALF_PI);
    about_z.SetZRotation(MATH_HALF_PI);
    product.SetProduct(about_z, about_x);
    // +Y turns about X to +Z, which the turn about Z keeps.
    ExpectNear(Rotate(product, MATH_VECTOR_3::YAxis), MATH_VECTOR_3::ZAxis);
    fast.SetFastProduct(about_z, about_x);
    ExpectSameRotation(fast, product);

    MATH_ROTATION reverse, inverse, relative;
    // Takes its factors in swapped order, so this is about_z times about_x again. The exact
    // comparison requires the same rounding as SetProduct.
    reverse.SetReverseProduct(about_x, about_z);
    EXPECT_EQ(reverse, product);
    MATH_ROTATION other_order;
    other_order.SetProduct(about_x, about_z);
    // With P the first argument and Q the second, the result is Q⁻¹·P: X⁻¹·(X·Z) leaves the turn
    // about Z.
    inverse.SetInverseProduct(other_order, about_x);
    ExpectSameRotation(inverse, about_z);
    // Here the inverse falls on the first argument instead: Z⁻¹·(Z·X) leaves the turn about X.
    // Swapping the arguments of these two calls changes the result.
    relative.SetRelativeRotation(about_z, product);
    ExpectSameRotation(relative, about_x);
    // Operations may write into their own input.
    product.SetProduct(product, product);
    MATH_ROTATION square;
    // The call above has overwritten product, but reverse still holds its old value, so the square
    // can be checked against the in-place result.
    square.SetSquare(reverse);
    ExpectSameRotation(square, product);
}

TEST(MathRotation, TurnsLocalAndGlobal)
{
    const MATH_ROTATION start = MakeEuler(0.3f, -0.2f, 0.9f);
    MATH_ROTATION turn, expected, result;
    turn.SetYRotation(0.4f);
    // A local turn multiplies on the right, so it acts before start and thus about the rotated
    // object's own Y axis. The global turn below multiplies on the left and acts about the fixed
    // axis.
    result.SetLocalYTurn(start, 0.4f);
    expected.SetProduct(start, turn);
    EXPECT_EQ(result, expected);
    result = start;
    result.TurnGlobalY(0.4f);
    expected.SetProduct(turn, start);
    EXPECT_EQ(result, expected);
    // A zero angle must give back start bit for bit, not just nearly.
    result.SetGlobalZTurn(start, 0.0f);
    EXPECT_EQ(result, start);
}

TEST(MathRotation, StoredEulerAnglesAreConvertedWhenRead)
{
    // A W equal to the largest finite float marks X, Y and Z as Euler angles rather than
    // quaternion components. One radian about X becomes sin 0.5 = 0.4794255 and cos 0.5 =
    // 0.8775826.
    MATH_ROTATION rotation(1.0f, 0.0f, 0.0f, 3.4028235e38f);
    rotation.ConvertStoredEulerAngles();
    EXPECT_FLOAT_EQ(rotation.X, 0.4794255f);
    EXPECT_EQ(rotation.Y, 0.0f);
    EXPECT_EQ(rotation.Z, 0.0f);
    EXPECT_FLOAT_EQ(rotation.W, 0.8775826f);
    // Without that marker in W the value is already a quaternion and must stay untouched.
    MATH_ROTATION plain(0.5f, 0.5f, 0.5f, 0.5f);
    plain.ConvertStoredEulerAngles();
    EXPECT_EQ(plain, MATH_ROTATION(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST(MathRotation, EulerFormsAgreeAndRoundTrip)
{
    // The middle angles stay inside ±π/2, which keeps these rows out of the gimbal case tested at
    // the end.
    const REAL32 angles[][3] = {{0.3f, -0.2f, 0.9f}, {-1.2f, 0.7f, 2.5f}, {2.0f, 1.0f, -0.4f}};
    for (const auto &angle : angles)
    {
        const MATH_ROTATION rotation = MakeEuler(angle[0], angle[1], angle[2]);
        MATH_ROTATION by_turns, fast, by_trace;
        MATH_ROTATION about_x, about_y, about_z;
        about_x.SetXRotation(angle[0]);
        about_y.SetYRotation(angle[1]);
        about_z.SetZRotation(angle[2]);
        // Since the second factor acts first, these two products turn about X, then Y, then Z. The
        // second one writes into its own input.
        by_turns.SetProduct(about_z, about_y);
        by_turns.SetProduct(by_turns, about_x);
        ExpectSameRotation(rotation, by_turns);
        fast.SetFromEulerFast(angle[0], angle[1], angle[2]);
        ExpectSameRotation(fast, rotation, 1e-5f);
        by_trace.SetFromEulerByTrace(angle[0], angle[1], angle[2]);
        ExpectSameRotation(by_trace, rotation, 1e-5f);

        MATH_EULER euler;
        euler.SetFromRotation(rotation);
        // The rotations are compared, not the angles, because more than one Euler triple can
        // describe the same rotation.
        ExpectSameRotation(MakeEuler(euler.X, euler.Y, euler.Z), rotation);
    }
    // At a pitch of π/2 the gimbal branch keeps Z at 0.
    MATH_ROTATION pitched;
    pitched.SetYRotation(MATH_HALF_PI);
    MATH_EULER euler;
    euler.SetFromRotation(pitched);
    // At this pitch the turns about X and Z share one axis, so only their combination is
    // determined and one of them can be fixed.
    EXPECT_EQ(euler.Z, 0.0f);
    // An angle recovered from a sine near 1 magnifies rounding: an error of 1e-7 in the sine moves
    // it by about 4e-4, hence the wider tolerance.
    ExpectSameRotation(MakeEuler(euler.X, euler.Y, euler.Z), pitched, 1e-3f);
}

TEST(MathRotation, AngulationOrderAndConversions)
{
    MATH_ROTATION rotation;
    // The arguments are pitch, yaw and roll. Roll acts first, about Z itself, so it does not
    // appear in the direction expected for +Z.
    rotation.SetFromAngulation(0.4f, 1.1f, -0.3f);
    // +Z points to (cos pitch · sin yaw, -sin pitch, cos pitch · cos yaw).
    ExpectNear(Rotate(rotation, MATH_VECTOR_3::ZAxis),
               {std::cos(0.4f) * std::sin(1.1f), -std::sin(0.4f), std::cos(0.4f) * std::cos(1.1f)});
    MATH_ANGULATION angulation;
    angulation.SetFromRotation(rotation);
    EXPECT_NEAR(angulation.Pitch, 0.4f, 1e-5f);
    EXPECT_NEAR(angulation.Yaw, 1.1f, 1e-5f);
    EXPECT_NEAR(angulation.Roll, -0.3f, 1e-5f);
    MATH_MATRIX_3X3 matrix;
    rotation.GetMatrix3x3(matrix);
    MATH_ANGULATION from_matrix;
    from_matrix.SetFromMatrix(matrix);
    EXPECT_NEAR(from_matrix.Pitch, 0.4f, 1e-5f);
    EXPECT_NEAR(from_matrix.Yaw, 1.1f, 1e-5f);
    EXPECT_NEAR(from_matrix.Roll, -0.3f, 1e-5f);

    // Positive pitch looks down, matching the -sin pitch above. Straight down leaves no horizontal
    // part to take a yaw from, and 0 is expected.
    const struct
    {
        const char *Name;
        MATH_VECTOR_3 Direction;
        REAL32 Pitch;
        REAL32 Yaw;
    } cases[] = {{"ahead", {0.0f, 0.0f, 1.0f}, 0.0f, 0.0f},
                 {"right", {1.0f, 0.0f, 0.0f}, 0.0f, MATH_HALF_PI},
                 {"down", {0.0f, -1.0f, 0.0f}, MATH_HALF_PI, 0.0f}};
    for (const auto &row : cases)
    {
        // A direction says nothing about roll, so the caller supplies it and it must come through
        // unchanged.
        angulation.SetFromDirection(row.Direction, 0.25f);
        EXPECT_FLOAT_EQ(angulation.Pitch, row.Pitch) << row.Name;
        EXPECT_FLOAT_EQ(angulation.Yaw, row.Yaw) << row.Name;
        EXPECT_EQ(angulation.Roll, 0.25f) << row.Name;
    }
}

TEST(MathRotation, AxesRoundTripThroughEveryBranch)
{
    // Half turns about X, Y and Z select the three diagonal branches, a small turn the trace.
    const MATH_ROTATION rotations[] = {MakeEuler(0.1f, 0.2f, 0.3f), MakeEuler(3.0f, 0.1f, 0.05f),
                                       MakeEuler(0.05f, 3.0f, 0.1f), MakeEuler(0.1f, 0.05f, 3.0f)};
    // For the turns of 3.0, W is only about cos 1.5 = 0.07, which makes the trace 4W² - 1 close to
    // -0.98. Dividing by so small a W would magnify rounding, so the largest diagonal element has
    // to lead.
    for (const MATH_ROTATION &rotation : rotations)
    {
        MATH_MATRIX_3X3 matrix;
        rotation.GetMatrix3x3(matrix);
        ExpectSameRotation(matrix.GetRotation(), rotation);
        MATH_MATRIX_4X4 matrix_4x4;
        rotation.GetMatrix4x4(matrix_4x4);
        ExpectSameRotation(matrix_4x4.GetRotation(), rotation);
        EXPECT_TRUE(matrix.IsRotation(1e-4f));
    }
}

TEST(MathRotation, RotationsFromDirectionsAndPoints)
{
    // Arbitrary values first, so that the identity expected for the zero direction must really be
    // written.
    MATH_ROTATION rotation(0.1f, 0.2f, 0.3f, 0.4f);
    rotation.SetFromDirection(MATH_VECTOR_3::Zero);
    EXPECT_EQ(rotation, MATH_ROTATION::Identity);
    MATH_VECTOR_3 direction(0.2f, -0.5f, 0.7f);
    direction.Normalize();
    rotation.SetFromDirection(direction);
    ExpectNear(Rotate(rotation, MATH_VECTOR_3::ZAxis), direction);
    // The turned X axis stays level, which means that the rotation adds no roll.
    EXPECT_NEAR(Rotate(rotation, MATH_VECTOR_3::XAxis).Y, 0.0f, 1e-6f);

    rotation.SetFromUpDirection(direction);
    ExpectNear(Rotate(rotation, MATH_VECTOR_3::YAxis), direction);
    rotation.SetFromUpDirection(MATH_VECTOR_3::YAxis);
    ExpectSameRotation(rotation, MATH_ROTATION::Identity);

    // Seen from the first point, the others lie at (2, 0, 0) and (0, 0, 3). Their lengths drop
    // out: +X goes to the first of these directions and +Y to the second.
    rotation.SetFromPoints({1.0f, 1.0f, 1.0f}, {3.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 4.0f});
    ExpectNear(Rotate(rotation, MATH_VECTOR_3::XAxis), MATH_VECTOR_3::XAxis);
    ExpectNear(Rotate(rotation, MATH_VECTOR_3::YAxis), MATH_VECTOR_3::ZAxis);
}

TEST(MathRotation, TurnsBetweenTwoDirections)
{
    // Both vectors have unit length (0.36 + 0.64 = 1), so turning one can give the other without
    // scaling.
    const MATH_VECTOR_3 a(0.6f, 0.8f, 0.0f);
    const MATH_VECTOR_3 b(0.0f, 0.6f, -0.8f);
    MATH_ROTATION arc, between;
    arc.SetShortestArc(a, b);
    ExpectNear(Rotate(arc, a), b);
    between.SetRotationBetween(a, b);
    ExpectSameRotation(between, arc);
    between.SetRotationBetween(a, a);
    EXPECT_EQ(between, MATH_ROTATION::Identity);
    // For opposite directions the cross product vanishes and gives no axis, so some perpendicular
    // one must be chosen. One start lies in the XY plane and the other along Z, so a fixed helper
    // axis that suits one could fail for the other. A half turn has W = cos(π/2) = 0.
    for (const MATH_VECTOR_3 &from : {a, MATH_VECTOR_3::ZAxis})
    {
        between.SetRotationBetween(from, -from);
        EXPECT_EQ(between.W, 0.0f);
        ExpectNear(Rotate(between, from), -from);
        arc.SetShortestArc(from, -from);
        ExpectNear(Rotate(arc, from), -from);
    }
}

TEST(MathRotation, Interpolation)
{
    const MATH_ROTATION a = MakeEuler(0.3f, -0.2f, 0.9f);
    // A quaternion and its negative are the same rotation, with a dot product of -1. Blending them
    // without flipping a sign would pass through zero halfway.
    const MATH_ROTATION negated(-a.X, -a.Y, -a.Z, -a.W);
    MATH_ROTATION result;
    result.SetSlerp(a, negated, 0.5f);
    ExpectSameRotation(result, a, 1e-6f);
    // The result keeps the sign of the first argument, so it is the second one that gets flipped.
    EXPECT_GT(result.W * a.W, 0.0f);

    // At a·b = 0.9999995 the interpolation is linear.
    const MATH_ROTATION first(0.0f, 0.0f, 0.0f, 1.0f);
    // Unit length to float precision: 1 - 0.001²/2 = 0.9999995.
    const MATH_ROTATION second(0.0f, 0.0f, 0.001f, 0.9999995f);
    // Guards the premise: if the dot product rounded differently, the checks below might exercise
    // another branch.
    ASSERT_EQ(MATH_ROTATION::GetDot(first, second), 0.9999995f);
    result.SetSpherical(first, second, 0.25f);
    // Exact equality with the plain weighted sums, 0.75 and 0.25, shows that the result is not
    // normalized afterwards.
    EXPECT_EQ(result.Z, 0.25f * 0.001f);
    EXPECT_EQ(result.W, 0.75f * 1.0f + 0.25f * 0.9999995f);

    MATH_ROTATION about_z;
    about_z.SetZRotation(1.0f);
    result.SetSlerp(MATH_ROTATION::Identity, about_z, 0.5f);
    MATH_ROTATION expected;
    expected.SetZRotation(0.5f);
    ExpectSameRotation(result, expected);
    // Both inputs are the identity with opposite signs. A plain average would be 0.5 - 0.5 = 0, so
    // the signs must be aligned first.
    result.SetLinear(MATH_ROTATION::Identity, MATH_ROTATION(0.0f, 0.0f, 0.0f, -1.0f), 0.5f);
    EXPECT_EQ(result, MATH_ROTATION::Identity);
}

TEST(MathRotation, AxisAngleVectorAndLogarithm)
{
    // A rotation by zero has no axis of its own; +Z stands in so that the record still holds a
    // unit axis.
    MATH_AXIS_ANGLE record;
    MATH_ROTATION::Identity.GetAxisAngle(record);
    EXPECT_EQ(record.Axis, MATH_VECTOR_3::ZAxis);
    EXPECT_EQ(record.Angle, 0.0f);
    // W rounded past 1 must not turn the angle into a NaN.
    MATH_ROTATION(1e-5f, 0.0f, 0.0f, 1.0000001f).GetAxisAngle(record);
    EXPECT_EQ(record.Angle, 0.0f);

    MATH_ROTATION rotation;
    rotation.SetFromAxisAngle(MATH_VECTOR_3::YAxis, 1.2f);
    rotation.GetAxisAngle(record);
    ExpectNear(record.Axis, MATH_VECTOR_3::YAxis);
    EXPECT_NEAR(record.Angle, 1.2f, 1e-6f);
    ExpectNear(GetRotationVectorFromRotation(rotation), {0.0f, 1.2f, 0.0f});
    // The axis has length 2, yet the vector has length 1.2: the axis is normalized before it is
    // scaled by the angle.
    ExpectNear(GetRotationVectorFromAxisAngle({{0.0f, 2.0f, 0.0f}, 1.2f}), {0.0f, 1.2f, 0.0f});
    SetAxisAngleFromRotationVector(record, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(record.Axis, MATH_VECTOR_3::ZAxis);

    MATH_ROTATION from_vector;
    from_vector.SetFromRotationVector({0.0f, 1.2f, 0.0f});
    ExpectSameRotation(from_vector, rotation);
    // Scales the angle and keeps the axis: 1.2 · 0.5 = 0.6 about Y.
    from_vector.SetScaledAngle(0.5f);
    MATH_ROTATION half;
    half.SetYRotation(0.6f);
    ExpectSameRotation(from_vector, half);

    MATH_ROTATION logarithm, exponential;
    // The logarithm is a vector held in X, Y and Z with W at 0, not a unit quaternion. That is why
    // the identity maps to all zeros below, and why SetExponential takes just three components.
    logarithm.SetLogarithm(rotation);
    EXPECT_EQ(logarithm.W, 0.0f);
    exponential.SetExponential({logarithm.X, logarithm.Y, logarithm.Z});
    ExpectSameRotation(exponential, rotation);
    logarithm.SetLogarithm(MATH_ROTATION::Identity);
    EXPECT_EQ(logarithm, MATH_ROTATION(0.0f, 0.0f, 0.0f, 0.0f));

    // From 0.6 to 1.2 about Y over a time of 2 gives (1.2 - 0.6) / 2 = 0.3 per unit of time.
    MATH_ROTATION::GetAngularVelocity(record, half, rotation, 2.0f);
    EXPECT_NEAR(record.Angle, 0.3f, 1e-5f);
    EXPECT_EQ(rotation.GetDistance(rotation), 0.0f);
    EXPECT_GT(rotation.GetDistance(half), 0.1f);
}

TEST(MathRotor, KeyWordDecoding)
{
    // Three ten-bit fields, X lowest. They run from 0 to 1022, so 511 is the exact middle and
    // decodes to exactly zero.
    const UINT32 middle = 511u | (511u << 10) | (511u << 20);
    MATH_ROTOR rotor;
    rotor.SetFromKeyWord(middle);
    EXPECT_EQ(rotor.X, 0.0f);
    EXPECT_EQ(rotor.Y, 0.0f);
    EXPECT_EQ(rotor.Z, 0.0f);
    // With the top two bits clear, the ends of a field mean ∓π/4. With both set, as below, they
    // mean ∓π, so the same field covers a wider range in coarser steps.
    rotor.SetFromKeyWord(0u | (1022u << 10) | (511u << 20));
    EXPECT_FLOAT_EQ(rotor.X, -MATH_QUARTER_PI);
    EXPECT_FLOAT_EQ(rotor.Y, MATH_QUARTER_PI);
    rotor.SetFromKeyWord(1022u | (3u << 30));
    EXPECT_FLOAT_EQ(rotor.X, MATH_PI);
    EXPECT_FLOAT_EQ(rotor.Y, -MATH_PI);
}

TEST(MathRotor, DeltaWordDecoding)
{
    const MATH_ROTOR reference(0.1f, -0.2f, 0.3f);
    MATH_ROTOR rotor;
    // Three five-bit fields with 15 as the middle, so this word adds nothing and the reference
    // must come back exactly.
    rotor.SetFromDeltaWord(UINT16(15u | (15u << 5) | (15u << 10)), reference);
    EXPECT_EQ(rotor.X, 0.1f);
    EXPECT_EQ(rotor.Y, -0.2f);
    EXPECT_EQ(rotor.Z, 0.3f);
    // With the top bit set, field 30 is 15 steps above the middle and adds 2π/96, about 0.065.
    // Field 0 takes the same amount away.
    rotor.SetFromDeltaWord(UINT16(30u | (0u << 5) | (15u << 10) | 0x8000u), reference);
    EXPECT_NEAR(rotor.X, 0.1f + 2.0f * MATH_PI / 96.0f, 1e-6f);
    EXPECT_NEAR(rotor.Y, -0.2f - 2.0f * MATH_PI / 96.0f, 1e-6f);
}

TEST_F(MathRotationReports, RotorWordsRoundTrip)
{
    // The first rotor fits within ±π/4, the second needs a range close to ±π.
    const MATH_ROTOR rotors[] = {{0.2f, -0.7f, 0.5f}, {1.4f, 2.9f, -3.0f}, {0.0f, 0.0f, 0.0f}};
    for (const MATH_ROTOR &source : rotors)
    {
        MATH_ROTOR decoded;
        decoded.SetFromKeyWord(source.GetKeyWord());
        // In the widest range a step is π/511, about 0.0061, so rounding to the nearest one is off
        // by at most about 0.0031.
        EXPECT_NEAR(decoded.X, source.X, 0.004f);
        EXPECT_NEAR(decoded.Y, source.Y, 0.004f);
        EXPECT_NEAR(decoded.Z, source.Z, 0.004f);

        // A delta across the ±π seam is taken the short way.
        const MATH_ROTOR reference(source.X - 0.03f, source.Y + 0.05f + MATH_TWO_PI, source.Z);
        // The Y difference is -0.05 - 2π and must be stored as -0.05. Decoding adds it to the
        // reference, so the result keeps the reference's extra whole turn, which is subtracted
        // below.
        decoded.SetFromDeltaWord(source.GetDeltaWord(reference), reference);
        EXPECT_NEAR(decoded.X, source.X, 0.003f);
        EXPECT_NEAR(decoded.Y - MATH_TWO_PI, source.Y, 0.003f);
        EXPECT_NEAR(decoded.Z, source.Z, 0.003f);
    }
    EXPECT_TRUE(Reports().empty());

    // Too far for a delta word: reported, and the nearest step is kept.
    const MATH_ROTOR reference(0.0f, 0.0f, 0.0f);
    MATH_ROTOR decoded;
    decoded.SetFromDeltaWord(MATH_ROTOR(0.5f, -0.5f, 0.0f).GetDeltaWord(reference), reference);
    // X and Y both exceed the limit of about 0.065, yet the word as a whole is reported once.
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_NEAR(decoded.X, 2.0f * MATH_PI / 96.0f, 1e-6f);
    EXPECT_NEAR(decoded.Y, -2.0f * MATH_PI / 96.0f, 1e-6f);
}

TEST_F(MathRotationReports, RotorRoundTripOfRotations)
{
    const MATH_ROTATION rotation = MakeEuler(0.3f, -0.2f, 0.9f);
    MATH_ROTOR rotor;
    rotor.SetFromRotation(rotation);
    MATH_ROTATION back;
    back.SetFromRotor(rotor);
    ExpectSameRotation(back, rotation);
    MATH_AXIS_ANGLE record;
    SetAxisAngleFromRotor(record, rotor);
    EXPECT_NEAR(record.Axis.GetLength(), 1.0f, 1e-6f);
    // With Z at 0 no turn is left, although X and Y keep their values.
    rotor.Z = 0.0f;
    back.SetFromRotor(rotor);
    EXPECT_EQ(back, MATH_ROTATION::Identity);

    rotation.CheckRotorRoundTrip();
    EXPECT_TRUE(Reports().empty());
    // Not a unit quaternion: the rebuilt rotation differs.
    MATH_ROTATION(0.0f, 0.0f, 0.5f, 0.5f).CheckRotorRoundTrip();
    // An assertion that ends the test here, since the next line would otherwise index an empty
    // vector.
    ASSERT_EQ(Reports().size(), 1u);
    // rfind with position 0 can match only at the very start, so this is a prefix test and any
    // further text is ignored.
    EXPECT_EQ(Reports()[0].rfind("KERNEL/COMMON/MATH/CURVE/math_sampled_curve_of_|can't validate "
                                 "MATH_IsRoughlyEqual( rotor_quaternion.X, quaternion.X, 0.001f )",
                                 0),
              0u);

    // Negating all four components leaves the rotation the same, so the measured error must be
    // exactly zero.
    EXPECT_EQ(LOCAL_GetQuaternionCompressionPrecision(
                  rotation, MATH_ROTATION(-rotation.X, -rotation.Y, -rotation.Z, -rotation.W)),
              0.0f);
    // The components differ by 0.2 in Y and 0.1 in W. The result is the larger one, not their sum
    // or the length 0.224.
    EXPECT_FLOAT_EQ(
        LOCAL_GetQuaternionCompressionPrecision(MATH_ROTATION::Identity, {0.0f, 0.2f, 0.0f, 0.9f}), 0.2f);
}

TEST(MathAimAngles, AimingZAndX)
{
    MATH_VECTOR_3 direction(0.3f, 0.4f, 0.7f);
    direction.Normalize();
    // Values that no call would compute, to make an output that is not written stand out.
    REAL32 first = 99.0f, second = 99.0f;
    GetAimAnglesOfZ(direction, first, second);
    // Turn +Z about Y by the first angle, then about X by the second.
    MATH_ROTATION about_y, about_x, turn;
    about_y.SetYRotation(first);
    about_x.SetXRotation(second);
    turn.SetProduct(about_x, about_y);
    ExpectNear(Rotate(turn, MATH_VECTOR_3::ZAxis), direction);

    // The tilt is about 0.02 radians, yet exactly 0 is expected: small components are treated as
    // zero.
    GetAimAnglesOfZ({0.0f, 0.02f, 0.99f}, first, second);
    EXPECT_EQ(first, 0.0f);
    EXPECT_EQ(second, 0.0f);

    // Straight along X, r vanishes and the second angle is not written.
    first = 99.0f;
    // The reset matters: a value left from the call before could not be told from a written one.
    // Callers likewise have to preset the second angle.
    second = 99.0f;
    GetAimAnglesOfZ(MATH_VECTOR_3::XAxis, first, second);
    EXPECT_FLOAT_EQ(first, MATH_HALF_PI);
    EXPECT_EQ(second, 99.0f);

    // The output order differs from GetAimAnglesOfZ: here the first is the turn about X (pitch)
    // and the second the turn about Y (yaw).
    GetAimAnglesOfZWithRoll(direction, 0.0f, first, second);
    MATH_ANGULATION angulation;
    angulation.SetFromDirection(direction, 0.0f);
    EXPECT_NEAR(second, angulation.Yaw, 1e-5f);
    EXPECT_NEAR(first, angulation.Pitch, 1e-5f);

    // A turn of π/2 about Y carries +X to -Z.
    GetAimAnglesOfX(MATH_VECTOR_3(0.0f, 0.0f, -1.0f), first, second);
    EXPECT_FLOAT_EQ(first, MATH_HALF_PI);
    REAL32 angles[3] = {9.0f, 9.0f, 9.0f};
    // The three indices choose the array slots for the angles. Looking straight up is a negative
    // turn about X, the opposite of the positive pitch that looks down.
    GetAnglesOfDirection(MATH_VECTOR_3::YAxis, 0, 1, 2, angles);
    EXPECT_EQ(angles[1], 0.0f);
    EXPECT_EQ(angles[2], 0.0f);
    EXPECT_FLOAT_EQ(angles[0], -MATH_HALF_PI);
}
