#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_indexed_triangle.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A counted array of indexed triangles, the triangle table of a mesh.
class GEOMETRIC_INDEXED_TRIANGLE_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<GEOMETRIC_INDEXED_TRIANGLE>
{
public:
    META_DECLARE_CLASS()
};
