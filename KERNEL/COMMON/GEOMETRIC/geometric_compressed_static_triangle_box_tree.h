#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_compressed_indexed_triangle_array.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_compressed_static_box_tree.h"
#include "KERNEL/COMMON/MATH/math_compressed_vector_3_array.h"

// A compressed box tree over the triangles of a compressed triangle table, sharing the tables,
// the centre and the scale with their owner. Corners are decoded as stored·(1 / UpscaleValue) +
// PointTableCenter.
class GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE : public GEOMETRIC_COMPRESSED_STATIC_BOX_TREE
{
public:
    COUNTED_REF_TO_<MATH_COMPRESSED_VECTOR_3_ARRAY> PointTable;
    MATH_VECTOR_3 PointTableCenter;
    REAL32 UpscaleValue;
    COUNTED_REF_TO_<GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY> TriangleTable;

    // No tables, centre at the origin, scale 1.
    GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE();
    // A copy, sharing the tables; the first object of the class checks its virtual table.
    GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE(const GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE &other);
    GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE &
    operator=(const GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE &) = default;

    // Returns the number of triangles, 0 without tables.
    INT32 GetPrimitiveCount() const override;
    // box = the box of the decoded corners of the triangles named at positions
    // [start, start + count) of the index list; the empty box for an empty range. True.
    bool GetPrimitiveRangeBox(GEOMETRIC_BOX &box, INT32 start, INT32 count,
                              const PRIMITIVE_UINT16_ARRAY &index_list) const override;
    // Returns the sum of the triangle's decoded corners on the axis times 0.33333334.
    REAL32 GetPrimitiveCenter(INT32 primitive_index, INT32 axis) const override;

    // Appends the three vertex indices of the triangle of every primitive child, node by node,
    // positive child before negative; an empty child holds no triangle.
    void GetVertexIndices(PRIMITIVE_UINT16_ARRAY &index_array) const;
    // Returns the decoded corner of the point table.
    MATH_VECTOR_3 GetPoint(INT32 point_index) const;

    META_DECLARE_CLASS()
};
