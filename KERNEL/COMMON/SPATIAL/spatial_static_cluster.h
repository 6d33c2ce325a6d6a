#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

class GEOMETRIC_SEGMENT;

// A piece of a zone's static geometry, known here only by its box in world space. It threads
// itself into the cluster lists of up to 15 visible sets at once, one link per set slot, and keeps
// the stamp of the last walk that added it.
class SPATIAL_STATIC_CLUSTER : public META_OBJECT
{
public:
    // The number of visible-set slots.
    static constexpr INT32 VISIBLE_SET_SLOT_COUNT = 15;
    // The stamp of a cluster no walk has added yet.
    static constexpr UINT32 NO_STAMP = 0x80000000u;

    GEOMETRIC_BOX BoundingBox;
    // The next cluster of the current entry list of the visible set using each slot.
    SPATIAL_STATIC_CLUSTER *NextClusterArray[VISIBLE_SET_SLOT_COUNT];
    UINT32 VisitStamp;

    // The empty box, no link, no stamp.
    SPATIAL_STATIC_CLUSTER();
    SPATIAL_STATIC_CLUSTER(const SPATIAL_STATIC_CLUSTER &) = delete;
    SPATIAL_STATIC_CLUSTER &operator=(const SPATIAL_STATIC_CLUSTER &) = delete;

    // Gives the point and distance of the segment's hit on the cluster and answers true; false
    // here.
    virtual bool FindClosestHit(MATH_VECTOR_3 &point, REAL32 &distance,
                                const GEOMETRIC_SEGMENT &segment) const;
    // The same with the surface normal at the hit; false here.
    virtual bool FindClosestHitWithNormal(MATH_VECTOR_3 &point, REAL32 &distance, MATH_VECTOR_3 &normal,
                                          const GEOMETRIC_SEGMENT &segment) const;
    // Draws the cluster; nothing here.
    virtual void Draw();

    META_DECLARE_CLASS()
    // Adds BoundingBox.
    static void RegisterMetaMembers(META_TYPE &type);
};
