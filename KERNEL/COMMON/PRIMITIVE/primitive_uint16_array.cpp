#include "KERNEL/COMMON/PRIMITIVE/primitive_uint16_array.h"

const META_TYPE_DESCRIPTION &PRIMITIVE_UINT16_ARRAY::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"PRIMITIVE_UINT16_ARRAY",
                                                          sizeof(PRIMITIVE_UINT16_ARRAY),
                                                          META_TYPE_FLAG_Object,
                                                          "META_COLLECTION",
                                                          0,
                                                          "UINT16",
                                                          nullptr,
                                                          false};
    return description;
}
