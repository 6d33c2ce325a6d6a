#pragma once

#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// The static world's visibility result of one render target for one frame: the zones its camera
// sees with their clusters. The target's passes draw the static world through it.
class GRAPHIC_STATIC_CLUSTER_TABLE : public SPATIAL_STATIC_CLUSTER_TABLE
{
public:
    // No entry, for the link slot.
    explicit GRAPHIC_STATIC_CLUSTER_TABLE(INT32 slot = 0);
    ~GRAPHIC_STATIC_CLUSTER_TABLE() override = default;

    // Tells whether the walk collected at least one cluster.
    bool HasClusters() const { return ClusterCount > 0; }

    // Gives back a table the render target has drawn: it is emptied for its next walk.
    static void Release(GRAPHIC_STATIC_CLUSTER_TABLE &table);

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the table is never stored.
    static void RegisterMetaMembers(META_TYPE &) {}
};
