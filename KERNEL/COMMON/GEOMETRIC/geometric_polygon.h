#pragma once

#include "KERNEL/COMMON/MATH/math_point_array.h"

// A closed chain of points: the last point joins the first.
class GEOMETRIC_POLYGON
{
public:
    MATH_POINT_ARRAY PointTable;
};
