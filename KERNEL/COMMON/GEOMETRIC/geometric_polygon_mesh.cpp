/*
 * Keeps a mesh as points plus a flat list of faces ended by -1, and fills it from a triangle mesh.
 * Import reads into a temporary triangle mesh and converts that only when no error is pending, so
 * a failed read cannot leave this mesh half changed.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_polygon_mesh.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_point_table.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_triangle_mesh.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

void GEOMETRIC_POLYGON_MESH::GetBoundingBox(GEOMETRIC_BOX &box) const
{
    box = GetPointBox(PointTable);
}

void GEOMETRIC_POLYGON_MESH::Log() const
{
    LogFormat("%d points, %d vertex indices :\n", PointTable.GetItemCount(), VertexIndexTable.GetItemCount());
    LogPointTable(PointTable);
    for (INT32 position = 0; position < VertexIndexTable.GetItemCount(); ++position)
    {
        const INT32 index = VertexIndexTable[position];
        // A face separator, or any index outside the table, has no point to show.
        const MATH_VECTOR_3 point =
            PointTable.IsValidIndex(index) ? PointTable[index] : MATH_VECTOR_3(0, 0, 0);
        LogFormat("index[ %d ] : %d = %f %f %f\n", position, index, double(point.X), double(point.Y),
                  double(point.Z));
    }
}

bool GEOMETRIC_POLYGON_MESH::Import(const PRIMITIVE_TEXT &path, REAL32 scale, const PRIMITIVE_TEXT &node_name)
{
    // The ending is checked before anything is read; case does not matter, so ".OBJ" passes.
    if (!path.HasSuffixCharactersIgnoringCase(".ase") && !path.HasSuffixCharactersIgnoringCase(".obj"))
        return false;
    GEOMETRIC_TRIANGLE_MESH triangle_mesh;
    const bool it_is_read = triangle_mesh.Import(path, scale, node_name);
    // Bad content leaves this mesh as it was too.
    if (IsErrorPending())
        return false;
    SetFromTriangleMesh(triangle_mesh);
    return it_is_read;
}

// Each triple of indices becomes four entries: 0,1,2,0,2,3 turns into 0,1,2,-1,0,2,3,-1. The point
// numbers stay valid because the points are copied in the same order.
void GEOMETRIC_POLYGON_MESH::SetFromTriangleMesh(const GEOMETRIC_TRIANGLE_MESH &triangle_mesh)
{
    PointTable.CopyFrom(triangle_mesh.PointTable);
    // The division drops an incomplete last triple: 7 indices give 2 triangles and 8 entries.
    const INT32 triangle_count = triangle_mesh.VertexIndexTable.GetItemCount() / 3;
    VertexIndexTable.SetItemCount(triangle_count * 4);
    for (INT32 triangle_index = 0; triangle_index < triangle_count; ++triangle_index)
    {
        for (INT32 corner = 0; corner < 3; ++corner)
            VertexIndexTable[triangle_index * 4 + corner] =
                triangle_mesh.VertexIndexTable[triangle_index * 3 + corner];
        VertexIndexTable[triangle_index * 4 + 3] = -1;
    }
}

// Registration.

META_DEFINE_NAMED_CLASS(GEOMETRIC_POLYGON_MESH, "GEOMETRIC_POLYGON_MESH")
