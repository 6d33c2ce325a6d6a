/*
 * Draws nodes and static meshes into the current render target, either with each mesh's own shader
 * or through a drawer that a derived pass supplies. Nodes come from a node table's iteration, with
 * the world matrix written to the target before each draw; static meshes come zone by zone through
 * one shared walk. Both paths leave their placement in the fields of the current target, so those
 * fields must be set before the draw they serve. The scissor test is shared device state, switched
 * through a cache.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass.h"

#include "HOST/DEVICE/host_device.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_node_table.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass_drawer.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_zone_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_profiler.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

GRAPHIC_RENDER_PASS::GRAPHIC_RENDER_PASS()
{
    CheckFirstConstruction(this);
}

void GRAPHIC_RENDER_PASS::RenderNodes(GRAPHIC_RENDER_NODE_TABLE &table)
{
    // The plain static draws end without turning the scissor test off, so it is turned off here;
    // otherwise the last zone's rectangle could clip these nodes.
    TurnScissorTestOff();
    GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    target.ItDrawsStaticNodes = false;
    // The table keeps the position of the iteration itself, so nothing drawn in this loop may
    // start another iteration of the same table.
    for (GRAPHIC_RENDER_NODE *node = table.GetFirstNode(); node != nullptr; node = table.GetNextNode())
    {
        GRAPHIC_MESH *mesh = GRAPHIC_MESH::GetMeshOf(node->GetDrawable());
        if (mesh == nullptr)
            continue;
        target.WorldMatrix = mesh->GetWorldMatrix();
        mesh->Render();
    }
}

void GRAPHIC_RENDER_PASS::RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &table)
{
    VisitStaticZones(table, true, [](GRAPHIC_MESH &mesh) { mesh.Render(); });
}

void GRAPHIC_RENDER_PASS::RenderStaticTransparent(GRAPHIC_STATIC_CLUSTER_TABLE &table)
{
    VisitStaticZones(table, false, [](GRAPHIC_MESH &mesh) { mesh.Render(); });
}

void GRAPHIC_RENDER_PASS::RenderStaticWithDrawer(GRAPHIC_STATIC_CLUSTER_TABLE &table,
                                                 GRAPHIC_RENDER_PASS_DRAWER &drawer, bool it_is_opaque)
{
    VisitStaticZones(table, it_is_opaque, [&drawer](GRAPHIC_MESH &mesh) { drawer.Draw(mesh, true); });
    TurnScissorTestOff();
}

void GRAPHIC_RENDER_PASS::RenderNodesWithDrawer(GRAPHIC_RENDER_NODE_TABLE &table,
                                                GRAPHIC_RENDER_PASS_DRAWER &drawer)
{
    GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    target.ItDrawsStaticNodes = false;
    TurnScissorTestOff();
    for (GRAPHIC_RENDER_NODE *node = table.GetFirstNode(); node != nullptr; node = table.GetNextNode())
    {
        META_OBJECT *drawable = node->GetDrawable();
        if (drawable == nullptr)
            continue;
        GRAPHIC_MESH *mesh = GRAPHIC_MESH::GetMeshOf(drawable);
        // A drawable that is no mesh still reaches the drawer, with the identity matrix so that it
        // does not inherit the transform of the node before it.
        target.WorldMatrix = mesh != nullptr ? mesh->GetWorldMatrix() : MATH_MATRIX_4X4::Identity;
        // A drawer may render the mesh with a shader of its own instead of calling the mesh's
        // Render, so the vertices are updated before the drawer runs.
        if (mesh != nullptr)
            mesh->UpdateCpuWriteVertices();
        drawer.Draw(*drawable, false);
    }
}

void GRAPHIC_RENDER_PASS::TurnScissorTestOff()
{
    SetScissorTest(false);
}

void GRAPHIC_RENDER_PASS::TurnScissorTestOn()
{
    SetScissorTest(true);
}

void GRAPHIC_RENDER_PASS::SetScissorTest(bool it_is_on)
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    INT32 &cached_state = GRAPHIC_RENDER_STATE_CACHE::Get()
                              .FurtherFlagArray[GRAPHIC_RENDER_STATE_CACHE::SCISSOR_TEST_FLAG_INDEX];
    if (!GRAPHIC_PROFILER::AllScissorTestsEnabled)
        it_is_on = false;
    else
    {
        // With the cache at 1, a request for on returns here without a device call, while a
        // request for off stores 0 and goes on to the device.
        if (cached_state == (it_is_on ? 1 : 0))
            return;
        cached_state = it_is_on ? 1 : 0;
    }
    if (device != nullptr)
        device->SetRenderState(HOST_RENDER_STATE_SCISSOR_TEST_ENABLE, it_is_on ? 1 : 0);
}

template <typename DRAW>
void GRAPHIC_RENDER_PASS::VisitStaticZones(GRAPHIC_STATIC_CLUSTER_TABLE &table, bool it_is_opaque,
                                           const DRAW &draw)
{
    GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    target.ItDrawsStaticNodes = true;
    for (INT32 entry_index = 0; entry_index < table.UsedEntryCount; ++entry_index)
    {
        SPATIAL_STATIC_ZONE_CLUSTER_TABLE &entry = table.GetEntry(entry_index);
        // The entries are typed as the base zone table, so the kind is tested before the cast, and
        // entries of another kind are skipped.
        if (!entry.GetMetaType()->IsKindOf(GRAPHIC_STATIC_ZONE_CLUSTER_TABLE::GetStaticMetaType()))
            continue;
        GRAPHIC_STATIC_ZONE_CLUSTER_TABLE &zone = static_cast<GRAPHIC_STATIC_ZONE_CLUSTER_TABLE &>(entry);
        zone.ApplyScissorRectangle();
        // This walk sets no world matrix; the zone's centre and scale take that place and must be
        // in the target before the zone's first mesh is drawn.
        target.ZoneVertexCenter = zone.ZoneVertexCenter;
        target.ZoneVertexScale = zone.ZoneVertexScale;
        GRAPHIC_STATIC_MESH_TABLE &mesh_table =
            it_is_opaque ? *zone.OpaqueMeshTable : *zone.TransparentMeshTable;
        for (GRAPHIC_MESH *mesh = mesh_table.GetFirstMesh(); mesh != nullptr; mesh = mesh_table.GetNextMesh())
            draw(*mesh);
    }
    target.ItDrawsStaticNodes = false;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_PASS)

void GRAPHIC_RENDER_PASS::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_PASS", sizeof(GRAPHIC_RENDER_PASS),
                        META_OBJECT::GetStaticMetaType());
}
