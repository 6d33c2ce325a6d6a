/*
 * Checks a value that moves from a start to a target over time, as a point, an orbit pose or a
 * rotation. A test sets a target with a duration or a speed, passes time with Advance and reads
 * the result with Evaluate. The expected numbers follow a blend weighted by elapsed time over
 * duration, and a target set on the way takes over from the value reached so far. Start, Elapsed
 * and Duration are read directly, because the state left behind matters as much as the value.
 */
#include "COMMON/EXECUTION/game_smoothed_value_of_.h"

#include "KERNEL/COMMON/MATH/math_scalar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using SMOOTHED_POINT = GAME_SMOOTHED_VALUE_OF_<MATH_VECTOR_3>;
using SMOOTHED_POSE = GAME_SMOOTHED_VALUE_OF_<MATH_CYLINDRICAL_POSITION>;
using SMOOTHED_ROTATION = GAME_SMOOTHED_VALUE_OF_<MATH_ROTATION>;

void ExpectPoint(const MATH_VECTOR_3 &expected, const MATH_VECTOR_3 &actual)
{
    EXPECT_NEAR(expected.X, actual.X, 1e-5f);
    EXPECT_NEAR(expected.Y, actual.Y, 1e-5f);
    EXPECT_NEAR(expected.Z, actual.Z, 1e-5f);
}

// The center is the same in all poses, so blends and distances between them come from radius,
// angle and height alone.
MATH_CYLINDRICAL_POSITION MakePose(REAL32 radius, REAL32 angle, REAL32 height)
{
    MATH_CYLINDRICAL_POSITION pose;
    pose.Center = {1.0f, 0.0f, 2.0f};
    pose.Radius = radius;
    pose.Angle.Value = angle;
    pose.Height = height;
    return pose;
}

TEST(GameSmoothedValueTest, ReachesTheTargetAtOnceWithoutDurationOrDistance)
{
    struct CASE
    {
        const char *Name;
        MATH_VECTOR_3 Start;
        REAL32 Duration;
    };
    const CASE cases[] = {
        {"no duration", {1.0f, 2.0f, 3.0f}, 0.0f},
        {"start on the target", {4.0f, 0.0f, 0.0f}, 2.0f},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        SMOOTHED_POINT point(test_case.Start);
        point.SetTarget({4.0f, 0.0f, 0.0f}, PRIMITIVE_TIME(test_case.Duration));
        EXPECT_TRUE(point.ItIsAtTarget());
        ExpectPoint({4.0f, 0.0f, 0.0f}, point.EvaluateAhead(PRIMITIVE_TIME()));
        ExpectPoint({4.0f, 0.0f, 0.0f}, point.Evaluate());
        // Start keeps the old value and is not moved to the target: with no duration, Evaluate
        // still gives (4, 0, 0) while Start stays (1, 2, 3).
        ExpectPoint(test_case.Start, point.Start);
        EXPECT_EQ(test_case.Duration, point.Duration.GetSecondCount()) << "nothing to clear";
    }
}

TEST(GameSmoothedValueTest, BlendsByElapsedTimeThenSnapsAndClears)
{
    SMOOTHED_POINT point(MATH_VECTOR_3(0.0f, 0.0f, 0.0f));
    point.SetTarget({4.0f, 2.0f, 0.0f}, PRIMITIVE_TIME(2.0f));
    point.Advance(PRIMITIVE_TIME(0.5f));
    // Looks 0.5 s past the 0.5 s already elapsed: 1.0 of 2.0 s is half of (4, 2, 0). The next two
    // checks show that looking ahead did not move the value's own time.
    ExpectPoint({2.0f, 1.0f, 0.0f}, point.EvaluateAhead(PRIMITIVE_TIME(0.5f)));
    EXPECT_EQ(0.5f, point.Elapsed.GetSecondCount());
    ExpectPoint({1.0f, 0.5f, 0.0f}, point.Evaluate());
    EXPECT_FALSE(point.ItIsAtTarget());

    // The elapsed time becomes 0.5 + 1.5 = 2.0 s, exactly the duration, so the end itself must
    // count as arrived.
    point.Advance(PRIMITIVE_TIME(1.5f));
    ExpectPoint({4.0f, 2.0f, 0.0f}, point.Evaluate());
    ExpectPoint({4.0f, 2.0f, 0.0f}, point.Start);
    EXPECT_EQ(0.0f, point.Elapsed.GetSecondCount());
    EXPECT_EQ(0.0f, point.Duration.GetSecondCount());

    // The next target starts from where the value is, not from the old start.
    point.SetTarget({4.0f, 2.0f, 8.0f}, PRIMITIVE_TIME(1.0f));
    // A quarter of the 1 s blend covers a quarter of the way from Z 0 to 8, which is 2. X and Y
    // already match the target and stay put.
    point.Advance(PRIMITIVE_TIME(0.25f));
    ExpectPoint({4.0f, 2.0f, 2.0f}, point.Evaluate());
}

TEST(GameSmoothedValueTest, RestartsFromTheCurrentValueAtASpeed)
{
    struct CASE
    {
        const char *Name;
        REAL32 Speed;
        REAL32 MinimumDuration;
        REAL32 Duration;
    };
    // From (1, 0, 0) halfway along a 2-second blend to (1, 0, 0) + 3 on Z: 3 units to cover.
    const CASE cases[] = {
        {"distance over speed", 1.5f, 0.0f, 2.0f},
        {"raised to the minimum", 1.5f, 5.0f, 5.0f},
        {"no speed never arrives", 0.0f, 0.0f, INFINITY},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        SMOOTHED_POINT point(MATH_VECTOR_3(0.0f, 0.0f, 0.0f));
        point.SetTarget({2.0f, 0.0f, 0.0f}, PRIMITIVE_TIME(2.0f));
        point.Advance(PRIMITIVE_TIME(1.0f));
        // The duration is the distance over the speed, but at least the minimum: 3 / 1.5 = 2 s,
        // which a minimum of 5 s raises to 5. A speed of 0 makes it infinite.
        point.SetTargetAtSpeed({1.0f, 0.0f, 3.0f}, test_case.Speed,
                               PRIMITIVE_TIME(test_case.MinimumDuration));
        ExpectPoint({1.0f, 0.0f, 0.0f}, point.Start);
        EXPECT_EQ(0.0f, point.Elapsed.GetSecondCount());
        EXPECT_FLOAT_EQ(test_case.Duration, point.Duration.GetSecondCount());
        point.Advance(PRIMITIVE_TIME(1.0f));
        // One second in, Z is 1.5 after 2 s blending and 0.6 after 5 s blending. With an infinite
        // duration the weight is 0 and Z stays at 0, which must not turn into NaN.
        const MATH_VECTOR_3 value = point.Evaluate();
        EXPECT_FALSE(std::isnan(value.Z));
        EXPECT_LT(value.Z, 3.0f);
    }

    // Nothing to cover takes no time, whatever the speed.
    SMOOTHED_POINT resting(MATH_VECTOR_3(1.0f, 1.0f, 1.0f));
    // A distance of 0 at speed 0 would be 0 / 0, so this case has to give a duration of 0 and not
    // a division result.
    resting.SetTargetAtSpeed({1.0f, 1.0f, 1.0f}, 0.0f, PRIMITIVE_TIME());
    EXPECT_EQ(0.0f, resting.Duration.GetSecondCount());
    ExpectPoint({1.0f, 1.0f, 1.0f}, resting.Evaluate());
}

TEST(GameSmoothedValueTest, OrbitPoseTurnsTheShorterWayAcrossHalfATurn)
{
    // From 3 to -3 radians the short way crosses π and is 2π - 6, about 0.28, while the way
    // through 0 is 6.
    SMOOTHED_POSE pose(MakePose(2.0f, 3.0f, 0.0f));
    pose.SetTarget(MakePose(4.0f, -3.0f, 1.0f), PRIMITIVE_TIME(1.0f));
    pose.Advance(PRIMITIVE_TIME(0.5f));
    // The middle angle may come out as π or -π, which are the same direction, so the check below
    // compares its absolute value.
    const MATH_CYLINDRICAL_POSITION middle = pose.Evaluate();
    EXPECT_NEAR(3.0f, middle.Radius, 1e-5f);
    EXPECT_NEAR(0.5f, middle.Height, 1e-5f);
    // Halfway from 3 to -3 through π, not through 0.
    EXPECT_NEAR(MATH_PI, std::fabs(GetNormalizedAngle(middle.Angle.Value)), 1e-5f);
}

TEST(GameSmoothedValueTest, DistancesArePositionsForPosesAndTurnAnglesForRotations)
{
    // Radius 3 at angle 0 and radius 4 at a quarter turn: positions 5 apart.
    EXPECT_NEAR(5.0f,
                SMOOTHED_POSE::GetDistance(MakePose(3.0f, 0.0f, 0.0f), MakePose(4.0f, MATH_PI / 2.0f, 0.0f)),
                1e-5f);
    MATH_ROTATION quarter;
    quarter.SetYRotation(MATH_PI / 2.0f);
    // A quaternion and its negation describe the same rotation, so their distance must be 0 and
    // not a full turn.
    const MATH_ROTATION negated(-quarter.X, -quarter.Y, -quarter.Z, -quarter.W);
    EXPECT_NEAR(MATH_PI / 2.0f, SMOOTHED_ROTATION::GetDistance(MATH_ROTATION::Identity, quarter), 1e-5f);
    EXPECT_NEAR(0.0f, SMOOTHED_ROTATION::GetDistance(quarter, negated), 1e-3f);

    // A quarter turn at 500 radians a second from the identity, a quarter of the way through.
    SMOOTHED_ROTATION rotation;
    // The speed is in radians a second here: π/2 over 500 gives π/1000, about 0.00314 s.
    rotation.SetTargetAtSpeed(quarter, 500.0f, PRIMITIVE_TIME());
    EXPECT_NEAR(MATH_PI / 1000.0f, rotation.Duration.GetSecondCount(), 1e-7f);
    rotation.Advance(PRIMITIVE_TIME(rotation.Duration.GetSecondCount() / 4.0f));
    MATH_ROTATION eighth;
    // A quarter of the way through a turn of π/2 is π/8. For a turn about Y, the quaternion's Y
    // and W carry the whole angle as sin(π/16) and cos(π/16).
    eighth.SetYRotation(MATH_PI / 8.0f);
    const MATH_ROTATION value = rotation.Evaluate();
    EXPECT_NEAR(eighth.Y, value.Y, 1e-4f);
    EXPECT_NEAR(eighth.W, value.W, 1e-4f);
}
} // namespace
