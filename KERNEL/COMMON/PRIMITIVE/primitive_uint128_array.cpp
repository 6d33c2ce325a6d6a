#include "KERNEL/COMMON/PRIMITIVE/primitive_uint128_array.h"

const META_TYPE_DESCRIPTION &PRIMITIVE_UINT128_ARRAY::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"PRIMITIVE_UINT128_ARRAY",
                                                          sizeof(PRIMITIVE_UINT128_ARRAY),
                                                          META_TYPE_FLAG_Object,
                                                          "META_COLLECTION",
                                                          0,
                                                          "UINT128",
                                                          nullptr,
                                                          false};
    return description;
}
