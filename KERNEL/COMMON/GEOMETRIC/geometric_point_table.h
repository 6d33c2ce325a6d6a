#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"
#include "KERNEL/COMMON/MATH/math_point_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

// Widens the box to hold the point.
inline void AddPointToBox(GEOMETRIC_BOX &box, const MATH_VECTOR_3 &point)
{
    for (INT32 axis = 0; axis < 3; ++axis)
    {
        if (point[axis] < box.Minimum[axis])
            box.Minimum[axis] = point[axis];
        if (point[axis] > box.Maximum[axis])
            box.Maximum[axis] = point[axis];
    }
}

// The box of the points; the empty box without points.
inline GEOMETRIC_BOX GetPointBox(const MATH_POINT_ARRAY &point_table)
{
    GEOMETRIC_BOX box = GEOMETRIC_BOX::Empty;
    for (INT32 point_index = 0; point_index < point_table.GetItemCount(); ++point_index)
        AddPointToBox(box, point_table[point_index]);
    return box;
}

// Logs each point as "point[ index ] : x y z".
inline void LogPointTable(const MATH_POINT_ARRAY &point_table)
{
    for (INT32 point_index = 0; point_index < point_table.GetItemCount(); ++point_index)
    {
        const MATH_VECTOR_3 &point = point_table[point_index];
        LogFormat("point[ %d ] : %f %f %f\n", point_index, double(point.X), double(point.Y), double(point.Z));
    }
}
