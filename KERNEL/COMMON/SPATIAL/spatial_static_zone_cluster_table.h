#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_rectangle.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

class SPATIAL_STATIC_CLUSTER;

// One visible zone of a visible set: the union of the screen rectangles through which it was
// seen and the list of its visible clusters, threaded through the clusters' links of the set's
// slot.
class SPATIAL_STATIC_ZONE_CLUSTER_TABLE : public META_OBJECT
{
public:
    // The key of an entry that holds no zone.
    static constexpr INT32 NO_ZONE_KEY = INT32(0x80000000u);

    GEOMETRIC_RECTANGLE Rectangle;
    INT32 Slot;
    INT32 ZoneKey;
    SPATIAL_STATIC_CLUSTER *FirstCluster;
    MATH_VECTOR_3 ZoneVertexCenter;
    REAL32 ZoneVertexScale;

    // An empty rectangle, no zone, no cluster, for the slot; a slot outside [0, 15) is reported and 0 taken.
    explicit SPATIAL_STATIC_ZONE_CLUSTER_TABLE(INT32 slot = 0);
    SPATIAL_STATIC_ZONE_CLUSTER_TABLE(const SPATIAL_STATIC_ZONE_CLUSTER_TABLE &) = delete;
    SPATIAL_STATIC_ZONE_CLUSTER_TABLE &operator=(const SPATIAL_STATIC_ZONE_CLUSTER_TABLE &) = delete;

    // Empties the rectangle, the cluster list and the zone key.
    virtual void Reset();

    // Links the cluster at the head of the list.
    void AddCluster(SPATIAL_STATIC_CLUSTER &cluster);
    // Returns the cluster after the given one in the list, null after the last.
    SPATIAL_STATIC_CLUSTER *GetNextCluster(const SPATIAL_STATIC_CLUSTER &cluster) const;

    META_DECLARE_CLASS()
};
