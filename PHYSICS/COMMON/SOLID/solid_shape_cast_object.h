#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_object_array.h"

// A shape swept through the physics scene: its shapes and an index, -2 when made.
class SOLID_SHAPE_CAST_OBJECT : public META_COUNTED_OBJECT
{
public:
    GEOMETRIC_OBJECT_ARRAY ShapeTable;
    INT32 Index;

    // No shape, index -2.
    SOLID_SHAPE_CAST_OBJECT() : Index(-2) {}

    META_DECLARE_CLASS()
};
