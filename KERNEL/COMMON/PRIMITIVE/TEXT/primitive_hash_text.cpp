#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_hash_text.h"

const META_TYPE_DESCRIPTION &PRIMITIVE_HASH_TEXT::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"PRIMITIVE_HASH_TEXT",
                                                          sizeof(PRIMITIVE_HASH_TEXT),
                                                          META_TYPE_FLAG_Object,
                                                          "META_OBJECT",
                                                          0,
                                                          nullptr,
                                                          nullptr,
                                                          false};
    return description;
}
