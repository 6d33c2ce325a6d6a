#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_indexed_triangle_array.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_static_box_tree.h"
#include "KERNEL/COMMON/MATH/math_point_array.h"

// A static box tree over the triangles of a triangle table, sharing the tables with their owner.
class GEOMETRIC_STATIC_TRIANGLE_BOX_TREE : public GEOMETRIC_STATIC_BOX_TREE
{
public:
    COUNTED_REF_TO_<MATH_POINT_ARRAY> PointTable;
    COUNTED_REF_TO_<GEOMETRIC_INDEXED_TRIANGLE_ARRAY> TriangleTable;

    // Empty; the first object of the class checks its virtual table.
    GEOMETRIC_STATIC_TRIANGLE_BOX_TREE();
    // A copy, sharing the tables; the first object of the class checks its virtual table.
    GEOMETRIC_STATIC_TRIANGLE_BOX_TREE(const GEOMETRIC_STATIC_TRIANGLE_BOX_TREE &other);
    GEOMETRIC_STATIC_TRIANGLE_BOX_TREE &operator=(const GEOMETRIC_STATIC_TRIANGLE_BOX_TREE &) = default;

    // Returns the number of triangles, 0 without a triangle table.
    INT32 GetPrimitiveCount() const override;
    // box = the box of every corner of the triangles named at positions [start, start + count) of
    // the primitive index table; the empty box for an empty range.
    bool GetPrimitiveRangeBox(GEOMETRIC_BOX &box, INT32 start, INT32 count) const override;
    // Returns the sum of the triangle's corners on the axis times 0.33333334.
    REAL32 GetPrimitiveCenter(INT32 primitive_index, INT32 axis) const override;

    META_DECLARE_CLASS()
};
