/*
 * Describes the INT32 array type by one constant built at compile time, so that calls share the
 * same object and depend on no start-up order.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_int32_array.h"

const META_TYPE_DESCRIPTION &PRIMITIVE_INT32_ARRAY::GetTypeDescription()
{
    // The values are matched by position, so their order must be kept.
    static constexpr META_TYPE_DESCRIPTION description = {"PRIMITIVE_INT32_ARRAY",
                                                          sizeof(PRIMITIVE_INT32_ARRAY),
                                                          META_TYPE_FLAG_Object,
                                                          nullptr,
                                                          0,
                                                          nullptr,
                                                          nullptr,
                                                          true};
    return description;
}
