#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_world.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_zone.h"

GRAPHIC_STATIC_WORLD::GRAPHIC_STATIC_WORLD()
{
    CheckFirstConstruction(this);
}

void GRAPHIC_STATIC_WORLD::AddZones(const SPATIAL_STATIC_ZONE_REF_ARRAY &zone_table)
{
    for (INT32 index = 0; index < zone_table.GetItemCount(); ++index)
        ZoneTable.AppendItem(zone_table[index]);
}

void GRAPHIC_STATIC_WORLD::RemoveZones(const SPATIAL_STATIC_ZONE_REF_ARRAY &zone_table)
{
    for (INT32 index = 0; index < zone_table.GetItemCount(); ++index)
    {
        for (INT32 zone_index = 0; zone_index < ZoneTable.GetItemCount(); ++zone_index)
        {
            if (ZoneTable[zone_index].Get() == zone_table[index].Get())
            {
                ZoneTable.ReplaceRange(zone_index, 1, 0, nullptr);
                break;
            }
        }
    }
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_STATIC_WORLD)

void GRAPHIC_STATIC_WORLD::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_STATIC_WORLD", sizeof(GRAPHIC_STATIC_WORLD),
                        SPATIAL_STATIC_WORLD::GetStaticMetaType());
}
