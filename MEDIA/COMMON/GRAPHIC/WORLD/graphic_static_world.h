#pragma once

#include "KERNEL/COMMON/SPATIAL/spatial_static_world.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_zone_ref_array.h"

#include <mutex>

class GRAPHIC_WORLD;

// The static world of a graphic world: the zones of the graphic regions added to it and the
// graphic objects of the entities, and what each render target's camera sees of them.
class GRAPHIC_STATIC_WORLD : public SPATIAL_STATIC_WORLD
{
public:
    // No zone, no object.
    GRAPHIC_STATIC_WORLD();

    // Each change of the zones makes the lighting calculators forget what they computed, whose
    // probes may be gone.
    // Appends the zones to the zone table, in order.
    void AddZones(const GRAPHIC_STATIC_ZONE_REF_ARRAY &zone_table);
    // Empties the zone table, then appends the zones.
    void SetZones(const GRAPHIC_STATIC_ZONE_REF_ARRAY &zone_table);
    // Removes, for each zone, the first entry of the zone table that holds that very zone; a
    // zone that is not in the table is skipped.
    void RemoveZones(const GRAPHIC_STATIC_ZONE_REF_ARRAY &zone_table);
    // Empties the zone table.
    void ClearZones();
    // Held while the zone table changes, and by the lighting while it reads the zones' probes
    // and samples: a loading screen draws on the service thread while the level's regions are
    // added on the main thread.
    std::recursive_mutex &GetZoneMutex() const { return ZoneMutex; }

    // Decides what the top camera of the current render target sees. With zones: a cluster
    // table from the pool goes to the target (none free: no static geometry for it); with
    // PortalsEnabled the target's camera zone follows the camera from its stored eye (found
    // first when the target has none) and the portal walk runs from it, else every zone is
    // taken through the whole viewport; each visible zone's meshes are then sorted. Without
    // zones the outside objects are tested against the frustum. Unless static_only, every
    // graphic dynamic object seen is rendered into the target. The visit stamp grows by one per
    // collection.
    void CollectVisibleGeometry(GRAPHIC_WORLD *world, bool static_only);

    // Returns the stamp the next collection uses.
    static UINT32 GetVisitStamp();

    META_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own.
    static void RegisterMetaMembers(META_TYPE &) {}

private:
    // Takes every enabled zone with the whole viewport, its clusters and objects in the frustum.
    void CollectEveryZone(SPATIAL_STATIC_CLUSTER_TABLE &table, SPATIAL_DYNAMIC_OBJECT_REF_ARRAY &object_array,
                          const SPATIAL_CAMERA &camera, UINT32 stamp);
    // Moves the target's camera zone with the camera, from its stored eye.
    void TrackCameraZone(const SPATIAL_CAMERA &camera);

    mutable std::recursive_mutex ZoneMutex;
};
