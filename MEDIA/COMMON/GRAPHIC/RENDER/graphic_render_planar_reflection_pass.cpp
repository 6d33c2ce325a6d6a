/*
 * Draws a scene without its mirrors by sending both nodes and static meshes through one drawer
 * that filters them. The base pass does the walking and sets up the target; the drawer only
 * decides whether a mesh is rendered with its own shader.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_planar_reflection_pass.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"

void GRAPHIC_RENDER_PLANAR_REFLECTION_PASS::REFLECTED_DRAWER::Draw(META_OBJECT &drawable, bool)
{
    GRAPHIC_MESH *mesh = GRAPHIC_MESH::GetMeshOf(&drawable);
    // A drawable that is no mesh is dropped here, although the node walk does hand it over.
    if (mesh == nullptr || mesh->ItIsReflective)
        return;
    // This catches a mesh that is not flagged reflective but whose shader still needs the
    // reflection; a mesh without a shader goes on to Render.
    if (!mesh->Shader.IsNull() && mesh->Shader->NeedsReflectionTexture())
        return;
    mesh->Render();
}

GRAPHIC_RENDER_PLANAR_REFLECTION_PASS::GRAPHIC_RENDER_PLANAR_REFLECTION_PASS()
{
    CheckFirstConstruction(this);
}

void GRAPHIC_RENDER_PLANAR_REFLECTION_PASS::RenderNodes(GRAPHIC_RENDER_NODE_TABLE &table)
{
    RenderNodesWithDrawer(table, ReflectedDrawer);
}

void GRAPHIC_RENDER_PLANAR_REFLECTION_PASS::RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &table)
{
    RenderStaticWithDrawer(table, ReflectedDrawer, true);
}

void GRAPHIC_RENDER_PLANAR_REFLECTION_PASS::RenderStaticTransparent(GRAPHIC_STATIC_CLUSTER_TABLE &table)
{
    RenderStaticWithDrawer(table, ReflectedDrawer, false);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_PLANAR_REFLECTION_PASS)

void GRAPHIC_RENDER_PLANAR_REFLECTION_PASS::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_PLANAR_REFLECTION_PASS",
                        sizeof(GRAPHIC_RENDER_PLANAR_REFLECTION_PASS),
                        GRAPHIC_RENDER_PASS::GetStaticMetaType());
}
