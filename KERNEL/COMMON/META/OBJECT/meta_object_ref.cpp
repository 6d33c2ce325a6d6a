#include "KERNEL/COMMON/META/OBJECT/meta_object_ref.h"

const META_TYPE_DESCRIPTION &META_OBJECT_REF::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"META_OBJECT_REF",
                                                          sizeof(META_OBJECT_REF),
                                                          META_TYPE_FLAG_Reference,
                                                          nullptr,
                                                          0,
                                                          nullptr,
                                                          nullptr,
                                                          false};
    return description;
}
