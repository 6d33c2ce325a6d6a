#pragma once

#include "KERNEL/COMMON/MATH/math_point_array.h"

// An open chain of points.
class GEOMETRIC_POLYLINE
{
public:
    MATH_POINT_ARRAY PointTable;
};
