/*
 * Checks the transition curves between two poses and the distances between pose operands. The
 * transition tests build a curve from two end poses and a speed, then compare its sample count,
 * its path, its velocities and its blending with values worked out by hand. Samples are 0.04 s
 * apart unless a test gives another duration, which is why counts and velocities use the factor
 * 25. The operand test weighs differences in rotation, translation and velocity separately and
 * then sums them over lists.
 */
#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_pose_curve.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_pose_operand.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The rotation and the rotation velocity keep the values that VARIABLE_POSE gives them by default.
VARIABLE_POSE MakePose(const MATH_VECTOR_3 &position, const MATH_VECTOR_3 &velocity = {0.0f, 0.0f, 0.0f})
{
    VARIABLE_POSE pose;
    pose.Position = position;
    pose.TranslationVelocity = velocity;
    return pose;
}

void ExpectVectorNear(const MATH_VECTOR_3 &value, const MATH_VECTOR_3 &expected, REAL32 tolerance)
{
    EXPECT_NEAR(value.X, expected.X, tolerance);
    EXPECT_NEAR(value.Y, expected.Y, tolerance);
    EXPECT_NEAR(value.Z, expected.Z, tolerance);
}
} // namespace

TEST(VariablePoseCurve, TransitionSampleCountsFollowTheDuration)
{
    struct CASE
    {
        const char *Name;
        MATH_VECTOR_3 To;
        MATH_VECTOR_3 FromVelocity;
        MATH_VECTOR_3 ToVelocity;
        REAL32 Speed;
        INT32 SampleCount;
    };
    // Counts are the duration over 0.04 s with the fraction dropped, and at least 2. From still
    // ends, 0.05 at speed 1 takes 0.1 s, which is 2.5 samples and becomes 2; 0.07 takes 3.5 and
    // becomes 3. End speeds of 0.5 and 0 average 0.25, below the given 4, so a distance of 1 takes
    // 4 s, or 100 samples. Ends at 8 are held to the given speed 1, so the same distance takes 1
    // s, or 25 samples.
    const CASE cases[] = {
        {"same position", {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1.0f, 2},
        {"still ends take twice the distance over the speed", {1.0f, 0.0f, 0.0f}, {}, {}, 1.0f, 50},
        {"two and a half samples become 2", {0.05f, 0.0f, 0.0f}, {}, {}, 1.0f, 2},
        {"three samples stay", {0.07f, 0.0f, 0.0f}, {}, {}, 1.0f, 3},
        {"slow ends lengthen the transition",
         {1.0f, 0.0f, 0.0f},
         {0.5f, 0.0f, 0.0f},
         {0.0f, 0.0f, 0.0f},
         4.0f,
         100},
        {"the given speed bounds fast ends",
         {1.0f, 0.0f, 0.0f},
         {8.0f, 0.0f, 0.0f},
         {8.0f, 0.0f, 0.0f},
         1.0f,
         25}};
    for (const CASE &test_case : cases)
    {
        VARIABLE_POSE_CURVE curve;
        const VARIABLE_POSE from = MakePose({0.0f, 0.0f, 0.0f}, test_case.FromVelocity);
        const VARIABLE_POSE to = MakePose(test_case.To, test_case.ToVelocity);
        curve.BuildTransition(from, to, test_case.Speed);
        // Stops on a wrong count, since the checks below index the last sample by the expected
        // count.
        ASSERT_EQ(curve.GetSampleCount(), test_case.SampleCount) << test_case.Name;
        // Exact equality: the last sample must be the target pose, velocity included, with no
        // rounding from the easing.
        EXPECT_EQ(curve.GetSample(test_case.SampleCount - 1).Position.X, test_case.To.X) << test_case.Name;
        EXPECT_EQ(curve.GetSample(test_case.SampleCount - 1).TranslationVelocity.X, test_case.ToVelocity.X)
            << test_case.Name;
    }
    // A sample duration of zero leaves no meaningful quotient for the count, and the curve falls
    // back to its two end samples.
    VARIABLE_POSE_CURVE zero_duration_curve{PRIMITIVE_TIME()};
    zero_duration_curve.BuildTransition(MakePose({0.0f, 0.0f, 0.0f}), MakePose({1.0f, 0.0f, 0.0f}), 1.0f);
    EXPECT_EQ(zero_duration_curve.GetSampleCount(), 2);
}

TEST(VariablePoseCurve, TransitionsEaseFromTheStartPathToTheEndPath)
{
    VARIABLE_POSE from = MakePose({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    VARIABLE_POSE to = MakePose({2.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    // A quarter turn between the ends gives the rotation something to blend, so its rule can be
    // told apart from that of the position.
    to.Rotation.SetZRotation(MATH_HALF_PI);
    VARIABLE_POSE_CURVE curve;
    curve.BuildTransition(from, to, 0.5f);
    // The given speed 0.5, slower than the ends, gives 4 s: 100 samples.
    ASSERT_EQ(curve.GetSampleCount(), 100);
    const REAL32 duration = 4.0f;
    for (const INT32 index : {1, 30, 50, 98})
    {
        // A hundred samples have 99 gaps between them, so progress runs from 0 at sample 0 to 1 at
        // sample 99.
        const REAL32 progress = REAL32(index) / 99.0f;
        // The cosine ease runs from 0 to 1 and is flat at both ends, so the path leaves along the
        // start velocity and arrives along the end velocity.
        const REAL32 ease = (1.0f - std::cos(progress * MATH_PI)) / 2.0f;
        const MATH_VECTOR_3 start_path = from.Position + from.TranslationVelocity * duration * progress;
        // The end path is traced back from the target: at progress 1 it is the target position,
        // and before that it lags behind by the time left.
        const MATH_VECTOR_3 end_path = to.Position - to.TranslationVelocity * duration * (1.0f - progress);
        ExpectVectorNear(curve.GetSample(index).Position, start_path + (end_path - start_path) * ease, 1e-5f);
        MATH_ROTATION rotation;
        // The rotation follows plain progress and not the ease, so it turns at a steady rate.
        rotation.SetSlerp(from.Rotation, to.Rotation, progress);
        EXPECT_NEAR(curve.GetSample(index).Rotation.Z, rotation.Z, 1e-6f) << index;
    }
    // Near the start the path follows the start velocity.
    EXPECT_NEAR(curve.GetSample(1).Position.Z, duration / 99.0f, 1e-3f);
    // Sample 98 is the last one with a successor to measure against.
    for (const INT32 index : {0, 42, 98})
    {
        const VARIABLE_POSE &sample = curve.GetSample(index);
        const VARIABLE_POSE &next = curve.GetSample(index + 1);
        // A velocity is the step to the next sample divided by 0.04 s, hence the factor 25.
        ExpectVectorNear(sample.TranslationVelocity, (next.Position - sample.Position) * 25.0f, 1e-3f);
        MATH_ROTATION relative;
        relative.SetRelativeRotation(sample.Rotation, next.Rotation);
        MATH_AXIS_ANGLE turn;
        relative.GetAxisAngle(turn);
        // The steady turn covers pi / 2 in 99 steps, about 0.0159 per step, or close to 0.397
        // radians per second.
        EXPECT_NEAR(sample.RotationVelocity.Angle, turn.Angle / 0.04f, 1e-3f) << index;
        EXPECT_NEAR(sample.RotationVelocity.Axis.Z, 1.0f, 1e-5f) << index;
    }
    // The last sample has no successor, so it keeps the velocities of the target pose.
    EXPECT_EQ(curve.GetSample(99).TranslationVelocity.X, 1.0f);
    EXPECT_EQ(curve.GetSample(99).RotationVelocity.Angle, 0.0f);
}

TEST(VariablePoseCurve, SamplingReturnsSamplesAndBlendsBetweenThem)
{
    VARIABLE_POSE_CURVE curve;
    curve.BuildTransition(MakePose({0.0f, 0.0f, 0.0f}), MakePose({0.4f, 0.0f, 0.0f}), 1.0f);
    ASSERT_EQ(curve.GetSampleCount(), 20);
    VARIABLE_POSE pose;
    // 0.04 has no exact float, so the position may miss 7 by a rounding error; sampling must still
    // give the stored sample.
    curve.Sample(pose, PRIMITIVE_TIME(0.04f * 7.0f));
    EXPECT_EQ(pose.Position.X, curve.GetSample(7).Position.X);
    // Sample 19 is the last, so this time has no following sample to blend with.
    curve.Sample(pose, PRIMITIVE_TIME(0.04f * 19.0f));
    EXPECT_EQ(pose.Position.X, 0.4f);
    curve.Sample(pose, PRIMITIVE_TIME(0.04f * 3.5f));
    EXPECT_NEAR(pose.Position.X, (curve.GetSample(3).Position.X + curve.GetSample(4).Position.X) / 2.0f,
                1e-6f);
    EXPECT_NEAR(pose.TranslationVelocity.X,
                (curve.GetSample(3).TranslationVelocity.X + curve.GetSample(4).TranslationVelocity.X) / 2.0f,
                1e-5f);
}

TEST(VariablePoseOperand, DistancesWeighRotationTranslationAndVelocity)
{
    VARIABLE_POSE_OPERAND a;
    VARIABLE_POSE_OPERAND b;
    MATH_ROTATION quarter_turn;
    quarter_turn.SetZRotation(MATH_HALF_PI);
    b.Transform.SetFromPose(MATH_VECTOR_3(3.0f, 4.0f, 0.0f), quarter_turn);
    b.Velocity = MATH_VECTOR_3(0.0f, 0.0f, 2.0f);
    // This equals the square root of 2 times the turn of pi / 2, about 2.221.
    const REAL32 rotation_distance = 2.0f * std::sqrt(2.0f) * MATH_QUARTER_PI;
    EXPECT_NEAR(VARIABLE_POSE_OPERAND::GetRotationDistance(a.Transform, b.Transform), rotation_distance,
                1e-5f);
    const MATH_VECTOR_3 weights(1.0f, 10.0f, 100.0f);
    // X weighs rotation, Y translation and Z velocity. The offset (3, 4, 0) has length 5 and the
    // velocities differ by 2, so the sum is about 2.22 + 50 + 200 = 252.2.
    const REAL32 distance = rotation_distance + 10.0f * 5.0f + 100.0f * 2.0f;
    EXPECT_NEAR(VARIABLE_POSE_OPERAND::GetWeightedDistance(weights, a, b), distance, 1e-3f);
    PRIMITIVE_PLAIN_ARRAY_OF_<VARIABLE_POSE_OPERAND> one;
    PRIMITIVE_PLAIN_ARRAY_OF_<VARIABLE_POSE_OPERAND> two;
    PRIMITIVE_PLAIN_ARRAY_OF_<VARIABLE_POSE_OPERAND> three;
    one.AppendItem(a);
    two.AppendItem(a);
    two.AppendItem(b);
    three.AppendItem(b);
    three.AppendItem(a);
    three.AppendItem(b);
    // Items are paired by index and the longer list's surplus is left out: {a} against {b, a, b}
    // compares one pair. With {a, b} two pairs count, each at the full distance.
    EXPECT_NEAR(VARIABLE_POSE_OPERAND::GetSummedDistance(weights, one, three), distance, 1e-3f);
    EXPECT_NEAR(VARIABLE_POSE_OPERAND::GetSummedDistance(weights, two, three), 2.0f * distance, 1e-3f);
    EXPECT_EQ(VARIABLE_POSE_OPERAND::GetSummedDistance(weights, two, two), 0.0f);
    // The arguments are three ranges followed by three weights, with translation before rotation,
    // while the result puts rotation first. Thus X is 3 / 4, the second weight over the second
    // range.
    const MATH_VECTOR_3 range_weights = VARIABLE_POSE_OPERAND::GetWeights(2.0f, 4.0f, 8.0f, 1.0f, 3.0f, 5.0f);
    EXPECT_EQ(range_weights.X, 3.0f / 4.0f);
    EXPECT_EQ(range_weights.Y, 1.0f / 2.0f);
    EXPECT_EQ(range_weights.Z, 5.0f / 8.0f);
}
