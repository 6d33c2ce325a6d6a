/*
 * Walks a cluster's mesh table in order, skipping null entries, to draw the meshes or hand them to
 * a visitor. DrawMeshes leaves the whole job to each mesh's Render, while DrawMeshesWithUsage
 * splits it into a vertex buffer bind and a primitive draw. The mesh table is registered as
 * persistent on top of the spatial cluster's meta type.
 */
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_cluster.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh_visitor.h"

namespace
{
// A visitor that does nothing with the meshes.
class GRAPHIC_EMPTY_MESH_VISITOR : public GRAPHIC_MESH_VISITOR
{
public:
    void VisitMesh(GRAPHIC_MESH &, bool) override {}
};
} // namespace

GRAPHIC_STATIC_CLUSTER::GRAPHIC_STATIC_CLUSTER()
{
    CheckFirstConstruction(this);
}

void GRAPHIC_STATIC_CLUSTER::Draw()
{
    // The visitor's empty VisitMesh drops each mesh, so a call through the base class runs the
    // walk without drawing.
    GRAPHIC_EMPTY_MESH_VISITOR visitor;
    VisitMeshes(visitor);
}

void GRAPHIC_STATIC_CLUSTER::DrawMeshes()
{
    for (INT32 index = 0; index < MeshTable.GetItemCount(); ++index)
    {
        if (GRAPHIC_MESH *mesh = MeshTable[index].Get())
            mesh->Render();
    }
}

// Bypasses Render, so the caller's usage decides how the vertices are bound.
void GRAPHIC_STATIC_CLUSTER::DrawMeshesWithUsage(const GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE &usage)
{
    for (INT32 index = 0; index < MeshTable.GetItemCount(); ++index)
    {
        GRAPHIC_MESH *mesh = MeshTable[index].Get();
        if (mesh == nullptr)
            continue;
        if (!mesh->VertexBuffer.IsNull())
            mesh->VertexBuffer->Bind(&usage);
        mesh->DrawPrimitives();
    }
}

void GRAPHIC_STATIC_CLUSTER::VisitMeshes(GRAPHIC_MESH_VISITOR &visitor)
{
    for (INT32 index = 0; index < MeshTable.GetItemCount(); ++index)
    {
        if (GRAPHIC_MESH *mesh = MeshTable[index].Get())
            visitor.VisitMesh(*mesh, true);
    }
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_STATIC_CLUSTER)

void GRAPHIC_STATIC_CLUSTER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_STATIC_CLUSTER", sizeof(GRAPHIC_STATIC_CLUSTER),
                        SPATIAL_STATIC_CLUSTER::GetStaticMetaType());
}

void GRAPHIC_STATIC_CLUSTER::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("MeshTable", META_FIELD_OFFSET(GRAPHIC_STATIC_CLUSTER, MeshTable),
                      GRAPHIC_MESH_REF_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
