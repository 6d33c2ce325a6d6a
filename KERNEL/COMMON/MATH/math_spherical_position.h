#pragma once

#include "KERNEL/COMMON/MATH/math_angle.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"

// A point given around a centre by its radius, its azimuth about +Y (from +Z towards +X) and
// its polar angle from +Y.
class MATH_SPHERICAL_POSITION
{
public:
    MATH_VECTOR_3 Center;
    REAL32 Radius;
    MATH_ANGLE Azimuth;
    MATH_ANGLE PolarAngle;

    // Returns the point.
    MATH_VECTOR_3 GetPosition() const;
    // Sets radius and both angles (into (-π, π]) of a point; the centre stays. The centre
    // itself gives radius 0 and both angles 0.
    void SetFromPosition(const MATH_VECTOR_3 &point);
    // Sets the interpolation of two positions, each angle turning the shorter way.
    void SetInterpolation(const MATH_SPHERICAL_POSITION &first, const MATH_SPHERICAL_POSITION &second,
                          REAL32 t);
    // Adds (second - first) · t to centre and radius; the angles stay.
    void AddScaledDifference(const MATH_SPHERICAL_POSITION &first, const MATH_SPHERICAL_POSITION &second,
                             REAL32 t);
};
