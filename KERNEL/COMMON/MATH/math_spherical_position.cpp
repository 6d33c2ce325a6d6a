/*
 * Converts between a point and its radius and two angles around a centre, and blends such
 * positions. Blending works on the radius and angles rather than on the points, so the path curves
 * around the centre instead of cutting straight across.
 */
#include "KERNEL/COMMON/MATH/math_spherical_position.h"

#include "KERNEL/COMMON/MATH/math_scalar.h"

#include <cmath>

namespace
{
REAL32 InterpolateAngle(REAL32 first, REAL32 second, REAL32 t)
{
    // Measures the shorter way but starts from the unshifted first angle, so the result can leave
    // (-π, π]: from 3.0 to -3.0 at t = 0.5 it is 3.0 + 0.283 · 0.5 ≈ 3.142.
    return first + (second - GetNearestAngle(first, second)) * t;
}
} // namespace

MATH_VECTOR_3 MATH_SPHERICAL_POSITION::GetPosition() const
{
    const REAL32 polar_sine = std::sin(PolarAngle.Value);
    return {Center.X + Radius * polar_sine * std::sin(Azimuth.Value),
            Center.Y + Radius * std::cos(PolarAngle.Value),
            Center.Z + Radius * polar_sine * std::cos(Azimuth.Value)};
}

void MATH_SPHERICAL_POSITION::SetFromPosition(const MATH_VECTOR_3 &point)
{
    const MATH_VECTOR_3 difference = point - Center;
    Radius = difference.GetLength();
    // Z is passed as the first coordinate because the azimuth starts at +Z. A point within 0.001
    // of the vertical line through the centre takes azimuth 0, unless its offset counts as unit
    // length.
    Azimuth.Value = GetNormalizedAngle(GetAngleOfDirection(difference.Z, difference.X, 0.0f, 0.001f));
    // The centre itself has no polar angle: 0 rather than acos(0 / 0).
    PolarAngle.Value = Radius == 0.0f ? 0.0f : GetNormalizedAngle(std::acos(difference.Y / Radius));
}

void MATH_SPHERICAL_POSITION::SetInterpolation(const MATH_SPHERICAL_POSITION &first,
                                               const MATH_SPHERICAL_POSITION &second, REAL32 t)
{
    Center = first.Center + (second.Center - first.Center) * t;
    Radius = first.Radius + (second.Radius - first.Radius) * t;
    Azimuth.Value = InterpolateAngle(first.Azimuth.Value, second.Azimuth.Value, t);
    PolarAngle.Value = InterpolateAngle(first.PolarAngle.Value, second.PolarAngle.Value, t);
}

void MATH_SPHERICAL_POSITION::AddScaledDifference(const MATH_SPHERICAL_POSITION &first,
                                                  const MATH_SPHERICAL_POSITION &second, REAL32 t)
{
    Center += (second.Center - first.Center) * t;
    Radius += (second.Radius - first.Radius) * t;
}
