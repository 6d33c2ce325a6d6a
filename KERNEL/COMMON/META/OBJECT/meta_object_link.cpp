#include "KERNEL/COMMON/META/OBJECT/meta_object_link.h"

const META_TYPE_DESCRIPTION &META_OBJECT_LINK::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"META_OBJECT_LINK",
                                                          sizeof(META_OBJECT_LINK),
                                                          META_TYPE_FLAG_Link,
                                                          nullptr,
                                                          0,
                                                          nullptr,
                                                          nullptr,
                                                          false};
    return description;
}
