/*
 * Keeps one zone's clusters as a singly linked list whose links live in the clusters themselves,
 * so adding one allocates nothing. Slot picks which link of a cluster this table uses, which lets
 * one cluster be in the lists of several slots at once. A walk starts at FirstCluster and goes on
 * through GetNextCluster, last added first.
 */
#include "KERNEL/COMMON/SPATIAL/spatial_static_zone_cluster_table.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster.h"

SPATIAL_STATIC_ZONE_CLUSTER_TABLE::SPATIAL_STATIC_ZONE_CLUSTER_TABLE(INT32 slot)
    : Slot(slot), ZoneKey(NO_ZONE_KEY), FirstCluster(nullptr), ZoneVertexCenter(MATH_VECTOR_3::Zero),
      ZoneVertexScale(0.0f)
{
    // A slot names one of the clusters' links.
    VALIDATE(slot >= 0 && slot < SPATIAL_STATIC_CLUSTER::VISIBLE_SET_SLOT_COUNT);
    // AddCluster and GetNextCluster index with Slot unchecked, so it must be in range from here
    // on.
    if (slot < 0 || slot >= SPATIAL_STATIC_CLUSTER::VISIBLE_SET_SLOT_COUNT)
        Slot = 0;
    CheckFirstConstruction(this);
}

void SPATIAL_STATIC_ZONE_CLUSTER_TABLE::Reset()
{
    Rectangle = GEOMETRIC_RECTANGLE();
    // The dropped clusters keep their old links; AddCluster overwrites a link when it next adds
    // that cluster.
    FirstCluster = nullptr;
    ZoneKey = NO_ZONE_KEY;
}

void SPATIAL_STATIC_ZONE_CLUSTER_TABLE::AddCluster(SPATIAL_STATIC_CLUSTER &cluster)
{
    // The old head must be saved before FirstCluster changes. Adding the head again would link it
    // to itself and make a walk endless.
    cluster.NextClusterArray[Slot] = FirstCluster;
    FirstCluster = &cluster;
}

SPATIAL_STATIC_CLUSTER *
SPATIAL_STATIC_ZONE_CLUSTER_TABLE::GetNextCluster(const SPATIAL_STATIC_CLUSTER &cluster) const
{
    return cluster.NextClusterArray[Slot];
}

META_DEFINE_CLASS_BUILDER(SPATIAL_STATIC_ZONE_CLUSTER_TABLE)

void SPATIAL_STATIC_ZONE_CLUSTER_TABLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SPATIAL_STATIC_ZONE_CLUSTER_TABLE", sizeof(SPATIAL_STATIC_ZONE_CLUSTER_TABLE),
                        META_OBJECT::GetStaticMetaType());
}
