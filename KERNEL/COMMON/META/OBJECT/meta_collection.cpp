#include "KERNEL/COMMON/META/OBJECT/meta_collection.h"

const META_TYPE_DESCRIPTION &META_COLLECTION::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"META_COLLECTION",
                                                          sizeof(META_COLLECTION),
                                                          META_TYPE_FLAG_Object,
                                                          "META_OBJECT",
                                                          0,
                                                          nullptr,
                                                          nullptr,
                                                          false};
    return description;
}
