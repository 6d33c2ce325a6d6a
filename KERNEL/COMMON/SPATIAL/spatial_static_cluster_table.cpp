#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_table.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster.h"

#include <algorithm>

SPATIAL_STATIC_CLUSTER_TABLE::SPATIAL_STATIC_CLUSTER_TABLE(INT32 slot)
    : UsedEntryCount(0), Slot(slot), CurrentEntryIndex(NO_ENTRY), ClusterCount(0), OutsideRectangleCount(0)
{
    // A slot names one of the clusters' links.
    VALIDATE(slot >= 0 && slot < SPATIAL_STATIC_CLUSTER::VISIBLE_SET_SLOT_COUNT);
    if (slot < 0 || slot >= SPATIAL_STATIC_CLUSTER::VISIBLE_SET_SLOT_COUNT)
        Slot = 0;
    CheckFirstConstruction(this);
}

void SPATIAL_STATIC_CLUSTER_TABLE::Reset()
{
    UsedEntryCount = 0;
    ClusterCount = 0;
    OutsideRectangleCount = 0;
    CurrentEntryIndex = NO_ENTRY;
    for (INT32 index = 0; index < EntryTable.GetItemCount(); ++index)
        EntryTable[index]->Reset();
}

COUNTED_REF_TO_<SPATIAL_STATIC_ZONE_CLUSTER_TABLE> SPATIAL_STATIC_CLUSTER_TABLE::CreateEntry()
{
    return COUNTED_REF_TO_<SPATIAL_STATIC_ZONE_CLUSTER_TABLE>(new SPATIAL_STATIC_ZONE_CLUSTER_TABLE(Slot));
}

void SPATIAL_STATIC_CLUSTER_TABLE::AddZone(INT32 key, const GEOMETRIC_RECTANGLE &rectangle,
                                           const MATH_VECTOR_3 &center, REAL32 scale)
{
    for (INT32 index = 0; index < UsedEntryCount; ++index)
    {
        SPATIAL_STATIC_ZONE_CLUSTER_TABLE &entry = *EntryTable[index];
        if (entry.ZoneKey != key)
            continue;
        if (entry.Rectangle.ItIsEmpty)
            entry.Rectangle = rectangle;
        else if (!rectangle.ItIsEmpty)
        {
            entry.Rectangle.Minimum.X = std::min(entry.Rectangle.Minimum.X, rectangle.Minimum.X);
            entry.Rectangle.Minimum.Y = std::min(entry.Rectangle.Minimum.Y, rectangle.Minimum.Y);
            entry.Rectangle.Maximum.X = std::max(entry.Rectangle.Maximum.X, rectangle.Maximum.X);
            entry.Rectangle.Maximum.Y = std::max(entry.Rectangle.Maximum.Y, rectangle.Maximum.Y);
        }
        CurrentEntryIndex = index;
        return;
    }
    const INT32 index = UsedEntryCount;
    if (index == EntryTable.GetItemCount())
        EntryTable.AppendItem(CreateEntry());
    SPATIAL_STATIC_ZONE_CLUSTER_TABLE &entry = *EntryTable[index];
    entry.Reset();
    entry.ZoneKey = key;
    entry.Rectangle = rectangle;
    entry.ZoneVertexCenter = center;
    entry.ZoneVertexScale = scale;
    ++UsedEntryCount;
    CurrentEntryIndex = index;
}

void SPATIAL_STATIC_CLUSTER_TABLE::AddOutsideRectangle(const GEOMETRIC_RECTANGLE &rectangle)
{
    if (OutsideRectangleCount >= MAXIMUM_OUTSIDE_RECTANGLE_COUNT)
        return;
    OutsideRectangleArray[OutsideRectangleCount] = rectangle;
    ++OutsideRectangleCount;
}

void SPATIAL_STATIC_CLUSTER_TABLE::AddCluster(SPATIAL_STATIC_CLUSTER &cluster)
{
    SPATIAL_STATIC_ZONE_CLUSTER_TABLE *entry = GetCurrentEntry();
    if (entry == nullptr)
        return;
    entry->AddCluster(cluster);
    ++ClusterCount;
}

SPATIAL_STATIC_ZONE_CLUSTER_TABLE *SPATIAL_STATIC_CLUSTER_TABLE::GetCurrentEntry() const
{
    return CurrentEntryIndex >= 0 && CurrentEntryIndex < UsedEntryCount ? EntryTable[CurrentEntryIndex].Get()
                                                                        : nullptr;
}

META_DEFINE_CLASS_BUILDER(SPATIAL_STATIC_CLUSTER_TABLE)

void SPATIAL_STATIC_CLUSTER_TABLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SPATIAL_STATIC_CLUSTER_TABLE", sizeof(SPATIAL_STATIC_CLUSTER_TABLE),
                        META_OBJECT::GetStaticMetaType());
}
