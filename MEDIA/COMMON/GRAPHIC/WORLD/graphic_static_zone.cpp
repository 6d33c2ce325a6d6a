/*
 * Answers light-probe queries on a zone by walking its probe table from the front, and describes
 * that table to the meta type system as a persistent field. The nearest-probe search compares
 * squared distances, the reload compares base names, and both pass over null entries. Neither
 * adds, removes or reorders entries: a reload acts on the probe in place.
 */
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_zone.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_object.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_box_tree.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_portal.h"

GRAPHIC_STATIC_ZONE::GRAPHIC_STATIC_ZONE()
{
    CheckFirstConstruction(this);
}

GRAPHIC_STATIC_ZONE::~GRAPHIC_STATIC_ZONE() = default;

GRAPHIC_IRRADIANCE_SAMPLE_POINT *
GRAPHIC_STATIC_ZONE::FindNearestIrradianceSamplePoint(const MATH_VECTOR_3 &position,
                                                      REAL32 &squared_distance) const
{
    GRAPHIC_IRRADIANCE_SAMPLE_POINT *nearest_point = nullptr;
    REAL32 nearest_distance = 0.0f;
    for (INT32 index = 0; index < IrradianceSamplePointTable.GetItemCount(); ++index)
    {
        GRAPHIC_IRRADIANCE_SAMPLE_POINT *point = IrradianceSamplePointTable[index].Get();
        if (point == nullptr)
            continue;
        const MATH_VECTOR_3 offset = point->Position - position;
        // The squared length orders probes as the length would, without a square root: an offset
        // of (3, 0, 4) gives 25.
        const REAL32 distance = offset.GetDotProduct(offset);
        // The null test takes the first probe at whatever distance, so the 0.0f start value is
        // never compared.
        if (nearest_point == nullptr || distance < nearest_distance)
        {
            nearest_point = point;
            nearest_distance = distance;
        }
    }
    if (nearest_point != nullptr)
        squared_distance = nearest_distance;
    return nearest_point;
}

bool GRAPHIC_STATIC_ZONE::ReloadIrradianceSamplePoint(const PRIMITIVE_TEXT &path)
{
    // Only base names are compared, so the path may name another folder than the probe's own file.
    const PRIMITIVE_TEXT base_name = PERSISTENT_FILE_PATH::GetBaseName(path);
    for (INT32 index = 0; index < IrradianceSamplePointTable.GetItemCount(); ++index)
    {
        GRAPHIC_IRRADIANCE_SAMPLE_POINT *point = IrradianceSamplePointTable[index].Get();
        if (point == nullptr ||
            !IsEqualIgnoringCase(
                PERSISTENT_FILE_PATH::GetBaseName(point->ConfigurationFilePath).GetCharacters(),
                base_name.GetCharacters()))
            continue;
        // The search ends here, so a later probe with the same base name keeps its data. True
        // means that a probe matched; it says nothing of how the reload went.
        point->Reload();
        return true;
    }
    return false;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_STATIC_ZONE)

void GRAPHIC_STATIC_ZONE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_STATIC_ZONE", sizeof(GRAPHIC_STATIC_ZONE),
                        SPATIAL_STATIC_ZONE::GetStaticMetaType());
}

void GRAPHIC_STATIC_ZONE::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("IrradianceSamplePointTable",
                      META_FIELD_OFFSET(GRAPHIC_STATIC_ZONE, IrradianceSamplePointTable),
                      GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
