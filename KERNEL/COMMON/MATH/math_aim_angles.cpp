/*
 * Solves for pairs of angles that point a principal axis along a direction. The aim functions
 * first test for a direction already close to their axis, then derive one angle after another,
 * often reusing the first result to get the second. Shared helpers keep the roots real and guard
 * the arc tangents. An angle that can't be determined keeps the caller's value, so callers should
 * set both beforehand.
 */
#include "KERNEL/COMMON/MATH/math_aim_angles.h"

#include "KERNEL/COMMON/MATH/math_scalar.h"

#include <cmath>

namespace
{
bool IsNearZero(REAL32 value)
{
    return value >= -1e-6f && value <= 1e-6f;
}

// atan2(y, x) through the direction angle with default 0 and minimum length 0.001.
REAL32 GetAimAngle(REAL32 y, REAL32 x)
{
    return GetAngleOfDirection(x, y, 0.0f, 0.001f);
}

// √(1 - v²), or √(v² - 1) when |v| passes 1.
REAL32 GetComplementRoot(REAL32 value)
{
    const REAL32 square = value * value;
    // Rounding or a division by a cosine can push |v| past 1, where √(1 - v²) would be NaN;
    // swapping the terms keeps the root real.
    return std::fabs(value) > 1.0f ? std::sqrt(square - 1.0f) : std::sqrt(1.0f - square);
}

bool IsNearAxis(const MATH_VECTOR_3 &direction, INT32 axis)
{
    for (INT32 index = 0; index < 3; ++index)
    {
        const REAL32 target = index == axis ? 1.0f : 0.0f;
        // Only the positive axis matches. The negated form also makes a NaN component count as not
        // near.
        if (!(direction[index] >= target - 0.03f && direction[index] <= target + 0.03f))
            return false;
    }
    return true;
}

// Answers true, with both angles 0, when the direction is the axis itself.
bool IsAlongAxis(const MATH_VECTOR_3 &direction, INT32 axis, REAL32 &first_angle, REAL32 &second_angle)
{
    if (!IsNearAxis(direction, axis))
        return false;
    first_angle = 0.0f;
    second_angle = 0.0f;
    return true;
}
} // namespace

void GetAimAnglesOfX(const MATH_VECTOR_3 &d, REAL32 &first_angle, REAL32 &second_angle)
{
    if (IsAlongAxis(d, 0, first_angle, second_angle))
        return;
    // For a unit direction r is its length in the XY plane. For (0, 0.6, 0.8) r is 0.6, giving
    // atan2(-0.8, 0.6) ≈ -0.927 and then π/2.
    const REAL32 r = GetComplementRoot(d.Z);
    first_angle = GetAimAngle(-d.Z, r);
    // Along ±Z there is no heading in the XY plane, so the second angle is left alone.
    if (!IsNearZero(r))
        second_angle = GetAimAngle(d.Y / r, d.X / r);
}

void GetAimAnglesOfXWithRoll(const MATH_VECTOR_3 &d, REAL32 angle, REAL32 &first_angle, REAL32 &second_angle)
{
    if (IsAlongAxis(d, 0, first_angle, second_angle))
        return;
    // The direction is turned back by the angle about X, so the rest can be solved as if there
    // were no roll.
    const REAL32 cosine = std::cos(-angle);
    const REAL32 sine = std::sin(-angle);
    const REAL32 turned_y = d.Y * cosine - d.Z * sine;
    const REAL32 turned_z = d.Y * sine + d.Z * cosine;
    second_angle = GetAimAngle(-turned_z, d.X);
    // Needs the second angle first: with it, the second argument equals the length of (d.X,
    // turned_z).
    first_angle = GetAimAngle(turned_y, d.X * std::cos(second_angle) - turned_z * std::sin(second_angle));
}

void GetAimAnglesOfY(const MATH_VECTOR_3 &d, REAL32 angle, REAL32 &first_angle, REAL32 &second_angle)
{
    if (IsAlongAxis(d, 1, first_angle, second_angle))
        return;
    REAL32 cosine = std::cos(angle);
    REAL32 sine = std::sin(angle);
    // The cosine is a divisor below, so a vanishing one is replaced by that of a slightly larger
    // angle.
    if (IsNearZero(cosine))
    {
        cosine = std::cos(angle + 0.0017453294f);
        sine = std::sin(angle + 0.0017453294f);
    }
    const REAL32 e = d.Z / cosine;
    const REAL32 g = GetComplementRoot(e);
    first_angle = GetAimAngle(e, g);
    const REAL32 scaled_e = e * sine;
    const REAL32 l = scaled_e * scaled_e + g * g;
    // The arguments are the cross and dot products of (scaled_e, g) and (d.X, d.Y), so this is the
    // angle from the first pair to the second. It means nothing when the first pair has no length.
    if (!IsNearZero(l))
        second_angle = GetAimAngle(scaled_e * d.Y - g * d.X, g * d.Y + scaled_e * d.X);
}

void GetAimAnglesOfYWithRoll(const MATH_VECTOR_3 &d, REAL32 angle, REAL32 &first_angle, REAL32 &second_angle)
{
    if (IsAlongAxis(d, 1, first_angle, second_angle))
        return;
    const REAL32 cosine = std::cos(angle);
    const REAL32 sine = std::sin(angle);
    if (IsNearZero(cosine))
        return;
    const REAL32 e = -d.X / cosine;
    const REAL32 f = GetComplementRoot(e);
    first_angle = GetAimAngle(e, f);
    const REAL32 scaled_e = e * sine;
    const REAL32 l = f * f + scaled_e * scaled_e;
    // The same cross and dot form, here from (f, scaled_e) to (d.Y, d.Z).
    if (!IsNearZero(l))
        second_angle = GetAimAngle(f * d.Z - scaled_e * d.Y, scaled_e * d.Z + f * d.Y);
}

void GetAimAnglesOfZWithRoll(const MATH_VECTOR_3 &d, REAL32 roll, REAL32 &first_angle, REAL32 &second_angle)
{
    if (IsAlongAxis(d, 2, first_angle, second_angle))
        return;
    const REAL32 cosine = std::cos(roll);
    const REAL32 sine = std::sin(roll);
    // h and b are the X and Y parts measured along the rolled axes; h sets the yaw, and b the
    // pitch that remains.
    const REAL32 h = d.X * cosine + d.Y * sine;
    const REAL32 b = -d.X * sine + d.Y * cosine;
    second_angle = GetAimAngle(h, d.Z);
    first_angle = GetAimAngle(-b, std::cos(second_angle) * d.Z + std::sin(second_angle) * h);
}

void GetAimAnglesOfZ(const MATH_VECTOR_3 &d, REAL32 &first_angle, REAL32 &second_angle)
{
    if (IsAlongAxis(d, 2, first_angle, second_angle))
        return;
    // r is the length in the YZ plane. When it vanishes the direction lies along ±X and the second
    // angle isn't written.
    const REAL32 r = GetComplementRoot(d.X);
    first_angle = GetAimAngle(d.X, r);
    if (!IsNearZero(r))
        second_angle = GetAimAngle(-d.Y / r, d.Z / r);
}

void GetAnglesOfDirection(const MATH_VECTOR_3 &direction, INT32 i, INT32 j, INT32 k, REAL32 angles[3])
{
    angles[k] = 0.0f;
    // i, j and k must be a permutation of 0, 1 and 2; c is the length left after removing
    // component j.
    const REAL32 c = std::sqrt(direction[i] * direction[i] + direction[k] * direction[k]);
    const REAL32 i_sign = i != 0 ? 1.0f : -1.0f;
    const REAL32 j_sign = j != 0 ? 1.0f : -1.0f;
    // A direction along axis j has no angle about it: 0 rather than atan2 of 0 / 0.
    angles[j] = c == 0.0f ? 0.0f : std::atan2(j_sign * direction[i] / c, direction[k] / c);
    // The direction needn't be unit length but must not be null. For i, j, k = 0, 1, 2, straight
    // up (0, 1, 0) gives c = 0 and angles[0] = -π/2.
    const REAL32 f = 1.0f / direction.GetLength();
    angles[i] = std::atan2(i_sign * direction[j] * f, c * f);
}
