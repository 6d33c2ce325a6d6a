/*
 * Ends a counted object's life in two steps: the last reference runs the destructor, and the
 * storage is freed once no link is left. Whichever release comes last does the freeing.
 */
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include <cstddef>

META_COUNTED_OBJECT::~META_COUNTED_OBJECT()
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(META_COUNTED_OBJECT, ReferenceCount) == COUNTER_OFFSET);
    static_assert(offsetof(META_COUNTED_OBJECT, LinkCount) == COUNTER_OFFSET + sizeof(UINT16));
#pragma GCC diagnostic pop
    // The mark outlives the object: links read it until the storage is freed, so the store
    // must not be dropped as a write to a dying object.
    *GetCountAddress(this, 0) = DEAD_COUNT;
}

void META_COUNTED_OBJECT::ReleaseLastReference()
{
    // An object outside the heap is not destroyed here; its count stays at 0.
    if (!IsHeapObject(this))
        return;
    META_COUNTED_OBJECT *object = this;
    // The root destructor writes the dead mark last, so a link dropped by a derived destructor
    // finds the object not yet dead and leaves the freeing to the check below.
    object->~META_COUNTED_OBJECT();
    if (ReadCount(object, 1) == 0)
        FreeObjectMemory(object);
}

void META_COUNTED_OBJECT::ReleaseLink(META_COUNTED_OBJECT *object)
{
    volatile UINT16 *link_count = GetCountAddress(object, 1);
    *link_count = UINT16(*link_count - 1);
    if (*link_count == 0 && IsDead(object) && IsHeapObject(object))
        FreeObjectMemory(object);
}

META_TYPE *META_COUNTED_OBJECT::GetMetaType() const
{
    return GetStaticMetaType();
}

META_DEFINE_CLASS_BUILDER(META_COUNTED_OBJECT)

void META_COUNTED_OBJECT::DefineMetaType(META_TYPE &type)
{
    type.SetName(META_TEXT("META_COUNTED_OBJECT"));
    type.SetByteCount(sizeof(META_COUNTED_OBJECT));
    type.SetItIsSimple(false);
    type.SetItIsObject(true);
}
