#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_zone_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_mesh_table.h"

// One visible zone of a render target's frame: its screen rectangle, its visible clusters and
// their visible meshes sorted into an opaque and a transparent mesh table.
class GRAPHIC_STATIC_ZONE_CLUSTER_TABLE : public SPATIAL_STATIC_ZONE_CLUSTER_TABLE
{
public:
    // The mesh link the two mesh tables chain through.
    INT32 MeshLinkIndex;
    COUNTED_REF_TO_<GRAPHIC_STATIC_MESH_TABLE> OpaqueMeshTable;
    COUNTED_REF_TO_<GRAPHIC_STATIC_MESH_TABLE> TransparentMeshTable;

    // An empty rectangle, no zone, no cluster, for the cluster link slot, and two empty mesh
    // tables on the mesh link.
    GRAPHIC_STATIC_ZONE_CLUSTER_TABLE(INT32 slot, INT32 mesh_link_index);
    ~GRAPHIC_STATIC_ZONE_CLUSTER_TABLE() override = default;

    // Empties the rectangle, the cluster list, the zone and both mesh tables.
    void Reset() override;
    // Files the visible meshes of the zone's clusters into the mesh tables, against the frustum
    // of the current render target's top camera.
    void SortVisibleMeshes();
    // Clips the device to the zone's rectangle (ApplyScreenRectangle).
    void ApplyScissorRectangle() const;

    // Switches the scissor test off for an empty rectangle or one of no width or height; else
    // switches it on and sets the rectangle (pixels from the centre of the current target's
    // viewport, y up) as the device's scissor rectangle, counted from the viewport's corner and
    // clamped to the viewport.
    static void ApplyScreenRectangle(const GEOMETRIC_RECTANGLE &rectangle);

    GRAPHIC_DECLARE_CLASS()
};
