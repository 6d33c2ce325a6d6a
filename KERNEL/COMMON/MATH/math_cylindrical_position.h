#pragma once

#include "KERNEL/COMMON/MATH/math_angle.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"

// A point given around a centre by its radius, its heading about +Y (from +Z towards +X) and
// its height above the centre.
class MATH_CYLINDRICAL_POSITION
{
public:
    MATH_VECTOR_3 Center;
    REAL32 Radius;
    MATH_ANGLE Angle;
    REAL32 Height;

    // Returns the point.
    MATH_VECTOR_3 GetPosition() const;
    // Sets radius, angle (into (-π, π]) and height of a point; the centre stays.
    void SetFromPosition(const MATH_VECTOR_3 &point);
    // Sets the interpolation of two positions, the angle turning the shorter way.
    void SetInterpolation(const MATH_CYLINDRICAL_POSITION &first, const MATH_CYLINDRICAL_POSITION &second,
                          REAL32 t);
    // Adds (second - first) · t to centre, radius and height; the angle stays.
    void AddScaledDifference(const MATH_CYLINDRICAL_POSITION &first, const MATH_CYLINDRICAL_POSITION &second,
                             REAL32 t);
};
