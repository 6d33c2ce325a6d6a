#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_zone.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_region_ref.h"

class PRIMITIVE_TEXT;

// The drawable part of a static region: its static zones. Their clusters, meshes and light
// probes grow from this; a new region has no zone.
class GRAPHIC_REGION : public META_OBJECT
{
public:
    // The zones the region brings to a static world.
    SPATIAL_STATIC_ZONE_REF_ARRAY StaticZoneTable;

    // An empty region.
    GRAPHIC_REGION();

    // Reads the region of the file named by the region name followed by "_graphic_region.bin",
    // a meta stream with header holding one region reference. A file that holds no region gives
    // an empty region; one that cannot be read (missing, damaged, holding another type) gives
    // an empty region too and is reported with its path and the error.
    static GRAPHIC_REGION_REF LoadFromFile(const PRIMITIVE_TEXT &region_name);

    META_DECLARE_CLASS()
    // Adds StaticZoneTable.
    static void RegisterMetaMembers(META_TYPE &type);
};
