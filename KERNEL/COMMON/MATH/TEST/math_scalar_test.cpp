/*
 * Checks the scalar helpers: angles of 2D directions, wrapping and comparing angles modulo 2π,
 * fast sine and cosine, and solvers for polynomials up to the third degree. The solvers return
 * whether a root lies in a given range and pass the root through an output argument, so the tests
 * look at both the result and what is left in that argument. Each test stands alone and shares no
 * state.
 */
#include "KERNEL/COMMON/MATH/math_equation.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(MathAngle, DirectionAngleUsesTheDefaultBelowTheMinimumLength)
{
    // The third argument is the default and the fourth the minimum length. A zero vector has no
    // direction, so the default comes back unchanged.
    EXPECT_EQ(GetAngleOfDirection(0.0f, 0.0f, 0.5f, 0.001f), 0.5f);
    EXPECT_FLOAT_EQ(GetAngleOfDirection(0.0f, 2.0f, 0.0f, 0.001f), MATH_HALF_PI);
    EXPECT_FLOAT_EQ(GetAngleOfDirection(-1.0f, 0.0f, 0.0f, 0.001f), MATH_PI);
    EXPECT_EQ(GetAngleOfVector(1e-7f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(GetAngleOfVector(0.0f, -3.0f), -MATH_HALF_PI);
}

TEST(MathAngle, NearestAngleShiftsByWholeTurns)
{
    // -3 is 6 away from 3, more than half a turn. Adding 2π gives about 3.283, only 0.283 away.
    EXPECT_EQ(GetNearestAngle(-3.0f, 3.0f), -3.0f + MATH_TWO_PI);
    EXPECT_EQ(GetNearestAngle(1.0f, 0.0f), 1.0f);
    // One turn less is 3.717, still beyond π, so a second turn must come off, leaving about
    // -2.566.
    EXPECT_FLOAT_EQ(GetNearestAngle(10.0f, 0.0f), 10.0f - MATH_TWO_PI * 2.0f);
    // The lower end of the range belongs to it, so -π is not moved to +π.
    EXPECT_EQ(GetNormalizedAngle(-MATH_PI), -MATH_PI);
    EXPECT_FLOAT_EQ(GetNormalizedAngle(3.0f * MATH_HALF_PI), -MATH_HALF_PI);
    EXPECT_FLOAT_EQ(GetNormalizedAngle(-5.0f), -5.0f + MATH_TWO_PI);
}

TEST(MathAngle, EqualityModuloWholeTurns)
{
    EXPECT_TRUE(AreAnglesEqual(1.0f, 1.0f));
    EXPECT_TRUE(AreAnglesEqual(1.0f, 1.0f + MATH_TWO_PI));
    EXPECT_FALSE(AreAnglesEqual(1.0f, 1.5f));
    EXPECT_TRUE(AreAnglesRoughlyEqual(1.0f, 1.0f + MATH_TWO_PI, 1e-5f));
    // The plain difference is almost 2π. Only its distance to the nearest whole turn, 1e-6, is
    // within the tolerance.
    EXPECT_TRUE(AreAnglesRoughlyEqual(0.0f, MATH_TWO_PI - 1e-6f, 1e-5f));
    EXPECT_FALSE(AreAnglesRoughlyEqual(0.0f, 0.1f, 1e-5f));
}

TEST(MathAngle, AngleFromSineAndCosineCoversEveryQuadrant)
{
    const struct
    {
        const char *Name;
        REAL32 Angle;
    } cases[] = {
        {"first", 0.5f}, {"second", 2.5f}, {"third", -2.5f}, {"fourth", -0.5f}, {"near a half turn", 3.1f}};
    for (const auto &row : cases)
        EXPECT_NEAR(GetAngleFromSineAndCosine(std::sin(row.Angle), std::cos(row.Angle)), row.Angle, 1e-5f)
            << row.Name;
    // A sine of 0.0005 alone would suggest an angle of 0.0005; with the cosine this close to 1 the
    // result is exactly 0.
    EXPECT_EQ(GetAngleFromSineAndCosine(0.0005f, 0.9999995f), 0.0f);
}

TEST(MathAngle, FastSineAndCosineFollowTheLibraryOverSeveralTurns)
{
    // Covers about 1.9 turns each way, so the reduction to the base range is tested as well.
    // Rounding that builds up in x does no harm, as both functions receive the same x.
    for (REAL32 x = -12.0f; x <= 12.0f; x += 0.01f)
    {
        // The series stop at x⁹ and x⁸: their first dropped terms at π/2 are 4e-6 and 2.5e-5.
        EXPECT_NEAR(GetFastSine(x), std::sin(x), 1e-5f) << x;
        EXPECT_NEAR(GetFastCosine(x), std::cos(x), 4e-5f) << x;
    }
}

TEST(MathEquation, LinearAndQuadraticRoots)
{
    REAL32 root = 99.0f;
    // With a zero slope there is nothing to divide by: no root, and the output stays as it was.
    EXPECT_FALSE(SolveLinearEquation(0.0f, 1.0f, -10.0f, 10.0f, root));
    EXPECT_EQ(root, 99.0f);
    // The root 15 is outside the range, yet it is written although the call returns false. Callers
    // must go by the return value, not by a change in root.
    EXPECT_FALSE(SolveLinearEquation(2.0f, -30.0f, -10.0f, 10.0f, root));
    EXPECT_EQ(root, 15.0f);
    // A double root counts as none and leaves the output untouched.
    root = 99.0f;
    EXPECT_FALSE(SolveQuadraticEquation(1.0f, -2.0f, 1.0f, -10.0f, 10.0f, root));
    EXPECT_EQ(root, 99.0f);
    // (x - 1)(x - 3): the larger root is tried first, then the smaller one.
    EXPECT_TRUE(SolveQuadraticEquation(1.0f, -4.0f, 3.0f, -10.0f, 10.0f, root));
    EXPECT_EQ(root, 3.0f);
    // The larger root 3 is outside [0, 2], so the smaller one is taken.
    EXPECT_TRUE(SolveQuadraticEquation(1.0f, -4.0f, 3.0f, 0.0f, 2.0f, root));
    EXPECT_EQ(root, 1.0f);
    EXPECT_FALSE(SolveQuadraticEquation(1.0f, -4.0f, 3.0f, 4.0f, 5.0f, root));
    EXPECT_EQ(root, 1.0f);
    // With a zero leading coefficient the equation is linear: 2x - 4 = 0 gives 2.
    EXPECT_TRUE(SolveQuadraticEquation(0.0f, 2.0f, -4.0f, 0.0f, 5.0f, root));
    EXPECT_EQ(root, 2.0f);
}

TEST(MathEquation, CubicClosedFormTriesEachRealRoot)
{
    // (x - 1)(x - 2)(x - 4) = x³ - 7x² + 14x - 8.
    const REAL32 ranges[][2] = {{0.0f, 1.5f}, {1.5f, 3.0f}, {3.0f, 5.0f}};
    // Each range holds exactly one root, so the solver cannot succeed by always returning the same
    // one of the three.
    const REAL32 roots[] = {1.0f, 2.0f, 4.0f};
    for (INT32 index = 0; index < 3; ++index)
    {
        REAL32 root = 0.0f;
        EXPECT_TRUE(SolveCubicEquation(1.0f, -7.0f, 14.0f, -8.0f, ranges[index][0], ranges[index][1], root));
        EXPECT_NEAR(root, roots[index], 1e-4f);
    }
    REAL32 root = 0.0f;
    EXPECT_FALSE(SolveCubicEquation(1.0f, -7.0f, 14.0f, -8.0f, 5.0f, 6.0f, root));
    // x³ - 8 has the single real root 2.
    EXPECT_TRUE(SolveCubicEquation(1.0f, 0.0f, 0.0f, -8.0f, 0.0f, 3.0f, root));
    EXPECT_NEAR(root, 2.0f, 1e-5f);
}

TEST(MathEquation, BisectionFindsTheRootAndStopsAtAdjacentFloats)
{
    REAL32 root = 0.0f;
    EXPECT_TRUE(SolveCubicEquationByBisection(1.0f, 0.0f, 0.0f, -8.0f, 0.0f, 8.0f, root, 1e-4f));
    EXPECT_NEAR(root, 2.0f, 1e-4f);
    // The lower bound is itself the root, so it must come back exactly, without any halving error.
    EXPECT_TRUE(SolveCubicEquationByBisection(1.0f, 0.0f, 0.0f, -8.0f, 2.0f, 8.0f, root, 1e-4f));
    EXPECT_EQ(root, 2.0f);
    // The cubic is 19 at 3 and 504 at 8. Without a change of sign there is no root to close in on.
    EXPECT_FALSE(SolveCubicEquationByBisection(1.0f, 0.0f, 0.0f, -8.0f, 3.0f, 8.0f, root, 1e-4f));
    // The cube root of 2 is no float: a zero tolerance is never met and the halving must end.
    EXPECT_TRUE(SolveCubicEquationByBisection(1.0f, 0.0f, 0.0f, -2.0f, 0.0f, 2.0f, root, 0.0f));
    // Neighbouring floats near 1.26 are about 1.2e-7 apart, so this allows an error of only a few
    // steps.
    EXPECT_NEAR(root, 1.2599211f, 1e-6f);
}
