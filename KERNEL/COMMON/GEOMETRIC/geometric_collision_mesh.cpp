#include "KERNEL/COMMON/GEOMETRIC/geometric_collision_mesh.h"

bool GEOMETRIC_COLLISION_MESH::Build(const MATH_POINT_ARRAY &point_table,
                                     const GEOMETRIC_INDEXED_TRIANGLE_ARRAY &triangle_table)
{
    TriangleMesh.PointTable.CopyFrom(point_table);
    TriangleMesh.VertexIndexTable.SetItemCount(triangle_table.GetItemCount() * 3);
    for (INT32 triangle_index = 0; triangle_index < triangle_table.GetItemCount(); ++triangle_index)
        for (INT32 corner = 0; corner < 3; ++corner)
            TriangleMesh.VertexIndexTable[triangle_index * 3 + corner] =
                triangle_table[triangle_index].VertexIndexTable[corner];
    TriangleMesh.WeldPoints();
    return true;
}
