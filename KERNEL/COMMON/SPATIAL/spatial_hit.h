#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"

// Where a query met the scene: the point, the surface normal there and the distance along the
// query. A fresh record has the point and the distance at the largest real and a zero normal.
class SPATIAL_HIT
{
public:
    static constexpr REAL32 NO_DISTANCE = 3.4028235e38f;

    MATH_VECTOR_3 Point;
    MATH_VECTOR_3 Normal;
    REAL32 Distance;

    // No hit yet.
    SPATIAL_HIT()
        : Point(NO_DISTANCE, NO_DISTANCE, NO_DISTANCE), Normal(0.0f, 0.0f, 0.0f), Distance(NO_DISTANCE)
    {
    }
};
