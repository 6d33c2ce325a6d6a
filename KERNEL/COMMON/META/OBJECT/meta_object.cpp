#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

const META_TYPE_DESCRIPTION &META_OBJECT::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {
        "META_OBJECT", sizeof(META_OBJECT), META_TYPE_FLAG_Object, "META_COUNTED_OBJECT", 0, nullptr, nullptr,
        false};
    return description;
}
