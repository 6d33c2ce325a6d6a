/*
 * Keeps the free indices as a linked list threaded through an array, so that taking and giving
 * back touch only its head. A count must be set before an index can be taken, and setting it
 * rebuilds the list.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_dispenser.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

PRIMITIVE_INDEX_DISPENSER::PRIMITIVE_INDEX_DISPENSER() : IndexCount(0), FirstFreeIndex(NO_INDEX)
{
    CheckFirstConstruction(this);
}

PRIMITIVE_INDEX_DISPENSER::PRIMITIVE_INDEX_DISPENSER(INT32 index_count) : PRIMITIVE_INDEX_DISPENSER()
{
    SetIndexCount(index_count);
}

void PRIMITIVE_INDEX_DISPENSER::SetIndexCount(INT32 index_count)
{
    if (index_count < 1)
    {
        RAISE_ERROR(PRIMITIVE_ERROR, "an index dispenser needs at least one index");
        return;
    }
    IndexCount = index_count;
    NextFreeIndexArray.SetItemCount(index_count);
    ResetFreeList();
}

void PRIMITIVE_INDEX_DISPENSER::ResetFreeList()
{
    // With no index, the store after the loop would go to link -1.
    if (IndexCount == 0)
    {
        FirstFreeIndex = NO_INDEX;
        return;
    }
    for (INT32 index = 0; index < IndexCount - 1; ++index)
        NextFreeIndexArray[index] = index + 1;
    // Three indices give the links 1, 2, NO_INDEX; for a single index the loop does nothing and
    // this line alone ends the list.
    NextFreeIndexArray[IndexCount - 1] = NO_INDEX;
    FirstFreeIndex = 0;
}

INT32 PRIMITIVE_INDEX_DISPENSER::TakeIndex()
{
    if (FirstFreeIndex == NO_INDEX)
    {
        RAISE_ERROR(PRIMITIVE_ERROR, "the index dispenser has no free index left");
        return NO_INDEX;
    }
    const INT32 index = FirstFreeIndex;
    // The link is read before it is overwritten, as it holds the next head.
    FirstFreeIndex = NextFreeIndexArray[index];
    NextFreeIndexArray[index] = 0;
    return index;
}

void PRIMITIVE_INDEX_DISPENSER::GiveBackIndex(INT32 index)
{
    if (index < 0 || index >= IndexCount)
    {
        RAISE_ERROR(PRIMITIVE_ERROR, "the index given back is not one of the dispenser's");
        return;
    }
    // With 2 at the head, giving back 0 sets link 0 to 2 and makes 0 the head.
    NextFreeIndexArray[index] = FirstFreeIndex;
    FirstFreeIndex = index;
}

META_DEFINE_CLASS_BUILDER(PRIMITIVE_INDEX_DISPENSER)

void PRIMITIVE_INDEX_DISPENSER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PRIMITIVE_INDEX_DISPENSER", sizeof(PRIMITIVE_INDEX_DISPENSER),
                        META_OBJECT::GetStaticMetaType());
}
