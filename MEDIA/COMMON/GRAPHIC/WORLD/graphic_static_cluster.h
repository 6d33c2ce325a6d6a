#pragma once

#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_mesh_ref_array.h"

class GRAPHIC_MESH_VISITOR;
class GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE;

// A cluster of a graphic zone: its box and the meshes drawn for it.
class GRAPHIC_STATIC_CLUSTER : public SPATIAL_STATIC_CLUSTER
{
public:
    GRAPHIC_MESH_REF_ARRAY MeshTable;

    // The empty box, no mesh.
    GRAPHIC_STATIC_CLUSTER();
    ~GRAPHIC_STATIC_CLUSTER() override = default;

    // Draws nothing: the passes draw the meshes through the zones' mesh tables.
    void Draw() override;
    // Draws every mesh in table order, each with its own shader.
    void DrawMeshes();
    // Draws every mesh in table order, its vertex buffer bound with the usage first.
    void DrawMeshesWithUsage(const GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE &usage);
    // Hands every mesh, in table order, to the visitor as static geometry.
    void VisitMeshes(GRAPHIC_MESH_VISITOR &visitor);

    META_DECLARE_CLASS()
    // Adds MeshTable.
    static void RegisterMetaMembers(META_TYPE &type);
};
