#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_compressed_indexed_triangle.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A counted array of compressed indexed triangles, the triangle table of a compressed mesh.
class GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY
    : public PRIMITIVE_COUNTED_ARRAY_OF_<GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE>
{
public:
    // Empty; the first object of the class checks its virtual table.
    GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY();
    // A copy; the first object of the class checks its virtual table.
    GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY(const GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY &other);
    GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY &
    operator=(const GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY &) = default;

    META_DECLARE_CLASS()
};
