/*
 * Finds one real root of a polynomial up to the third degree inside a closed range. A zero leading
 * coefficient hands the rest to the solver one degree lower. Cubics have two solvers: bisection,
 * which needs a sign change between the ends of the range, and a closed form, which tests its
 * roots in turn.
 */
#include "KERNEL/COMMON/MATH/math_equation.h"

#include "KERNEL/COMMON/MATH/math_scalar.h"

#include <cmath>

namespace
{
bool IsWithin(REAL32 value, REAL32 minimum, REAL32 maximum)
{
    return value >= minimum && value <= maximum;
}

REAL32 GetCubicValue(REAL32 a, REAL32 b, REAL32 c, REAL32 d, REAL32 x)
{
    return ((a * x + b) * x + c) * x + d;
}
} // namespace

bool SolveLinearEquation(REAL32 a, REAL32 b, REAL32 minimum, REAL32 maximum, REAL32 &root)
{
    if (a == 0.0f)
        return false;
    root = -b / a;
    return IsWithin(root, minimum, maximum);
}

bool SolveQuadraticEquation(REAL32 a, REAL32 b, REAL32 c, REAL32 minimum, REAL32 maximum, REAL32 &root)
{
    if (a == 0.0f)
        return SolveLinearEquation(b, c, minimum, maximum, root);
    const REAL32 discriminant = b * b - 4.0f * a * c;
    // Written as a negation so that a NaN is refused too. A double root, as in x² - 2x + 1, also
    // ends here.
    if (!(discriminant > 0.0f))
        return false;
    const REAL32 square_root = std::sqrt(discriminant);
    const REAL32 inverse = 1.0f / a;
    // x² - 3x + 2 gives 2 first and 1 second: in [0, 1.5] the 2 is refused and the 1 is answered.
    root = (square_root - b) * inverse * 0.5f;
    if (IsWithin(root, minimum, maximum))
        return true;
    root = (-b - square_root) * inverse * 0.5f;
    return IsWithin(root, minimum, maximum);
}

bool SolveCubicEquationByBisection(REAL32 a, REAL32 b, REAL32 c, REAL32 d, REAL32 minimum, REAL32 maximum,
                                   REAL32 &root, REAL32 tolerance)
{
    if (a == 0.0f)
        return SolveQuadraticEquation(b, c, d, minimum, maximum, root);
    const REAL32 low_value = GetCubicValue(a, b, c, d, minimum);
    if (low_value == 0.0f)
    {
        root = minimum;
        return true;
    }
    const REAL32 high_value = GetCubicValue(a, b, c, d, maximum);
    if (high_value == 0.0f)
    {
        root = maximum;
        return true;
    }
    // Equal signs at both ends do not rule out roots inside: two of them go unnoticed and the
    // answer is false.
    if ((low_value < 0.0f) == (high_value < 0.0f))
        return false;
    REAL32 low = minimum;
    REAL32 high = maximum;
    while (true)
    {
        const REAL32 middle = (low + high) * 0.5f;
        const REAL32 value = GetCubicValue(a, b, c, d, middle);
        root = middle;
        // Adjacent floats cannot be halved: stop there even when the tolerance is not met.
        if ((value >= -tolerance && value <= tolerance) || middle == low || middle == high)
            return true;
        // The low end keeps the sign of low_value, so a root stays enclosed. For x³ - 8 in [0, 5]
        // the middle 2.5 gives 7.625 and becomes high, then 1.25 gives -6.05 and becomes low.
        if ((value >= 0.0f) != (low_value >= 0.0f))
            high = middle;
        else
            low = middle;
    }
}

bool SolveCubicEquation(REAL32 a, REAL32 b, REAL32 c, REAL32 d, REAL32 minimum, REAL32 maximum, REAL32 &root)
{
    if (a == 0.0f)
        return SolveQuadraticEquation(b, c, d, minimum, maximum, root);
    const REAL32 p = b / a;
    const REAL32 q = c / a;
    const REAL32 r = d / a;
    // Shifting x by p / 3 removes the square term; comparing cube_q with square_r then tells one
    // real root from three.
    const REAL32 big_r = (2.0f * p * p * p - 9.0f * p * q + 27.0f * r) / 54.0f;
    const REAL32 big_q = (p * p - 3.0f * q) / 9.0f;
    const REAL32 cube_q = big_q * big_q * big_q;
    const REAL32 square_r = big_r * big_r;
    if (cube_q < square_r)
    {
        // Both summands are non-negative, so nothing cancels. x³ - 8 has big_r = -4 and big_q = 0,
        // which gives the magnitude 2 and the root 2.
        const REAL32 magnitude = std::cbrt(std::fabs(big_r) + std::sqrt(square_r - cube_q));
        const REAL32 big_a = big_r < 0.0f ? magnitude : -magnitude;
        const REAL32 big_b = big_a == 0.0f ? 0.0f : big_q / big_a;
        root = big_a + big_b - p / 3.0f;
        return IsWithin(root, minimum, maximum);
    }
    // square_r is not above cube_q here, so it is 0 too: a triple root, which must not reach the
    // division below.
    if (cube_q == 0.0f)
    {
        root = -p / 3.0f;
        return IsWithin(root, minimum, maximum);
    }
    // Rounding may put the cosine a hair outside [-1, 1] where the roots meet.
    const REAL32 cosine = std::fmin(std::fmax(big_r / std::sqrt(cube_q), -1.0f), 1.0f);
    const REAL32 theta = std::acos(cosine);
    const REAL32 factor = -2.0f * std::sqrt(big_q);
    const REAL32 thetas[3] = {theta, theta + MATH_TWO_PI, theta - MATH_TWO_PI};
    // x³ - 6x² + 11x - 6 has theta = π/2 and factor -1.1547 and gives 1, 3 and 2 in this order;
    // the first one in the range is answered.
    for (const REAL32 candidate : thetas)
    {
        root = factor * std::cos(candidate / 3.0f) - p / 3.0f;
        if (IsWithin(root, minimum, maximum))
            return true;
    }
    return false;
}
