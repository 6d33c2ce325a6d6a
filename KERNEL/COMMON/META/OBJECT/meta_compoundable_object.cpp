#include "KERNEL/COMMON/META/OBJECT/meta_compoundable_object.h"

const META_TYPE_DESCRIPTION &META_COMPOUNDABLE_OBJECT::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"META_COMPOUNDABLE_OBJECT",
                                                          sizeof(META_COMPOUNDABLE_OBJECT),
                                                          META_TYPE_FLAG_Object,
                                                          "META_OBJECT",
                                                          0,
                                                          nullptr,
                                                          nullptr,
                                                          false};
    return description;
}
