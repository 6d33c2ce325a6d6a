/*
 * Culls each visited mesh against the frustum and files the rest into one of two tables, depending
 * on whether its shader blends.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_mesh_sorter.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_plane_frustum.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_mesh_table.h"

GRAPHIC_STATIC_MESH_SORTER::GRAPHIC_STATIC_MESH_SORTER(GRAPHIC_STATIC_MESH_TABLE &opaque_table,
                                                       GRAPHIC_STATIC_MESH_TABLE &transparent_table,
                                                       const GEOMETRIC_PLANE_FRUSTUM &frustum)
    : OpaqueTable(opaque_table), TransparentTable(transparent_table), Frustum(frustum)
{
}

void GRAPHIC_STATIC_MESH_SORTER::VisitMesh(GRAPHIC_MESH &mesh, bool)
{
    const GEOMETRIC_BOX &box = mesh.RootBoundingBox;
    if (!Frustum.IntersectsBox(box))
        return;
    const GEOMETRIC_PLANE &plane = Frustum.PlaneArray[0];
    const MATH_VECTOR_3 center = (box.Minimum + box.Maximum) * 0.5f;
    // Signed distance of the box centre from plane 0: with normal (0, 0, 1), origin distance 2 and
    // a box from z 4 to 8, it is 6 - 2 = 4. It must be set before InsertByDepth, which reads it.
    mesh.Depth = plane.Normal.GetDotProduct(center) - plane.OriginDistance;
    if (mesh.Shader.IsNull() || !mesh.Shader->HasBlending())
        OpaqueTable.InsertByDepth(mesh);
    else
        TransparentTable.InsertByTransparencyPriority(mesh);
}
