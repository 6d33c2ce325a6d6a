#pragma once

#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh_visitor.h"

class GEOMETRIC_PLANE_FRUSTUM;
class GRAPHIC_STATIC_MESH_TABLE;

// Files the static meshes it visits that the camera's frustum may see: opaque ones by depth,
// those whose shader blends by transparency priority.
class GRAPHIC_STATIC_MESH_SORTER : public GRAPHIC_MESH_VISITOR
{
public:
    // Files into the two tables against the frustum, all held by the caller.
    GRAPHIC_STATIC_MESH_SORTER(GRAPHIC_STATIC_MESH_TABLE &opaque_table,
                               GRAPHIC_STATIC_MESH_TABLE &transparent_table,
                               const GEOMETRIC_PLANE_FRUSTUM &frustum);

    // Skips a mesh whose box is wholly behind a plane of the frustum; else stores its depth in
    // front of the first plane and inserts it.
    void VisitMesh(GRAPHIC_MESH &mesh, bool it_is_static) override;

private:
    GRAPHIC_STATIC_MESH_TABLE &OpaqueTable;
    GRAPHIC_STATIC_MESH_TABLE &TransparentTable;
    const GEOMETRIC_PLANE_FRUSTUM &Frustum;
};
