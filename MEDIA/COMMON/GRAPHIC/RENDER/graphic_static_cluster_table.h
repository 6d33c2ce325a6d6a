#pragma once

#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// The static world's visibility result of one render target for one frame: the zones its camera
// sees with their clusters and sorted meshes, and the rectangles through which it sees the sky.
// The target's passes draw the static world through it. Tables come from a pool of 15, one
// cluster link slot each, and take one of 15 mesh links from their first zone entry on.
class GRAPHIC_STATIC_CLUSTER_TABLE : public SPATIAL_STATIC_CLUSTER_TABLE
{
public:
    // The number of tables the pool holds.
    static constexpr INT32 POOL_CAPACITY = 15;
    // The mesh link of a table made while all were taken.
    static constexpr INT32 NO_MESH_LINK = -1;

    // The mesh link the zones' mesh tables chain through; NO_MESH_LINK before the first entry.
    INT32 MeshLinkIndex;

    // No entry, for the pool index (its cluster link slot), no mesh link yet.
    explicit GRAPHIC_STATIC_CLUSTER_TABLE(INT32 pool_index = 0);
    // Gives the mesh link back.
    ~GRAPHIC_STATIC_CLUSTER_TABLE() override;

    // Returns a new zone entry for the pool index and the mesh link, taking a free mesh link the
    // first time; when none is free the check is reported and the entry sorts no mesh.
    COUNTED_REF_TO_<SPATIAL_STATIC_ZONE_CLUSTER_TABLE> CreateEntry() override;
    // Tells whether the walk collected at least one cluster.
    bool HasClusters() const { return ClusterCount > 0; }
    // Clips the device to the sky-portal rectangle of the index, as the zones do.
    void ApplySkyPortalScissorRectangle(INT32 index) const;

    // Takes the first pool slot that is free (making its table the first time), marks it in
    // use and returns its table reset; null when all 15 are in use.
    static GRAPHIC_STATIC_CLUSTER_TABLE *Acquire();
    // Resets the table and frees its pool slot.
    static void Release(GRAPHIC_STATIC_CLUSTER_TABLE &table);

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the table is never stored.
    static void RegisterMetaMembers(META_TYPE &) {}
};
