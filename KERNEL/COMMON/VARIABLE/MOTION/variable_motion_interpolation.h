#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The blends of sampled values, by value kind. A value is four reals of which only as many
// leading ones as the kind holds are read and written.

// Returns the difference brought below a whole turn by whole turns of 6.2831855, keeping its
// sign; a difference that is not finite is returned as it is.
REAL32 ReduceMotionAngleDifference(REAL32 difference);
// Sets result to the blend of a and b at the fraction by the kind's rule: linear for reals and
// vectors (kinds 0, 1, 7); per angle over the difference reduced by whole turns (kinds 2, 3);
// the axis blended linearly and brought to unit length, the angle as an angle, b flipped when
// the axes point apart (kind 4); spherical the shorter way, linear when the cosine is at least
// 0.999999 (kinds 5, 6). Kinds without a rule keep a. The result may be a or b.
void InterpolateMotionValue(REAL32 *result, const REAL32 *a, const REAL32 *b, REAL32 fraction, INT32 kind);
// Brings a decoded value back to unit length when it strays out of [0.999998, 1.000002]: the
// axis of kind 4, all four reals of kinds 5 and 6; other kinds stay.
void NormalizeMotionValue(REAL32 *value, INT32 kind);
