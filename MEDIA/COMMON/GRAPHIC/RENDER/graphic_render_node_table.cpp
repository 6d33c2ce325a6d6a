#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_node_table.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_dispenser.h"

namespace
{
// The dispenser of the link slots, made on first use and kept to the end of the process, so
// that tables destroyed at exit can still give their slots back.
PRIMITIVE_INDEX_DISPENSER &GetLinkSlotDispenser()
{
    static PRIMITIVE_INDEX_DISPENSER *dispenser =
        new PRIMITIVE_INDEX_DISPENSER(GRAPHIC_RENDER_NODE::LINK_SLOT_COUNT);
    return *dispenser;
}

// Takes a free link slot; with none left the failure is reported and NO_LINK_SLOT returned.
INT32 TakeLinkSlot()
{
    PRIMITIVE_INDEX_DISPENSER &dispenser = GetLinkSlotDispenser();
    if (dispenser.HasFreeIndex())
        return dispenser.TakeIndex();
    REPORT_ERROR("a render node table takes no node: the %d link slots are all held by other tables",
                 GRAPHIC_RENDER_NODE::LINK_SLOT_COUNT);
    return GRAPHIC_RENDER_NODE_TABLE::NO_LINK_SLOT;
}
} // namespace

GRAPHIC_RENDER_NODE_TABLE::GRAPHIC_RENDER_NODE_TABLE()
    : BucketCount(0), NearestDepth(0.0f), FarthestDepth(0.0f), NodeCount(0), LinkSlot(TakeLinkSlot())
{
    CheckFirstConstruction(this);
}

GRAPHIC_RENDER_NODE_TABLE::~GRAPHIC_RENDER_NODE_TABLE()
{
    if (LinkSlot != NO_LINK_SLOT)
        GetLinkSlotDispenser().GiveBackIndex(LinkSlot);
}

void GRAPHIC_RENDER_NODE_TABLE::SetBucketCount(INT32 bucket_count)
{
    Clear();
    BucketCount = bucket_count;
    BucketArray.SetItemCount(bucket_count);
    Clear();
}

void GRAPHIC_RENDER_NODE_TABLE::Clear()
{
    for (INT32 bucket_index = 0; bucket_index < BucketArray.GetItemCount(); ++bucket_index)
        BucketArray[bucket_index] = nullptr;
    NodeCount = 0;
}

void GRAPHIC_RENDER_NODE_TABLE::PushNode(INT32 bucket_index, GRAPHIC_RENDER_NODE &node)
{
    VALIDATE(LinkSlot != NO_LINK_SLOT);
    if (LinkSlot == NO_LINK_SLOT)
        return;
    node.NextNodeArray[LinkSlot] = BucketArray[bucket_index];
    BucketArray[bucket_index] = &node;
    ++NodeCount;
}

INT32 GRAPHIC_RENDER_NODE_TABLE::GetFreeLinkSlotCount()
{
    PRIMITIVE_INDEX_DISPENSER &dispenser = GetLinkSlotDispenser();
    INT32 taken_slot_array[GRAPHIC_RENDER_NODE::LINK_SLOT_COUNT];
    INT32 free_count = 0;
    while (dispenser.HasFreeIndex())
        taken_slot_array[free_count++] = dispenser.TakeIndex();
    // Given back last first, the free list is as it was.
    for (INT32 slot_index = free_count - 1; slot_index >= 0; --slot_index)
        dispenser.GiveBackIndex(taken_slot_array[slot_index]);
    return free_count;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_NODE_TABLE)

void GRAPHIC_RENDER_NODE_TABLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_NODE_TABLE", sizeof(GRAPHIC_RENDER_NODE_TABLE),
                        META_OBJECT::GetStaticMetaType());
}
