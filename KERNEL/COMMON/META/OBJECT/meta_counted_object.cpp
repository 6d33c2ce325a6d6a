#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

#include "KERNEL/COMMON/MEMORY/memory.h"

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
    if (!IsHeapObject(this))
        return;
    META_COUNTED_OBJECT *object = this;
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

const META_TYPE_DESCRIPTION &META_COUNTED_OBJECT::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"META_COUNTED_OBJECT",
                                                          sizeof(META_COUNTED_OBJECT),
                                                          META_TYPE_FLAG_Object,
                                                          nullptr,
                                                          0,
                                                          nullptr,
                                                          nullptr,
                                                          false};
    return description;
}
