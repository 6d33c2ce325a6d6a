/*
 * Converts points to and from cylindrical coordinates around a centre, and blends or accumulates
 * such positions field by field.
 */
#include "KERNEL/COMMON/MATH/math_cylindrical_position.h"

#include "KERNEL/COMMON/MATH/math_scalar.h"

#include <cmath>

MATH_VECTOR_3 MATH_CYLINDRICAL_POSITION::GetPosition() const
{
    // Angle 0 points along +Z: radius 2 and angle π/2 give the offset (2, Height, 0).
    return {Center.X + Radius * std::sin(Angle.Value), Center.Y + Height,
            Center.Z + Radius * std::cos(Angle.Value)};
}

void MATH_CYLINDRICAL_POSITION::SetFromPosition(const MATH_VECTOR_3 &point)
{
    // Center is read and not set, so it must hold its value before the call.
    const REAL32 x = point.X - Center.X;
    const REAL32 z = point.Z - Center.Z;
    Radius = std::sqrt(z * z + x * x);
    Angle.Value = GetNormalizedAngle(GetAngleOfDirection(z, x, 0.0f, 0.001f));
    Height = point.Y - Center.Y;
}

void MATH_CYLINDRICAL_POSITION::SetInterpolation(const MATH_CYLINDRICAL_POSITION &first,
                                                 const MATH_CYLINDRICAL_POSITION &second, REAL32 t)
{
    const REAL32 first_angle = first.Angle.Value;
    // The first angle is moved by whole turns next to the second: from 3.0 to -3.0 it becomes
    // -3.283, so the step is 0.283 and not -6. The result may pass π: at t = 1 it is 3.283.
    const REAL32 nearest_first_angle = GetNearestAngle(first_angle, second.Angle.Value);
    Center = first.Center + (second.Center - first.Center) * t;
    Radius = first.Radius + (second.Radius - first.Radius) * t;
    Angle.Value = first_angle + (second.Angle.Value - nearest_first_angle) * t;
    Height = first.Height + (second.Height - first.Height) * t;
}

void MATH_CYLINDRICAL_POSITION::AddScaledDifference(const MATH_CYLINDRICAL_POSITION &first,
                                                    const MATH_CYLINDRICAL_POSITION &second, REAL32 t)
{
    Center += (second.Center - first.Center) * t;
    Radius += (second.Radius - first.Radius) * t;
    Height += (second.Height - first.Height) * t;
}
