/*
 * Gathers what one visible zone draws in a frame and clips drawing to that zone's screen
 * rectangle. SortVisibleMeshes walks the cluster list of the base class and shows each graphic
 * cluster a sorter built on the opaque and the transparent mesh table. Reset empties those tables
 * together with the base's state, so that the same object can be filled again. The scissor code
 * works on the current render target, which therefore has to be set before either sorting or
 * clipping.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_zone_cluster_table.h"

#include "HOST/DEVICE/host_device.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_mesh_sorter.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_profiler.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_cluster.h"

#include <algorithm>

// Both tables chain through the same link of a mesh, so a mesh can stand in one of them at a time;
// inserting it in the second would overwrite its place in the first.
GRAPHIC_STATIC_ZONE_CLUSTER_TABLE::GRAPHIC_STATIC_ZONE_CLUSTER_TABLE(INT32 slot, INT32 mesh_link_index)
    : SPATIAL_STATIC_ZONE_CLUSTER_TABLE(slot), MeshLinkIndex(mesh_link_index),
      OpaqueMeshTable(new GRAPHIC_STATIC_MESH_TABLE(mesh_link_index, false)),
      TransparentMeshTable(new GRAPHIC_STATIC_MESH_TABLE(mesh_link_index, true))
{
    CheckFirstConstruction(this);
}

void GRAPHIC_STATIC_ZONE_CLUSTER_TABLE::Reset()
{
    SPATIAL_STATIC_ZONE_CLUSTER_TABLE::Reset();
    OpaqueMeshTable->Clear();
    TransparentMeshTable->Clear();
}

void GRAPHIC_STATIC_ZONE_CLUSTER_TABLE::SortVisibleMeshes()
{
    const SPATIAL_CAMERA *camera = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().GetTopCamera();
    // Without a camera there is no frustum to sort against, and the mesh tables are left as they
    // are.
    if (camera == nullptr)
        return;
    GRAPHIC_STATIC_MESH_SORTER sorter(*OpaqueMeshTable, *TransparentMeshTable, camera->Frustum.Value);
    for (SPATIAL_STATIC_CLUSTER *cluster = FirstCluster; cluster != nullptr;
         cluster = GetNextCluster(*cluster))
    {
        // The list holds base class clusters, so the type test has to come before the downcast;
        // clusters of other kinds are passed over.
        if (cluster->GetMetaType()->IsKindOf(GRAPHIC_STATIC_CLUSTER::GetStaticMetaType()))
            static_cast<GRAPHIC_STATIC_CLUSTER *>(cluster)->VisitMeshes(sorter);
    }
}

void GRAPHIC_STATIC_ZONE_CLUSTER_TABLE::ApplyScissorRectangle() const
{
    ApplyScreenRectangle(Rectangle);
}

void GRAPHIC_STATIC_ZONE_CLUSTER_TABLE::ApplyScreenRectangle(const GEOMETRIC_RECTANGLE &rectangle)
{
    if (rectangle.ItIsEmpty || rectangle.Minimum.X == rectangle.Maximum.X ||
        rectangle.Minimum.Y == rectangle.Maximum.Y)
    {
        GRAPHIC_RENDER_PASS::TurnScissorTestOff();
        return;
    }
    GRAPHIC_RENDER_PASS::TurnScissorTestOn();
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (!GRAPHIC_PROFILER::AllScissorTestsEnabled || device == nullptr)
        return;
    const GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    const INT32 x = target.ViewportXPixelIndex.GetValue();
    const INT32 y = target.ViewportYPixelIndex.GetValue();
    const INT32 width = target.ViewportXPixelCount.GetValue();
    const INT32 height = target.ViewportYPixelCount.GetValue();
    // Both edges are pixels inside the rectangle, hence the added 1: from -50 to 49 makes 100
    // rows.
    const INT32 rectangle_height = INT32(rectangle.Maximum.Y - rectangle.Minimum.Y + 1.0f);
    const INT32 rectangle_width = INT32(rectangle.Maximum.X - rectangle.Minimum.X + 1.0f);
    // Half the viewport moves the origin from the centre to the lower left corner. In an 800 x 600
    // viewport, a rectangle from (-100, -50) to (99, 49) has left 300 and row 250.
    const INT32 row = INT32(REAL32(height / 2) + rectangle.Minimum.Y);
    const INT32 left = INT32(REAL32(width / 2) + rectangle.Minimum.X);
    HOST_RECTANGLE scissor;
    scissor.Left = x + std::max(left, 0);
    scissor.Right = x + std::min(left + rectangle_width, width);
    // Rows now count downward, so row 250 with a height of 100 gives top 600 - 250 - 100 = 250 and
    // bottom 600 - 250 = 350. The clamps act before the viewport's own corner is added.
    scissor.Top = y + std::max(height - row - rectangle_height, 0);
    scissor.Bottom = y + std::min(height - row, height);
    device->SetScissorRectangle(scissor);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_STATIC_ZONE_CLUSTER_TABLE)

void GRAPHIC_STATIC_ZONE_CLUSTER_TABLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_STATIC_ZONE_CLUSTER_TABLE", sizeof(GRAPHIC_STATIC_ZONE_CLUSTER_TABLE),
                        SPATIAL_STATIC_ZONE_CLUSTER_TABLE::GetStaticMetaType());
}
