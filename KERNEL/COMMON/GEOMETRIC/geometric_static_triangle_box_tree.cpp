/*
 * Supplies a static box tree with its primitives, the triangles of a shared triangle table whose
 * corners lie in a shared point table. The base class does the building and asks here for the
 * count, for the box of a range and for a centre. The count has to be asked first: it tests both
 * table references, while the other two methods use them untested. The tables must stay unchanged
 * after a build, or the stored boxes no longer fit.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_static_triangle_box_tree.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_point_table.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_reference.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"

GEOMETRIC_STATIC_TRIANGLE_BOX_TREE::GEOMETRIC_STATIC_TRIANGLE_BOX_TREE()
{
    CheckFirstConstruction(this);
}

GEOMETRIC_STATIC_TRIANGLE_BOX_TREE::GEOMETRIC_STATIC_TRIANGLE_BOX_TREE(
    const GEOMETRIC_STATIC_TRIANGLE_BOX_TREE &other)
    : GEOMETRIC_STATIC_BOX_TREE(other), PointTable(other.PointTable), TriangleTable(other.TriangleTable)
{
    CheckFirstConstruction(this);
}

INT32 GEOMETRIC_STATIC_TRIANGLE_BOX_TREE::GetPrimitiveCount() const
{
    // A missing point table also counts as no triangles, since no box could be formed without it.
    return TriangleTable.IsNull() || PointTable.IsNull() ? 0 : TriangleTable->GetItemCount();
}

bool GEOMETRIC_STATIC_TRIANGLE_BOX_TREE::GetPrimitiveRangeBox(GEOMETRIC_BOX &box, INT32 start,
                                                              INT32 count) const
{
    box = GEOMETRIC_BOX::Empty;
    for (INT32 position = start; position < start + count; ++position)
    {
        // Positions lead through the primitive index table, which the build reorders while the
        // triangle table stays as it is; GetPrimitiveCenter takes the triangle's own index
        // instead.
        const GEOMETRIC_INDEXED_TRIANGLE &triangle = (*TriangleTable)[PrimitiveIndexTable[position]];
        for (const INT32 point_index : triangle.VertexIndexTable)
            AddPointToBox(box, (*PointTable)[point_index]);
    }
    return true;
}

REAL32 GEOMETRIC_STATIC_TRIANGLE_BOX_TREE::GetPrimitiveCenter(INT32 primitive_index, INT32 axis) const
{
    const GEOMETRIC_INDEXED_TRIANGLE &triangle = (*TriangleTable)[primitive_index];
    const MATH_POINT_ARRAY &point_table = *PointTable;
    // Corners at 0, 3 and 6 on the axis give about 3, the centroid and not the middle of the
    // triangle's box.
    return (point_table[triangle.VertexIndexTable[0]][axis] +
            point_table[triangle.VertexIndexTable[1]][axis] +
            point_table[triangle.VertexIndexTable[2]][axis]) *
           0.33333334f;
}

// Registration.

META_DEFINE_CLASS_BUILDER(GEOMETRIC_STATIC_TRIANGLE_BOX_TREE)

void GEOMETRIC_STATIC_TRIANGLE_BOX_TREE::DefineMetaType(META_TYPE &type)
{
    typedef GEOMETRIC_STATIC_TRIANGLE_BOX_TREE TREE;
    DefineClassMetaType(type, "GEOMETRIC_STATIC_TRIANGLE_BOX_TREE", sizeof(TREE),
                        GEOMETRIC_STATIC_BOX_TREE::GetStaticMetaType());
    AddGeometricAttribute(type, "PointTable", META_FIELD_OFFSET(TREE, PointTable),
                          GetGeometricReferenceMetaType<MATH_POINT_ARRAY_REF>());
    AddGeometricAttribute(type, "TriangleTable", META_FIELD_OFFSET(TREE, TriangleTable),
                          GetGeometricReferenceMetaType<GEOMETRIC_INDEXED_TRIANGLE_ARRAY_REF>());
}
