#include "KERNEL/COMMON/META/OBJECT/meta_object_ref_array.h"

const META_TYPE_DESCRIPTION &META_OBJECT_REF_ARRAY::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"META_OBJECT_REF_ARRAY",
                                                          sizeof(META_OBJECT_REF_ARRAY),
                                                          META_TYPE_FLAG_Object,
                                                          "META_COLLECTION",
                                                          0,
                                                          "META_OBJECT_REF",
                                                          nullptr,
                                                          false};
    return description;
}
