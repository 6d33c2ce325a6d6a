#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_zone_cluster_table.h"

// The visible set of one walk: an entry per visible zone (entries made once and reused after
// every Reset, so that filling the set allocates nothing once they exist), the current entry
// that receives clusters, and up to 10 rectangles through which the walk saw out of the zones.
// The set uses one slot (0 to 14) of the clusters' links; two sets of one slot must not be
// filled at once.
class SPATIAL_STATIC_CLUSTER_TABLE : public META_OBJECT
{
public:
    // The most outside rectangles a set holds; further ones are dropped.
    static constexpr INT32 MAXIMUM_OUTSIDE_RECTANGLE_COUNT = 10;
    // The current entry of a set that has none.
    static constexpr INT32 NO_ENTRY = INT32(0x80000000u);

    // Every entry made for the set; it never shrinks.
    PRIMITIVE_PLAIN_ARRAY_OF_<COUNTED_REF_TO_<SPATIAL_STATIC_ZONE_CLUSTER_TABLE>> EntryTable;
    // The entries in use since the last reset, always the first ones.
    INT32 UsedEntryCount;
    INT32 Slot;
    INT32 CurrentEntryIndex;
    // The clusters added since the last reset.
    INT32 ClusterCount;
    INT32 OutsideRectangleCount;
    GEOMETRIC_RECTANGLE OutsideRectangleArray[MAXIMUM_OUTSIDE_RECTANGLE_COUNT];

    // No entry, for the slot; a slot outside [0, 15) is reported and 0 taken.
    explicit SPATIAL_STATIC_CLUSTER_TABLE(INT32 slot = 0);
    SPATIAL_STATIC_CLUSTER_TABLE(const SPATIAL_STATIC_CLUSTER_TABLE &) = delete;
    SPATIAL_STATIC_CLUSTER_TABLE &operator=(const SPATIAL_STATIC_CLUSTER_TABLE &) = delete;

    // Empties the set for a new walk: the counts to 0, no current entry, every entry reset.
    virtual void Reset();
    // Returns a new entry with the set's slot.
    virtual COUNTED_REF_TO_<SPATIAL_STATIC_ZONE_CLUSTER_TABLE> CreateEntry();

    // Makes the zone's entry current: the used entry of the key, its rectangle the new one when
    // it is empty, else grown to the union with a new one that is not empty; or the next entry
    // (made when none is left), reset and filled.
    void AddZone(INT32 key, const GEOMETRIC_RECTANGLE &rectangle, const MATH_VECTOR_3 &center, REAL32 scale);
    // Keeps the rectangle through which the walk saw out of the zones, while there is room.
    void AddOutsideRectangle(const GEOMETRIC_RECTANGLE &rectangle);
    // Links the cluster into the current entry's list and counts it; nothing without one.
    void AddCluster(SPATIAL_STATIC_CLUSTER &cluster);
    // Returns the current entry, null when there is none.
    SPATIAL_STATIC_ZONE_CLUSTER_TABLE *GetCurrentEntry() const;
    // Returns the used entry at the index.
    SPATIAL_STATIC_ZONE_CLUSTER_TABLE &GetEntry(INT32 index) const { return *EntryTable[index]; }

    META_DECLARE_CLASS()
};
