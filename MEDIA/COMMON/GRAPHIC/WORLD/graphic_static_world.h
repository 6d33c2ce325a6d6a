#pragma once

#include "KERNEL/COMMON/SPATIAL/spatial_static_world.h"

// The static world of a graphic world: the zones of the graphic regions added to it and the
// graphic objects of the entities. Its drawing grows from this.
class GRAPHIC_STATIC_WORLD : public SPATIAL_STATIC_WORLD
{
public:
    // No zone, no object.
    GRAPHIC_STATIC_WORLD();

    // Appends the zones to the zone table, in order.
    void AddZones(const SPATIAL_STATIC_ZONE_REF_ARRAY &zone_table);
    // Removes, for each zone, the first entry of the zone table that holds that very zone; a
    // zone that is not in the table is skipped.
    void RemoveZones(const SPATIAL_STATIC_ZONE_REF_ARRAY &zone_table);

    META_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own.
    static void RegisterMetaMembers(META_TYPE &) {}
};
