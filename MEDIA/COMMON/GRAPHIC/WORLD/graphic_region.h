#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_region_ref.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_zone_ref_array.h"

class PRIMITIVE_TEXT;

// The drawable part of a static region: its zones, with their clusters of meshes and their
// light probes; a new region has no zone.
class GRAPHIC_REGION : public META_OBJECT
{
public:
    // The zones the region brings to a static world.
    GRAPHIC_STATIC_ZONE_REF_ARRAY StaticZoneTable;

    // An empty region.
    GRAPHIC_REGION();

    // Reads the region of the file named by the region name followed by "_graphic_region.bin",
    // a meta stream with header holding one region reference. A file that holds no region gives
    // an empty region; one that cannot be read whole (missing, damaged, holding another type)
    // gives an empty region too and is reported with its path and the error.
    static GRAPHIC_REGION_REF LoadFromFile(const PRIMITIVE_TEXT &region_name);

    // Returns the probe nearest to the position over the zones in order (an earlier zone keeps
    // equal distances); null when no zone holds a probe.
    GRAPHIC_IRRADIANCE_SAMPLE_POINT *FindNearestIrradianceSamplePoint(const MATH_VECTOR_3 &position) const;

    META_DECLARE_CLASS()
    // Adds StaticZoneTable.
    static void RegisterMetaMembers(META_TYPE &type);
};
