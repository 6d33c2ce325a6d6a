/*
 * Supplies the triangle side of a compressed box tree: how many primitives there are, and the box
 * and centre of each, taken from corners decoded out of the shared point table. The corner path
 * runs from a triangle number to three point indices and then through the centre and scale to a
 * position. Both tables must be set before anything but GetPrimitiveCount is called, as the other
 * queries dereference them without a test.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_compressed_static_triangle_box_tree.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_point_table.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_reference.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"
#include "KERNEL/COMMON/MATH/math_compressed_vector_3_array_ref.h"

// The scale starts at 1 rather than 0 because decoding divides by it.
GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE::GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE()
    : PointTableCenter(0.0f, 0.0f, 0.0f), UpscaleValue(1.0f)
{
    CheckFirstConstruction(this);
}

// Members are listed by hand, so a field added to the class must be added here too, or copies
// would get its default. A change made inside a shared table shows in both trees.
GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE::GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE(
    const GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE &other)
    : GEOMETRIC_COMPRESSED_STATIC_BOX_TREE(other), PointTable(other.PointTable),
      PointTableCenter(other.PointTableCenter), UpscaleValue(other.UpscaleValue),
      TriangleTable(other.TriangleTable)
{
    CheckFirstConstruction(this);
}

INT32 GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE::GetPrimitiveCount() const
{
    // With either table absent there are no corners to decode, so the tree reports nothing to
    // build from.
    return TriangleTable.IsNull() || PointTable.IsNull() ? 0 : TriangleTable->GetItemCount();
}

bool GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE::GetPrimitiveRangeBox(
    GEOMETRIC_BOX &box, INT32 start, INT32 count, const PRIMITIVE_UINT16_ARRAY &index_list) const
{
    // Starting from the empty box lets the first point set both corners.
    box = GEOMETRIC_BOX::Empty;
    for (INT32 position = start; position < start + count; ++position)
    {
        // Positions go through the index list and are not triangle numbers themselves: with start
        // 4 and count 2, positions 4 and 5 are read, and an entry of 9 at position 4 selects
        // triangle 9.
        const GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE &triangle = (*TriangleTable)[index_list[position]];
        for (const UINT16 point_index : triangle.VertexIndexTable)
            AddPointToBox(box, GetPoint(point_index));
    }
    return true;
}

REAL32 GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE::GetPrimitiveCenter(INT32 primitive_index,
                                                                         INT32 axis) const
{
    // Uses the same centre and scale as GetPoint, so centres and boxes lie in the same space.
    return (*TriangleTable)[primitive_index].GetCenter(PointTable->GetItemArray(), PointTableCenter,
                                                       UpscaleValue)[axis];
}

void GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE::GetVertexIndices(
    PRIMITIVE_UINT16_ARRAY &index_array) const
{
    // Goes through the node table in storage order, without descending the tree.
    for (INT32 node_index = 0; node_index < NodeCount; ++node_index)
    {
        const GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE &node = NodeTable[node_index];
        // Without the primitive flag the child index is a node number and must not be used on the
        // triangle table. Replacing 0 items at the end of the array appends the three indices and
        // keeps what the caller already had there.
        if (node.HasPositivePrimitive() && !node.HasEmptyPositiveBox())
            index_array.ReplaceRange(index_array.GetItemCount(), 0, 3,
                                     (*TriangleTable)[node.PositiveChildIndex].VertexIndexTable);
        if (node.HasNegativePrimitive() && !node.HasEmptyNegativeBox())
            index_array.ReplaceRange(index_array.GetItemCount(), 0, 3,
                                     (*TriangleTable)[node.NegativeChildIndex].VertexIndexTable);
    }
}

MATH_VECTOR_3 GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE::GetPoint(INT32 point_index) const
{
    // With a scale of 100 and a centre coordinate of 2, a stored 300 decodes to 300 / 100 + 2 = 5.
    return GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE::DecodePoint((*PointTable)[point_index], PointTableCenter,
                                                              UpscaleValue);
}

// Registration.

META_DEFINE_CLASS_BUILDER(GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE)

void GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE::DefineMetaType(META_TYPE &type)
{
    typedef GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE TREE;
    // The base tree is given as the parent type, so only the four fields declared by this class
    // are added below.
    DefineClassMetaType(type, "GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE", sizeof(TREE),
                        GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::GetStaticMetaType());
    AddGeometricAttribute(type, "PointTable", META_FIELD_OFFSET(TREE, PointTable),
                          MATH_COMPRESSED_VECTOR_3_ARRAY_REF::GetStaticMetaType());
    AddGeometricAttribute(type, "PointTableCenter", META_FIELD_OFFSET(TREE, PointTableCenter),
                          MATH_VECTOR_3::GetStaticMetaType());
    AddGeometricAttribute(type, "UpscaleValue", META_FIELD_OFFSET(TREE, UpscaleValue),
                          GetStaticMetaTypeOf<REAL32>());
    AddGeometricAttribute(type, "TriangleTable", META_FIELD_OFFSET(TREE, TriangleTable),
                          GetGeometricReferenceMetaType<GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY_REF>());
}
