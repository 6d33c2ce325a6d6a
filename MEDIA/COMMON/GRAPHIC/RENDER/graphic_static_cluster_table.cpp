/*
 * Keeps a fixed pool of visibility tables and lends them to render targets. Acquire hands out a
 * reset table, CreateEntry then gives it zone entries bound to its cluster slot and mesh link, and
 * Release resets it and frees the slot. Tables are made on demand and stay in the pool after
 * release, together with the mesh link they have taken.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_cluster_table.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_dispenser.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_zone_cluster_table.h"

namespace
{
// One table of the pool and whether a render target holds it.
struct POOL_SLOT
{
    COUNTED_REF_TO_<GRAPHIC_STATIC_CLUSTER_TABLE> Table;
    bool ItIsInUse = false;
};

POOL_SLOT PoolSlotArray[GRAPHIC_STATIC_CLUSTER_TABLE::POOL_CAPACITY];

// The dispenser of the mesh links, made on first use and kept to the end of the process, so
// that tables destroyed at exit can still give their links back.
PRIMITIVE_INDEX_DISPENSER &GetMeshLinkDispenser()
{
    static PRIMITIVE_INDEX_DISPENSER *dispenser =
        new PRIMITIVE_INDEX_DISPENSER(GRAPHIC_MESH::MESH_LINK_COUNT);
    return *dispenser;
}

// Takes a free mesh link; with none left the check is reported and NO_MESH_LINK returned.
INT32 TakeMeshLink()
{
    PRIMITIVE_INDEX_DISPENSER &dispenser = GetMeshLinkDispenser();
    VALIDATE(dispenser.HasFreeIndex());
    return dispenser.HasFreeIndex() ? dispenser.TakeIndex() : GRAPHIC_STATIC_CLUSTER_TABLE::NO_MESH_LINK;
}
} // namespace

GRAPHIC_STATIC_CLUSTER_TABLE::GRAPHIC_STATIC_CLUSTER_TABLE(INT32 pool_index)
    : SPATIAL_STATIC_CLUSTER_TABLE(pool_index), MeshLinkIndex(NO_MESH_LINK)
{
    CheckFirstConstruction(this);
}

GRAPHIC_STATIC_CLUSTER_TABLE::~GRAPHIC_STATIC_CLUSTER_TABLE()
{
    // Release does not come here, so a pooled table keeps its link from one use to the next.
    if (MeshLinkIndex != NO_MESH_LINK)
        GetMeshLinkDispenser().GiveBackIndex(MeshLinkIndex);
}

COUNTED_REF_TO_<SPATIAL_STATIC_ZONE_CLUSTER_TABLE> GRAPHIC_STATIC_CLUSTER_TABLE::CreateEntry()
{
    // While no link was free, the next entry tries again; once taken, the link is shared by all
    // later entries of this table.
    if (MeshLinkIndex == NO_MESH_LINK)
        MeshLinkIndex = TakeMeshLink();
    // The base entry needs no mesh link, so the zone still gets its entry when the links have run
    // out.
    if (MeshLinkIndex == NO_MESH_LINK)
        return SPATIAL_STATIC_CLUSTER_TABLE::CreateEntry();
    return COUNTED_REF_TO_<SPATIAL_STATIC_ZONE_CLUSTER_TABLE>(
        new GRAPHIC_STATIC_ZONE_CLUSTER_TABLE(Slot, MeshLinkIndex));
}

void GRAPHIC_STATIC_CLUSTER_TABLE::ApplySkyPortalScissorRectangle(INT32 index) const
{
    // An index outside the collected rectangles leaves the device's scissor rectangle as it was.
    if (index >= 0 && index < OutsideRectangleCount)
        GRAPHIC_STATIC_ZONE_CLUSTER_TABLE::ApplyScreenRectangle(OutsideRectangleArray[index]);
}

GRAPHIC_STATIC_CLUSTER_TABLE *GRAPHIC_STATIC_CLUSTER_TABLE::Acquire()
{
    for (INT32 pool_index = 0; pool_index < POOL_CAPACITY; ++pool_index)
    {
        POOL_SLOT &slot = PoolSlotArray[pool_index];
        if (!slot.Table.IsNull() && slot.ItIsInUse)
            continue;
        slot.ItIsInUse = true;
        // The table is built with its own position in the array, which lets Release find the slot
        // again from the table.
        if (slot.Table.IsNull())
            slot.Table = new GRAPHIC_STATIC_CLUSTER_TABLE(pool_index);
        slot.Table->Reset();
        return slot.Table.Get();
    }
    return nullptr;
}

void GRAPHIC_STATIC_CLUSTER_TABLE::Release(GRAPHIC_STATIC_CLUSTER_TABLE &table)
{
    table.Reset();
    // The pointer is compared as well as the index: a table built outside the pool has slot 0 by
    // default, and releasing it must not free the pooled table of that slot.
    if (table.Slot >= 0 && table.Slot < POOL_CAPACITY && PoolSlotArray[table.Slot].Table.Get() == &table)
        PoolSlotArray[table.Slot].ItIsInUse = false;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_STATIC_CLUSTER_TABLE)

void GRAPHIC_STATIC_CLUSTER_TABLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_STATIC_CLUSTER_TABLE", sizeof(GRAPHIC_STATIC_CLUSTER_TABLE),
                        SPATIAL_STATIC_CLUSTER_TABLE::GetStaticMetaType());
}
