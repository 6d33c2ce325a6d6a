/*
 * Classifies squared lengths, recovers angles from directions or sine-cosine pairs, wraps and
 * compares angles, and approximates sine and cosine. The functions keep no state. Wrapping adds or
 * subtracts whole turns in loops, so its cost grows with the size of the angle, while the fast
 * sine and cosine find their quarter turn with one multiplication.
 */
#include "KERNEL/COMMON/MATH/math_scalar.h"

#include <cmath>

namespace
{
// The Taylor cosine to x⁸ of u = x².
REAL32 GetCosineSeries(REAL32 u)
{
    // Callers keep x within ±π/2, where the first dropped term, x¹⁰/10!, is at most about 2.5e-5.
    return (((u * 2.4801588e-5f - 0.0013888889f) * u + 0.041666668f) * u - 0.5f) * u + 1.0f;
}

// The Taylor sine to x⁹.
REAL32 GetSineSeries(REAL32 x)
{
    const REAL32 u = x * x;
    return ((((u * 2.7557319e-6f - 0.0001984127f) * x * u + x * 0.008333334f) * u - x * 0.16666667f) * u) + x;
}
} // namespace

MATH_LENGTH_BAND GetLengthBand(REAL32 square_length)
{
    // The bounds are (1 ± 1e-6)² to first order, so callers can test a length without taking its
    // root.
    if (square_length >= 0.999998f && square_length <= 1.000002f)
        return MATH_LENGTH_BAND::Unit;
    if (square_length >= -1e-12f && square_length <= 1e-12f)
        return MATH_LENGTH_BAND::Zero;
    return MATH_LENGTH_BAND::Other;
}

MATH_LENGTH_BAND GetLengthBand(REAL32 square_length, REAL32 tolerance)
{
    const REAL32 square_tolerance = tolerance * tolerance;
    if (square_length >= 1.0f - 2.0f * tolerance + square_tolerance &&
        square_length <= 1.0f + 2.0f * tolerance + square_tolerance)
        return MATH_LENGTH_BAND::Unit;
    if (square_length >= -square_tolerance && square_length <= square_tolerance)
        return MATH_LENGTH_BAND::Zero;
    return MATH_LENGTH_BAND::Other;
}

bool MATH_IsRoughlyEqual(REAL32 a, REAL32 b, REAL32 tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

REAL32 GetAngleOfDirection(REAL32 x, REAL32 y, REAL32 default_angle, REAL32 minimum_length)
{
    const REAL32 square_length = x * x + y * y;
    // A unit direction needs neither the root nor the division.
    if (square_length >= 0.999998f && square_length <= 1.000002f)
        return std::atan2(y, x);
    const REAL32 length = std::sqrt(square_length);
    if (length > minimum_length)
        return std::atan2(y / length, x / length);
    return default_angle;
}

REAL32 GetAngleOfVector(REAL32 x, REAL32 y)
{
    const REAL32 length = std::sqrt(x * x + y * y);
    if (length > 1e-6f)
        return std::atan2(y / length, x / length);
    return 0.0f;
}

REAL32 GetAngle(REAL32 y, REAL32 x)
{
    return std::atan2(y, x);
}

REAL32 GetAngleFromSineAndCosine(REAL32 sine, REAL32 cosine)
{
    if (cosine >= 0.999999f && cosine <= 1.000001f)
        return 0.0f;
    // The magnitude gives an angle in the first quarter, and the signs then choose the quarter.
    // Sine 0.5 with cosine -0.866 gives 0.524, then π - 0.524 = 2.618; sine -0.5 gives -2.618.
    const REAL32 angle = sine == 0.0f ? std::acos(std::fabs(cosine)) : std::asin(std::fabs(sine));
    if (cosine >= 0.0f)
        return sine < 0.0f ? -angle : angle;
    return sine >= 0.0f ? MATH_PI - angle : angle - MATH_PI;
}

REAL32 GetNearestAngle(REAL32 a, REAL32 b)
{
    if (!(a - b > MATH_PI) && !(b - a > MATH_PI))
        return a;
    // First raises a to b or above, then lowers it until it is at most π above b. For a = 3 and b
    // = -3 only the second loop runs and gives -3.283.
    while (b > a)
        a += MATH_TWO_PI;
    while (a - b > MATH_PI)
        a -= MATH_TWO_PI;
    return a;
}

REAL32 GetNormalizedAngle(REAL32 angle)
{
    if (angle > MATH_PI || -angle > MATH_PI)
    {
        while (angle < 0.0f)
            angle += MATH_TWO_PI;
        while (angle > MATH_PI)
            angle -= MATH_TWO_PI;
    }
    return angle;
}

bool AreAnglesEqual(REAL32 a, REAL32 b)
{
    REAL32 difference = std::fabs(a - b);
    while (difference >= MATH_TWO_PI)
        difference -= MATH_TWO_PI;
    return difference == 0.0f;
}

bool AreAnglesRoughlyEqual(REAL32 a, REAL32 b, REAL32 tolerance)
{
    REAL32 difference = std::fabs(a - b);
    // Stopping a tolerance short of the whole turn lets a difference just below it count as near
    // 0: 6.28 with tolerance 0.01 becomes -0.003, hence the negative bound below.
    while (difference >= MATH_TWO_PI - tolerance)
        difference -= MATH_TWO_PI;
    return difference >= -tolerance && difference <= tolerance;
}

REAL32 GetFastCosine(REAL32 x)
{
    if (x >= -MATH_HALF_PI && x <= MATH_HALF_PI)
        return GetCosineSeries(x * x);
    x = std::fabs(x);
    // The factor is 2/π. For x = 2 the quarter is 1, y is 0.429 and rest is 1.142, giving
    // -cos(1.142) ≈ -0.416.
    const INT32 quarter = INT32(x * 0.63661975f);
    const REAL32 y = x - REAL32(quarter) * MATH_HALF_PI;
    const REAL32 rest = MATH_HALF_PI - y;
    switch (quarter & 3)
    {
    case 0:
        return GetCosineSeries(y * y);
    case 1:
        return -GetCosineSeries(rest * rest);
    case 2:
        return -GetCosineSeries(y * y);
    default:
        return GetCosineSeries(rest * rest);
    }
}

REAL32 GetFastSine(REAL32 x)
{
    if (x >= -MATH_HALF_PI && x <= MATH_HALF_PI)
        return GetSineSeries(x);
    // sin(π - x) equals sin(x), so a negative angle becomes positive before the truncation to a
    // quarter.
    if (x < 0.0f)
        x = MATH_PI - x;
    const INT32 quarter = INT32(x * 0.63661975f);
    const REAL32 y = x - REAL32(quarter) * MATH_HALF_PI;
    switch (quarter & 3)
    {
    case 0:
        return GetSineSeries(y);
    case 1:
        return GetSineSeries(MATH_HALF_PI - y);
    case 2:
        return -GetSineSeries(y);
    default:
        return -GetSineSeries(MATH_HALF_PI - y);
    }
}

REAL32 GetClampedArcCosine(REAL32 value)
{
    return std::acos(std::fmin(std::fmax(value, -1.0f), 1.0f));
}
