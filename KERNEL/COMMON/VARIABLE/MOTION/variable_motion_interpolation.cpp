/*
 * Blends two sampled values, or brings one decoded value back to unit length, by a rule chosen
 * from the value kind. InterpolateMotionValue hands the work to the linear, per-angle, axis-angle
 * or spherical helper, and both angle helpers go through ReduceMotionAngleDifference. The
 * axis-angle blend and NormalizeMotionValue share one test for lengths that need correcting. No
 * state is kept between calls.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_interpolation.h"

#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_value_kind.h"

#include <cmath>

namespace
{
// Beyond this many turns the difference is first reduced in one step: subtracting a turn from
// a large float no longer changes it.
constexpr REAL32 LARGE_ANGLE_DIFFERENCE = MATH_TWO_PI * 1024.0f;

// Tells whether a squared length lies out of the unit band.
bool IsOutOfUnitBand(REAL32 square_length)
{
    // The band is on the squared length, so the square root is paid only when a correction is due.
    // NaN fails both comparisons and counts as inside.
    return square_length < 0.999998f || square_length > 1.000002f;
}

// a + (b - a) x f over the first count reals.
void InterpolateLinearly(REAL32 *result, const REAL32 *a, const REAL32 *b, REAL32 fraction, INT32 count)
{
    for (INT32 index = 0; index < count; ++index)
        result[index] = a[index] + (b[index] - a[index]) * fraction;
}

void InterpolateAngles(REAL32 *result, const REAL32 *a, const REAL32 *b, REAL32 fraction)
{
    for (INT32 index = 0; index < 3; ++index)
        result[index] = a[index] + ReduceMotionAngleDifference(b[index] - a[index]) * fraction;
}

void InterpolateAxisAngle(REAL32 *result, const REAL32 *a, const REAL32 *b, REAL32 fraction)
{
    // An axis and angle both negated describe the same rotation, so b is flipped whole, in a copy
    // that leaves the caller's b alone. Blending axes that point apart could otherwise pass near
    // zero length.
    REAL32 other[4] = {b[0], b[1], b[2], b[3]};
    if (a[0] * b[0] + a[1] * b[1] + a[2] * b[2] < 0.0f)
    {
        for (REAL32 &component : other)
            component = -component;
    }
    const REAL32 angle = a[3] + ReduceMotionAngleDifference(other[3] - a[3]) * fraction;
    InterpolateLinearly(result, a, other, fraction, 3);
    // A straight blend of two unit axes falls short of unit length: at right angles and fraction
    // 0.5 the squared length is 0.5, so each component is divided by about 0.707.
    const REAL32 square_length = result[0] * result[0] + result[1] * result[1] + result[2] * result[2];
    if (IsOutOfUnitBand(square_length))
    {
        const REAL32 length = std::sqrt(square_length);
        for (INT32 index = 0; index < 3; ++index)
            result[index] /= length;
    }
    result[3] = angle;
}

void InterpolateSpherically(REAL32 *result, const REAL32 *a, const REAL32 *b, REAL32 fraction)
{
    REAL32 other[4] = {b[0], b[1], b[2], b[3]};
    REAL32 cosine = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    // A quaternion and its negation are the same rotation; negating b when the cosine is negative
    // makes the blend take the shorter arc.
    if (cosine < 0.0f)
    {
        for (REAL32 &component : other)
            component = -component;
        cosine = -cosine;
    }
    // Close to 1 the sine below nears zero and the division loses its precision. The test also
    // keeps a cosine rounded above 1 away from acos. For a cosine of 0 and fraction 0.5, both
    // factors are about 0.707.
    if (cosine < 0.999999f)
    {
        const REAL32 theta = std::acos(cosine);
        const REAL32 sine = std::sin(theta);
        const REAL32 a_factor = std::sin((1.0f - fraction) * theta) / sine;
        const REAL32 b_factor = std::sin(fraction * theta) / sine;
        // Blended apart from result, which may be a: the four go at once.
        REAL32 blended[4];
        for (INT32 index = 0; index < 4; ++index)
            blended[index] = a[index] * a_factor + other[index] * b_factor;
        for (INT32 index = 0; index < 4; ++index)
            result[index] = blended[index];
        return;
    }
    InterpolateLinearly(result, a, other, fraction, 4);
}
} // namespace

REAL32 ReduceMotionAngleDifference(REAL32 difference)
{
    // Infinity has to leave here to come back unchanged, since fmod would turn it into NaN.
    if (!std::isfinite(difference))
        return difference;
    // The remainder of fmod keeps the sign and is already below one turn, so the loops then have
    // nothing to do; smaller differences cost them at most about 1024 steps.
    if (std::fabs(difference) > LARGE_ANGLE_DIFFERENCE)
        difference = std::fmod(difference, MATH_TWO_PI);
    // Only whole turns go, so 7.0 becomes about 0.717 and -7.0 about -0.717, while 4.0 stays 4.0
    // and is not swapped for the shorter way round.
    while (difference >= MATH_TWO_PI)
        difference -= MATH_TWO_PI;
    while (difference <= -MATH_TWO_PI)
        difference += MATH_TWO_PI;
    return difference;
}

void InterpolateMotionValue(REAL32 *result, const REAL32 *a, const REAL32 *b, REAL32 fraction, INT32 kind)
{
    // The fraction is not clamped, so one outside 0 to 1 extrapolates.
    switch (kind)
    {
    case VARIABLE_VALUE_KIND_Real:
        InterpolateLinearly(result, a, b, fraction, 1);
        break;
    case VARIABLE_VALUE_KIND_Vector3:
        InterpolateLinearly(result, a, b, fraction, 3);
        break;
    case VARIABLE_VALUE_KIND_Vector4:
        InterpolateLinearly(result, a, b, fraction, 4);
        break;
    case VARIABLE_VALUE_KIND_Angulation:
    case VARIABLE_VALUE_KIND_Rotor:
        InterpolateAngles(result, a, b, fraction);
        break;
    case VARIABLE_VALUE_KIND_AxisAngle:
        InterpolateAxisAngle(result, a, b, fraction);
        break;
    case VARIABLE_VALUE_KIND_Quaternion:
    case VARIABLE_VALUE_KIND_Rotation:
        InterpolateSpherically(result, a, b, fraction);
        break;
    default:
        // This case copies all four reals whatever the kind, so both arrays must have room for
        // four.
        if (result != a)
        {
            for (INT32 index = 0; index < 4; ++index)
                result[index] = a[index];
        }
        break;
    }
}

void NormalizeMotionValue(REAL32 *value, INT32 kind)
{
    // A count of 0 marks a kind without a unit length. For an axis-angle the count of 3 leaves the
    // angle in the fourth real out of both the length and the division.
    INT32 count = 0;
    if (kind == VARIABLE_VALUE_KIND_AxisAngle)
        count = 3;
    else if (kind == VARIABLE_VALUE_KIND_Quaternion || kind == VARIABLE_VALUE_KIND_Rotation)
        count = 4;
    if (count == 0)
        return;
    REAL32 square_length = 0.0f;
    for (INT32 index = 0; index < count; ++index)
        square_length += value[index] * value[index];
    if (!IsOutOfUnitBand(square_length))
        return;
    const REAL32 length = std::sqrt(square_length);
    for (INT32 index = 0; index < count; ++index)
        value[index] /= length;
}
