#pragma once

#include "KERNEL/COMMON/MATH/math_point_array.h"

class META_STREAM;
class META_TEXT;

// An open chain of points.
class GEOMETRIC_POLYLINE
{
public:
    MATH_POINT_ARRAY PointTable;

    // Writes or reads the point table through its type.
    void Serialize(META_STREAM &stream);
    // The text of the point table.
    void ToText(META_TEXT &text, INT32 flags);

    META_DECLARE_VALUE_CLASS()
};
