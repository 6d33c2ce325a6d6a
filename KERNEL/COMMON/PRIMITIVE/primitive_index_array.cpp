#include "KERNEL/COMMON/PRIMITIVE/primitive_index_array.h"

const META_TYPE_DESCRIPTION &PRIMITIVE_INDEX_ARRAY::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"PRIMITIVE_INDEX_ARRAY",
                                                          sizeof(PRIMITIVE_INDEX_ARRAY),
                                                          META_TYPE_FLAG_Object,
                                                          "META_COLLECTION",
                                                          0,
                                                          "INT32",
                                                          nullptr,
                                                          false};
    return description;
}
