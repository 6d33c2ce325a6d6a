#pragma once

#include "KERNEL/COMMON/SPATIAL/spatial_static_zone.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_irradiance_sample_point_ref_array.h"

class PRIMITIVE_TEXT;

// A zone of a graphic region: the spatial zone and the light probes that light the dynamic
// objects inside it.
class GRAPHIC_STATIC_ZONE : public SPATIAL_STATIC_ZONE
{
public:
    GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF_ARRAY IrradianceSamplePointTable;

    // As a new spatial zone, no probe.
    GRAPHIC_STATIC_ZONE();
    ~GRAPHIC_STATIC_ZONE() override;

    // Returns the probe nearest to the position (the first of equal distances) and gives its
    // squared distance; null, the distance untouched, without a probe.
    GRAPHIC_IRRADIANCE_SAMPLE_POINT *FindNearestIrradianceSamplePoint(const MATH_VECTOR_3 &position,
                                                                      REAL32 &squared_distance) const;
    // Reloads the first probe whose configuration file has the path's base name, ignoring ASCII
    // case, from its own configuration file and answers true; false when none matches.
    bool ReloadIrradianceSamplePoint(const PRIMITIVE_TEXT &path);

    META_DECLARE_CLASS()
    // Adds IrradianceSamplePointTable.
    static void RegisterMetaMembers(META_TYPE &type);
};
