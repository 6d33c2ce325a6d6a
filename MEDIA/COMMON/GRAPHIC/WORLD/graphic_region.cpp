/*
 * Loads a static region from its persistent file and finds the light probe nearest to a point by
 * asking each zone in turn. LoadFromFile's reference is non-null even when the read fails, so
 * callers can use the zone table at once. The registration at the end makes that table a
 * persistent attribute.
 */
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_region.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

GRAPHIC_REGION::GRAPHIC_REGION()
{
    CheckFirstConstruction(this);
}

GRAPHIC_REGION_REF GRAPHIC_REGION::LoadFromFile(const PRIMITIVE_TEXT &region_name)
{
    GRAPHIC_REGION_REF region(new GRAPHIC_REGION);
    // An error already pending leaves the file unread and gives the caller the empty region.
    if (IsErrorPending())
        return region;
    PRIMITIVE_TEXT path(region_name);
    path.AppendCharacters("_graphic_region.bin");
    GRAPHIC_REGION_REF read_region;
    // The reset keeps a partly read region from replacing the empty one after a failure.
    if (!PERSISTENT_SYSTEM::GetInstance().ReadReferenceFile(&read_region,
                                                            *GRAPHIC_REGION_REF::GetStaticMetaType(), path))
        read_region.Reset();
    if (!read_region.IsNull())
        region = read_region;
    return region;
}

GRAPHIC_IRRADIANCE_SAMPLE_POINT *
GRAPHIC_REGION::FindNearestIrradianceSamplePoint(const MATH_VECTOR_3 &position) const
{
    GRAPHIC_IRRADIANCE_SAMPLE_POINT *nearest_point = nullptr;
    REAL32 nearest_distance = 0.0f;
    for (INT32 index = 0; index < StaticZoneTable.GetItemCount(); ++index)
    {
        const GRAPHIC_STATIC_ZONE *zone = StaticZoneTable[index].Get();
        REAL32 distance = 0.0f;
        GRAPHIC_IRRADIANCE_SAMPLE_POINT *point =
            zone != nullptr ? zone->FindNearestIrradianceSamplePoint(position, distance) : nullptr;
        // The null test admits the first probe found, as no distance is below the initial 0. Zone
        // distances of 5, 3 and 3 then pick the second zone.
        if (point != nullptr && (nearest_point == nullptr || distance < nearest_distance))
        {
            nearest_point = point;
            nearest_distance = distance;
        }
    }
    return nearest_point;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_REGION)

void GRAPHIC_REGION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_REGION", sizeof(GRAPHIC_REGION), META_OBJECT::GetStaticMetaType());
}

void GRAPHIC_REGION::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("StaticZoneTable", META_FIELD_OFFSET(GRAPHIC_REGION, StaticZoneTable),
                      GRAPHIC_STATIC_ZONE_REF_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
