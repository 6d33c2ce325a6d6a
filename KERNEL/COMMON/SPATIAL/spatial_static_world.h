#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_list_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_hit.h"
#include "KERNEL/COMMON/SPATIAL/spatial_reference.h"

class GEOMETRIC_SEGMENT;
class SPATIAL_CAMERA;
class SPATIAL_STATIC_CLUSTER_TABLE;

// The fixed part of a level's scene: its zones, and the dynamic objects that no zone held when
// they were added, in the outside list.
class SPATIAL_STATIC_WORLD : public META_OBJECT
{
public:
    // The zones; a zone's table position must equal its ZoneIndex.
    SPATIAL_STATIC_ZONE_REF_ARRAY ZoneTable;
    // The dynamic objects placed when no zone held them; not stored.
    PRIMITIVE_LIST_OF_<SPATIAL_DYNAMIC_OBJECT_REF> OutsideDynamicObjectList;

    // Chooses the portal walk in CollectVisible (else every enabled zone is taken); true at start.
    static bool ItTestsVisibility;

    // No zone, no outside object.
    SPATIAL_STATIC_WORLD();
    SPATIAL_STATIC_WORLD(const SPATIAL_STATIC_WORLD &) = delete;
    SPATIAL_STATIC_WORLD &operator=(const SPATIAL_STATIC_WORLD &) = delete;
    // Empties the outside list, then releases the zones.
    ~SPATIAL_STATIC_WORLD() override;

    // Updates the object, then places it in the first zone (in table order) whose tree's root box
    // holds its transform root's world position, bounds included, writing the zone's table
    // position into its zone index; without a zone table, a transform root or such a zone, the
    // object goes to the end of the outside list with zone index 0 (not updated when there is no
    // zone).
    void AddDynamicObject(SPATIAL_DYNAMIC_OBJECT &object);
    // Returns the table position of the first zone whose tree's root box holds the position,
    // bounds included; -1 when none does.
    INT32 FindZoneIndex(const MATH_VECTOR_3 &position) const;
    // Takes the object out of the outside list, or else out of every zone's table (one entry
    // each); its zone index stays. An object the world does not hold is ignored.
    void RemoveDynamicObject(const SPATIAL_DYNAMIC_OBJECT &object);
    // The same for the first object whose root node bears the name.
    void RemoveDynamicObjectByName(const PRIMITIVE_NAME &name);
    // Sets the reference to the first object, outside list first, then zones in order, whose
    // root node bears the name; false, the reference unchanged, when none does.
    bool FindDynamicObjectByName(SPATIAL_DYNAMIC_OBJECT_REF &object, const PRIMITIVE_NAME &name) const;
    // Updates every object: the outside list's, then every zone's, zones in table order.
    void UpdateDynamicObjects();
    // Updates the objects of the outside list.
    void UpdateOutsideDynamicObjects();

    // Fills the reset visible set with the zones and clusters the camera may see, and, given an
    // array, appends the dynamic objects that pass the frustum: the portal walk from the zone at
    // the position in the zone table (nothing for a position outside it), or every enabled zone
    // through the whole screen; the outside objects last, against the camera's frustum.
    void CollectVisible(SPATIAL_STATIC_CLUSTER_TABLE &set, SPATIAL_DYNAMIC_OBJECT_REF_ARRAY *object_array,
                        const SPATIAL_CAMERA &camera, INT32 zone_index, UINT32 stamp);

    // The closest hit of the segment over the zones' box trees: point and distance; false without
    // a hit.
    bool FindClosestHit(MATH_VECTOR_3 &point, REAL32 &distance, const GEOMETRIC_SEGMENT &segment) const;
    // The same with the normal.
    bool FindClosestHitWithNormal(MATH_VECTOR_3 &point, REAL32 &distance, MATH_VECTOR_3 &normal,
                                  const GEOMETRIC_SEGMENT &segment) const;
    // Fills the hit record with the nearest hit over all zones (closest, with its normal), or the
    // first zone's hit (point and distance, the normal zero); false without a hit.
    bool IntersectSegment(SPATIAL_HIT &hit, const GEOMETRIC_SEGMENT &segment, bool closest) const;

    META_DECLARE_CLASS()
    // Adds ZoneTable and the static ItTestsVisibility.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    typedef PRIMITIVE_LIST_OF_<SPATIAL_DYNAMIC_OBJECT_REF>::NODE OUTSIDE_NODE;

    // Removes the first list node or the first zone entries whose object the test picks.
    template <typename TEST> void RemoveFirstMatch(const TEST &test);
};
