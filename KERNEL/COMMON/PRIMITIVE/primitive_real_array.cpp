#include "KERNEL/COMMON/PRIMITIVE/primitive_real_array.h"

const META_TYPE_DESCRIPTION &PRIMITIVE_REAL_ARRAY::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"PRIMITIVE_REAL_ARRAY",
                                                          sizeof(PRIMITIVE_REAL_ARRAY),
                                                          META_TYPE_FLAG_Object,
                                                          nullptr,
                                                          0,
                                                          nullptr,
                                                          nullptr,
                                                          true};
    return description;
}
