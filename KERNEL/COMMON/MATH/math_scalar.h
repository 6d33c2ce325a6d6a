#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// Constants, tolerance bands and the free functions on scalars and plain angles shared by
// every math and geometry type. Angles are in radians.

constexpr REAL32 MATH_PI = 3.1415927f;
constexpr REAL32 MATH_TWO_PI = 6.2831855f;
constexpr REAL32 MATH_HALF_PI = 1.5707964f;
constexpr REAL32 MATH_QUARTER_PI = 0.7853982f;
// The largest finite float, the bound of empty boxes and the marker of stored Euler angles.
constexpr REAL32 MATH_REAL32_MAXIMUM = 3.4028235e38f;

// Where a squared length lies against the unit and zero bands of a normalisation.
enum class MATH_LENGTH_BAND
{
    Unit,
    Zero,
    Other
};

// Squared lengths within [0.999998, 1.000002] count as unit, within [-1e-12, 1e-12] as zero.
MATH_LENGTH_BAND GetLengthBand(REAL32 square_length);
// The same bands for a length tolerance t: unit within [1 - 2t + t², 1 + 2t + t²], zero
// within [-t², t²].
MATH_LENGTH_BAND GetLengthBand(REAL32 square_length, REAL32 tolerance);

// Tells whether |a - b| <= tolerance.
bool MATH_IsRoughlyEqual(REAL32 a, REAL32 b, REAL32 tolerance);

// Returns the angle of the direction (x, y), or the default angle when its length is not
// above the minimum length.
REAL32 GetAngleOfDirection(REAL32 x, REAL32 y, REAL32 default_angle, REAL32 minimum_length);
// Returns the angle of (x, y), 0 when its length is not above 1e-6.
REAL32 GetAngleOfVector(REAL32 x, REAL32 y);
// Returns atan2(y, x).
REAL32 GetAngle(REAL32 y, REAL32 x);
// Returns the angle whose sine and cosine are given.
REAL32 GetAngleFromSineAndCosine(REAL32 sine, REAL32 cosine);
// Returns a shifted by whole turns into (b - π, b + π], or a itself when it lies within π of b.
REAL32 GetNearestAngle(REAL32 a, REAL32 b);
// Returns the angle normalised into (-π, π]; an angle within [-π, π] is returned as is.
REAL32 GetNormalizedAngle(REAL32 angle);
// Tells whether the two angles differ by exactly whole turns.
bool AreAnglesEqual(REAL32 a, REAL32 b);
// Tells whether the two angles differ by whole turns within the tolerance.
bool AreAnglesRoughlyEqual(REAL32 a, REAL32 b, REAL32 tolerance);
// Returns the cosine by its Taylor series, reduced by quarter turns.
REAL32 GetFastCosine(REAL32 x);
// Returns the sine by its Taylor series, reduced by quarter turns.
REAL32 GetFastSine(REAL32 x);
// Returns acos of the value clamped into [-1, 1], so that rounding past ±1 gives 0 or π.
REAL32 GetClampedArcCosine(REAL32 value);
