#include "KERNEL/COMMON/META/OBJECT/meta_volatile_object.h"

#include "KERNEL/COMMON/COUNTED/counted_volatile_link_to_.h"

META_VOLATILE_OBJECT::~META_VOLATILE_OBJECT()
{
    while (FirstVolatileLink != nullptr)
        FirstVolatileLink->Unlink();
}

const META_TYPE_DESCRIPTION &META_VOLATILE_OBJECT::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"META_VOLATILE_OBJECT",
                                                          sizeof(META_VOLATILE_OBJECT),
                                                          META_TYPE_FLAG_Object,
                                                          "META_OBJECT",
                                                          0,
                                                          nullptr,
                                                          nullptr,
                                                          false};
    return description;
}
